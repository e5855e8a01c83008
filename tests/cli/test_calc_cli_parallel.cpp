// SPDX-License-Identifier: MIT
// A batch split across processes by GNU parallel, as the README and the man page show it: the
// pieces after the first leave out their header, and the table put together is the one a
// single process writes.
#include "calc_cli.h"
#include "examples.h"
#include "fake_engine.h"
#include "files.h"
#include "tool_run.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

constexpr const char* BatchHeader =
    "Frequency,CylinderDiameter,LengthRatio,WireDiameter,WindingPitch,"
    "TurnDiameter,CapacitiveFactor\n";

// Twenty designs, one of which the model cannot read, as one process and the pieces see them.
std::string twentyDesigns() {
    std::string table(BatchHeader);
    for (int row = 1; row <= 20; ++row)
        table += row == 7 ? "9,x,3,1,2,50,3\n"
                          : std::to_string(6 + row) + ",40," + std::to_string(2 + row % 3) +
                                ",1.5,2,40,2\n";
    return table;
}

// The standard output of `program` reading `input`; none, its error stream said, where it does
// not succeed.
std::optional<QByteArray> outputOf(const QString& program, const QStringList& arguments,
                                   const QString& input) {
    QProcess process;
    process.setStandardInputFile(input);
    process.start(program, arguments);
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return process.readAllStandardOutput();
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return std::nullopt;
}

// The csv table's lines without the column named `dropped` (its cells hold no comma).
QStringList withoutColumn(const QByteArray& table, const QString& dropped) {
    QStringList lines = QString::fromUtf8(table).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return {};
    const qsizetype column = lines.constFirst().split(',').indexOf(dropped);
    for (QString& line : lines) {
        QStringList cells = line.split(',');
        cells.removeAt(column);
        line = cells.join(',');
    }
    return lines;
}

} // namespace

class TestCalcCliParallel : public QObject {
    Q_OBJECT

private slots:
    // --no-header drops the header line and nothing else, whatever gives the rows.
    void noHeaderLeavesOutTheHeaderAlone_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::newRow("one design")
            << examples::calcOptions(examples::B) + QStringList{"--format", "csv"} << QString();
        QTest::newRow("sweep") << QStringList{"--sweep", "frequency=7:9:1", "--analysis"} +
                                      examples::calcOptions(examples::B).mid(2)
                               << QString();
        QTest::newRow("batch") << QStringList{"--batch", "-"}
                               << QString::fromStdString(twentyDesigns());
    }

    void noHeaderLeavesOutTheHeaderAlone() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        const Run whole = run(arguments, input.toStdString());
        const Run rows = run(arguments + QStringList{"--no-header"}, input.toStdString());
        QCOMPARE(rows.status, CliSuccess);
        QCOMPARE(rows.err, whole.err);
        QVERIFY(whole.out.startsWith("Frequency,"));
        QCOMPARE(rows.out, whole.out.section('\n', 1));
    }

    // Two local jobs, pieces of a few rows each: the rows in the table's order, each as the
    // single process gives it but for the engine's run time.
    void piecesGiveTheSingleProcessTable() {
        if (QStandardPaths::findExecutable("parallel").isEmpty())
            QSKIP("GNU parallel is not installed (Debian package parallel)");
        DRIMVALE_SKIP_WITHOUT_ENGINE();
        QTemporaryDir folder;
        const QString batch = folder.filePath("designs.csv");
        QVERIFY(WriteFile(batch, QByteArray::fromStdString(twentyDesigns())));
        const QStringList tool{"--batch", "-", "--fullwave"};
        const std::optional<QByteArray> single = outputOf(DRIMVALE_CALC, tool, batch);
        QVERIFY(single);

        const QString jobs = folder.filePath("jobs");
        const std::optional<QByteArray> pieced =
            outputOf("parallel",
                     QStringList{"--pipe", "--header", ":", "--keep-order", "-j2", "--block", "100",
                                 "--joblog", jobs, DRIMVALE_CALC} +
                         tool + QStringList{R"({= $_ = seq() > 1 ? "--no-header" : ""; uq() =})"},
                     batch);
        QVERIFY(pieced);
        // The job log: its header, then a line a piece.
        QVERIFY2(FileContents(jobs).count('\n') > 4, FileContents(jobs).constData());
        QCOMPARE(single->count('\n'), 21);
        QCOMPARE(withoutColumn(*pieced, "FullwaveCpuMs"), withoutColumn(*single, "FullwaveCpuMs"));
    }
};

QTEST_GUILESS_MAIN(TestCalcCliParallel)
#include "test_calc_cli_parallel.moc"
