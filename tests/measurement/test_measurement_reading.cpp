// SPDX-License-Identifier: MIT
// The analyser's files: every Touchstone and CSV variant read to the same two points, and
// every fault refused with the line it is on; a file whose points cannot place the resonance
// refused as a whole.
#include "files.h"
#include "measurement_reading.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace drimvale;

namespace {

MeasurementReading read(MeasurementFormat format, const QByteArray& content) {
    return format == MeasurementFormat::Touchstone ? ReadTouchstone(content)
                                                   : ReadMeasurementCsv(content);
}

} // namespace

Q_DECLARE_METATYPE(drimvale::MeasurementFormat)

class TestMeasurementReading : public QObject {
    Q_OBJECT

private slots:
    // Two points, out of order: 14.2 MHz matched, and 14.1 MHz where the antenna is
    // 25 + j25 ohm (against 50 ohm: reflection -0.2 + j0.4, |reflection| 1/sqrt 5, angle
    // 116.5650512 degrees, -6.9897000 dB, VSWR (3 + sqrt 5) / 2; against 25 ohm the
    // reflection is 0.2 + j0.4, the same magnitude).
    void readsEveryForm_data() {
        QTest::addColumn<MeasurementFormat>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("hasImpedance");
        const auto touchstone = [](const char* name, const char* content) {
            QTest::newRow(name) << MeasurementFormat::Touchstone << QByteArray(content) << true;
        };
        const auto csv = [](const char* name, const char* content, bool impedance = true) {
            QTest::newRow(name) << MeasurementFormat::Csv << QByteArray(content) << impedance;
        };
        touchstone("MA, MHz", "# MHz S MA R 50\n14.2 0 0\n14.1 0.4472135955 116.5650511771\n");
        touchstone("DB, kHz, any order and case",
                   "# db r 50 khz s\n14200 -400 0\n14100 -6.9897000434 116.5650511771\n");
        touchstone("RI, Hz, tabs", "#\tHz\tS\tRI\n14200000\t0\t0\n14100000\t-0.2\t0.4");
        touchstone("GHz", "# GHz S RI\n0.0142 0 0\n0.0141 -0.2 0.4\n");
        touchstone("no option line: GHz S MA 50",
                   "0.0142 0 0\n0.0141 0.4472135955 116.5650511771\n");
        touchstone("option # joined to its first word", "#MHz RI\n14.2 0 0\n14.1 -0.2 0.4\n");
        touchstone("S against R 25", "# MHz S RI R 25\n14.2 0 0\n14.1 0.2 0.4\n");
        touchstone("Z RI, normalised to R", "# MHz Z RI R 25\n14.2 1 0\n14.1 1 1\n");
        touchstone("Z MA", "# MHz Z MA\n14.2 1 0\n14.1 0.7071067812 45\n");
        touchstone("comments anywhere, CRLF, blank lines",
                   "! saved by the analyser\r\n# MHz S RI R 50 ! options\r\n\r\n"
                   "14.2 0 0 ! matched\r\n   ! a note\r\n14.1 -0.2 0.4\r\n");
        touchstone("only the first option line counts",
                   "# MHz S RI\n# GHz Z MA\n14.2 0 0\n14.1 -0.2 0.4\n");
        touchstone("exponents and signs", "# Hz S RI\n1.42E+07 +0.0E0 0\n+1.41e7 -2E-1 4.0e-1\n");
        touchstone("CR alone ending each line", "! old Mac\r# MHz S RI\r14.2 0 0\r14.1 -0.2 0.4\r");
        csv("S11 real and imaginary, Hz", "Frequency (Hz),S11 Real,S11 Imag\n"
                                          "14200000,0,0\n14100000,-0.2,0.4\n");
        csv("R and X, semicolons, decimal commas", "Freq(MHz);R;X;SWR\n14,2;50;0;1\n"
                                                   "14,1;25;25;2,618\n");
        csv("R and X, semicolons, decimal points",
            "Frequency [MHz];Rs;Xs\n14.2;50;0\n14.1;25;25\n");
        csv("quoted, Re(S11), kHz", "\"Frequency kHz\",\"Re(S11)\",\"Im(S11)\"\n"
                                    "\"14200\",\"0\",\"0\"\n\"14100\",\"-0.2\",\"0.4\"\n");
        csv("byte order mark, other columns passed over, CRLF",
            "\xEF\xBB\xBF"
            "Frequency (MHz),Return loss,R,X\r\n14.2,40,50,0\r\n14.1,6.99,25,25\r\n");
        csv("tabs, decimal commas", "Freq (MHz)\tR\tX\n14,2\t50\t0\n14,1\t25\t25\n");
        csv("a quoted header field holding a comma", "\"Freq, MHz\",\"R\",\"X\"\n14.2,50,0\n"
                                                     "14.1,25,25\n");
        csv("CR alone ending each line", "Frequency (MHz),R,X\r14.2,50,0\r14.1,25,25\r");
        csv("VSWR alone, unnamed unit read as MHz", "Frequency,VSWR\n14.2,1\n14.1,2.618034\n",
            false);
        csv("VSWR alone, unnamed unit read as Hz", "Freq;SWR\n14200000;1\n14100000;2,618034\n",
            false);
    }
    void readsEveryForm() {
        QFETCH(MeasurementFormat, format);
        QFETCH(QByteArray, content);
        QFETCH(bool, hasImpedance);
        const MeasurementReading reading = read(format, content);
        if (const auto* error = std::get_if<MeasurementError>(&reading))
            QFAIL(qPrintable(QStringLiteral("line %1: %2").arg(error->line).arg(error->reason)));
        const Measurement& measurement = std::get<Measurement>(reading);
        QCOMPARE(measurement.points.size(), std::size_t(2));
        const MeasuredPoint& point = measurement.points[0];
        QVERIFY(std::fabs(point.frequencyMhz - 14.1) < 1e-9);
        QVERIFY(std::fabs(measurement.points[1].frequencyMhz - 14.2) < 1e-9);
        QVERIFY2(std::fabs(point.vswr - (3 + std::sqrt(5.0)) / 2) < 1e-5,
                 qPrintable(QString::number(point.vswr, 'g', 10)));
        QCOMPARE(point.impedance.has_value(), hasImpedance);
        if (hasImpedance) {
            QVERIFY2(std::abs(*point.impedance - std::complex<double>(25, 25)) < 1e-6,
                     qPrintable(QStringLiteral("%1 %2")
                                    .arg(point.impedance->real())
                                    .arg(point.impedance->imag())));
            QVERIFY(std::fabs(measurement.points[1].vswr - 1) < 1e-9);
        }
    }

