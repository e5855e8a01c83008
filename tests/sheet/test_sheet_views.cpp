// SPDX-License-Identifier: MIT
// The antenna as an analyser shows it, on the sheet and as SVG: the Smith chart, R and X and
// the return loss on a page of their own where a measurement or a full-wave check gives them
// more than the model, every part inside its own frame and the frames inside the margins;
// and each plot as an SVG file that parses and holds it.
#include "antenna_painter.h"
#include "design_sheet.h"
#include "examples.h"
#include "fullwave_fixture.h"
#include "series_rlc.h"
#include "sheet_fixture.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

using namespace drimvale;

namespace {

// Example B with the measurement of a bare antenna (3 ohm at 14.05 MHz, Q 150) and a check.
SheetDesign withWhatTheViewsShow(bool measured, bool checked) {
    SheetDesign design = testing::CalculatedSheet(examples::B);
    if (measured)
        design.choices.measurement = LoadedMeasurement{
            "bare.s1p", std::get<Measurement>(ReadTouchstone(
                            testing::TouchstoneSweep({3, 14.05, 150}, 13.5, 0.005, 201)))};
    if (checked) {
        fullwave::CompletedCheck check =
            testing::SeriesRcCheck(design.inputs.Frequency, 2.75, 0.0283);
        check.figures.FullwaveTurnsForResonance = 29.19;
        check.figures.FullwaveInductanceForResonance = 3.21;
        design.fullwave = check;
    }
    return design;
}

// Every text a view places, as the painter fills it in the sheet's font on `writer`.
std::vector<QRectF> textBoxes(const std::vector<PlacedText>& texts, const QPdfWriter& writer) {
    const QFontMetricsF metrics(QFont("DejaVu Sans", 9), &writer);
    std::vector<QRectF> boxes;
    for (const PlacedText& text : texts)
        boxes.push_back(PaintedTextBox(text, metrics));
    return boxes;
}

std::vector<PlacedText> labelsOf(const SmithChartLayout& chart) {
    std::vector<PlacedText> texts = chart.texts;
    for (const SmithTrace& trace : chart.traces)
        texts.push_back(trace.label);
    return texts;
}

std::vector<PlacedText> labelsOf(const FrequencyPlotLayout& plot) {
    std::vector<PlacedText> texts = plot.texts;
    for (const FrequencyLine& line : plot.lines)
        texts.push_back(line.label);
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(drimvale::SvgPicture)

class TestSheetViews : public QObject {
    Q_OBJECT

private slots:
    void onTheSheet_data() {
        QTest::addColumn<bool>("measured");
        QTest::addColumn<bool>("checked");
        QTest::newRow("the model alone: no page") << false << false;
        QTest::newRow("a measurement") << true << false;
        QTest::newRow("a full-wave check") << false << true;
        QTest::newRow("both") << true << true;
    }
    void onTheSheet() {
        QFETCH(bool, measured);
        QFETCH(bool, checked);
        const SheetDesign design = withWhatTheViewsShow(measured, checked);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        const SheetLayout sheet = LayOutSheetOn(writer, design);
        if (!measured && !checked) {
            QCOMPARE(sheet.analyserPage, -1);
            QCOMPARE(sheet.wiringPage, sheet.plotPage + 1);
            return;
        }
        // A page of their own between the VSWR plot's and the wiring's.
        QCOMPARE(sheet.analyserPage, sheet.plotPage + 1);
        QCOMPARE(sheet.wiringPage, sheet.analyserPage + 1);
        const QRectF page(0, 0, writer.width(), writer.height());
        const std::array<QRectF, 3> areas{sheet.smithChart.area, sheet.resistanceReactance.area,
                                          sheet.returnLoss.area};
        const std::array<std::vector<PlacedText>, 3> labels{labelsOf(sheet.smithChart),
                                                            labelsOf(sheet.resistanceReactance),
                                                            labelsOf(sheet.returnLoss)};
        for (const QString& why :
             {sheet.smithChart.unavailable, sheet.resistanceReactance.unavailable,
              sheet.returnLoss.unavailable})
            QVERIFY2(why.isEmpty(), qPrintable(why));
        for (std::size_t i = 0; i < areas.size(); ++i) {
            QVERIFY(page.contains(areas[i]));
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                QVERIFY(!areas[i].intersects(areas[j]));
            // Every text of a view inside its own frame, so clear of the others.
            for (const QRectF& box : textBoxes(labels[i], writer))
                QVERIFY2(areas[i].adjusted(-1, -1, 1, 1).contains(box),
                         qPrintable(QStringLiteral("view %1: a text at %2, %3 wide")
                                        .arg(i)
                                        .arg(box.left())
                                        .arg(box.width())));
        }
        // The section's own words above the views.
        for (const SheetText& text : sheet.texts)
            if (text.page == sheet.analyserPage)
                for (const QRectF& area : areas)
                    QVERIFY2(!text.box.intersects(area), qPrintable(text.text));
        const auto hasTrace = [&](SmithTraceKind kind) {
            return std::any_of(sheet.smithChart.traces.begin(), sheet.smithChart.traces.end(),
                               [&](const SmithTrace& t) { return t.kind == kind; });
        };
        QCOMPARE(hasTrace(SmithTraceKind::Measured), measured);
        QCOMPARE(hasTrace(SmithTraceKind::Fullwave), checked);
        const auto hasLine = [&](FrequencyLineStyle style) {
            const auto& lines = sheet.returnLoss.lines;
            return std::any_of(lines.begin(), lines.end(),
                               [&](const FrequencyLine& l) { return l.style == style; });
        };
        QCOMPARE(hasLine(FrequencyLineStyle::Resistance), measured);
        QCOMPARE(hasLine(FrequencyLineStyle::FullwaveResistance), checked);
    }

    // Each plot as SVG: it parses, its size is the file's, and it holds the view's title.
    void asSvg_data() {
        QTest::addColumn<SvgPicture>("picture");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("height");
        QTest::newRow("vswr") << SvgPicture::Vswr << "КСВ относительно 50 Ом"
                              << "120mm";
        QTest::newRow("smith") << SvgPicture::SmithChart << "Диаграмма Вольперта — Смита"
                               << "200mm";
        QTest::newRow("rx") << SvgPicture::ResistanceReactance << "Сопротивление антенны R и X, Ом"
                            << "120mm";
        QTest::newRow("return loss") << SvgPicture::ReturnLoss << "Обратные потери"
                                     << "120mm";
    }
    void asSvg() {
        QFETCH(SvgPicture, picture);
        QFETCH(QString, title);
        QFETCH(QString, height);
        const SheetDesign design = withWhatTheViewsShow(true, true);
        const QByteArray svg = PictureSvg(design, picture);
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QVERIFY(!renderer.viewBoxF().isEmpty());
        QXmlStreamReader xml(svg);
        QString texts, width, shownHeight;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                if (xml.name() == u"svg") {
                    width = xml.attributes().value("width").toString();
                    shownHeight = xml.attributes().value("height").toString();
                } else if (xml.name() == u"text") {
                    texts += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                }
            }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(width, QString("180mm"));
        QCOMPARE(shownHeight, height);
        QVERIFY2(texts.contains(title), qPrintable(texts));
        QVERIFY(texts.contains("змерени")); // the measurement named in the legend
        QVERIFY(!texts.contains("невозможен") && !texts.contains("Слишком мало места"));
    }

    void theDrawingAsBefore() {
        const SheetDesign design = withWhatTheViewsShow(true, true);
        QCOMPARE(PictureSvg(design, SvgPicture::Drawing), DrawingSvg(design));
    }
};

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    TestSheetViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sheet_views.moc"
