<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>drimvale::measurement</name>
    <message>
        <source>the header names no frequency column</source>
        <translation>в заголовке нет столбца частоты</translation>
    </message>
    <message>
        <source>the header names neither VSWR, nor R and X, nor S11 real and imaginary</source>
        <translation>в заголовке нет ни КСВ, ни R и X, ни действительной и мнимой частей S11</translation>
    </message>
    <message>
        <source>the frequency column names no unit (Hz, kHz, MHz or GHz) and its values do not tell</source>
        <translation>у столбца частоты не указана единица (Hz, kHz, MHz или GHz), и по значениям её не понять</translation>
    </message>
    <message>
        <source>more values than the header names: a decimal comma in a comma-separated file?</source>
        <translation>значений больше, чем столбцов в заголовке: десятичная запятая в файле с разделителем-запятой?</translation>
    </message>
    <message>
        <source>more values than the header names</source>
        <translation>значений больше, чем столбцов в заголовке</translation>
    </message>
    <message>
        <source>fewer values than the header names</source>
        <translation>значений меньше, чем столбцов в заголовке</translation>
    </message>
    <message>
        <source>the file holds no measured points</source>
        <translation>в файле нет ни одной измеренной точки</translation>
    </message>
    <message>
        <source>too few measured points (%1): finding the resonance takes at least three, the lowest VSWR between two others</source>
        <translation>слишком мало измеренных точек (%1): чтобы найти резонанс, нужно не меньше трёх, и наименьший КСВ — между двумя другими</translation>
    </message>
    <message>
        <source>reflections of magnitude 1 or more, the largest %1 at %2 MHz (line %3), taken as %4: calibration noise, or a calibration to repeat</source>
        <translation>модуль коэффициента отражения 1 и больше, наибольший %1 на %2 МГц (строка %3), принят равным %4: это шум калибровки, или калибровку надо повторить</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>не открывается: %1</translation>
    </message>
    <message>
        <source>not a regular file (a folder, a named pipe or a device)</source>
        <translation>не обычный файл (папка, именованный канал или устройство)</translation>
    </message>
    <message>
        <source>larger than %1 MB, more than a measurement of %2 points</source>
        <translation>больше %1 МБ, больше любого измерения из %2 точек</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не читается: %1</translation>
    </message>
    <message>
        <source>%1 parameters are not read: a 1-port measurement is read as S or Z</source>
        <translation>параметры %1 не читаются: однопортовое измерение читается как S или Z</translation>
    </message>
    <message>
        <source>the reference resistance after R must be a number above 0</source>
        <translation>опорное сопротивление после R должно быть числом больше 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an option of the option line</source>
        <translation>«%1» — не параметр строки параметров</translation>
    </message>
    <message>
        <source>the keyword %1 belongs to Touchstone version 2; save the measurement as version 1 (.s1p)</source>
        <translation>ключевое слово %1 — из Touchstone версии 2; сохраните измерение в версии 1 (.s1p)</translation>
    </message>
    <message>
        <source>the option line comes after the data</source>
        <translation>строка параметров стоит после данных</translation>
    </message>
    <message>
        <source>%1 values where a 1-port record has 3: not a 1-port measurement</source>
        <translation>%1 значений там, где у однопортовой записи их 3: это не однопортовое измерение</translation>
    </message>
    <message>
        <source>a record needs a frequency and two values</source>
        <translation>в записи нужны частота и два значения</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>«%1» — не число</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too close to 0 for a number to hold (an underflow)</source>
        <translation>«%1» слишком близко к 0, такое число не хранится (потеря значимости)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for a number to hold (an overflow)</source>
        <translation>«%1» слишком велико, такое число не хранится (переполнение)</translation>
    </message>
    <message>
        <source>a reflection of magnitude %1: a passive antenna&apos;s is below 1</source>
        <translation>модуль коэффициента отражения %1, а у пассивной антенны он меньше 1</translation>
    </message>
    <message>
        <source>a resistance of %1 ohm: a passive antenna&apos;s is above 0</source>
        <translation>активное сопротивление %1 Ом, а у пассивной антенны оно больше 0</translation>
    </message>
    <message>
        <source>a VSWR of %1: it is never below 1</source>
        <translation>КСВ %1, а он не бывает меньше 1</translation>
    </message>
    <message>
        <source>a frequency of %1: frequencies are above 0</source>
        <translation>частота %1, а частоты больше 0</translation>
    </message>
    <message>
        <source>more than %1 points</source>
        <translation>больше %1 точек</translation>
    </message>
    <message>
        <source>a reflection too close to 1 to be a measurement</source>
        <translation>коэффициент отражения слишком близок к 1 для измерения</translation>
    </message>
    <message>
        <source>the frequency %1 is measured again (first on line %2)</source>
        <translation>частота %1 измерена повторно (впервые в строке %2)</translation>
    </message>
</context>
</TS>
