<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>drimvale::analyser</name>
    <message>
        <source>no analyser found: there is no serial port; is the analyser plugged in by USB and switched on?</source>
        <translation>анализатор не найден: последовательных портов нет; подключён ли анализатор по USB и включён ли он?</translation>
    </message>
    <message>
        <source>no analyser found among the serial ports (%1); name its port if it is one of them</source>
        <translation>среди последовательных портов (%1) анализатор не найден; если он на одном из них, укажите этот порт</translation>
    </message>
    <message>
        <source>the range %1 to %2 MHz is not a range: the start must be above 0 and below the stop</source>
        <translation>диапазон от %1 до %2 МГц задан неверно: начало должно быть больше 0 и меньше конца</translation>
    </message>
    <message>
        <source>the range ends at %1 MHz, above any analyser&apos;s</source>
        <translation>диапазон кончается на %1 МГц, выше, чем у любого анализатора</translation>
    </message>
    <message>
        <source>%1 points: a sweep takes %2 to %3</source>
        <translation>%1 точек: в развёртке может быть от %2 до %3</translation>
    </message>
    <message>
        <source>the device on %1 does not answer: is it an analyser, and switched on?</source>
        <translation>устройство на %1 не отвечает: анализатор ли это и включён ли он?</translation>
    </message>
    <message>
        <source>the device on %1 answers what no NanoVNA says: %2</source>
        <translation>устройство на %1 отвечает то, чего не говорит ни один NanoVNA: %2</translation>
    </message>
    <message>
        <source>the analyser on %1 is in its bootloader (DFU) mode: switch it off and on again without holding its button</source>
        <translation>анализатор на %1 в режиме загрузчика (DFU): выключите и снова включите его, не удерживая кнопку</translation>
    </message>
    <message>
        <source>the analyser on %1 speaks version %2 of the V2 register protocol; this program knows version 1</source>
        <translation>анализатор на %1 работает по версии %2 регистрового протокола V2; программа знает версию 1</translation>
    </message>
    <message>
        <source>the analyser measured %1 of the %2 points asked for: it takes fewer in one sweep</source>
        <translation>анализатор измерил %1 из %2 запрошенных точек: за одну развёртку он берёт меньше</translation>
    </message>
    <message>
        <source>the analyser on %1 sends records no V2 firmware writes</source>
        <translation>анализатор на %1 присылает записи, которых не пишет ни одна прошивка V2</translation>
    </message>
    <message>
        <source>%1: no such port; is the analyser plugged in?</source>
        <translation>%1: такого порта нет; подключён ли анализатор?</translation>
    </message>
    <message>
        <source>%1: not permitted; the user must be in the dialout group (sudo usermod -aG dialout $USER, then log in again)</source>
        <translation>%1: нет доступа; пользователь должен быть в группе dialout (sudo usermod -aG dialout $USER, затем войти в систему заново)</translation>
    </message>
    <message>
        <source>%1 is busy: another program has it open. Just after plugging in, ModemManager may be probing it: wait a few seconds, or keep it off with a udev rule setting ID_MM_DEVICE_IGNORE</source>
        <translation>%1 занят: его открыла другая программа. Сразу после подключения его может опрашивать ModemManager: подождите несколько секунд или отстраните его правилом udev с ID_MM_DEVICE_IGNORE</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 не открывается: %2</translation>
    </message>
    <message>
        <source>the device on %1 sends without end what no NanoVNA says</source>
        <translation>устройство на %1 без конца присылает то, чего не говорит ни один NanoVNA</translation>
    </message>
    <message>
        <source>the device on %1 stopped answering; unplug it, plug it in again and reconnect</source>
        <translation>устройство на %1 перестало отвечать; отключите его, подключите снова и подключитесь заново</translation>
    </message>
    <message>
        <source>the connection to the analyser on %1 was lost: was the cable pulled?</source>
        <translation>связь с анализатором на %1 потеряна: не выдернут ли кабель?</translation>
    </message>
    <message>
        <source>the device on %1 answers &quot;%2&quot; to &quot;%3&quot;: not what a NanoVNA says</source>
        <translation>устройство на %1 отвечает «%2» на «%3»: NanoVNA так не отвечает</translation>
    </message>
    <message>
        <source>the device on %1 is a %2, a spectrum analyser: it measures no reflection</source>
        <translation>устройство на %1 — %2, анализатор спектра: отражение он не измеряет</translation>
    </message>
    <message>
        <source>the device on %1 calls itself &quot;%2&quot;: not a NanoVNA firmware this program knows</source>
        <translation>устройство на %1 называет себя «%2»: такой прошивки NanoVNA программа не знает</translation>
    </message>
    <message>
        <source>the firmware of the %1 on %2 has no scan command: update it</source>
        <translation>в прошивке %1 на %2 нет команды scan: обновите её</translation>
    </message>
    <message>
        <source>no analyser is connected</source>
        <translation>анализатор не подключён</translation>
    </message>
    <message>
        <source>the analyser refuses the sweep: %1</source>
        <translation>анализатор отказывается от развёртки: %1</translation>
    </message>
    <message>
        <source>the device on %1 ends its binary scan without its prompt</source>
        <translation>устройство на %1 кончает двоичную развёртку без приглашения</translation>
    </message>
</context>
</TS>
