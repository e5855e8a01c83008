// SPDX-License-Identifier: MIT
// Every L-network found for a load, checked by cascading its two parts as ABCD matrices here
// (a series impedance [1 Z; 0 1], a shunt admittance [1 0; Y 1]): each turns the load into Z0.
// How many there are follows the load's place against the two unit circles; the voltages and
// currents at power and the part values are worked by hand for a 3 ohm antenna.
#include "matching_network.h"

#include <QTest>

#include <array>
#include <cmath>
#include <numbers>

using namespace drimvale;

namespace {

using Matrix = std::array<Ohms, 4>; // A B C D

Matrix times(const Matrix& m, const Matrix& n) {
    return {m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3], m[2] * n[0] + m[3] * n[2],
            m[2] * n[1] + m[3] * n[3]};
}

// What the source sees through `network`, its reactances as found, with `load` after it.
Ohms cascaded(const LNetwork& network, Ohms load) {
    const Matrix none{1, 0, 0, 1};
    const Matrix series =
        network.series ? Matrix{1, Ohms(0, network.series->reactance), 0, 1} : none;
    const Matrix shunt =
        network.shunt ? Matrix{1, 0, 1.0 / Ohms(0, network.shunt->reactance), 1} : none;
    const Matrix m = network.shuntAtLoad ? times(series, shunt) : times(shunt, series);
    return (m[0] * load + m[1]) / (m[2] * load + m[3]);
}

} // namespace

Q_DECLARE_METATYPE(drimvale::Ohms)

