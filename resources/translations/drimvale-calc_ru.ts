<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DrimvaleCalc</name>
    <message>
        <source>--batch: cannot read %1: %2</source>
        <translation>--batch: не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>--batch: the table has no header</source>
        <translation>--batch: у таблицы нет заголовка</translation>
    </message>
    <message>
        <source>--batch: unknown column %1</source>
        <translation>--batch: неизвестный столбец %1</translation>
    </message>
    <message>
        <source>--batch: column %1 appears twice</source>
        <translation>--batch: столбец %1 указан дважды</translation>
    </message>
    <message>
        <source>--batch: no column %1</source>
        <translation>--batch: нет столбца %1</translation>
    </message>
    <message>
        <source>--batch: the header is longer than 1 MiB</source>
        <translation>--batch: заголовок длиннее 1 МиБ</translation>
    </message>
    <message>
        <source>the row on line %1 is longer than 1 MiB</source>
        <translation>строка таблицы, начатая в строке %1, длиннее 1 МиБ</translation>
    </message>
    <message>
        <source>the quote opened on line %1 is never closed</source>
        <translation>кавычка, открытая в строке %1, не закрыта</translation>
    </message>
    <message>
        <source>expected %1 cells, found %2</source>
        <translation>ожидалось ячеек: %1, найдено: %2</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>не удаётся писать в стандартный вывод: %1</translation>
    </message>
    <message>
        <source>Cannot load the painting module %1: %2</source>
        <translation>Не удаётся загрузить модуль рисования %1: %2</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Показывает эту справку.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Показывает версию.</translation>
    </message>
    <message>
        <source>Try &apos;drimvale-calc --help&apos;.</source>
        <translation>Справка: &apos;drimvale-calc --help&apos;.</translation>
    </message>
    <message>
        <source>%1: %2 is not a number</source>
        <translation>%1: %2 не является числом</translation>
    </message>
    <message>
        <source> (default 0)</source>
        <translation> (по умолчанию 0)</translation>
    </message>
    <message>
        <source> (optional)</source>
        <translation> (необязательный)</translation>
    </message>
    <message>
        <source>Reads designs from a CSV table (&quot;-&quot;: standard input) whose header names the inputs by field or option name: %1.</source>
        <translation>Читает конструкции из таблицы CSV (&quot;-&quot;: стандартный ввод), в заголовке которой входные величины названы именем поля или параметра: %1.</translation>
    </message>
    <message>
        <source>How a sweep or a batch writes its warnings on standard error: summary (the default: after its rows, a warning that repeats as one line with how many designs and the first five) or all (a line for each design, in blocks as they fill).</source>
        <translation>Как серия или таблица выводит предупреждения в стандартный поток ошибок: summary (по умолчанию: после своих строк, повторяющееся предупреждение одной строкой с числом конструкций и первыми пятью из них) или all (по строке на каждую конструкцию, блоками по мере накопления).</translation>
    </message>
    <message>
        <source>it is closed</source>
        <translation>он закрыт</translation>
    </message>
    <message>
        <source>--%1 needs a file name</source>
        <translation>--%1 требует имени файла</translation>
    </message>
    <message>
        <source>--%1 and --%2 name the same file</source>
        <translation>--%1 и --%2 указывают на один и тот же файл</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 указан больше одного раза</translation>
    </message>
    <message>
        <source>--format must be report, csv or json</source>
        <translation>--format: допустимы report, csv или json</translation>
    </message>
    <message>
        <source>report (default for one design), csv or json.</source>
        <translation>report (по умолчанию для одной конструкции), csv или json.</translation>
    </message>
    <message>
        <source>Leaves out the csv header line: for the pieces after the first of a batch split across processes.</source>
        <translation>Не выводит строку заголовка csv: для частей пакета, разделённого между процессами, кроме первой.</translation>
    </message>
    <message>
        <source>--no-header goes with --format csv</source>
        <translation>--no-header применяется вместе с --format csv</translation>
    </message>
    <message>
        <source>--warnings goes with --sweep or --batch</source>
        <translation>--warnings применяется вместе с --sweep или --batch</translation>
    </message>
    <message>
        <source>--warnings must be summary or all</source>
        <translation>--warnings: допустимы summary или all</translation>
    </message>
    <message>
        <source>Writes the report to this file exactly as the window saves it (Windows-1251, CR LF).</source>
        <translation>Записывает отчёт в этот файл точно так, как его сохраняет окно (Windows-1251, CR LF).</translation>
    </message>
    <message>
        <source>Sweeps an input, e.g. frequency=3.5:7.5:0.5, or with --fullwave the feed line&apos;s length, feed-line=0:20:1; several give their grid. One csv or json row per design.</source>
        <translation>Перебирает значения величины, например frequency=3.5:7.5:0.5, или с --fullwave длину фидера, feed-line=0:20:1; несколько задают сетку. По строке csv или json на конструкцию.</translation>
    </message>
    <message>
        <source>Adds what the figures mean physically: electrical size, the lower limit on Q, radiation resistance, efficiency, what the measured bandwidth says and the tuning sensitivity.</source>
        <translation>Добавляет физический смысл результатов: электрический размер, нижний предел добротности, сопротивление излучения, КПД, выводы из измеренной полосы и чувствительность настройки.</translation>
    </message>
    <message>
        <source>Did you mean --%1?</source>
        <translation>Возможно, имелся в виду --%1?</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>лишний аргумент %1</translation>
    </message>
    <message>
        <source>--sweep and --batch write csv or json, not a report</source>
        <translation>--sweep и --batch выводят csv или json, а не отчёт</translation>
    </message>
    <message>
        <source>--batch and --sweep cannot be combined</source>
        <translation>--batch и --sweep нельзя сочетать</translation>
    </message>
    <message>
        <source>--bandwidth-kind must be %1</source>
        <translation>--bandwidth-kind: допустимы %1</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 или %2</translation>
    </message>
    <message>
        <source>--output writes the report; csv and json go to standard output</source>
        <translation>--output записывает отчёт; csv и json выводятся в стандартный вывод</translation>
    </message>
    <message>
        <source>%1 is given and swept too</source>
        <translation>%1 задан и одновременно перебирается</translation>
    </message>
    <message>
        <source>--batch takes every input from its table, not %1</source>
        <translation>--batch берёт все величины из таблицы, а не из %1</translation>
    </message>
    <message>
        <source>%1 is required</source>
        <translation>не задан %1</translation>
    </message>
    <message>
        <source> and </source>
        <translation> и </translation>
    </message>
    <message>
        <source>%1 are required</source>
        <translation>не заданы %1</translation>
    </message>
    <message>
        <source>Calculates an EH antenna design as the Drimvale window does: the same model,
