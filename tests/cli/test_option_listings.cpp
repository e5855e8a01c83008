// SPDX-License-Identifier: MIT
// The bash completion and the man page spell the tool's inputs, options and fields out by
// hand; each list here is read from them and compared with the tables the tool is made of.
#include "coil_to_wind.h"
#include "command.h"
#include "design_analysis.h"
#include "design_inputs.h"
#include "fullwave_check.h"
#include "measurement_analysis.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace drimvale;
using namespace drimvale::cli;

namespace {

QString contentsOf(const char* path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList sorted(QStringList list) {
    list.sort();
    list.removeDuplicates();
    return list;
}

QStringList matches(const QString& text, const QString& pattern, int group = 1) {
    QStringList found;
    for (auto m =
             QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text);
         m.hasNext();)
        found << m.next().captured(group);
    return found;
}

// --- what the tables say ---

QStringList optionNames(bool withValueOnly) {
    QStringList names;
    for (const QCommandLineOption& option : CommandOptions())
        if (!withValueOnly || !option.valueName().isEmpty())
            for (const QString& name : option.names())
                names << "--" + name;
    if (!withValueOnly)
        names << "--help"
              << "--version"; // the parser's own
    return names;
}

QStringList inputOptions(bool optionalOnly = false) {
    QStringList options;
    for (const DesignInputDescription& input : DesignInputTable)
        if (!optionalOnly || input.optional)
            options << QString("--") + input.option;
    return options;
}

QStringList inputNames() {
    QStringList names;
    for (const DesignInputDescription& input : DesignInputTable)
        names << input.name;
    return names;
}

QStringList inputNamesWithUnits() {
    QStringList names;
    for (const DesignInputDescription& input : DesignInputTable)
        names << input.name + (*input.unit ? QString(" (%1)").arg(input.unit) : QString());
    return names;
}

// "Capacitance\tpF\tantenna capacitance", as a row of the manual's table.
QStringList resultRows() {
    QStringList rows;
    for (const DesignResultField& field : DesignResultFields)
        rows << QString("%1\t%2\t%3").arg(field.name, field.unit, field.description);
    return rows;
}

QStringList analysisNamesWithUnits() {
    QStringList names;
    for (const AnalysisField& field : DesignAnalysisFields)
        if (field.exported)
            names << field.name + (*field.unit ? QString(" (%1)").arg(field.unit) : QString());
    return names;
}

// "FullwaveCapacitance (pF)", each field of a table as the manual lists it.
template <typename Table> QStringList namesWithUnits(const Table& table) {
    QStringList names;
    for (const auto& field : table)
        names << field.name + (*field.unit ? QString(" (%1)").arg(field.unit) : QString());
    return names;
}

QStringList bandwidthKindNames() {
    QStringList names;
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        names << definition.name;
    return names;
}

// --- what the completion says ---

// A shell variable's words: `local inputs="frequency ..."`.
QStringList completionWords(const QString& script, const QString& variable) {
    return matches(script, "\\b" + variable + "=\"([^\"]*)\"").join(' ').simplified().split(' ');
}

// The options whose argument is completed: the labels of the branches of `case $prev in`.
QStringList completedArguments(QString script) {
    script.replace("\\\n", " ");
    const QString cases = script.section("case $prev in", 1).section("esac", 0, 0);
    return matches(cases, R"(^\s*(--[-\w |]+)\)\s*$)").join('|').remove(' ').split('|');
}

// --- what the man page says ---

QString manSection(const QString& page, const QString& title) {
    return page.section(".SH " + title + "\n", 1).section("\n.SH ", 0, 0);
}

// The options a section's tagged paragraphs are about: those on the line after each .TP.
QStringList taggedOptions(const QString& section) {
    QStringList options;
    const QStringList lines = section.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i - 1] == ".TP")
            options << matches(lines[i], R"((--[-\w]+))");
    return options;
}

// The words set in bold on their own line in the paragraph tagged with `option`.
QStringList boldWordsOf(const QString& section, const QString& option) {
    const QString paragraph = section.section(option, 1).section("\n.TP\n", 0, 0);
    return matches(paragraph, R"(^\.BR? ([a-z]\w*))");
}

// The first synopsis form's options, and those of them in brackets.
QStringList synopsisOptions(const QString& page, bool bracketed) {
    const QString first = manSection(page, "SYNOPSIS").section("\n.br\n", 0, 0);
    return matches(first, bracketed ? R"(^\.RB \[ (--[-\w]+))" : R"(^\.R?B (?:\[ )?(--[-\w]+))");
}

// "Inputs: Frequency (MHz), ..." and "With --analysis: Wavelength (m), ...": the paragraph
// after the given start, up to the next request line.
QStringList fieldList(const QString& section, const QString& start) {
    static const QRegularExpression finalStop(R"(\.\s*$)");
    QString list = section.section(start, 1).section("\n.", 0, 0);
    list.remove(finalStop);
    return list.simplified().split(", ", Qt::SkipEmptyParts);
}

} // namespace

