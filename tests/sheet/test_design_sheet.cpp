// SPDX-License-Identifier: MIT
#include "design_sheet.h"
#include "design_verdict.h"
#include "examples.h"
#include "files.h"
#include "fullwave_fixture.h"
#include "number_format.h"
#include "report_content.h"
#include "series_rlc.h"
#include "sheet_fixture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace drimvale;

namespace {

using testing::CalculatedSheet;

// A design far smaller than a page: drawn at 1:1, never enlarged.
const DesignInputs Tiny{400, 4, 1, 0, 0.3, 0.5, 4, 3};

// What a poppler tool prints; empty when it fails.
QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text extraction puts line breaks and spaces where it likes; the characters stay.
QString withoutSpaces(QString text) {
    static const QRegularExpression space("\\s");
    return text.remove(space);
}

// The sheet laid out on an A4 PDF page, as SheetPdf does.
SheetLayout sheetLayout(const SheetDesign& design) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    return LayOutSheetOn(writer, design);
}

// 1/ratio is 1, 2 or 5 times a power of ten, at least 1.
bool isListedScale(double ratio) {
    const double denominator = 1 / ratio;
    if (!(denominator >= 1 - 1e-9))
        return false;
    const double power = std::pow(10, std::floor(std::log10(denominator) + 1e-9));
    const double mantissa = denominator / power;
    return std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
           std::fabs(mantissa - 5) < 1e-9;
}

// The antenna as drawn: the report's overall length with the coil to wind, without a check
// the report's turns to the nearest quarter, in place of the report's coil.
double overallToWindMm(const SheetDesign& design) {
    const double windingMm = std::round(design.results.Turns * 4) / 4 * design.inputs.WindingPitch;
    return design.results.TotalLength * 10 - design.results.CoilLength + windingMm;
}

double millimetres(const QString& svgLength) {
    return svgLength.endsWith("mm") ? svgLength.chopped(2).toDouble() : std::nan("");
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)

