// SPDX-License-Identifier: MIT
// drimvale-calc's batches: a row that cannot be read still shows which design it is; the
// designs' warnings, summed up or each on its line, reach standard error however the run ends.
#include "csv.h"
#include "design_inputs.h"
#include "tool_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QVariant>

#include <cerrno>
#include <ios>
#include <istream>
#include <sstream>
#include <streambuf>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// The header every case's row follows but one: the inputs but the optional bandwidth, which
// then reads as 0.
const char* const WithoutBandwidth =
    "Frequency,CylinderDiameter,LengthRatio,WireDiameter,WindingPitch,TurnDiameter,"
    "CapacitiveFactor\n";

// The csv the tool writes, read back by the tool's own reader: the header's names, then the
// rows' cells.
std::vector<std::vector<std::string>> csvCells(const QString& text) {
    const std::string bytes = text.toStdString();
    std::size_t at = 0;
    CsvReader reader([&](char* buffer, std::size_t size) {
        const std::size_t count = std::min(size, bytes.size() - at);
        bytes.copy(buffer, count, at);
        at += count;
        return count;
    });
    std::vector<std::vector<std::string>> rows;
    for (CsvRow row; reader.next(row);)
        rows.push_back(row.cells);
    return rows;
}

// Ten designs: the first seven at 60 MHz, three too long (rows 3, 6 and 8), one whose pitch is
// below the wire's diameter (row 9), the last within every range.
std::string warnedTable() {
    return std::string(WithoutBandwidth) +
           "60,50,3,1,2,50,3\n60,50,3,1,2,50,3\n60,50,12,1,2,50,3\n60,50,3,1,2,50,3\n"
           "60,50,3,1,2,50,3\n60,50,12,1,2,50,3\n60,50,3,1,2,50,3\n7.1,50,12,1,2,50,3\n"
           "7.1,50,3,1,0.5,50,3\n7.1,50,3,1,2,50,3\n";
}

// A table read from a disk that fails part-way: `text`, then a read error.
class FailingAfter : public std::streambuf {
public:
    explicit FailingAfter(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override {
        errno = EIO;
        throw std::ios_base::failure("the disk went bad");
    }

private:
    std::string text_;
};

} // namespace