    void refusesNamingTheLine_data() {
        QTest::addColumn<MeasurementFormat>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("saying");
        const auto touchstone = [](const char* name, const char* content, int line,
                                   const char* saying) {
            QTest::newRow(name) << MeasurementFormat::Touchstone << QByteArray(content) << line
                                << QString(saying);
        };
        const auto csv = [](const char* name, const char* content, int line, const char* saying) {
            QTest::newRow(name) << MeasurementFormat::Csv << QByteArray(content) << line
                                << QString(saying);
        };
        touchstone("a 2-port record", "# MHz S RI\n14.1 0 0 1 0 1 0 0 0\n", 2, "1-port");
        touchstone("a version 2 keyword", "! v2\n[Version] 2.0\n# MHz S RI R 50\n", 2, "[Version]");
        touchstone("Y parameters", "! c\n# MHz Y RI\n14.1 1 0\n", 2, "Y parameters");
        touchstone("an unknown option", "# MHz S XY R 50\n", 1, "XY");
        touchstone("R without a number", "# MHz S RI R\n", 1, "reference");
        touchstone("R of 0", "# MHz S RI R 0\n", 1, "reference");
        touchstone("a word for a number", "# MHz S RI\n14.1 0 0\n14.2 abc 0\n", 3, "abc");
        touchstone("NaN", "# MHz S RI\n14.1 0 0\n14.2 nan 0\n", 3, "nan");
        touchstone("infinity", "# MHz S RI\n14.1 inf 0\n", 2, "inf");
        touchstone("an underflow", "# MHz S RI\n14.1 1e-400 0\n", 2,
                   "\"1e-400\" is too close to 0");
        touchstone("an overflow", "# MHz S RI\n14.1 1e400 0\n", 2, "\"1e400\" is too large");
        touchstone("control characters in a word", "# MHz S RI\n14.1 \x1b[2J\x01 0\n", 2,
                   "\"\\x1b[2J\\x01\" is not a number");
        // Calibration noise reaches 1.1 at most.
        touchstone("a reflection of 1.11", "# MHz S MA\n14.1 0 0\n14.2 1.11 90\n", 3, "reflection");
        touchstone("a reflection of 1 dB", "# MHz S DB\n14.1 1 0\n", 2, "reflection");
        touchstone("Z with a negative resistance", "# MHz Z RI\n14.1 -0.1 0\n", 2, "resistance");
        touchstone("a frequency of 0", "# MHz S RI\n14.1 0 0\n0 0 0\n", 3, "frequency");
        touchstone("a negative frequency", "# MHz S RI\n-14.1 0 0\n", 2, "frequency");
        touchstone("a frequency measured twice", "# MHz S RI\n14.1 0 0\n14.2 0 0\n14.1 0.1 0\n", 4,
                   "line 2");
        touchstone("the option line after the data", "14.1 0 0\n# MHz S RI\n", 2, "option");
        touchstone("a short record", "# MHz S RI\n14.1 0\n", 2, "two values");
        touchstone("no points", "! only a comment\n# MHz S RI\n", 0, "no measured points");
        csv("no frequency column", "SWR,R\n1,2\n", 1, "frequency");
        csv("nothing to read", "\nFrequency (MHz),Phase\n14.1,0\n", 2, "VSWR");
        csv("a decimal comma in a comma-separated file", "Frequency (MHz),SWR\n14,1,1,5\n", 2,
            "decimal comma");
        csv("a missing value", "Frequency (MHz),R,X\n14.1,50,0\n14.2,50\n", 3, "fewer");
        csv("a word for a number", "Frequency (MHz);SWR\n14,1;1,5\n14,2;high\n", 3, "high");
        csv("a thousands separator", "Frequency (Hz);SWR\n14.100.000;1,5\n", 2, "14.100.000");
        csv("a VSWR below 1", "Frequency (MHz),SWR\n14.1,1.5\n14.2,0.9\n", 3, "VSWR");
        csv("a resistance of 0", "Frequency (MHz),R,X\n14.1,0,10\n", 2, "resistance");
        csv("a unit the values do not tell", "Frequency,SWR\n14100,1.5\n14200,1.2\n", 1, "unit");
        csv("a header and no points", "Frequency (MHz),SWR\n\n", 0, "no measured points");
    }
    void refusesNamingTheLine() {
        QFETCH(MeasurementFormat, format);
        QFETCH(QByteArray, content);
        QFETCH(int, line);
        QFETCH(QString, saying);
        const MeasurementReading reading = read(format, content);
        const auto* error = std::get_if<MeasurementError>(&reading);
        QVERIFY2(error, "read");
        QCOMPARE(error->line, line);
        QVERIFY2(error->reason.contains(saying), qPrintable(error->reason));
    }