class TestMatchingNetwork : public QObject {
    Q_OBJECT

private slots:
    // The shunt part across the load needs its conductance at most 1/Z0, across the source its
    // resistance at most Z0; each gives two networks, one on its limit.
    void everyNetworkMatches_data() {
        QTest::addColumn<Ohms>("load");
        QTest::addColumn<double>("z0");
        QTest::addColumn<int>("count");
        QTest::newRow("30 + j30: both ways, four") << Ohms(30, 30) << 50.0 << 4;
        QTest::newRow("3 ohm, a bare EH antenna: across the source only")
            << Ohms(3, 0) << 50.0 << 2;
        QTest::newRow("3 - j400: both ways, four") << Ohms(3, -400) << 50.0 << 4;
        QTest::newRow("100 + j50: across the load only") << Ohms(100, 50) << 50.0 << 2;
        // On a limit the two ways share a network of one part.
        QTest::newRow("10 - j20: conductance 1/Z0, a shunt part alone and one more")
            << Ohms(10, -20) << 50.0 << 2;
        QTest::newRow("50 + j40: resistance Z0, a series part alone and one more")
            << Ohms(50, 40) << 50.0 << 2;
        QTest::newRow("3 ohm to 75 ohm") << Ohms(3, 0) << 75.0 << 2;
        QTest::newRow("5000 - j2000 to 75 ohm") << Ohms(5000, -2000) << 75.0 << 2;
    }
    void everyNetworkMatches() {
        QFETCH(Ohms, load);
        QFETCH(double, z0);
        QFETCH(int, count);
        const std::vector<LNetwork> networks = LNetworks({load, 14.0, z0, 100, {}});
        QCOMPARE(int(networks.size()), count);
        for (const LNetwork& network : networks) {
            const Ohms in = cascaded(network, load);
            QVERIFY2(std::abs(in - z0) < 1e-4 * z0,
                     qPrintable(QString("%1 %2: %3 + j%4")
                                    .arg(QString::fromStdString(TopologyName(network)))
                                    .arg(network.shuntAtLoad)
                                    .arg(in.real())
                                    .arg(in.imag())));
            QVERIFY(network.series || network.shunt);
            QVERIFY(network.e12Vswr >= 1 && std::isfinite(network.e12Vswr));
        }
        for (std::size_t i = 0; i < networks.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY(TopologyName(networks[i]) != TopologyName(networks[j]) ||
                        networks[i].shuntAtLoad != networks[j].shuntAtLoad ||
                        networks[i].series->reactance != networks[j].series->reactance);
    }

    void aLoadAtZ0NeedsNothing() {
        const std::vector<LNetwork> networks = LNetworks({Ohms(50, 0), 14.0, 50, 100, {}});
        QCOMPARE(networks.size(), std::size_t(1));
        QVERIFY(!networks[0].series && !networks[0].shunt);
        QCOMPARE(TopologyName(networks[0]), std::string("none"));
        QCOMPARE(networks[0].e12Vswr, 1.0);
    }

    // 3 ohm at 14 MHz to 50 ohm at 100 W, the shunt part across the transmitter: the series
    // reactance X' = sqrt(R (Z0 - R)) = sqrt(141), the shunt cancels -X' / (R^2 + X'^2) =
    // -sqrt(141) / 150. The load takes 100 W: its current sqrt(100 / 3) A flows through the
    // series part, sqrt(4700) V across it; the transmitter's sqrt(100 * 50) V is across the
    // shunt part, sqrt(5000) sqrt(141) / 150 A through it.
    void carriesThePowerAsWorkedByHand() {
        const std::vector<LNetwork> networks = LNetworks({Ohms(3, 0), 14.0, 50, 100, {}});
        const auto inductive = std::find_if(networks.begin(), networks.end(), [](const auto& n) {
            return n.series && n.series->kind == PartKind::Inductor;
        });
        QVERIFY(inductive != networks.end());
        const LNetwork& n = *inductive;
        QVERIFY(!n.shuntAtLoad);
        QCOMPARE(TopologyName(n), std::string("series-L/shunt-C"));
        const double x = std::sqrt(141.0);
        QVERIFY(std::fabs(n.series->reactance - x) < 1e-9);
        QVERIFY(std::fabs(n.shunt->reactance + 150 / x) < 1e-9);
        QVERIFY(std::fabs(n.series->current - std::sqrt(100.0 / 3)) < 1e-9);
        QVERIFY(std::fabs(n.series->voltage - std::sqrt(4700.0)) < 1e-9);
        QVERIFY(std::fabs(n.shunt->voltage - std::sqrt(5000.0)) < 1e-9);
        QVERIFY(std::fabs(n.shunt->current - std::sqrt(5000.0) * x / 150) < 1e-9);
        // L = X / (2 pi f): 0.13499 uH, nearest E12 0.15; C = 1 / (2 pi f |X|): 899.9 pF,
        // nearest E12 820.
        const double pi = std::numbers::pi;
        QVERIFY(std::fabs(n.series->value - x / (2 * pi * 14)) < 1e-12);
        QVERIFY(std::fabs(n.shunt->value - 1e6 * x / (2 * pi * 14 * 150)) < 1e-9);
        QCOMPARE(n.series->e12Value, 0.15);
        QCOMPARE(n.shunt->e12Value, 820.0);
    }

    // A series RLC antenna of 3 ohm and Q 150 at 14 MHz, matched: no wider than its ideal
    // transformer match's 2:1 band, F / (Q sqrt 2) = 66 kHz, and not much narrower, the
    // network's own Q being far below the antenna's.
    void bandOfTheMatchedAntenna() {
        const double q = 150, f0 = 14;
        const LoadOverFrequency antenna = [&](double mhz) -> std::optional<Ohms> {
            return Ohms(3, 3 * q * (mhz / f0 - f0 / mhz));
        };
        const double ideal = f0 / (q * std::numbers::sqrt2) * 1000;
        for (const LNetwork& n : LNetworks({Ohms(3, 0), f0, 50, 100, antenna})) {
            QVERIFY(n.matchedVswr2BandwidthKhz);
            QVERIFY2(*n.matchedVswr2BandwidthKhz < ideal * 1.01 &&
                         *n.matchedVswr2BandwidthKhz > ideal * 0.8,
                     qPrintable(QString::number(*n.matchedVswr2BandwidthKhz)));
        }
    }

    // Far below Z0 a broadband transformer first: 3 ohm by 4 : 1 turns becomes 48 ohm.
    void aTransformerWhereTheResistanceIsFarBelowZ0() {
        const std::optional<TransformerMatch> match =
            BroadbandTransformerMatch({Ohms(3, 1), 14.0, 50, 100, {}});
        QVERIFY(match);
        QCOMPARE(match->turnsRatio, 4);
        QCOMPARE(match->transformedLoad, Ohms(48, 16));
        QVERIFY(!match->networks.empty());
        for (const LNetwork& n : match->networks)
            QVERIFY(std::abs(cascaded(n, match->transformedLoad) - 50.0) < 1e-4 * 50);
        QVERIFY(!BroadbandTransformerMatch({Ohms(6, 0), 14.0, 50, 100, {}}));
    }

    void nearestE12() {
        QCOMPARE(NearestE12(899.9), 820.0);
        QCOMPARE(NearestE12(0.135), 0.15);
        QCOMPARE(NearestE12(9.5), 10.0);
        QCOMPARE(NearestE12(47), 47.0);
    }
};

QTEST_GUILESS_MAIN(TestMatchingNetwork)
#include "test_matching_network.moc"