number reading and report. Values are read with &quot;.&quot; or &quot;,&quot; as the decimal
separator. Every input is required but --measured-bandwidth, unless --project
gives them.</source>
        <translation>Рассчитывает ЕН антенну так же, как окно Drimvale: та же модель, то же чтение
чисел и тот же отчёт. Десятичный разделитель - &quot;.&quot; или &quot;,&quot;. Обязательны все
величины, кроме --measured-bandwidth, если их не даёт --project.</translation>
    </message>
    <message>
        <source>Output fields of csv and json, in their stored units (the report shows
lengths in mm where these hold cm, e.g. TotalLength):</source>
        <translation>Поля csv и json в единицах хранения (отчёт показывает в мм длины, которые
здесь в см, например TotalLength):</translation>
    </message>
    <message>
        <source>error (why a design could not be read or calculated)</source>
        <translation>error (почему конструкцию не удалось прочитать или рассчитать)</translation>
    </message>
    <message>
        <source>With --analysis, after the results (empty or null where not available):</source>
        <translation>С --analysis, после результатов (пусто или null, если нет данных):</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>Примеры:</translation>
    </message>
    <message>
        <source>Exit status: 0 success; 1 a model fault of a single design, or an output that
could not be written; 2 a usage error or a value that cannot be read.</source>
        <translation>Код завершения: 0 - успех; 1 - ошибка модели для одной конструкции или вывод,