    // Reflections of 1 to 1.1, calibration noise off resonance, are read clamped below 1 with
    // one warning naming the largest; the phase is kept.
    void readsNoisyReflections() {
        const MeasurementReading reading = ReadTouchstone("# MHz S MA R 50\n13.9 1.02 -90\n"
                                                          "14.0 1.05 -10\n14.1 0.2 0\n"
                                                          "14.2 1 40\n14.3 0.5 20\n");
        const auto* measurement = std::get_if<Measurement>(&reading);
        QVERIFY(measurement);
        QCOMPARE(measurement->warning,
                 QString("reflections of magnitude 1 or more, the largest 1.05 at 14 MHz (line 3), "
                         "taken as 0.999: calibration noise, or a calibration to repeat"));
        const MeasuredPoint& noisy = measurement->points[1];
        QVERIFY(std::fabs(noisy.vswr - 1999) < 1e-6);
        // 50 (1 + g) / (1 - g) for g = 0.999 at -10 degrees, by hand.
        const std::complex<double> g = std::polar(0.999, -10 * std::numbers::pi / 180);
        const std::complex<double> z = 50.0 * (1.0 + g) / (1.0 - g);
        QVERIFY(std::abs(*noisy.impedance - z) < 1e-6 * std::abs(z));
        QVERIFY(noisy.impedance->real() > 0);
        QVERIFY(
            std::get<Measurement>(ReadTouchstone("# MHz S MA\n14.1 0.99 0\n")).warning.isEmpty());
    }

    // A word of megabytes is quoted cut short: the reason stays a line to read.
    void quotesAHugeWordCutShort() {
        const QByteArray word(10 * 1024 * 1024, 'x');
        for (const MeasurementFormat format :
             {MeasurementFormat::Touchstone, MeasurementFormat::Csv}) {
            const MeasurementReading reading =
                read(format, format == MeasurementFormat::Csv ? "Freq (MHz),SWR\n14.1," + word
                                                              : "# MHz S RI\n14.1 " + word + " 0");
            const auto* error = std::get_if<MeasurementError>(&reading);
            QVERIFY2(error, "read");
            QVERIFY2(error->reason.size() < 400 && error->reason.contains("xxx…\" is not a number"),
                     qPrintable(error->reason.left(400)));
        }
    }

    // A file's name as shown: control characters written out, the longest a file system
    // gives kept whole (a project's is bounded when read).
    void showsAFileName() {
        QCOMPARE(PrintableFileName("a\n\x1b[2J.s1p"), QString("a\\x0a\\x1b[2J.s1p"));
        QCOMPARE(PrintableFileName("антенна.s1p"), QString("антенна.s1p"));
        const QString longest = QString(251, 'a') + ".s1p";
        QCOMPARE(PrintableFileName(longest), longest);
    }

