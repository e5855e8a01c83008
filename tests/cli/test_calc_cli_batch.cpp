// SPDX-License-Identifier: MIT
// drimvale-calc's batch rows that cannot be read: each still shows which design it is.
#include "csv.h"
#include "design_inputs.h"
#include "tool_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVariant>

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
};

QTEST_GUILESS_MAIN(TestCalcCliBatch)
#include "test_calc_cli_batch.moc"
