// SPDX-License-Identifier: MIT
#include "design_inputs.h"

#include <QTest>

#include <set>
#include <string>

using namespace drimvale;

// Checks the table of design inputs and the lookup over it. The first test walks the table for
// rows that share a name, an option or a target member; the second looks up names of both kinds
// and some that must not be found.
class TestDesignInputs : public QObject {
    Q_OBJECT

private slots:
    // A row added or edited by hand must not collide with another: every reader looks the
    // inputs up by these.
    void everyRowIsDistinct() {
        std::set<std::string> names, options;
        for (const DesignInputDescription& input : DesignInputTable) {
            QVERIFY2(names.insert(input.name).second, input.name);
            QVERIFY2(options.insert(input.option).second, input.option);
            // The inner loop meets the row itself too, so a distinct row counts exactly 1.
            int sharing = 0; // rows writing the same member of the inputs
            for (const DesignInputDescription& other : DesignInputTable)
                sharing += other.member == input.member;
            QVERIFY2(sharing == 1, input.name);
        }
    }

    void lookUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        QTest::newRow("field name") << "TurnDiameter"
                                    << "TurnDiameter";
        QTest::newRow("option name") << "measured-bandwidth"
                                     << "MeasuredBandwidth";
        // The lookup is exact: a trailing blank is not trimmed, so the name is not found.
        QTest::newRow("blank after it") << "frequency "
                                        << "";
        QTest::newRow("not a window's field") << "EC15"
                                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void lookUp() {
        QFETCH(QString, name);
        QFETCH(QString, found);
        const DesignInputDescription* input = FindDesignInput(name.toStdString());
        // A null result is turned into an empty string, which is what the rows for unknown names
        // expect.
        QCOMPARE(input ? QString(input->name) : QString(), found);
    }
};

QTEST_APPLESS_MAIN(TestDesignInputs)
#include "test_design_inputs.moc"
