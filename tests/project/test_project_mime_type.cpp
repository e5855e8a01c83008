// SPDX-License-Identifier: MIT
// The desktop tells a project by its content as well as by its suffix: the shared-mime-info
// definition installed with the program, compiled as the desktop compiles it and asked as a
// file manager asks (GIO), for projects saved without their suffix.
#include "project_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace drimvale;

namespace {

// A project with every member that sorts before the format mark, the longest way.
Project longestHead() {
    Project project;
    project.choices.bandwidthKind = BandwidthKind::Vswr2;
    project.choices.builtTurns = 0.1 + 0.2;
    project.choices.measurement = LoadedMeasurement{QStringLiteral("built.s1p"), {}};
    project.choices.measurement->measurement.points = {{14.1, 1.8, std::nullopt}};
    return project;
}

} // namespace

class TestProjectMimeType : public QObject {
    Q_OBJECT

    QTemporaryDir data_;

    // The content type GIO gives the file `name` holding `content`.
    QString contentTypeOf(const QString& name, const QByteArray& content) {
        QFile file(data_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return QStringLiteral("<not written>");
        file.close();
        QProcess gio;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only this definition and the desktop's own, none the user installed.
        environment.insert("XDG_DATA_HOME", data_.path());
        environment.insert("XDG_DATA_DIRS", data_.path());
        gio.setProcessEnvironment(environment);
        gio.start("gio", {"info", "-a", "standard::content-type", file.fileName()});
        if (!gio.waitForFinished(30000) || gio.exitCode() != 0)
            return QStringLiteral("<gio failed>");
        const QString info = QString::fromUtf8(gio.readAllStandardOutput());
        const qsizetype at = info.indexOf(QStringLiteral("standard::content-type: "));
        return at < 0 ? info : info.mid(at + 24).trimmed();
    }

private slots:
    void initTestCase() {
        for (const char* tool : {"gio", "update-mime-database"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("%1 is not installed").arg(tool)));
        const QString packages = data_.filePath("mime/packages");
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(
            QFile::copy(DRIMVALE_MIME_DEFINITION, packages + "/io.github.drimvale.Drimvale.xml"));
        QVERIFY(QFile::copy("/usr/share/mime/packages/freedesktop.org.xml",
                            packages + "/freedesktop.org.xml"));
        QCOMPARE(QProcess::execute("update-mime-database", {data_.filePath("mime")}), 0);
    }

    void toldByItsContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("type");
        const QString project = "application/x-drimvale-project";
        QTest::newRow("saved with its suffix")
            << "eh20.drimvale" << ProjectFileBytes(Project{}) << project;
        QTest::newRow("saved without it") << "eh20" << ProjectFileBytes(Project{}) << project;
        QTest::newRow("every member before the mark")
            << "measured" << ProjectFileBytes(longestHead()) << project;
        QTest::newRow("written compactly")
            << "compact" << QByteArray(R"({"format":"drimvale-project","version":1})") << project;
        QTest::newRow("another JSON document")
            << "other" << QByteArray(R"({"format": "something else"})") << "text/plain";
    }
    void toldByItsContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        QCOMPARE(contentTypeOf(name, content), type);
    }
};

QTEST_GUILESS_MAIN(TestProjectMimeType)
#include "test_project_mime_type.moc"
