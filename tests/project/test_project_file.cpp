// SPDX-License-Identifier: MIT
#include "files.h"
#include "project_file.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace drimvale;

Q_DECLARE_METATYPE(drimvale::Project)
Q_DECLARE_METATYPE(drimvale::ProjectProblem)

namespace {

// Everything a project holds, each field away from its default; numbers whose shortest text
// is long, texts the way users type them.
Project everyField() {
    Project project;
    const char* const texts[] = {"14,1", " 50 ", "3.5e0", "", "1,", "abc", "0,3", "120"};
    for (std::size_t i = 0; i < project.inputTexts.size(); ++i)
        project.inputTexts[i] = QString::fromUtf8(texts[i]);
    project.choices.bandwidthKind = BandwidthKind::Vswr2;
    project.choices.transmitPowerW = 0.1 + 0.2;
    project.choices.builtTurns = 12.25;
    project.choices.surroundings =
        fullwave::Surroundings{fullwave::Ground::AverageSoil, 7.123456789012345};
    LoadedMeasurement loaded{QStringLiteral("антенна 14 МГц.s1p"), {}};
    loaded.measurement.referenceOhms = 75;
    loaded.measurement.points = {{13.9, 3.25, std::complex<double>(41.5, -30.000000000000004)},
                                 {14.1, 1.0000000000000002, std::complex<double>(1e-300, 0)},
                                 {14.3, 1e300, std::nullopt}};
    project.choices.measurement = loaded;
    project.note = QStringLiteral("Намотано «как есть»;\n\"quotes\" \\ and a tab\t.");
    return project;
}

Project withFeedLine() {
    Project project = everyField();
    fullwave::FeedLine& line = project.choices.surroundings->feedLine;
    line.end = fullwave::FeedLineEnd::Ground;
    line.chokeOhm = 5000;
    line.chokeReactanceOhm = -1234.5;
    return project;
}

Project matchedTo75Ohm() {
    Project project = everyField();
    project.choices.matchingZ0Ohm = 75;
    return project;
}

void compareProjects(const Project& read, const Project& written) {
    QCOMPARE(read.inputTexts, written.inputTexts);
    QCOMPARE(read.choices.bandwidthKind, written.choices.bandwidthKind);
    QCOMPARE(read.choices.transmitPowerW, written.choices.transmitPowerW);
    QCOMPARE(read.choices.builtTurns, written.choices.builtTurns);
    QCOMPARE(read.choices.matchingZ0Ohm, written.choices.matchingZ0Ohm);
    QCOMPARE(read.choices.surroundings.has_value(), written.choices.surroundings.has_value());
    if (written.choices.surroundings) {
        QCOMPARE(read.choices.surroundings->ground, written.choices.surroundings->ground);
        QCOMPARE(read.choices.surroundings->heightM, written.choices.surroundings->heightM);
        QVERIFY(read.choices.surroundings->feedLine == written.choices.surroundings->feedLine);
    }
    QCOMPARE(read.choices.measurement.has_value(), written.choices.measurement.has_value());
    if (written.choices.measurement) {
        QCOMPARE(read.choices.measurement->fileName, written.choices.measurement->fileName);
        const Measurement& got = read.choices.measurement->measurement;
        const Measurement& expected = written.choices.measurement->measurement;
        QCOMPARE(got.referenceOhms, expected.referenceOhms);
        QCOMPARE(got.points.size(), expected.points.size());
        for (std::size_t i = 0; i < got.points.size(); ++i) {
            QCOMPARE(got.points[i].frequencyMhz, expected.points[i].frequencyMhz);
            QCOMPARE(got.points[i].vswr, expected.points[i].vswr);
            QCOMPARE(got.points[i].impedance, expected.points[i].impedance);
        }
    }
    QCOMPARE(read.note, written.note);
}

// A valid project's document with `from` replaced by `to` once.
QByteArray edited(const QByteArray& from, const QByteArray& to) {
    QByteArray bytes = ProjectFileBytes(everyField());
    const qsizetype at = bytes.indexOf(from);
    return at < 0 ? QByteArray("<not found>") : bytes.replace(at, from.size(), to);
}

} // namespace