который не удалось записать; 2 - ошибка вызова или нечитаемое значение.</translation>
    </message>
    <message>
        <source>expected NAME=FROM:TO:STEP</source>
        <translation>ожидалось ИМЯ=ОТ:ДО:ШАГ</translation>
    </message>
    <message>
        <source>no input is called %1</source>
        <translation>нет величины с именем %1</translation>
    </message>
    <message>
        <source>STEP must lead from FROM to TO</source>
        <translation>ШАГ должен вести от ОТ к ДО</translation>
    </message>
    <message>
        <source>more than ten million steps</source>
        <translation>больше десяти миллионов шагов</translation>
    </message>
    <message>
        <source>--sweep: %1 is swept twice</source>
        <translation>--sweep: %1 перебирается дважды</translation>
    </message>
    <message>
        <source>--sweep: the grid holds more than a hundred million designs</source>
        <translation>--sweep: в сетке больше ста миллионов конструкций</translation>
    </message>
    <message>
        <source>Resonance frequency</source>
        <translation>Частота резонанса</translation>
    </message>
    <message>
        <source>Diameter of each cylinder</source>
        <translation>Диаметр каждого цилиндра</translation>
    </message>
    <message>
        <source>Cylinder length divided by its diameter</source>
        <translation>Отношение длины цилиндра к его диаметру</translation>
    </message>
    <message>
        <source>3 dB bandwidth measured on the tuned antenna</source>
        <translation>Полоса по уровню 3 дБ, измеренная у настроенной антенны</translation>
    </message>
    <message>
        <source>Diameter of the tuning-coil wire</source>
        <translation>Диаметр провода катушки настройки</translation>
    </message>
    <message>
        <source>Winding pitch of the tuning coil</source>
        <translation>Шаг намотки катушки настройки</translation>
    </message>
    <message>
        <source>Diameter of one turn of the tuning coil</source>
        <translation>Диаметр витка катушки настройки</translation>
    </message>
    <message>
        <source>The model takes the coil&apos;s own capacitance as the antenna capacitance divided by it; meant as cylinder length over tuning-coil length</source>
        <translation>Модель принимает собственную ёмкость катушки равной ёмкости антенны, делённой на него; задуман как отношение длины цилиндра к длине катушки настройки</translation>
    </message>
    <message>
        <source>How the measured bandwidth was taken, for --analysis and --pdf: %1.</source>
        <translation>Как измерена полоса, для --analysis и --pdf: %1.</translation>
    </message>
    <message>
        <source>%1 (%2, the default)</source>
        <translation>%1 (%2, по умолчанию)</translation>
    </message>
    <message>
        <source>3 dB of a resonant circuit</source>
        <translation>по уровню 3 дБ контура</translation>
    </message>
    <message>
        <source>half power from a matched source</source>
        <translation>половина мощности от согласованного источника</translation>
    </message>
    <message>
        <source>2:1 VSWR</source>
        <translation>КСВ 2:1</translation>
    </message>
    <message>
        <source>Writes the design sheet to this PDF file: inputs, report, verdict, the drawing to scale, the response plot, the wiring and the templates to print at true size, on A4.</source>
        <translation>Записывает лист расчёта в этот файл PDF: исходные данные, отчёт, выводы, чертёж в масштабе, график КСВ, схему подключения и шаблоны для печати в натуральную величину, на листах A4.</translation>
    </message>
    <message>
        <source>With --pdf, writes only the templates to print at true size: the cylinders&apos; developments, the coil former&apos;s marking strip and the flat variant&apos;s arms.</source>
        <translation>Вместе с --pdf записывает только шаблоны для печати в натуральную величину: развёртки цилиндров, полосу разметки каркаса катушки и плечи плоского варианта.</translation>
    </message>
    <message>
        <source>--templates-only goes with --pdf</source>
        <translation>--templates-only используется вместе с --pdf</translation>
    </message>
    <message>
        <source>Writes the drawing to scale alone to this SVG file.</source>
        <translation>Записывает только чертёж в масштабе в этот файл SVG.</translation>
    </message>
    <message>
        <source>What --svg writes instead of the drawing: vswr (the response plot), smith (the Smith chart), rx (R and X against frequency) or return-loss, as the sheet shows them; drawing (the default) for the drawing.</source>
        <translation>Что записывает --svg вместо чертежа: vswr (график КСВ), smith (диаграмму Вольперта — Смита), rx (R и X в зависимости от частоты) или return-loss (обратные потери), как на листе расчёта; drawing (по умолчанию) — чертёж.</translation>
    </message>
    <message>
        <source>--svg-view goes with --svg</source>
        <translation>--svg-view используется вместе с --svg</translation>
    </message>
    <message>
        <source>--svg-view must be drawing, vswr, smith, rx or return-loss</source>
        <translation>--svg-view должен быть drawing, vswr, smith, rx или return-loss</translation>
    </message>
    <message>
        <source>--pdf and --svg draw one design, not a sweep or a batch</source>
        <translation>--pdf и --svg рисуют одну конструкцию, а не перебор или таблицу</translation>
    </message>
    <message>
        <source>--bandwidth-kind goes with --analysis or --pdf</source>
        <translation>--bandwidth-kind применяется вместе с --analysis или --pdf</translation>
    </message>
    <message>
        <source>--%1 is %2: must be positive</source>
        <translation>--%1 равно %2: должно быть положительным</translation>
    </message>
    <message>
        <source>Transmit power in W for the current, cylinder voltage and coil dissipation of --analysis and --pdf (default 100).</source>
        <translation>Мощность передатчика в Вт для тока, напряжения на цилиндрах и потерь в катушке в --analysis и --pdf (по умолчанию 100).</translation>
    </message>
    <message>
        <source>--power goes with --analysis or --pdf</source>
        <translation>--power задаётся только вместе с --analysis или --pdf</translation>
    </message>
    <message>
        <source>--power is %1: must be a positive number of watts</source>
        <translation>--power равно %1: нужна положительная мощность в ваттах</translation>
    </message>
    <message>
        <source>%1 is %2: must not be negative</source>
        <translation>%1 равно %2: не может быть отрицательным</translation>
    </message>
    <message>
        <source>--frequency is %1 MHz: the model is meant for %2 to %3 MHz</source>
        <translation>--frequency равна %1 МГц: модель предназначена для частот от %2 до %3 МГц</translation>
    </message>
    <message>
        <source>--length-ratio is %1: the model is meant for %2 to %3</source>
        <translation>--length-ratio равно %1: модель предназначена для отношений от %2 до %3</translation>
    </message>
    <message>
        <source>--winding-pitch %1 mm is below --wire-diameter %2 mm: the coil cannot be wound</source>
        <translation>--winding-pitch %1 мм меньше --wire-diameter %2 мм: такую катушку не намотать</translation>
    </message>
    <message>
        <source>the tuning coil has %1 turns, fewer than one: the model is not meant for it</source>
        <translation>у катушки настройки %1 витка, меньше одного: модель для этого не предназначена</translation>
    </message>
    <message>
        <source>the tuning coil (%1 mm) is longer than a cylinder (%2 mm): the model is not meant for it</source>
        <translation>катушка настройки (%1 мм) длиннее цилиндра (%2 мм): модель для этого не предназначена</translation>
    </message>
    <message>
        <source>design %1: </source>
        <translation>конструкция %1: </translation>
    </message>
    <message>
        <source>--frequency is outside the %1 to %2 MHz the model is meant for</source>
        <translation>--frequency вне частот от %1 до %2 МГц, для которых предназначена модель</translation>
    </message>
    <message>
        <source>--length-ratio is outside the %1 to %2 the model is meant for</source>
        <translation>--length-ratio вне отношений от %1 до %2, для которых предназначена модель</translation>
    </message>
    <message>
        <source>--winding-pitch is below --wire-diameter: the coil cannot be wound</source>
        <translation>--winding-pitch меньше --wire-diameter: такую катушку не намотать</translation>
    </message>
    <message>
        <source>the tuning coil has fewer than one turn: the model is not meant for it</source>
        <translation>у катушки настройки меньше одного витка: модель для этого не предназначена</translation>
    </message>
    <message>
        <source>the tuning coil is longer than a cylinder: the model is not meant for it</source>
        <translation>катушка настройки длиннее цилиндра: модель для этого не предназначена</translation>
    </message>
    <message>
        <source>%1 designs (%2): %3</source>
        <translation>конструкций: %1 (%2): %3</translation>
    </message>
    <message>
        <source>the design</source>
        <translation>конструкция</translation>
    </message>
    <message>
        <source>full-wave check: designs done: %1</source>
        <translation>полноволновый расчёт: готово конструкций: %1</translation>
    </message>
    <message>
        <source>design %1</source>
        <translation>конструкция %1</translation>
    </message>
    <message>
        <source>Adds the full-wave check: the radiator solved by the NEC-2 engine nec2c, the report&apos;s turns as wound added to it; its capacitance and radiation resistance, where the design really resonates, the coil that resonates it, efficiency, Q, bandwidth and gain.</source>
        <translation>Добавляет полноволновый расчёт: излучатель, рассчитанный программой NEC-2 nec2c, с витками из отчёта, намотанными как задано; его ёмкость и сопротивление излучения, где конструкция на самом деле резонирует, катушку для резонанса, КПД, добротность, полосу и усиление.</translation>
    </message>
    <message>
        <source>Where --fullwave and --nec put the antenna: %1 (free space, the default), perfect (a perfectly conducting ground) or average (average soil); over ground the antenna stands vertical.</source>
        <translation>Где --fullwave и --nec располагают антенну: %1 (свободное пространство, по умолчанию), perfect (идеально проводящая земля) или average (средняя почва); над землёй антенна стоит вертикально.</translation>
    </message>
    <message>
        <source>Over ground, the height of the gap&apos;s centre above it, m; required with --ground perfect or average.</source>
        <translation>Над землёй — высота середины зазора над ней, м; обязательна с --ground perfect или average.</translation>
    </message>
    <message>
        <source>Writes the antenna&apos;s NEC-2 deck to this file, for a NEC-2 program of your own: one source across the gap, the coil as wound as a load at the design frequency (the turns wound where given, else the coil to wind: the full-wave check&apos;s with --fullwave), the feed line where given.</source>
        <translation>Записывает описание антенны для NEC-2 в этот файл, для вашей собственной программы NEC-2: один источник в зазоре, намотанная катушка как нагрузка на расчётной частоте (намотанные витки, если они заданы, иначе катушка для намотки: по полноволновому расчёту с --fullwave), фидер, если он задан.</translation>
    </message>
    <message>
        <source>--nec writes one design&apos;s deck, not a sweep or a batch</source>
        <translation>--nec записывает описание одной конструкции, а не перебора или пакета</translation>
    </message>
    <message>
        <source>--ground must be %1</source>
        <translation>--ground должен быть %1</translation>
    </message>
    <message>
        <source>--ground goes with --fullwave or --nec</source>
        <translation>--ground задаётся вместе с --fullwave или --nec</translation>
    </message>
    <message>
        <source>--height goes with --ground perfect or average</source>
        <translation>--height задаётся вместе с --ground perfect или average</translation>
    </message>
    <message>
        <source>--height must be above 0 and at most %1 m</source>
        <translation>--height должна быть больше 0 и не больше %1 м</translation>
    </message>
    <message>
        <source>--ground %1 needs --height</source>
        <translation>--ground %1 требует --height</translation>
    </message>
    <message>
        <source>the NEC-2 engine %1 that DRIMVALE_NEC2C names is not installed</source>
        <translation>программа NEC-2 %1, названная в DRIMVALE_NEC2C, не установлена</translation>
    </message>
    <message>
        <source>FullwaveError (why the full-wave check failed)</source>
        <translation>FullwaveError (почему полноволновый расчёт не удался)</translation>
    </message>
    <message>
        <source>CoilToWindSource (fullwave or model)</source>
        <translation>CoilToWindSource (fullwave или model)</translation>
    </message>
    <message>
        <source>Then the coil to wind, to the quarter turn: with --fullwave the one that