class TestDesignSheet : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    // Searchable, vector, one or two A4 pages; written where anyone can look at it.
    void pdfOfExampleB() {
        const SheetDesign b = CalculatedSheet(examples::B);
        const QString pdf = QString(DRIMVALE_RENDER_DIR) + "/sheet-B.pdf";
        QVERIFY(testing::WriteFile(pdf, SheetPdf(b)));

        const QString text = withoutSpaces(popplerOutput("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        QVERIFY2(!text.isEmpty(), "pdftotext failed");
        for (const ReportLine& line : ReportLines(b.inputs, b.results)) {
            const QString wanted = withoutSpaces(QString::fromStdString(ReportLineText(line, ",")));
            QVERIFY2(text.contains(wanted), qPrintable(wanted));
        }
        const DesignAnalysis analysis = AnalyseDesign(b.inputs, b.results);
        for (const VerdictLine& line :
             DesignVerdict(b.inputs, b.results, analysis, BandwidthKind::Circuit, ","))
            QVERIFY2(text.contains(withoutSpaces(QString::fromStdString(line.text))),
                     line.text.c_str());
        for (double figure : {*analysis.ChuMinimumQ, *analysis.EstimatedEfficiency,
                              *analysis.MeasuredQ, *analysis.TuningPerTurn})
            QVERIFY(text.contains(QString::fromStdString(FormatTwoDecimals(figure, ","))));
        QVERIFY(text.contains("Drimvale1.2"));

        const QStringList images =
            popplerOutput("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 2); // the header and its rule: no image at all
        const QString info = popplerOutput("pdfinfo", {pdf});
        static const QRegularExpression pageCount("Pages:\\s+(\\d+)");
        const QString pages = pageCount.match(info).captured(1);
        // Words, the pictures on one page or two, the wiring, then the templates: a page for
        // each cylinder and the coil's strip, two for the arms side by side.
        const SheetLayout layout = sheetLayout(b);
        QCOMPARE(layout.templatePages.size(), 5u);
        QCOMPARE(layout.firstTemplatePage, layout.wiringPage + 1);
        QCOMPARE(pages, QString::number(layout.pageCount));
        static const QRegularExpression infoLines[] = {
            QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"),
            QRegularExpression("Title:\\s+ЕН антенна 14,20 МГц\n"),
            QRegularExpression("Creator:\\s+Drimvale 1\\.")};
        for (const QRegularExpression& line : infoLines)
            QVERIFY2(info.contains(line), qPrintable(info));
        for (const char* wanted :
             {"Схемаподключения", "проверьтелинейкой:100мм",
              "масштаб1:1—печататьбезмасштабирования", "Развёрткаверхнегоцилиндра"})
            QVERIFY2(text.contains(QString::fromUtf8(wanted)), wanted);

        QProcess render;
        render.start("pdftoppm",
                     {"-png", "-r", "60", pdf, QString(DRIMVALE_RENDER_DIR) + "/sheet-B"});
        QVERIFY(render.waitForFinished(60000));
    }

    // The templates alone: their pages and nothing of the sheet's.
    void templatesOnly() {
        const SheetDesign b = CalculatedSheet(examples::B);
        const QString pdf = QString(DRIMVALE_RENDER_DIR) + "/templates-B.pdf";
        QVERIFY(testing::WriteFile(
            pdf, SheetPdf(b, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}),
                          SheetPages::TemplatesOnly)));
        const QString info = popplerOutput("pdfinfo", {pdf});
        static const QRegularExpression fivePages("Pages:\\s+5\n");
        QVERIFY2(info.contains(fivePages), qPrintable(info));
        const QString text = withoutSpaces(popplerOutput("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        QVERIFY(text.contains(QStringLiteral("Развёртканижнегоцилиндра")));
        QVERIFY(text.contains(QStringLiteral("лист5из5·часть2из2")));
        QVERIFY(!text.contains(QStringLiteral("Общаядлинаантенны")));
        QVERIFY(!text.contains(QStringLiteral("Схемаподключения")));
    }

    // Every embedded font is named as the subset it is, ABCDEF+Name, so that viewers and
    // checkers see it; the cross-reference table still finds every object where it now is.
    void fontsNamedAsSubsets() {
        const QByteArray pdf = SheetPdf(CalculatedSheet(examples::A));
        const QString file = QString(DRIMVALE_RENDER_DIR) + "/sheet-A.pdf";
        QVERIFY(testing::WriteFile(file, pdf));
        const QStringList fonts =
            popplerOutput("pdffonts", {file}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        static const QRegularExpression subset("^[A-Z]{6}\\+\\S+ .* yes yes yes ");
        for (const QString& font : fonts)
            QVERIFY2(font.contains(subset), qPrintable(font));

        const qsizetype startxref = pdf.lastIndexOf("startxref\n");
        const qsizetype xref = pdf.mid(startxref + 10).split('\n').front().toLongLong();
        QVERIFY(pdf.mid(xref).startsWith("xref\n0 "));
        const qsizetype table = pdf.indexOf('\n', xref + 5) + 1;
        const int objects = pdf.mid(xref + 7, table - xref - 8).toInt();
        QVERIFY(objects > 10);
        for (int object = 1; object < objects; ++object) {
            const QByteArray entry = pdf.mid(table + 20 * object, 20);
            if (entry[17] != 'n')
                continue;
            QVERIFY2(pdf.mid(entry.left(10).toLongLong())
                         .startsWith(QByteArray::number(object) + " 0 obj"),
                     entry.constData());
        }
    }

    // With a full-wave check the sheet lists its figures beside the model's in a section of
    // its own, and its plot has the full-wave curve; without one, neither.
    // The verdict's operating figures are at the power the sheet is given, not the default.
    void operatingFiguresAtTheGivenPower() {
        SheetDesign b = CalculatedSheet(examples::B);
        b.choices.transmitPowerW = 400;
        const QString pdf = QString(DRIMVALE_RENDER_DIR) + "/sheet-B-400W.pdf";
        QVERIFY(testing::WriteFile(pdf, SheetPdf(b)));
        const QString text = withoutSpaces(popplerOutput("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        QVERIFY2(text.contains("Примощности400,00Вт"), qPrintable(text));
        QVERIFY(!text.contains("Примощности100,00Вт"));
    }

    // The model's 120 ohm matched to the line the design says (50 ohm unless set): two
    // networks with the shunt part across the antenna, said in the section and drawn under it,
    // inside the page.
    void matchingSection_data() {
        QTest::addColumn<double>("z0");
        QTest::newRow("50 ohm") << 50.0;
        QTest::newRow("75 ohm") << 75.0;
    }
    void matchingSection() {
        QFETCH(double, z0);
        SheetDesign b = CalculatedSheet(examples::B);
        b.choices.matchingZ0Ohm = z0;
        const QString pdf =
            QString(DRIMVALE_RENDER_DIR) + QStringLiteral("/sheet-B-matching-%1.pdf").arg(z0);
        QVERIFY(testing::WriteFile(pdf, SheetPdf(b)));
        const QString text = withoutSpaces(popplerOutput("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        QVERIFY2(text.contains("Согласованиескабелем"), qPrintable(text));
        QVERIFY2(text.contains(
                     QStringLiteral("Согласованиеслинией%1Ом:антеннапомодели120+j0Ом").arg(z0)),
                 qPrintable(text));
        const SheetLayout layout = sheetLayout(b);
        QVERIFY(layout.matchingPage >= 0);
        QCOMPARE(layout.matching.components.size(), std::size_t(4));
        QVERIFY(layout.matching.unavailable.isEmpty());
    }

    void fullwaveSection() {
        SheetDesign b = CalculatedSheet(examples::B);
        const SheetLayout plain = sheetLayout(b);
        fullwave::CompletedCheck check = testing::SeriesRcCheck(b.inputs.Frequency, 2.75, 0.0283,
                                                                {fullwave::Ground::Perfect, 5});
        check.figures.FullwaveCapacitance = 2.75;
        check.figures.FullwaveMaxGain = 4.5;
        check.figures.FullwaveCpuMs = 61;
        check.figures.FullwaveResonance = fullwave::SeriesResonanceMhz(
            [&](double mhz) {
                return fullwave::DesignedAntennaImpedance(check.radiator, b.inputs, b.results, mhz);
            },
            check.radiator.lowestMhz(), check.radiator.highestMhz());
        QVERIFY(check.figures.FullwaveResonance);
        b.fullwave = check;
        const SheetLayout layout = sheetLayout(b);

        auto find = [](const SheetLayout& sheet, const QString& text) -> const SheetText* {
            for (const SheetText& t : sheet.texts)
                if (t.text == text)
                    return &t;
            return nullptr;
        };
        QVERIFY(!find(plain, "Полноволновый расчёт (NEC-2)"));
        const SheetText* heading = find(layout, "Полноволновый расчёт (NEC-2)");
        QVERIFY(heading && heading->style == SheetTextStyle::Section);
        QVERIFY(find(layout, "Над идеально проводящей землёй, середина зазора на высоте 5,00 м; "
                             "nec2c считал 61 мс."));
        // A row: its caption, the model's figure and the engine's on one line, left to right.
        auto onLineOf = [&](const SheetText* caption, const QString& text) -> const SheetText* {
            for (const SheetText& t : layout.texts)
                if (t.text == text && t.page == caption->page && t.box.top() == caption->box.top())
                    return &t;
            return nullptr;
        };
        const SheetText* caption = find(layout, "Ёмкость антенны, пФ");
        QVERIFY(caption);
        const SheetText* model = onLineOf(caption, "5,39");
        const SheetText* engine = onLineOf(caption, "2,75");
        QVERIFY(model && engine);
        QVERIFY(caption->box.right() < model->box.left() &&
                model->box.right() < engine->box.left());
        QVERIFY(heading->box.bottom() <= caption->box.top() || heading->page < caption->page);
        const SheetText* maxGain = find(layout, "Наибольшее усиление над землёй, дБи");
        QVERIFY(maxGain && onLineOf(maxGain, "4,5"));
        // A figure the check does not have.
        const SheetText* gain = find(layout, "Усиление, дБи");
        QVERIFY(gain && onLineOf(gain, "—"));

        auto hasFullwaveCurve = [](const SheetLayout& sheet) {
            for (const ResponseCurve& curve : sheet.plot.curves)
                if (curve.kind == ResponseCurveKind::Fullwave)
                    return true;
            return false;
        };
        QVERIFY(hasFullwaveCurve(layout));
        QVERIFY(!hasFullwaveCurve(plain));
        // The page has room for the legend in full.
        QCOMPARE(layout.plot.legendWording, LegendWording::Full);
        QVERIFY(testing::WriteFile(QString(DRIMVALE_RENDER_DIR) + "/sheet-B-fullwave.pdf",
                                   SheetPdf(b)));
    }

    // With a measurement the sheet says what it says in a section of its own, the turns really
    // wound and the trim advice among it, and its plot has the measured curve; without, neither.
    void measurementSection() {
        SheetDesign b = CalculatedSheet(examples::B);
        const SheetLayout plain = sheetLayout(b);
        const double built = b.results.Turns + 1.25;
        const double resonance = testing::BuiltResonanceMhz(b.inputs, b.results, built);
        MeasurementReading reading = ReadTouchstone(
            testing::TouchstoneSweep({50, resonance, 90}, resonance * 0.98, 0.001, 560));
        QVERIFY(std::holds_alternative<Measurement>(reading));
        b.choices.measurement = LoadedMeasurement{"built.s1p", std::get<Measurement>(reading)};
        b.choices.builtTurns = built;
        const SheetLayout layout = sheetLayout(b);

        auto texts = [](const SheetLayout& sheet) {
            QStringList all;
            for (const SheetText& t : sheet.texts)
                all << t.text;
            return all.join('\n');
        };
        QVERIFY(!texts(plain).contains("Измерение антенны") && !plain.plot.sweep);
        const QString said = texts(layout);
        QVERIFY(said.contains("Измерение антенны\nФайл «built.s1p», 560 точек."));
        QVERIFY(said.contains("Витков намотано\n24,02\n"));
        QVERIFY2(said.contains("на катушке из 24,02 витков снимите 1¼ витка"), qPrintable(said));
        QVERIFY(layout.plot.sweep && !layout.plot.sweep->points.isEmpty());
        QCOMPARE(layout.plot.legendWording, LegendWording::Full);
        QVERIFY(testing::WriteFile(QString(DRIMVALE_RENDER_DIR) + "/sheet-B-measured.pdf",
                                   SheetPdf(b)));

        // Not typed in, the turns wound are those the sheet tells the builder to wind: the
        // model's 22¾ unchecked, the check's 29.19 to the quarter with it.
        b.choices.builtTurns.reset();
        QVERIFY(texts(sheetLayout(b)).contains("Витков намотано\n22,75\n"));
        fullwave::CompletedCheck check = testing::SeriesRcCheck(b.inputs.Frequency, 2.75, 0.0283);
        check.figures.FullwaveTurnsForResonance = 29.19;
        check.figures.FullwaveInductanceForResonance = 3.21;
        b.fullwave = check;
        const QString checked = texts(sheetLayout(b));
        QVERIFY(checked.contains("Витков намотано\n29,25\n"));
        QVERIFY(checked.contains("на катушке из 29,25 витков"));
    }

    // A builder measures off the paper: the drawing's real length on the page is the
    // antenna's divided by the stated scale.
    void drawingToScale_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<QString>("scale");
        QTest::newRow("A") << examples::A << "1:5";
        QTest::newRow("B") << examples::B << "1:2";
        QTest::newRow("small") << Tiny << "1:1";
    }

    void drawingToScale() {
        QFETCH(DesignInputs, inputs);
        QFETCH(QString, scale);
        const SheetDesign design = CalculatedSheet(inputs);
        const SheetLayout sheet = sheetLayout(design);
        const AntennaDrawingLayout& drawing = sheet.drawing;
        QVERIFY2(drawing.unavailable.isEmpty(), qPrintable(drawing.unavailable));
        QVERIFY(isListedScale(drawing.ratio));
        QCOMPARE(drawing.scaleText, scale);
        const double denominator = std::round(1 / drawing.ratio);
        QCOMPARE(scale, QString("1:%1").arg(denominator));
        // 1200 dots per inch on the PDF page.
        const double onPaperMm = drawing.dimensions.front().line.length() / (1200 / 25.4);
        QCOMPARE(onPaperMm, overallToWindMm(design) / denominator);
        QVERIFY(drawing.area.contains(
            QRectF(drawing.upperCylinder.topLeft(), drawing.coil.bottomRight())));
        // The words on the first page or two, the pictures on pages of their own (the plot
        // below the drawing or on the next page), the wiring on the next, then the templates.
        QVERIFY(sheet.drawingPage >= 1 && sheet.drawingPage <= 2);
        QVERIFY(sheet.plotPage == sheet.drawingPage || sheet.plotPage == sheet.drawingPage + 1);
        QCOMPARE(sheet.wiringPage, sheet.plotPage + 1);
        QCOMPARE(sheet.firstTemplatePage, sheet.wiringPage + 1);
        QCOMPARE(sheet.pageCount,
                 sheet.firstTemplatePage + static_cast<int>(sheet.templatePages.size()));
    }

    // A drawing a builder can read: where half a page left it small, it takes the page. This
    // 28.5 MHz antenna, 250 mm long, was drawn 50.0 mm tall (at 1:5) below the plot's share.
    void drawingTakesThePageItNeeds() {
        const SheetDesign design = CalculatedSheet({28.5, 22, 4.5, 950, 0.45, 0.6, 18.5, 1.3});
        const SheetLayout sheet = sheetLayout(design);
        const AntennaDrawingLayout& drawing = sheet.drawing;
        const double tallMm = (drawing.coil.bottom() - drawing.upperCylinder.top()) / (1200 / 25.4);
        QVERIFY2(tallMm >= 2 * 50.0, qPrintable(QString::number(tallMm)));
        QVERIFY(drawing.area.contains(drawing.bounds));
        QCOMPARE(sheet.plotPage, sheet.drawingPage + 1);
        // The plot still has its room, on a page of its own.
        QVERIFY(sheet.plot.unavailable.isEmpty());
    }

    // The drawing alone: well-formed SVG whose size in millimetres is the drawing's.
    void svgOfTheDrawing_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<bool>("drawable");
        QTest::newRow("A") << examples::A << true;
        QTest::newRow("B") << examples::B << true;
        QTest::newRow("small") << Tiny << true;
        DesignInputs negative = examples::B;
        negative.LengthRatio = -2.5;
        QTest::newRow("negative length") << negative << false;
    }

    void svgOfTheDrawing() {
        QFETCH(DesignInputs, inputs);
        QFETCH(bool, drawable);
        const SheetDesign design = CalculatedSheet(inputs);
        const QByteArray svg = DrawingSvg(design);
        QXmlStreamReader xml(svg);
        QString width, height;
        QStringList viewBox;
        QString texts;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"svg") {
                width = xml.attributes().value("width").toString();
                height = xml.attributes().value("height").toString();
                viewBox = xml.attributes().value("viewBox").toString().split(' ');
            } else if (xml.name() == u"text") {
                texts += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(viewBox.size(), 4);

        QSvgGenerator device;
        device.setResolution(qRound(viewBox[2].toDouble() / millimetres(width) * 25.4));
        const AntennaDrawingLayout layout = LayOutSvgDrawing(design, device);
        QCOMPARE(layout.unavailable.isEmpty(), drawable);
        const QRectF expected = drawable ? layout.bounds : layout.area;
        const double unitsPerMm = device.logicalDpiX() / 25.4;
        QCOMPARE(qRound(millimetres(width) * 10), qRound(expected.width() / unitsPerMm * 10));
        QCOMPARE(qRound(millimetres(height) * 10), qRound(expected.height() / unitsPerMm * 10));
        if (!drawable) {
            QVERIFY(texts.contains("невозможен"));
            return;
        }
        QVERIFY(isListedScale(layout.ratio));
        // Every part of the antenna inside, its length to scale.
        QVERIFY(layout.bounds.contains(layout.dimensions.front().line.p1()));
        QVERIFY(layout.bounds.contains(layout.rightArm));
        QCOMPARE(layout.overallLengthMm(), overallToWindMm(design));
        QVERIFY(texts.contains(layout.dimensions.front().label.text));
        if (QTest::currentDataTag() == QByteArray("B"))
            QVERIFY(testing::WriteFile(QString(DRIMVALE_RENDER_DIR) + "/drawing-B.svg", svg));
    }
};

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    TestDesignSheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_design_sheet.moc"
