// SPDX-License-Identifier: MIT
// The tables of figures against what their readers need of them: a column name for each
// figure csv and json write, and a caption the window, the sheet and the report can show.
#include "codepages.h"
#include "design_analysis.h"
#include "design_inputs.h"
#include "fullwave_check.h"
#include "measurement_analysis.h"

#include <QTest>

#include <set>
#include <string>

using namespace drimvale;

namespace {

// Whether `words` come back from Windows-1251 as they went in: a saved report is written in it,
// and a character it lacks would turn into "?".
bool fitsTheSavedReport(std::string_view words) {
    const QString text = QString::fromUtf8(words);
    const std::string bytes = EncodeCodePage(text.toStdU16String(), CyrillicCodePage);
    return QString::fromStdU16String(DecodeCodePage(bytes, CyrillicCodePage)) == text;
}

// What is wrong with the Russian words of the rows of `table`, as "Name: what": a caption
// missing from a written row where the group is `captioned` (shown by the window, the sheet or
// the report's sections), or words that Windows-1251 lacks.
template <typename Table> QStringList wordFaults(const Table& table, bool captioned) {
    QStringList faults;
    for (const auto& row : table) {
        if (captioned && row.exported && row.caption.empty())
            faults << QString("%1: no caption").arg(row.name);
        for (std::string_view words :
             {std::string_view(row.caption), std::string_view(row.russianUnit)})
            if (!fitsTheSavedReport(words))
                faults << QString("%1: \"%2\" is not Windows-1251")
                              .arg(row.name, QString::fromUtf8(words));
    }
    return faults;
}

template <typename Table> void addColumns(std::multiset<std::string>& columns, const Table& table) {
    for (const auto& row : table)
        if (row.exported)
            columns.insert(row.name);
}

} // namespace

class TestFigureTables : public QObject {
    Q_OBJECT

private slots:
    // csv's header and json's members name each column once: a name twice would leave a
    // reader one of two figures.
    void columnsHaveDistinctNames() {
        std::multiset<std::string> columns{"FullwaveError", "error"};
        addColumns(columns, DesignInputTable);
        addColumns(columns, DesignResultFields);
        addColumns(columns, DesignAnalysisFields);
        addColumns(columns, MeasurementAnalysisFields);
        addColumns(columns, fullwave::FullwaveFields);
        for (const std::string& name : columns)
            QVERIFY2(columns.count(name) == 1, name.c_str());
    }

    // Every figure the window, the sheet or the report's sections show has a caption, and
    // every word of the tables fits the saved report's code page. The results are named only
    // by the report's own lines.
    void captionsFitWhereTheyAreShown_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("inputs") << wordFaults(DesignInputTable, true);
        QTest::newRow("results") << wordFaults(DesignResultFields, false);
        QTest::newRow("analysis") << wordFaults(DesignAnalysisFields, true);
        QTest::newRow("measurement") << wordFaults(MeasurementAnalysisFields, true);
        QTest::newRow("full-wave") << wordFaults(fullwave::FullwaveFields, true);
    }

    void captionsFitWhereTheyAreShown() {
        QFETCH(QStringList, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }
};

QTEST_GUILESS_MAIN(TestFigureTables)
#include "test_figure_tables.moc"