resonates at the design frequency by the check, without it (or where the check
failed) the model&apos;s, unverified:</source>
        <translation>Затем катушка для намотки, с точностью до четверти витка: с --fullwave та,
что по проверке резонирует на расчётной частоте, без него (или если проверка
не удалась) катушка модели, не проверенная:</translation>
    </message>
    <message>
        <source>With --fullwave, after those:</source>
        <translation>С --fullwave, после них:</translation>
    </message>
    <message>
        <source>With --measurement, after those:</source>
        <translation>С --measurement, после них:</translation>
    </message>
    <message>
        <source>Exit status: 0 success; 1 a model fault or a failed full-wave check of a single
design, or an output that could not be written; 2 a usage error or a value that
cannot be read; 3 --fullwave without the NEC-2 engine nec2c (everything else is
written). The environment variable DRIMVALE_NEC2C names another engine program.</source>
        <translation>Код завершения: 0 успех; 1 ошибка модели или неудачный полноволновый расчёт
одной конструкции либо вывод, который не удалось записать; 2 ошибка вызова или
значение, которое не удаётся прочитать; 3 --fullwave без программы NEC-2 nec2c
(всё остальное записано). Переменная окружения DRIMVALE_NEC2C называет другую
программу расчёта.</translation>
    </message>
    <message>
        <source>Takes the design from this project file, as the window saves it: the inputs, the bandwidth definition, the power, the full-wave check&apos;s surroundings, the measurement and the turns wound. Options given beside it override it.</source>
        <translation>Берёт конструкцию из этого файла проекта, сохранённого окном: исходные данные, определение полосы, мощность, окружение полноволнового расчёта, измерение и намотанные витки. Параметры, заданные рядом с ним, заменяют его значения.</translation>
    </message>
    <message>
        <source>Adds to the analysis, which it implies, what the built antenna&apos;s measurement says: an analyser&apos;s Touchstone 1-port (.s1p) or CSV file. Resonance, match, 2:1 VSWR band and Q; against the design, the efficiency bound and the turns to add (positive) or remove (negative).</source>
        <translation>Добавляет к анализу (и включает его), что говорит измерение построенной антенны: файл анализатора Touchstone 1-port (.s1p) или CSV. Резонанс, согласование, полоса по КСВ 2:1 и добротность; в сравнении с конструкцией - граница КПД и сколько витков намотать (положительное) или снять (отрицательное).</translation>
    </message>
    <message>
        <source>The turns really wound on the measured antenna&apos;s coil (default: CoilToWindTurns, the coil the builder was told to wind).</source>
        <translation>Число витков, действительно намотанных на катушку измеренной антенны (по умолчанию - CoilToWindTurns, катушка, которую велено намотать).</translation>
    </message>
    <message>
        <source>--batch takes every input from its table, not --project</source>
        <translation>--batch берёт все исходные данные из своей таблицы, а не из --project</translation>
    </message>
    <message>
        <source>--project %1: cannot be read: %2</source>
        <translation>--project %1: не удаётся прочитать: %2</translation>
    </message>
    <message>
        <source>--project %1: not a regular file (a folder, a named pipe or a device)</source>
        <translation>--project %1: не обычный файл (папка, именованный канал или устройство)</translation>
    </message>
    <message>
        <source>--project %1: larger than %2 MB, more than any project</source>
        <translation>--project %1: больше %2 МБ, больше любого проекта</translation>
    </message>
    <message>
        <source>--project %1, line %2: not JSON: %3</source>
        <translation>--project %1, строка %2: не JSON: %3</translation>
    </message>
    <message>
        <source>--project %1: not a Drimvale project</source>
        <translation>--project %1: не проект Drimvale</translation>
    </message>
    <message>
        <source>--project %1: made by a newer Drimvale (project format %2; this one reads up to %3)</source>
        <translation>--project %1: создан более новой версией Drimvale (формат проекта %2; эта версия читает до %3)</translation>
    </message>
    <message>
        <source>--project %1: damaged: %2 is missing or wrong</source>
        <translation>--project %1: повреждён: %2 отсутствует или неверно</translation>
    </message>
    <message>
        <source>--measurement %1, line %2: %3</source>
        <translation>--measurement %1, строка %2: %3</translation>
    </message>
    <message>
        <source>--measurement %1: %2</source>
        <translation>--measurement %1: %2</translation>
    </message>
    <message>
        <source>--project: %1</source>
        <translation>--project: %1</translation>
    </message>
    <message>
        <source>Adds the L-networks that match the antenna to the line at the design frequency: its measured impedance there (--measurement), else the full-wave check&apos;s with the coil it finds, else the model&apos;s; each part&apos;s reactance, value, nearest E12 value and its voltage at --power, and the matched 2:1 VSWR bandwidth; json&apos;s Matches, csv the first network.</source>
        <translation>Добавляет Г-цепочки, согласующие антенну с линией на расчётной частоте: по её измеренному там импедансу (--measurement), иначе по полноволновой проверке с найденной ею катушкой, иначе по модели; для каждой детали реактивное сопротивление, номинал, ближайший номинал E12 и напряжение при --power, и полоса согласованной антенны по КСВ 2:1; в json — массив Matches, в csv — первая цепочка.</translation>
    </message>
    <message>
        <source>The line&apos;s impedance --match matches to, ohm (default 50).</source>
        <translation>Волновое сопротивление линии, с которым согласует --match, Ом (по умолчанию 50).</translation>
    </message>
    <message>
        <source>--match matches one design, not a sweep or a batch</source>
        <translation>--match согласует одну конструкцию, а не развёртку или пакет</translation>
    </message>
    <message>
        <source>--z0 goes with --match</source>
        <translation>--z0 задаётся вместе с --match</translation>
    </message>
    <message>
        <source>--z0 is %1: must be a positive number of ohms</source>
        <translation>--z0 равно %1: должно быть положительным числом ом</translation>
    </message>
    <message>
        <source>--built-turns goes with a measurement (--measurement or --project)</source>
        <translation>--built-turns задаётся вместе с измерением (--measurement или --project)</translation>
    </message>
    <message>
        <source>--built-turns is %1: must be a positive number</source>
        <translation>--built-turns равно %1: должно быть положительным числом</translation>
    </message>
    <message>
        <source>--analyser-range is %1: must be START:STOP in MHz</source>
        <translation>--analyser-range равно %1: нужно НАЧАЛО:КОНЕЦ в МГц</translation>
    </message>
    <message>
        <source>--analyser-points is %1: must be a whole number from %2 to %3</source>
        <translation>--analyser-points равно %1: нужно целое число от %2 до %3</translation>
    </message>
    <message>
        <source>Takes the measurement, which implies the analysis, from a NanoVNA on this serial port (or the one found: auto) in one sweep, calibrated on the device.</source>
        <translation>Берёт измерение, а с ним и анализ, одной развёрткой NanoVNA на этом последовательном порту (или на найденном: auto), откалиброванного на самом приборе.</translation>
    </message>
    <message>
        <source>The sweep's range in MHz (default: around the design's frequency, three 2:1 bands wide, at least 3 % either side).</source>
        <translation>Диапазон развёртки в МГц (по умолчанию вокруг расчётной частоты, шириной в три полосы КСВ 2:1, не менее 3 % в каждую сторону).</translation>
    </message>
    <message>
        <source>The sweep's points (default 101); more than the device takes at once are swept in segments.</source>
        <translation>Точки развёртки (по умолчанию 101); больше, чем прибор берёт за раз, развёртываются по частям.</translation>
    </message>
    <message>
        <source>Writes the sweep to this Touchstone 1-port file.</source>
        <translation>Записывает развёртку в этот однопортовый файл Touchstone.</translation>
    </message>
    <message>
        <source>--%1 goes with --analyser</source>
        <translation>--%1 применяется вместе с --analyser</translation>
    </message>
    <message>
        <source>--analyser and --measurement each give the measurement: choose one</source>
        <translation>--analyser и --measurement оба задают измерение: выберите одно</translation>
    </message>
    <message>
        <source>--analyser with --sweep or --batch needs --analyser-range</source>
        <translation>--analyser вместе с --sweep или --batch требует --analyser-range</translation>
    </message>
    <message>
        <source>--analyser-range: %1</source>
        <translation>--analyser-range: %1</translation>
    </message>
    <message>
        <source>--analyser: the sweep from %1 to %2 MHz: %3</source>
        <translation>--analyser: развёртка от %1 до %2 МГц: %3</translation>
    </message>
    <message>
        <source>--analyser: %1</source>
        <translation>--analyser: %1</translation>
    </message>
    <message>
        <source>--save-sweep: %1</source>
        <translation>--save-sweep: %1</translation>
    </message>
    <message>
        <source>--choke is %1: must be a resistance of 0 ohm or more, with a reactance after a comma if any</source>
        <translation>--choke равно %1: нужно сопротивление не меньше 0 Ом, с реактивным через запятую, если оно есть</translation>
    </message>
    <message>
        <source>With --fullwave or --nec, the feed line: the outside of the coax&apos;s braid joined to the lower cylinder and hanging down the axis for this length, m (default 0: none).</source>
        <translation>С --fullwave или --nec — фидер: внешняя сторона оплётки кабеля, соединённая с нижним цилиндром и свисающая вдоль оси на эту длину, м (по умолчанию 0: фидера нет).</translation>
    </message>
    <message>
        <source>The feed line&apos;s end: free (hanging free, the default) or ground (run down to the ground, whose height then sets its length).</source>
        <translation>Конец фидера: free (свисает свободно, по умолчанию) или ground (доведён до земли; тогда его длину задаёт высота).</translation>
    </message>
    <message>
        <source>The feed line&apos;s outer diameter, mm (default 5).</source>
        <translation>Наружный диаметр фидера, мм (по умолчанию 5).</translation>
    </message>
    <message>
        <source>A choke at the feed line&apos;s top: its resistance at the design frequency, ohm, or R,X (default none).</source>
        <translation>Дроссель в верхней точке фидера: его сопротивление на расчётной частоте, Ом, или R,X (по умолчанию нет).</translation>
    </message>
    <message>
        <source>--feed-line, --feed-line-end, --feed-line-diameter and --choke go with --fullwave or --nec</source>
        <translation>--feed-line, --feed-line-end, --feed-line-diameter и --choke задаются вместе с --fullwave или --nec</translation>
    </message>
    <message>
        <source>--feed-line is %1: must be 0 m or more</source>
        <translation>--feed-line равно %1: нужно не меньше 0 м</translation>
    </message>
    <message>
        <source>--feed-line-end must be free or ground</source>
        <translation>--feed-line-end должно быть free или ground</translation>
    </message>
    <message>
        <source>--feed-line-end ground needs --ground perfect or average</source>
        <translation>--feed-line-end ground требует --ground perfect или average</translation>
    </message>
    <message>
        <source>--feed-line-diameter is %1: must be a positive number of millimetres</source>
        <translation>--feed-line-diameter равно %1: нужно положительное число миллиметров</translation>
    </message>
    <message>
        <source>--sweep feed-line goes with --fullwave</source>
        <translation>--sweep feed-line задаётся вместе с --fullwave</translation>
    </message>
