// SPDX-License-Identifier: MIT
// The analyser library against simulated devices of both families: the sweep read equals what
// the device measured, in segments where it takes fewer points, and every failure a user meets
// is its message.
#include "analyser.h"
#include "files.h"
#include "series_rlc.h"
#include "simulated_analyser.h"

#include <QSerialPort>
#include <QTest>

#include <cmath>
#include <thread>

using namespace drimvale;
using namespace drimvale::testing;
using namespace std::chrono_literals;

namespace {

// A 20-metre antenna: 14.2 MHz, 30 ohm, Q 60.
std::complex<double> antennaReflection(double hz) {
    const std::complex<double> z = SeriesRlc{30, 14.2, 60}.impedance(hz / 1e6);
    return (z - 50.0) / (z + 50.0);
}

// What the device reports of `s11`: the text shell's float32 as binary or printed with 9
// decimals, the V2's fixed point over 2^30.
enum class Reported { Float, Printed, FixedPoint };

std::complex<double> reportedBy(Reported how, std::complex<double> s11) {
    const std::complex<float> single(s11);
    switch (how) {
    case Reported::Float:
        return std::complex<double>(single);
    case Reported::Printed:
        return {std::round(double(single.real()) * 1e9) / 1e9,
                std::round(double(single.imag()) * 1e9) / 1e9};
    case Reported::FixedPoint:
        break;
    }
    constexpr double Scale = 1 << 30;
    return {std::round(s11.real() * Scale) / Scale, std::round(s11.imag() * Scale) / Scale};
}

std::unique_ptr<SimulatedAnalyser> textDevice(TextShellDevice device = {},
                                              DeviceBehaviour behaviour = {}) {
    behaviour.reflection = antennaReflection;
    return std::make_unique<SimulatedAnalyser>(device, behaviour);
}

std::unique_ptr<SimulatedAnalyser> registerDevice(RegisterDevice device = {},
                                                  DeviceBehaviour behaviour = {}) {
    behaviour.reflection = antennaReflection;
    return std::make_unique<SimulatedAnalyser>(device, behaviour);
}

const AnalyserTimeouts Short{300ms, 5ms};

// Each point of `sweep` on the grid from `firstMhz` by `stepMhz`, and its reflection as the
// device reports the antenna's there.
void verifyIsGiven(const std::vector<MeasuredReflection>& sweep, double firstMhz, double stepMhz,
                   Reported reported) {
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        const MeasuredReflection& point = sweep[i];
        // Whole hertz on the grid the firmware places.
        QVERIFY(std::abs(point.frequencyMhz - (firstMhz + double(i) * stepMhz)) < 1e-6);
        const std::complex<double> given =
            reportedBy(reported, antennaReflection(point.frequencyMhz * 1e6));
        if (reported == Reported::Printed) {
            QVERIFY2(std::abs(point.s11.real() - given.real()) < 1e-12 &&
                         std::abs(point.s11.imag() - given.imag()) < 1e-12,
                     qPrintable(QString::number(i)));
        } else {
            QCOMPARE(point.s11, given);
        }
    }
}

const TextShellDevice OriginalFirmware{"NanoVNA", "0.2.3-2-g8ac9166", 101, false, false, false};
const TextShellDevice H4{"Board: NanoVNA-H 4", "1.2.52", 401, true, true, false};
const TextShellDevice CommaH{"Board: NanoVNA-H", "1.2.43", 101, true, false, true};

} // namespace

Q_DECLARE_METATYPE(Reported)
Q_DECLARE_METATYPE(std::shared_ptr<SimulatedAnalyser>)
Q_DECLARE_METATYPE(RegisterDevice)
Q_DECLARE_METATYPE(SweepRange)
Q_DECLARE_METATYPE(std::vector<RegisterSweep>)

