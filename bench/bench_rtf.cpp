// SPDX-License-Identifier: MIT
// Loading a help document into a pane as the help window does (read, indent every paragraph,
// caret to the top) and laying it out at the window's size: our own document repeated to
// 1 MB and 10 MB, and documents of the shapes that once froze the program.
//
// Each document runs in a child process of its own, so that the peak memory printed is its
// own. `bench_rtf NAME` runs one of them.
#include "bench_util.h"
#include "help_document.h"
#include "rich_text_pane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace {

// Our help document's body, repeated to `bytes`: Cyrillic escapes, styles, lists.
QByteArray ourDocumentRepeated(qsizetype bytes) {
    QFile help(DRIMVALE_HELP_DOCUMENT);
    if (!help.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", DRIMVALE_HELP_DOCUMENT);
    const QByteArray document = help.readAll();
    const qsizetype bodyStart = document.indexOf("\\pard");
    const QByteArray body = document.mid(bodyStart, document.lastIndexOf('}') - bodyStart);
    QByteArray big = document.left(bodyStart);
    while (big.size() < bytes)
        big += body;
    return big + "}";
}

QByteArray repeated(const QByteArray& head, const QByteArray& unit, int times,
                    const QByteArray& tail) {
    return head + unit.repeated(times) + tail;
}

QByteArray distinctFonts(int count) {
    QByteArray table = "{\\rtf1{\\fonttbl";
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        table += "{\\f" + number + " Face" + number + ";}";
        text += "{\\f" + number + " x}";
    }
    return table + "}" + text + "}";
}

QByteArray distinctColours(int count) {
    QByteArray table = "{\\rtf1{\\colortbl;";
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        table += "\\red" + QByteArray::number(i % 256) + "\\green" +
                 QByteArray::number(i / 256 % 256) + "\\blue" + QByteArray::number(i / 65536) + ";";
        text += "{\\cf" + QByteArray::number(i) + " x}";
    }
    return table + "}" + text + "}";
}

constexpr qsizetype NearLimit = drimvale::MaxHelpDocumentBytes - 64;

struct Shape {
    const char* name;
    std::function<QByteArray()> document;
    int runs; // more than one: the median is printed
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all{
        {"our document, 1 MB", [] { return ourDocumentRepeated(1024 * 1024); }, 9},
        {"our document, 10 MB", [] { return ourDocumentRepeated(10 * 1024 * 1024); }, 5},
        {"100 000 distinct fonts", [] { return distinctFonts(100000); }, 1},
        {"100 000 distinct colours", [] { return distinctColours(100000); }, 1},
        {"10^6 \\line in one paragraph",
         [] { return repeated("{\\rtf1 ", "x\\line ", 1000000, "}"); }, 1},
        {"10^6 \\par", [] { return repeated("{\\rtf1 ", "\\par ", 1000000, "}"); }, 1},
        {"10^6 \\b and \\i toggles",
         [] { return repeated("{\\rtf1 ", "\\b x\\i y\\b0 z\\i0 w", 250000, "}"); }, 1},
        {"1 MB of ; in \\colortbl",
         [] { return repeated("{\\rtf1{\\colortbl", ";", int(NearLimit), "}x}"); }, 1},
        {"1 MB paragraph", [] { return repeated("{\\rtf1 ", "word ", int(NearLimit / 5), "}"); },
         1},
        {"1 MB font name",
         [] { return repeated("{\\rtf1{\\fonttbl{\\f0 ", "n", int(NearLimit), ";}}\\f0 x}"); }, 1},
    };
    return all;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void runShape(const Shape& shape) {
    const QByteArray document = shape.document();
    const double before = peakMegabytes();
    // Hidden while the document is loaded, as the help window is at start-up; then shown.
    drimvale::RichTextPane pane;
    pane.resize(570, 515);
    const auto showTop = [&] {
        pane.show();
        pane.viewport()->grab();
    };
    const auto layOutAll = [&] { pane.document()->documentLayout()->documentSize(); };
    if (shape.runs > 1) {
        drimvale::bench::medianMilliseconds(shape.name, shape.runs,
                                            [&] { drimvale::ShowHelpDocument(document, pane); });
        drimvale::bench::medianMilliseconds("... then its top shown", shape.runs, [&] {
            pane.hide();
            drimvale::ShowHelpDocument(document, pane);
            showTop();
        });
        drimvale::bench::medianMilliseconds("... then all of it laid out", shape.runs, [&] {
            pane.hide();
            drimvale::ShowHelpDocument(document, pane);
            showTop();
            layOutAll();
        });
    } else {
        const double shown = millisecondsOf([&] { drimvale::ShowHelpDocument(document, pane); });
        const double top = millisecondsOf(showTop);
        const double all = millisecondsOf(layOutAll);
        std::printf("%-32s read and indented %8.1f ms, top shown %8.1f ms, all laid out %8.1f "
                    "ms\n",
                    shape.name, shown, top, all);
    }
    const double input = document.size() / (1024.0 * 1024.0);
    std::printf("%-32s %6.1f MB in %6d paragraphs; peak memory %7.1f MB, %6.1f MB above the "
                "input's (%.1f times its size)\n",
                "", input, pane.document()->blockCount(), peakMegabytes(), peakMegabytes() - before,
                (peakMegabytes() - before) / input);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1) {
        for (const Shape& shape : shapes())
            if (QString::fromUtf8(shape.name) == QString::fromLocal8Bit(argv[1]))
                runShape(shape);
        return 0;
    }
    for (const Shape& shape : shapes()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(shape.name)});
        child.waitForFinished(-1);
    }
    return 0;
}