    // The largest measurement is read; one point more is refused on that point's line.
    void boundsThePoints() {
        QByteArray content = "# Hz S RI\n";
        for (int i = 1; i <= MaxMeasuredPoints; ++i)
            content += QByteArray::number(i) + " 0 0\n";
        QVERIFY(std::holds_alternative<Measurement>(ReadTouchstone(content)));
        content += "0.5 0 0\n";
        const MeasurementReading reading = ReadTouchstone(content);
        QVERIFY(std::holds_alternative<MeasurementError>(reading));
        QCOMPARE(std::get<MeasurementError>(reading).line, MaxMeasuredPoints + 2);
    }

    // The file's name chooses the format where it says one, its content where not; a file
    // too large or missing is refused as a whole, and so is one of fewer than three points. A
    // sweep whose lowest VSWR is at an end is read: the analysis says it places no resonance.
    void readsFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal"); // none: read to three points
        const QByteArray touchstone = "! antenna\n# MHz S RI\n14.1 0 0\n14.0 0.1 0\n14.2 0.1 0\n";
        const QByteArray csv = "Frequency (MHz),SWR\n14.0,1.3\n14.1,1\n14.2,1.2\n";
        QTest::newRow(".s1p") << "a.s1p" << touchstone << QString();
        QTest::newRow(".S1P") << "a.S1P" << touchstone << QString();
        QTest::newRow(".csv") << "a.csv" << csv << QString();
        QTest::newRow("Touchstone by content") << "a.txt" << touchstone << QString();
        QTest::newRow("CSV by content") << "a.dat" << csv << QString();
        QTest::newRow(".s2p") << "a.s2p" << QByteArray("# MHz S RI\n14.1 0 0 1 0 1 0 0 0\n")
                              << "1-port";
        QTest::newRow("CSV named .s1p") << "a.s1p" << csv << "two values";
        QTest::newRow("too large")
            << "a.s1p" << QByteArray(int(MaxMeasurementFileBytes) + 1, '!') << "larger than 32 MB";
        QTest::newRow("one point")
            << "a.csv" << QByteArray("freq,swr\n14.0,2\n") << "too few measured points (1)";
        QTest::newRow("two points") << "a.s1p" << QByteArray("# MHz S RI\n14.2 0 0\n14.1 0.2 0\n")
                                    << "too few measured points (2)";
        QTest::newRow("lowest first")
            << "a.csv" << QByteArray("Freq (MHz),SWR\n14.1,1.5\n14.0,1.2\n14.2,2\n") << QString();
        QTest::newRow("lowest last")
            << "a.s1p" << QByteArray("# kHz S MA\n14000 0.5 0\n14100 0.4 0\n14200 0.1 0\n")
            << QString();
        QTest::newRow("flat") << "a.csv"
                              << QByteArray("Frequency (MHz),SWR\n14.0,1.5\n14.1,1.5\n14.2,1.5\n")
                              << QString();
    }
    void readsFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        const QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QVERIFY(testing::WriteFile(path, content));
        const MeasurementReading reading = ReadMeasurementFile(path);
        if (const auto* error = std::get_if<MeasurementError>(&reading)) {
            QVERIFY2(!refusal.isEmpty() && error->reason.contains(refusal),
                     qPrintable(error->reason));
        } else {
            QVERIFY2(refusal.isEmpty(), "read");
            QCOMPARE(std::get<Measurement>(reading).points.size(), std::size_t(3));
        }
    }

    // Read without waiting on it or holding more than the bound: refused at once.
    void refusesWhatIsNotARegularFile_data() { testing::AddNotRegularFileRows(); }
    void refusesWhatIsNotARegularFile() {
        QFETCH(QString, kind);
        const QTemporaryDir folder;
        const testing::NotRegularFile file(kind, folder.filePath("a.s1p"));
        QVERIFY(file.made());
        QElapsedTimer took;
        took.start();
        const MeasurementReading reading = ReadMeasurementFile(folder.filePath("a.s1p"));
        QVERIFY(took.elapsed() < 2000);
        QVERIFY(std::holds_alternative<MeasurementError>(reading));
        QCOMPARE(std::get<MeasurementError>(reading).reason,
                 QString("not a regular file (a folder, a named pipe or a device)"));
    }

    void refusesAMissingFile() {
        const QTemporaryDir folder;
        const MeasurementReading reading = ReadMeasurementFile(folder.filePath("none.s1p"));
        QVERIFY(std::holds_alternative<MeasurementError>(reading));
        QCOMPARE(std::get<MeasurementError>(reading).line, 0);
    }
};

QTEST_GUILESS_MAIN(TestMeasurementReading)
#include "test_measurement_reading.moc"