class TestOptionListings : public QObject {
    Q_OBJECT

private slots:
    void listingsMatchTheTables_data() {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("expected");

        const QString completion = contentsOf(DRIMVALE_COMPLETION);
        QVERIFY(!completion.isEmpty());
        QStringList completedInputs;
        for (const QString& input : completionWords(completion, "inputs"))
            completedInputs << "--" + input;
        QTest::newRow("completion: options")
            << completionWords(completion, "options") + completedInputs << optionNames(false);
        QTest::newRow("completion: options with a value")
            << completedArguments(completion) << optionNames(true);
        QTest::newRow("completion: inputs") << completedInputs << inputOptions();
        QTest::newRow("completion: fields")
            << completionWords(completion, "fields") << inputNames();
        QTest::newRow("completion: bandwidth kinds")
            << matches(completion, R"(--bandwidth-kind\)\s*\n\s*COMPREPLY=.*-W '([^']*)')")
                   .join(' ')
                   .split(' ')
            << bandwidthKindNames();
        QTest::newRow("completion: grounds")
            << matches(completion, R"(--ground\)\s*\n\s*COMPREPLY=.*-W '([^']*)')")
                   .join(' ')
                   .split(' ')
            << fullwave::GroundNames();

        QString page = contentsOf(DRIMVALE_MAN_PAGE);
        QVERIFY(!page.isEmpty());
        page.replace("\\-", "-");
        const QString options = manSection(page, "OPTIONS");
        QTest::newRow("man: options") << taggedOptions(options) << optionNames(false);
        QTest::newRow("man: synopsis inputs") << synopsisOptions(page, false) << inputOptions();
        QTest::newRow("man: optional inputs") << synopsisOptions(page, true) << inputOptions(true);
        QTest::newRow("man: bandwidth kinds")
            << boldWordsOf(options, "--bandwidth-kind") << bandwidthKindNames();
        QTest::newRow("man: grounds")
            << boldWordsOf(options, "--ground") << fullwave::GroundNames();
        const QString fields = manSection(page, "OUTPUT FIELDS");
        QTest::newRow("man: input fields")
            << fieldList(fields, "Inputs: ") << inputNamesWithUnits();
        QTest::newRow("man: result fields")
            << matches(QString(fields).replace("\\(*m", "u"), R"(^(\w+\t.*)$)", 1)
                   .mid(1) // after the header
            << resultRows();
        QTest::newRow("man: analysis fields")
            << fieldList(fields, ".BR --analysis :\n") << analysisNamesWithUnits();
        QTest::newRow("man: measurement fields") << fieldList(fields, ".BR --measurement :\n")
                                                 << namesWithUnits(MeasurementAnalysisFields);
        QTest::newRow("man: full-wave fields")
            << fieldList(fields, ".BR --fullwave :\n") << namesWithUnits(fullwave::FullwaveFields);
        QTest::newRow("man: coil-to-wind fields") << fieldList(fields, "the coil to wind:\n")
                                                  << namesWithUnits(fullwave::CoilToWindFields);
    }

    void listingsMatchTheTables() {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, expected);
        QStringList missing, extra;
        for (const QString& name : sorted(expected))
            if (!listed.contains(name))
                missing << name;
        for (const QString& name : sorted(listed))
            if (!expected.contains(name))
                extra << name;
        QVERIFY2(
            missing.isEmpty() && extra.isEmpty(),
            qPrintable("missing: " + missing.join(", ") + "; not the tool's: " + extra.join(", ")));
    }

    // The completion as bash runs it on a command line being typed, "=" a word of its own as
    // readline splits it; what it offers replaces the text after the last "=".
    void completionInBash_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("option") << "--analysi" << QStringList{"--analysis"};
        QTest::newRow("value after a blank") << "--format j" << QStringList{"json"};
        QTest::newRow("value after =") << "--format=j" << QStringList{"json"};
        QTest::newRow("every value after =")
            << "--bandwidth-kind=" << QStringList{"circuit", "matched", "vswr2"};
        QTest::newRow("sweep's input after =") << "--sweep=freq" << QStringList{"frequency="};
        QTest::newRow("number after =") << "--frequency=7" << QStringList{};
    }

    void completionInBash() {
        QFETCH(QString, line);
        QFETCH(QStringList, offered);
        const char* const library = "/usr/share/bash-completion/bash_completion";
        if (!QFile::exists(library))
            QSKIP("bash-completion is not installed");
        QProcess bash;
        bash.start("bash", {DRIMVALE_COMPLETE_LINE, library, DRIMVALE_COMPLETION, "_drimvale_calc",
                            "drimvale-calc " + line});
        QVERIFY(bash.waitForFinished());
        QCOMPARE(bash.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 offered);
    }
};

QTEST_GUILESS_MAIN(TestOptionListings)
#include "test_option_listings.moc"
