// SPDX-License-Identifier: MIT
// The matching networks' schematics: each part where its network puts it, between the
// antenna's box and the transmitter's, with its value written beside it.
#include "matching_schematic.h"

#include <QTest>

using namespace drimvale;

class TestMatchingSchematic : public QObject {
    Q_OBJECT

private slots:
    // 3 ohm to 50: two networks, the shunt part across the transmitter, nearer its box.
    void partsWhereTheyGo() {
        const std::vector<LNetwork> networks = LNetworks({Ohms(3, 0), 14.0, 50, 100, {}});
        const DrawingFrame frame{QRectF(0, 0, 1000, 500), 96 / 25.4, 14, std::nullopt};
        const MatchingSchematicLayout layout =
            LayOutMatchingSchematics(networks, Ohms(3, 0), 50, ",", frame);
        QVERIFY2(layout.unavailable.isEmpty(), qPrintable(layout.unavailable));
        QCOMPARE(layout.components.size(), std::size_t(4));
        QCOMPARE(layout.boxes.size(), std::size_t(4));
        for (std::size_t i = 0; i < 2; ++i) {
            const QRectF& antenna = layout.boxes[2 * i];
            const QRectF& source = layout.boxes[2 * i + 1];
            const SchematicComponent& series = layout.components[2 * i];
            const SchematicComponent& shunt = layout.components[2 * i + 1];
            QVERIFY(series.span.y1() == series.span.y2()); // along the top wire
            QVERIFY(shunt.span.x1() == shunt.span.x2());   // down to the ground wire
            QVERIFY(series.span.x1() > antenna.right() && series.span.x2() < shunt.span.x1());
            QVERIFY(shunt.span.x1() < source.left());
            QVERIFY(frame.area.contains(antenna) && frame.area.contains(source));
        }
        // 1 / (2 pi 14 MHz 150 / sqrt 141 ohm) = 899.9 pF, its E12 neighbour 820.
        const bool written =
            std::any_of(layout.texts.begin(), layout.texts.end(), [](const auto& t) {
                return t.text.startsWith("C 899,9 пФ (E12 820), 70,71 В");
            });
        QVERIFY(written);
    }

    void nothingToMatch() {
        const DrawingFrame frame{QRectF(0, 0, 1000, 500), 96 / 25.4, 14, std::nullopt};
        QVERIFY(!LayOutMatchingSchematics({}, Ohms(50, 0), 50, ",", frame).unavailable.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMatchingSchematic)
#include "test_matching_schematic.moc"
