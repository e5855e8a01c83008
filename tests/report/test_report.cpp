// SPDX-License-Identifier: MIT
#include "examples.h"
#include "pane_measures.h"
#include "report_content.h"
#include "report_writer.h"

#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include <set>
#include <stdexcept>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

QString comma() {
    return QLocale(QLocale::Russian, QLocale::Russia).decimalPoint();
}

QStringList paneLines(const RichTextPane& pane) {
    QStringList lines;
    for (QTextBlock b = pane.document()->begin(); b != pane.document()->lastBlock(); b = b.next())
        lines << b.text();
    return lines;
}

// One letter a character: B bold, U bold+underlined, u underlined, - plain; then the sizes.
QString styleShape(const QTextBlock& block) {
    QString shape;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        const bool bold = f.fontWeight() == QFont::Bold;
        const QChar c =
            bold ? (f.fontUnderline() ? u'U' : u'B') : (f.fontUnderline() ? u'u' : u'-');
        shape += QString(it.fragment().length(), c);
    }
    return shape;
}

// Calculates the design and writes its report into `pane`; returns the results.
DesignResults calculateAndWrite(RichTextPane& pane, const DesignInputs& inputs,
                                const QString& decimalSeparator = comma()) {
    DesignResults results;
    CalculateDesign(inputs, results);
    WriteReport(pane, inputs, results, decimalSeparator);
    return results;
}

QSet<qreal> sizes(const QTextBlock& block) {
    QSet<qreal> points;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        points << it.fragment().charFormat().fontPointSize();
    return points;
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void examples_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<QString>("example");
        QTest::newRow("A") << examples::A << "A";
        QTest::newRow("B") << examples::B << "B";
    }

    void examples() {
        QFETCH(DesignInputs, inputs);
        QFETCH(QString, example);
        RichTextPane pane;
        const DesignResults results = calculateAndWrite(pane, inputs);

        const QStringList expected = examples::expectedReport(example);
        const QStringList lines = paneLines(pane);
        QCOMPARE(lines.size(), 38);
        for (int i = 0; i < 38; ++i)
            QCOMPARE(lines[i], expected[i]);

        // The plain-text writer says the same.
        const auto content = ReportLines(inputs, results);
        for (std::size_t i = 0; i < content.size(); ++i)
            QCOMPARE(QString::fromStdString(ReportLineText(content[i], comma().toStdString())),
                     expected[static_cast<int>(i)]);
    }

    void styles() {
        RichTextPane pane;
        const DesignResults results = calculateAndWrite(pane, examples::B);
        const auto content = ReportLines(examples::B, results);

        QTextBlock block = pane.document()->begin();
        for (const ReportLine& line : content) {
            const QString text = block.text();
            QCOMPARE(FirstLineIndentPoints(pane, block), 2.0);
            switch (line.kind) {
            case ReportLineKind::Heading:
                QCOMPARE(styleShape(block), QString(text.size(), u'U'));
                QCOMPARE(sizes(block), QSet<qreal>{14});
                break;
            case ReportLineKind::Subheading:
                QCOMPARE(styleShape(block), QString(text.size(), u'B'));
                if (!text.isEmpty())
                    QCOMPARE(sizes(block), QSet<qreal>{9});
                break;
            case ReportLineKind::Value: {
                const int caption = QString::fromUtf8(line.text.data(), line.text.size()).size();
                const int unit = QString::fromUtf8(line.unit.data(), line.unit.size()).size();
                const int value = text.size() - caption - unit;
                QCOMPARE(styleShape(block),
                         QString(caption, u'-') + QString(value, u'B') + QString(unit, u'-'));
                QCOMPARE(sizes(block), QSet<qreal>{9});
                break;
            }
            }
            block = block.next();
        }
    }

    // The drawing takes its sizes from the report by name: each value line carries a name of
    // its own, so that a line copied with its neighbour's name, or left without one, shows.
    void everyValueLineHasANameOfItsOwn() {
        const ReportLineArray lines = ReportLines(examples::B, DesignResults{});
        std::set<ReportFigure> names;
        for (const ReportLine& line : lines) {
            QCOMPARE(line.figure == ReportFigure::None, line.kind != ReportLineKind::Value);
            if (line.kind == ReportLineKind::Value) {
                QVERIFY2(names.insert(line.figure).second, line.text.data());
                QCOMPARE(&FindReportLine(lines, line.figure), &line);
            }
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FindReportLine(lines, ReportFigure::None));
    }

    // Positions count line breaks as two characters: line 2 starts at 30, its value at 40.
    void positionsOfTheFrequencyLine() {
        RichTextPane pane;
        calculateAndWrite(pane, examples::B);
        pane.setSelectionStart(30);
        pane.setSelectionLength(19);
        QCOMPARE(pane.textCursor().selectedText(), QString("Частота = 14,20 МГц"));
        pane.setSelectionStart(40);
        pane.setSelectionLength(5);
        QCOMPARE(pane.textCursor().selectedText(), QString("14,20"));
        QCOMPARE(pane.textCursor().charFormat().fontWeight(), QFont::Bold);
    }

    void endsOnTheLastValue() {
        RichTextPane pane;
        pane.resize(453, 474);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        calculateAndWrite(pane, examples::A);
        QCOMPARE(pane.textCursor().selectedText(), QString("50,00"));
        QCOMPARE(PaneSelectionStart(pane), pane.textLength() - int(QString(" мм").size()) - 5 - 2);
        // Scrolled down to the last line, which is in full view.
        QVERIFY(pane.verticalScrollBar()->value() > 0);
        QVERIFY(pane.viewport()->rect().contains(pane.cursorRect()));
    }

    void pointLocale() {
        RichTextPane pane;
        calculateAndWrite(pane, examples::B, QLocale(QLocale::English).decimalPoint());
        QCOMPARE(pane.document()->findBlockByNumber(1).text(), QString("Частота = 14.20 МГц"));
    }
};

QTEST_MAIN(TestReport)
#include "test_report.moc"
