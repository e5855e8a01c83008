// SPDX-License-Identifier: MIT
// src/README.md lists what each library, module and program uses; the build is what really
// links. A fresh configuration of the source tree draws the build's graph (cmake --graphviz),
// and the two must name the same edges.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <string>

namespace {

using Edges = std::set<QString>; // "user -> used"

// The project's own targets go by their short names: drimvale_calc is calc. The programs
// (drimvale, drimvale-calc) and Qt's libraries keep theirs.
QString shortName(QString target) {
    if (target.startsWith("drimvale_"))
        target.remove(0, int(std::char_traits<char>::length("drimvale_")));
    return target;
}

bool isOurs(const QString& target) {
    // Qt's generated resource libraries belong to the target that adds the resources.
    return target.startsWith("drimvale") && !target.contains("_resources_");
}

struct Graph {
    std::set<QString> users; // every one of our targets, with or without edges
    Edges edges;
};

// The graph as cmake --graphviz writes it: a node per line, then each edge followed by a
// comment naming both ends ("node3" -> "node4"  // drimvale_analysis -> drimvale_calc).
Graph graphOf(const QString& dotFile) {
    Graph graph;
    QFile file(dotFile);
    if (!file.open(QIODevice::ReadOnly))
        return graph;
    static const QRegularExpression node(R"re(^\s*"node\d+" \[ label = "([^"]+)")re");
    static const QRegularExpression edge(R"re(// (\S+) -> (\S+)\s*$)re");
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (const auto n = node.match(line); n.hasMatch() && isOurs(n.captured(1)))
            graph.users.insert(shortName(n.captured(1)));
        // What ours use: ours, Qt's libraries, MPFR.
        if (const auto e = edge.match(line);
            e.hasMatch() && isOurs(e.captured(1)) && !e.captured(2).contains("_resources_"))
            graph.edges.insert(shortName(e.captured(1)) + " -> " + shortName(e.captured(2)));
    }
    return graph;
}

// The README's list: one entry per user, "- `app` uses `help`, `report`, `Qt6::Widgets`",
// continued on indented lines, or "uses nothing".
Graph listOf(const QString& readme) {
    Graph graph;
    QFile file(readme);
    if (!file.open(QIODevice::ReadOnly))
        return graph;
    static const QRegularExpression entry(R"re(^- `([^`]+)` uses (.*)$)re");
    static const QRegularExpression name(R"re(`([^`]+)`)re");
    QString user;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        QString used;
        if (const auto e = entry.match(line); e.hasMatch()) {
            user = e.captured(1);
            used = e.captured(2);
            graph.users.insert(user);
        } else if (!user.isEmpty() && line.startsWith("  ")) {
            used = line;
        } else {
            user.clear();
        }
        for (auto n = name.globalMatch(used); n.hasNext();)
            graph.edges.insert(user + " -> " + n.next().captured(1));
    }
    return graph;
}

QStringList difference(const std::set<QString>& from, const std::set<QString>& without,
                       const QString& shown = "%1") {
    QStringList left;
    for (const QString& item : from)
        if (!without.count(item))
            left << shown.arg(item);
    return left;
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private slots:
    void theReadmeListsWhatTheBuildLinks() {
        if (!DRIMVALE_HAS_X87_EXTENDED)
            QSKIP("The list shows the model on the processor's x87 extended format");
        QTemporaryDir build;
        const QString dot = build.filePath("graph/uses.dot");
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(DRIMVALE_CMAKE_COMMAND,
                    {"-S", DRIMVALE_SOURCE_DIR, "-B", build.path(), "-G", DRIMVALE_CMAKE_GENERATOR,
                     "-DCMAKE_CXX_COMPILER=" DRIMVALE_CXX_COMPILER, "-DBUILD_TESTING=OFF",
                     "-DDRIMVALE_SOFT_EXTENDED=OFF", "--graphviz=" + dot});
        QVERIFY(cmake.waitForFinished(300000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAll().constData());

        const Graph built = graphOf(dot);
        const Graph listed = listOf(DRIMVALE_SOURCE_DIR "/src/README.md");
        QVERIFY(!built.edges.empty());
        const QStringList unlisted = difference(built.users, listed.users, "an entry for %1") +
                                     difference(built.edges, listed.edges);
        const QStringList unbuilt = difference(listed.users, built.users, "a target %1") +
                                    difference(listed.edges, built.edges);
        QVERIFY2(unlisted.isEmpty() && unbuilt.isEmpty(),
                 qPrintable("In the build, not in src/README.md's list: " + unlisted.join(", ") +
                            "\nIn src/README.md's list, not in the build: " + unbuilt.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "test_layers.moc"