</context>
<context>
    <name>drimvale::fullwave</name>
    <message>
        <source>the engine&apos;s output does not answer the deck</source>
        <translation>вывод программы расчёта не отвечает описанию антенны</translation>
    </message>
    <message>
        <source>unreliable: the engine&apos;s solution radiates %1 times the power it is fed instead of 1</source>
        <translation>ненадёжно: решение программы расчёта излучает %1 от подведённой мощности вместо 1</translation>
    </message>
    <message>
        <source>the frequency, the cylinder diameter and the length ratio must be positive</source>
        <translation>частота, диаметр цилиндра и отношение длины должны быть положительными</translation>
    </message>
    <message>
        <source>the cylinders are too long for their diameter to be solved (length ratio at most %1)</source>
        <translation>цилиндры слишком длинны для своего диаметра, чтобы их рассчитать (отношение длины не более %1)</translation>
    </message>
    <message>
        <source>the cylinders are too short for their diameter to be represented (length ratio at least %1)</source>
        <translation>цилиндры слишком коротки для своего диаметра, чтобы их представить (отношение длины не менее %1)</translation>
    </message>
    <message>
        <source>the cylinder diameter is too large for the frequency: the gap, one segment, must stay within a tenth of a wavelength at %1 MHz</source>
        <translation>диаметр цилиндра слишком велик для частоты: зазор, один сегмент, должен быть не больше десятой доли длины волны на %1 МГц</translation>
    </message>
    <message>
        <source>the antenna does not fit above the ground: the height of the gap&apos;s centre must be at least %1 m</source>
        <translation>антенна не помещается над землёй: высота середины зазора должна быть не менее %1 м</translation>
    </message>
    <message>
        <source>the engine&apos;s output lists no source</source>
        <translation>в выводе программы расчёта нет ни одного источника</translation>
    </message>
    <message>
        <source>the engine&apos;s output holds an empty radiation pattern</source>
        <translation>в выводе программы расчёта пустая диаграмма направленности</translation>
    </message>
    <message>
        <source>the engine&apos;s output ends before the end of the run</source>
        <translation>вывод программы расчёта обрывается до конца расчёта</translation>
    </message>
    <message>
        <source>the NEC-2 engine nec2c is not installed (Debian package nec2c)</source>
        <translation>программа расчёта NEC-2 nec2c не установлена (пакет Debian nec2c)</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>отменено</translation>
    </message>
    <message>
        <source>the NEC-2 engine %1 is not installed</source>
        <translation>программа расчёта NEC-2 %1 не установлена</translation>
    </message>
    <message>
        <source>cannot write the deck in a temporary folder in %1</source>
        <translation>не удаётся записать описание антенны во временную папку в %1</translation>
    </message>
    <message>
        <source>the NEC-2 engine %1 cannot be started</source>
        <translation>программу расчёта NEC-2 %1 не удаётся запустить</translation>
    </message>
    <message>
        <source>the NEC-2 engine did not finish within %1 s</source>
        <translation>программа расчёта NEC-2 не закончила за %1 с</translation>
    </message>
    <message>
        <source>the NEC-2 engine crashed</source>
        <translation>программа расчёта NEC-2 завершилась аварийно</translation>
    </message>
    <message>
        <source>the NEC-2 engine refused the deck: %1</source>
        <translation>программа расчёта NEC-2 отвергла описание антенны: %1</translation>
    </message>
    <message>
        <source>the NEC-2 engine wrote more than %1 MB on its error stream, more than any real run</source>
        <translation>программа расчёта NEC-2 вывела в поток ошибок больше %1 МБ, больше любого настоящего расчёта</translation>
    </message>
    <message>
        <source>the NEC-2 engine wrote more than %1 MB of output, more than any real run</source>
        <translation>программа расчёта NEC-2 записала больше %1 МБ вывода, больше любого настоящего расчёта</translation>
    </message>
    <message>
        <source>the NEC-2 engine&apos;s file %1 is not a regular file that can be read</source>
        <translation>файл программы расчёта NEC-2 %1 — не обычный файл, который можно прочитать</translation>
    </message>
    <message>
        <source>the NEC-2 engine failed with exit status %1: %2</source>
        <translation>программа расчёта NEC-2 завершилась с кодом %1: %2</translation>
    </message>
    <message>
        <source>a feed line run down to the ground needs a ground</source>
        <translation>фидеру, доведённому до земли, нужна земля</translation>
    </message>
    <message>
        <source>the feed line&apos;s diameter must be positive and at most a quarter of the cylinder diameter</source>
        <translation>диаметр фидера должен быть положительным и не больше четверти диаметра цилиндра</translation>
    </message>
    <message>
        <source>the choke&apos;s resistance must not be negative</source>
        <translation>сопротивление дросселя не может быть отрицательным</translation>
    </message>
    <message>
        <source>the feed line must be between %1 and %2 m long</source>
        <translation>длина фидера должна быть от %1 до %2 м</translation>
    </message>
    <message>
        <source>the feed line is too long to be solved at this frequency</source>
        <translation>фидер слишком длинный для расчёта на этой частоте</translation>
    </message>
    <message>
        <source>the feed line reaches the ground: shorten it or run it down to the ground</source>
        <translation>фидер достаёт до земли: укоротите его или доведите до земли</translation>
    </message>
</context>
</TS>