class TestCalcCliBatch : public QObject {
    Q_OBJECT

private slots:
    // Each input as the row gave it, in DesignInputTable's order: a number read (double), a
    // text typed and not read (QString), or nothing (an invalid QVariant) where the row has no
    // cell for it. The row comes between two that are read, whose numbers the writers keep
    // from row to row.
    void failedRowsEchoTheirInputs_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QVariantList>("echoed");
        QTest::addColumn<QString>("error");
        const auto between = [](const char* row) {
            const QByteArray good = "14.2,40,2.5,1.5,2,40,2\n";
            return QByteArray(WithoutBandwidth) + good + row + '\n' + good;
        };
        QTest::newRow("a pitch of x") << between("14.2,40,2.5,1.5,x,40,2")
                                      << QVariantList{14.2, 40.0, 2.5, 0.0, 1.5, "x", 40.0, 2.0}
                                      << "WindingPitch: \"x\" is not a number";
        QTest::newRow("two refused: the first is the error")
            << between("14.2,forty,2.5,1.5,x,40,2")
            << QVariantList{14.2, "forty", 2.5, 0.0, 1.5, "x", 40.0, 2.0}
            << "CylinderDiameter: \"forty\" is not a number";
        QTest::newRow("typed with a comma and quotes")
            << between("14.2,40,2.5,1.5,\"2,5 \"\"mm\"\"\",40,2")
            << QVariantList{14.2, 40.0, 2.5, 0.0, 1.5, "2,5 \"mm\"", 40.0, 2.0}
            << "WindingPitch: \"2,5 \"mm\"\" is not a number";
        QTest::newRow("a number refused")
            << QByteArray("Frequency;CylinderDiameter;LengthRatio;MeasuredBandwidth;WireDiameter;"
                          "WindingPitch;TurnDiameter;CapacitiveFactor\n"
                          "14,2;40;2,5;0;1,5;2;40;2\n"
                          "14,2;40;2,5;-5;1,5;2;40;2\n"
                          "14,2;40;2,5;0;1,5;2;40;2\n")
            << QVariantList{14.2, 40.0, 2.5, "-5", 1.5, 2.0, 40.0, 2.0}
            << "MeasuredBandwidth is -5: must not be negative";
        QTest::newRow("cells missing: those given as typed")
            << between("7.1,50,3") << QVariantList{"7.1", "50", "3", 0.0, {}, {}, {}, {}}
            << "expected 7 cells, found 3";
        QTest::newRow("cells to spare: as many as the header names, as typed")
            << between("1,2,3,4,5,6,7,8") << QVariantList{"1", "2", "3", 0.0, "4", "5", "6", "7"}
            << "expected 7 cells, found 8";
    }
    void failedRowsEchoTheirInputs() {
        QFETCH(QByteArray, table);
        QFETCH(QVariantList, echoed);
        QFETCH(QString, error);
        const Run csv = run({"--batch", "-"}, table.toStdString());
        QCOMPARE(csv.status, CliSuccess);
        const auto cells = csvCells(csv.out);
        QCOMPARE(cells.size(), std::size_t(4));
        QCOMPARE(cells[2].back(), error.toStdString());
        QCOMPARE(cells[3], cells[1]);
        const Run json = run({"--batch", "-", "--format", "json"}, table.toStdString());
        QCOMPARE(json.status, CliSuccess);
        const QJsonArray objects = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(objects.size(), 3);
        const QJsonObject object = objects[1].toObject();
        QCOMPARE(object["error"].toString(), error);
        QCOMPARE(objects[2], objects[0]);

        for (std::size_t i = 0; i < DesignInputTable.size(); ++i) {
            const char* const name = DesignInputTable[i].name;
            QCOMPARE(cells[0].at(i), std::string(name));
            const QString cell = QString::fromStdString(cells[2].at(i));
            const QJsonValue member = object[name];
            const QVariant& expected = echoed[qsizetype(i)];
            if (expected.typeId() == QMetaType::Double) {
                QCOMPARE(cell.toDouble(), expected.toDouble());
                QVERIFY2(member.isDouble(), name);
                QCOMPARE(member.toDouble(), expected.toDouble());
            } else if (expected.isValid()) {
                QCOMPARE(cell, expected.toString());
                QVERIFY2(member.isString(), name);
                QCOMPARE(member.toString(), expected.toString());
            } else {
                QCOMPARE(cell, QString());
                QVERIFY2(member.isNull(), name);
            }
        }
    }

    // A warning only one design has is said as it is; one that repeats, once, with how many
    // designs have it and the first five; in the order they first come. --warnings all: a
    // line for each, with its values.
    void warningsOfABatch_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("warnings");
        const QString summary =
            "7 designs (1, 2, 3, 4, 5, …): --frequency is outside the 1.8 to 54 MHz the model is "
            "meant for\n"
            "3 designs (3, 6, 8): --length-ratio is outside the 1 to 10 the model is meant for\n"
            "design 9: --winding-pitch 0.5 mm is below --wire-diameter 1 mm: the coil cannot be "
            "wound\n";
        QTest::newRow("summary, the default") << QStringList{} << summary;
        QTest::newRow("summary") << QStringList{"--warnings", "summary"} << summary;
        QString all;
        for (int row : {1, 2, 3, 4, 5, 6, 7}) {
            all += QString("design %1: --frequency is 60 MHz: the model is meant for 1.8 to 54 "
                           "MHz\n")
                       .arg(row);
            if (row == 3 || row == 6)
                all += QString("design %1: --length-ratio is 12: the model is meant for 1 to 10\n")
                           .arg(row);
        }
        all += "design 8: --length-ratio is 12: the model is meant for 1 to 10\n"
               "design 9: --winding-pitch 0.5 mm is below --wire-diameter 1 mm: the coil cannot "
               "be wound\n";
        QTest::newRow("all") << QStringList{"--warnings", "all"} << all;
    }
    void warningsOfABatch() {
        QFETCH(QStringList, options);
        QFETCH(QString, warnings);
        for (const char* format : {"csv", "json"}) {
            const Run batch =
                run(QStringList{"--batch", "-", "--format", format} + options, warnedTable());
            QCOMPARE(batch.status, CliSuccess);
            QCOMPARE(batch.err, warnings);
        }
    }

    // Where no design warns, nothing on standard error.
    void batchWithoutWarningsSaysNothing() {
        const std::string table = std::string(WithoutBandwidth) +
                                  "14.2,40,2.5,1.5,2,40,2\n7.1,50,3,1,2,50,3\nx,50,3,1,2,50,3\n";
        for (const QStringList& options : {QStringList{}, QStringList{"--warnings", "all"}}) {
            const Run batch = run(QStringList{"--batch", "-"} + options, table);
            QCOMPARE(batch.status, CliSuccess);
            QCOMPARE(batch.out.split('\n', Qt::SkipEmptyParts).size(), 4);
            QCOMPARE(batch.err, QString());
        }
    }

    // A table that fails part-way ends the run, and the warnings of every design read before
    // come first, counted to the last; each of those designs has its row.
    void warningsBeforeAReadFailure() {
        std::string table = WithoutBandwidth;
        for (int row = 0; row < 6000; ++row)
            table += "60,50,3,1,2,50,3\n";
        FailingAfter disk(table);
        std::istream in(&disk);
        std::ostringstream out, err;
        const int status = RunCalcCli({"drimvale-calc", "--batch", "-"}, out, err, in);
        QCOMPARE(status, int(CliUsage));
        static const QRegularExpression expected(
            "^(\\d+) designs \\(1, 2, 3, 4, 5, …\\): --frequency is outside the 1.8 to 54 MHz "
            "the model is meant for\n"
            "drimvale-calc: --batch: cannot read standard input: [^\n]+\n"
            "Try 'drimvale-calc --help'.\n$");
        const QRegularExpressionMatch said = expected.match(QString::fromStdString(err.str()));
        QVERIFY2(said.hasMatch(), err.str().c_str());
        const QStringList rows = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(said.captured(1).toInt() > 1000);
        QCOMPARE(rows.size(), said.captured(1).toInt() + 1);
    }
};

QTEST_GUILESS_MAIN(TestCalcCliBatch)
#include "test_calc_cli_batch.moc"