class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    void roundTripsEveryField_data() {
        QTest::addColumn<Project>("project");
        QTest::newRow("every field") << everyField();
        QTest::newRow("only the inputs") << Project{};
        Project inFreeSpace = everyField();
        inFreeSpace.choices.surroundings = fullwave::Surroundings{};
        inFreeSpace.choices.measurement.reset();
        QTest::newRow("free space, no measurement") << inFreeSpace;
        Project highest = everyField();
        highest.choices.surroundings->heightM = fullwave::HighestHeightM;
        QTest::newRow("at the highest height") << highest;
        QTest::newRow("feed line run to the ground, reactive choke") << withFeedLine();
        Project hanging = everyField();
        hanging.choices.surroundings->feedLine.lengthM = 0.1 + 0.2;
        hanging.choices.surroundings->feedLine.diameterMm = 10.3;
        QTest::newRow("feed line hanging free") << hanging;
        QTest::newRow("matched to 75 ohm") << matchedTo75Ohm();
    }

    // A project without a feed line and matched to 50 ohm stays version 1, which older
    // programs read, and says nothing of the line; one with a feed line or another line is
    // version 2, which they refuse rather than drop what they do not know.
    void versionByContent() {
        const QByteArray plain = ProjectFileBytes(everyField());
        QVERIFY(plain.contains("\"version\": 1"));
        QVERIFY(!plain.contains("matchingZ0Ohm"));
        QVERIFY(ProjectFileBytes(withFeedLine()).contains("\"version\": 2"));
        const QByteArray matched = ProjectFileBytes(matchedTo75Ohm());
        QVERIFY(matched.contains("\"version\": 2"));
        QVERIFY(matched.contains("\"matchingZ0Ohm\": 75"));
    }
    void roundTripsEveryField() {
        QFETCH(Project, project);
        const ProjectReading reading = ReadProject(ProjectFileBytes(project));
        QVERIFY(std::holds_alternative<Project>(reading));
        compareProjects(std::get<Project>(reading), project);
    }

    // Saved and read back through the files, as the window and the tool do.
    void savedFileReadsBack() {
        QTemporaryDir folder;
        const QString name = folder.filePath("проект.drimvale");
        SaveProjectFile(name, everyField());
        const ProjectReading reading = ReadProjectFile(name);
        QVERIFY(std::holds_alternative<Project>(reading));
        compareProjects(std::get<Project>(reading), everyField());
    }

    void refusesWhatItCannotTake_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<ProjectProblem>("problem");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("detail"); // not JSON: the parser's own, whatever it says
        const auto damaged = [](const QByteArray& name, QByteArray content, const char* member) {
            QTest::newRow(name.constData())
                << content << ProjectProblem::Damaged << 0 << QString(member);
        };
        QTest::newRow("from a newer version") << edited("\"version\": 1", "\"version\": 3")
                                              << ProjectProblem::NewerVersion << 0 << "3";
        QTest::newRow("cut short")
            << ProjectFileBytes(everyField()).first(200) << ProjectProblem::NotJson
            << int(ProjectFileBytes(everyField()).first(200).count('\n') + 1) << "";
        QTest::newRow("a stray word on line 3")
            << QByteArray("{\n  \"format\": \"drimvale-project\",\n  \"version\": 1 x\n}")
            << ProjectProblem::NotJson << 3 << "";
        QTest::newRow("empty") << QByteArray() << ProjectProblem::NotJson << 1 << "";
        QTest::newRow("another JSON document")
            << QByteArray("{\"name\": \"a\"}") << ProjectProblem::NotAProject << 0 << "";
        QTest::newRow("an array") << QByteArray("[1, 2]") << ProjectProblem::NotAProject << 0 << "";
        damaged("no version", edited("\"version\": 1", "\"release\": 1"), "version");
        damaged("a fractional version", edited("\"version\": 1", "\"version\": 1.5"), "version");
        damaged("an input missing", edited("\"Frequency\"", "\"Frequenz\""), "inputs.Frequency");
        damaged("an input not text", edited("\"14,1\"", "14.1"), "inputs.Frequency");
        damaged("an unknown bandwidth kind", edited("\"vswr2\"", "\"vswr3\""), "bandwidthKind");
        damaged("no power",
                edited("\"transmitPowerW\": 0.30000000000000004", "\"transmitPowerW\": 0"),
                "transmitPowerW");
        damaged("turns as text", edited("\"builtTurns\": 12.25", "\"builtTurns\": \"12\""),
                "builtTurns");
        {
            QByteArray bytes = ProjectFileBytes(matchedTo75Ohm());
            damaged("no line to match",
                    bytes.replace("\"matchingZ0Ohm\": 75", "\"matchingZ0Ohm\": 0"),
                    "matchingZ0Ohm");
        }
        damaged("an unknown ground", edited("\"average\"", "\"wet\""), "fullwave.ground");
        damaged("no height over ground", edited("\"heightM\"", "\"height\""), "fullwave.heightM");
        // Beyond the heights the deck represents; the height the file had follows, ignored.
        for (const char* text : {"0", "1000000.01", "1e308"}) {
            const QByteArray height(text);
            damaged("height " + height,
                    edited("\"heightM\": ", "\"heightM\": " + height + ", \"x\": "),
                    "fullwave.heightM");
        }
        const QByteArray feedLine = ProjectFileBytes(withFeedLine());
        auto feedLineEdited = [&](const QByteArray& from, const QByteArray& to) {
            QByteArray bytes = feedLine;
            return bytes.replace(from, to);
        };
        damaged("an unknown feed line end",
                feedLineEdited("\"end\": \"ground\"", "\"end\": \"roof\""),
                "fullwave.feedLine.end");
        damaged("a negative choke", feedLineEdited("\"chokeOhm\": 5000", "\"chokeOhm\": -1"),
                "fullwave.feedLine.chokeOhm");
        damaged("a feed line not an object",
                feedLineEdited("\"feedLine\": {", "\"feedLine\": 5, \"x\": {"),
                "fullwave.feedLine");
        damaged("a VSWR below 1", edited("3.25", "0.5"), "measurement.points[0]");
        damaged("three numbers", edited("1e+300", "1e+300, 2"), "measurement.points[2]");
        damaged("frequencies not rising", edited("14.3", "13.9"), "measurement.points[2]");
        damaged("no resistance", edited("41.5", "-41.5"), "measurement.points[0]");
        damaged("no reference", edited("\"referenceOhms\"", "\"reference\""),
                "measurement.referenceOhms");
    }
    void refusesWhatItCannotTake() {
        QFETCH(QByteArray, content);
        QFETCH(ProjectProblem, problem);
        QFETCH(int, line);
        QFETCH(QString, detail);
        const ProjectReading reading = ReadProject(content);
        QVERIFY(std::holds_alternative<ProjectError>(reading));
        const ProjectError& error = std::get<ProjectError>(reading);
        QCOMPARE(error.problem, problem);
        QCOMPARE(error.line, line);
        if (problem == ProjectProblem::NotJson)
            QVERIFY(!error.detail.isEmpty());
        else
            QCOMPARE(error.detail, detail);
    }

    // A measurement's name longer than a file system gives is cut in its middle when read;
    // one at the limit is kept.
    void cutsALongMeasurementName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        const QString longest(MaxMeasurementFileNameLength, u'n');
        QTest::newRow("at the limit") << longest << longest;
        const QString head(127, u'a'), tail = QString(123, u'z') + ".s1p";
        QTest::newRow("one longer") << head + "mm" + tail << head + "…" + tail;
        QTest::newRow("megabytes") << head + QString(10'000'000, u'm') + tail << head + "…" + tail;
        // Cut where neither half of a pair is left alone.
        const QString clef = QString::fromUtf8("𝄞");
        QTest::newRow("surrogate pairs")
            << clef.repeated(300) << clef.repeated(63) + "…" + clef.repeated(63);
    }
    void cutsALongMeasurementName() {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        Project project = everyField();
        project.choices.measurement->fileName = name;
        const ProjectReading reading = ReadProject(ProjectFileBytes(project));
        QVERIFY(std::holds_alternative<Project>(reading));
        QCOMPARE(std::get<Project>(reading).choices.measurement->fileName, kept);
    }

    // The texts the user wrote are never cut: at their limits they are read, past them the
    // file is refused, naming the member.
    void boundsTheUsersTexts_data() {
        QTest::addColumn<qsizetype>("longest");
        QTest::addColumn<QString>("member");
        QTest::newRow("note") << MaxProjectNoteLength << "note";
        QTest::newRow("input") << MaxInputTextLength << "inputs.Frequency";
    }
    void boundsTheUsersTexts() {
        QFETCH(qsizetype, longest);
        QFETCH(QString, member);
        Project project = everyField();
        QString& text = member == "note" ? project.note : project.inputTexts[0];
        text = QString(longest, u'7');
        const ProjectReading atTheLimit = ReadProject(ProjectFileBytes(project));
        QVERIFY(std::holds_alternative<Project>(atTheLimit));
        compareProjects(std::get<Project>(atTheLimit), project);
        text += u'7';
        const ProjectReading past = ReadProject(ProjectFileBytes(project));
        QVERIFY(std::holds_alternative<ProjectError>(past));
        QCOMPARE(std::get<ProjectError>(past).problem, ProjectProblem::Damaged);
        QCOMPARE(std::get<ProjectError>(past).detail, member);
    }

    // Read without waiting on it or holding more than the bound: refused at once.
    void refusesWhatIsNotARegularFile_data() { testing::AddNotRegularFileRows(); }
    void refusesWhatIsNotARegularFile() {
        QFETCH(QString, kind);
        const QTemporaryDir folder;
        const testing::NotRegularFile file(kind, folder.filePath("a.drimvale"));
        QVERIFY(file.made());
        QElapsedTimer took;
        took.start();
        const ProjectReading reading = ReadProjectFile(folder.filePath("a.drimvale"));
        QVERIFY(took.elapsed() < 2000);
        QVERIFY(std::holds_alternative<ProjectError>(reading));
        QCOMPARE(std::get<ProjectError>(reading).problem, ProjectProblem::NotRegularFile);
    }

    void refusesFilesItCannotRead() {
        QTemporaryDir folder;
        const ProjectReading missing = ReadProjectFile(folder.filePath("none.drimvale"));
        QVERIFY(std::holds_alternative<ProjectError>(missing));
        QCOMPARE(std::get<ProjectError>(missing).problem, ProjectProblem::CannotOpen);
        // Sparse: refused before it is read whole.
        QFile large(folder.filePath("large.drimvale"));
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(MaxProjectFileBytes + 1));
        large.close();
        const ProjectReading tooLarge = ReadProjectFile(large.fileName());
        QVERIFY(std::holds_alternative<ProjectError>(tooLarge));
        QCOMPARE(std::get<ProjectError>(tooLarge).problem, ProjectProblem::TooLarge);
    }
};

QTEST_GUILESS_MAIN(TestProjectFile)
#include "test_project_file.moc"