class TestAnalyser : public QObject {
    Q_OBJECT

private slots:
    void theSweepIsWhatTheDeviceMeasured_data() {
        QTest::addColumn<std::shared_ptr<SimulatedAnalyser>>("device");
        QTest::addColumn<int>("points");
        QTest::addColumn<Reported>("reported");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("maxPoints");
        const DeviceBehaviour slow{{}, DeviceFault::None, 7, 300us, 0};
        QTest::newRow("binary scan, H4")
            << std::shared_ptr(textDevice(H4)) << 101 << Reported::Float << "NanoVNA-H 4"
            << "1.2.52" << 401;
        QTest::newRow("binary scan in three segments")
            << std::shared_ptr(textDevice(H4)) << 1001 << Reported::Float << "NanoVNA-H 4"
            << "1.2.52" << 401;
        QTest::newRow("text scan, slow and split writes")
            << std::shared_ptr(textDevice(OriginalFirmware, slow)) << 101 << Reported::Printed
            << "NanoVNA"
            << "0.2.3-2-g8ac9166" << 101;
        QTest::newRow("text scan in segments, decimal comma")
            << std::shared_ptr(textDevice(CommaH)) << 250 << Reported::Printed << "NanoVNA-H"
            << "1.2.43" << 101;
        QTest::newRow("registers, V2 Plus")
            << std::shared_ptr(registerDevice()) << 201 << Reported::FixedPoint << "NanoVNA V2 Plus"
            << "1.3" << 1024;
        QTest::newRow("registers, 1001 points in FIFO blocks, slow")
            << std::shared_ptr(registerDevice({4, 1, 4, 65535}, slow)) << 1001
            << Reported::FixedPoint << "NanoVNA V2 Plus4"
            << "1.4" << MaxSweepPoints;
    }
    void theSweepIsWhatTheDeviceMeasured() {
        QFETCH(std::shared_ptr<SimulatedAnalyser>, device);
        QFETCH(int, points);
        QFETCH(Reported, reported);
        QFETCH(QString, name);
        QFETCH(QString, firmware);
        QFETCH(int, maxPoints);
        Analyser analyser(device->port());
        QCOMPARE(analyser.identity().name, name);
        QCOMPARE(analyser.identity().firmware, firmware);
        QCOMPARE(analyser.identity().maxPoints, maxPoints);
        std::vector<int> progress;
        const auto sweep = analyser.sweep({13.5, 15.0, points}, {},
                                          [&](int done, int) { progress.push_back(done); });
        QCOMPARE(int(sweep.size()), points);
        QCOMPARE(progress.back(), points);
        QCOMPARE(sweep.front().frequencyMhz, 13.5);
        verifyIsGiven(sweep, 13.5, 1.5 / (points - 1), reported);
        const MeasurementReading measured = MeasurementOfSweep(sweep);
        QVERIFY(std::holds_alternative<Measurement>(measured));
    }

    // A V2 firmware that spoils each sweep's first point is asked for one more, a step below
    // the start, and the sweep returned is the one asked for; a newer one is asked for no more.
    void aSpoiledFirstPointIsNeverReturned_data() {
        QTest::addColumn<RegisterDevice>("device");
        QTest::addColumn<SweepRange>("range");
        QTest::addColumn<int>("maxPoints");
        QTest::addColumn<std::vector<RegisterSweep>>("asked");
        QTest::addColumn<double>("firstMhz");
        QTest::newRow("1.0.1 (its registers say 1.0), a step below")
            << RegisterDevice{2, 1, 0, 1024, true} << SweepRange{13.5, 15.0, 101} << 1023
            << std::vector<RegisterSweep>{{13'485'000, 15'000, 102}} << 13.5;
        QTest::newRow("0.9, two segments of one point more each")
            << RegisterDevice{3, 0, 9, 1024, true} << SweepRange{13.5, 15.0, 1501} << 1023
            << std::vector<RegisterSweep>{{13'499'000, 1'000, 1024}, {14'522'000, 1'000, 479}}
            << 13.5;
        QTest::newRow("1.0 at the lowest frequency: a step beyond the stop")
            << RegisterDevice{3, 1, 0, 1024, true} << SweepRange{0.05, 1.05, 101} << 1023
            << std::vector<RegisterSweep>{{50'000, 10'000, 102}} << 0.06;
        QTest::newRow("1.1") << RegisterDevice{3, 1, 1, 1024, false} << SweepRange{13.5, 15.0, 101}
                             << 1024 << std::vector<RegisterSweep>{{13'500'000, 15'000, 101}}
                             << 13.5;
        QTest::newRow("2.0") << RegisterDevice{3, 2, 0, 1024, false} << SweepRange{13.5, 15.0, 1024}
                             << 1024 << std::vector<RegisterSweep>{{13'500'000, 1'466, 1024}}
                             << 13.5;
    }
    void aSpoiledFirstPointIsNeverReturned() {
        QFETCH(RegisterDevice, device);
        QFETCH(SweepRange, range);
        QFETCH(int, maxPoints);
        QFETCH(std::vector<RegisterSweep>, asked);
        QFETCH(double, firstMhz);
        const auto simulated = registerDevice(device);
        Analyser analyser(simulated->port());
        QCOMPARE(analyser.identity().maxPoints, maxPoints);
        const auto sweep = analyser.sweep(range);
        QCOMPARE(int(sweep.size()), range.points);
        QCOMPARE(sweep.front().frequencyMhz, firstMhz);
        verifyIsGiven(sweep, firstMhz, double(asked.front().stepHz) / 1e6, Reported::FixedPoint);
        const std::vector<RegisterSweep> written = simulated->registerSweeps();
        QCOMPARE(written.size(), asked.size());
        for (std::size_t i = 0; i < asked.size(); ++i) {
            QCOMPARE(written[i].startHz, asked[i].startHz);
            QCOMPARE(written[i].stepHz, asked[i].stepHz);
            QCOMPARE(written[i].points, asked[i].points);
        }
    }

    void eachFailureSaysWhatIsWrong_data() {
        QTest::addColumn<std::shared_ptr<SimulatedAnalyser>>("device");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("message");
        QTest::newRow("silent") << std::shared_ptr(textDevice({}, {{}, DeviceFault::Silent})) << 101
                                << "does not answer: is it an analyser";
        QTest::newRow("garbage") << std::shared_ptr(textDevice({}, {{}, DeviceFault::Garbage}))
                                 << 101 << "answers what no NanoVNA says: \\xfe\\x13garbage";
        QTest::newRow("stops answering, text")
            << std::shared_ptr(textDevice({}, {{}, DeviceFault::StopsAnswering})) << 101
            << "stopped answering";
        QTest::newRow("stops answering, registers")
            << std::shared_ptr(registerDevice({}, {{}, DeviceFault::StopsAnswering})) << 101
            << "stopped answering";
        QTest::newRow("cable pulled, text")
            << std::shared_ptr(textDevice(H4, {{}, DeviceFault::CablePulled})) << 101
            << "was lost: was the cable pulled?";
        QTest::newRow("cable pulled, registers")
            << std::shared_ptr(registerDevice({}, {{}, DeviceFault::CablePulled})) << 101
            << "was lost: was the cable pulled?";
        QTest::newRow("the device's own refusal")
            << std::shared_ptr(textDevice(H4, {{}, DeviceFault::None, 0, {}, 51})) << 101
            << "the analyser refuses the sweep: sweep points exceeds range 51";
        QTest::newRow("text refusal")
            << std::shared_ptr(textDevice(OriginalFirmware, {{}, DeviceFault::None, 0, {}, 51}))
            << 101 << "the analyser refuses the sweep: sweep points exceeds range 51";
        QTest::newRow("a V2 that clamps the points")
            << std::shared_ptr(registerDevice({3, 1, 3, 50})) << 101
            << "measured 50 of the 101 points asked for";
        QTest::newRow("a spectrum analyser")
            << std::shared_ptr(textDevice({"tinySA4_v1.4", "1.4", 450, true, true, false})) << 101
            << "is a tinySA4_v1.4, a spectrum analyser";
        QTest::newRow("another firmware's dialect")
            << std::shared_ptr(textDevice({"Board: OtherVNA", "9", 101, true, true, false})) << 101
            << "calls itself \"OtherVNA\"";
        QTest::newRow("a bootloader") << std::shared_ptr(registerDevice({3, 0xFF, 0, 1024})) << 101
                                      << "bootloader (DFU) mode";
        QTest::newRow("too few points")
            << std::shared_ptr(registerDevice()) << 2 << "2 points: a sweep takes 3 to 10001";
    }
    void eachFailureSaysWhatIsWrong() {
        QFETCH(std::shared_ptr<SimulatedAnalyser>, device);
        QFETCH(int, points);
        QFETCH(QString, message);
        try {
            Analyser analyser(device->port(), Short);
            analyser.sweep({13.5, 15.0, points});
            QFAIL("no failure");
        } catch (const AnalyserError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
    }

    void aPortThatCannotBeOpened() {
        const auto device = textDevice();
        QSerialPort holder(device->port());
        QVERIFY(holder.open(QIODevice::ReadWrite));
        const auto messageOpening = [](const QString& port) {
            try {
                Analyser analyser(port, Short);
            } catch (const AnalyserError& error) {
                return error.message();
            }
            return QString();
        };
        QVERIFY2(messageOpening(device->port()).contains("is busy") &&
                     messageOpening(device->port()).contains("ModemManager"),
                 qPrintable(messageOpening(device->port())));
        QVERIFY(messageOpening("/dev/ttyACM-none").contains("no such port"));
    }

    // A sweep stops when asked; the next one on the same connection reads its own reply, not
    // the rest of the one stopped.
    void aCancelledSweepLeavesTheConnectionWorking_data() {
        QTest::addColumn<std::shared_ptr<SimulatedAnalyser>>("device");
        const DeviceBehaviour slow{{}, DeviceFault::None, 64, 2ms, 0};
        QTest::newRow("text") << std::shared_ptr(textDevice(OriginalFirmware, slow));
        QTest::newRow("registers") << std::shared_ptr(registerDevice({}, slow));
    }
    void aCancelledSweepLeavesTheConnectionWorking() {
        QFETCH(std::shared_ptr<SimulatedAnalyser>, device);
        Analyser analyser(device->port());
        std::stop_source stop;
        std::thread canceller([&] {
            std::this_thread::sleep_for(30ms);
            stop.request_stop();
        });
        QVERIFY_THROWS_EXCEPTION(SweepCancelled,
                                 analyser.sweep({13.5, 15.0, 301}, stop.get_token()));
        canceller.join();
        const auto sweep = analyser.sweep({14.0, 14.5, 51});
        QCOMPARE(int(sweep.size()), 51);
        QCOMPARE(sweep.back().frequencyMhz, 14.5);
    }

    // Three 2:1 bands wide, never narrower than 3 % either side of the centre.
    void theRangeAroundTheResonance_data() {
        QTest::addColumn<std::optional<double>>("band");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::newRow("a wide band") << std::optional(0.4) << 13.6 << 14.8;
        QTest::newRow("a narrow band") << std::optional(0.1) << 13.774 << 14.626;
        QTest::newRow("no band known") << std::optional<double>() << 13.774 << 14.626;
    }
    void theRangeAroundTheResonance() {
        QFETCH(std::optional<double>, band);
        QFETCH(double, start);
        QFETCH(double, stop);
        const SweepRange range = SweepRangeAround(14.2, band, 201);
        QCOMPARE(range.startMhz, start);
        QCOMPARE(range.stopMhz, stop);
        QCOMPARE(range.points, 201);
    }

    // What --save-sweep and the window write reads back as the same reflections.
    void theSavedSweepReadsBack() {
        const auto device = textDevice(H4);
        Analyser analyser(device->port());
        const auto sweep = analyser.sweep({13.5, 15.0, 101});
        const MeasurementReading saved = ReadTouchstone(SweepTouchstone(sweep, "NanoVNA-H 4"));
        const MeasurementReading direct = MeasurementOfSweep(sweep);
        const auto& read = std::get<Measurement>(saved).points;
        const auto& made = std::get<Measurement>(direct).points;
        QCOMPARE(read.size(), made.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            QCOMPARE(read[i].frequencyMhz, made[i].frequencyMhz);
            QVERIFY(std::abs(*read[i].impedance - *made[i].impedance) <
                    1e-13 * std::abs(*made[i].impedance));
        }
    }

    // A message added without its Russian would reach the window in English.
    void everyMessageHasItsRussian() {
        const auto untranslated = testing::WithoutTranslation(
            DRIMVALE_LUPDATE, {DRIMVALE_ANALYSER_SOURCES}, DRIMVALE_RUSSIAN_TS);
        QVERIFY(untranslated.marked > 20);
        QVERIFY2(untranslated.texts.isEmpty(), qPrintable(untranslated.texts.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestAnalyser)
#include "test_analyser.moc"
