// Loading a 1 MB rich-text document into a pane, as the help window does at start-up.
#include "bench_util.h"
#include "rich_text_pane.h"
#include "rtf_reader.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Our help document's body, repeated to a megabyte: Cyrillic escapes, styles, lists.
    QFile help(DRIMVALE_HELP_DOCUMENT);
    if (!help.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray document = help.readAll();
    const qsizetype bodyStart = document.indexOf("\\pard");
    const QByteArray header = document.left(bodyStart);
    const QByteArray body = document.mid(bodyStart, document.lastIndexOf('}') - bodyStart);
    QByteArray big = header;
    while (big.size() < 1024 * 1024)
        big += body;
    big += "}";
    std::printf("document: %lld bytes\n", static_cast<long long>(big.size()));

    drimvale::RichTextPane pane;
    pane.resize(570, 515);
    const double pixelsPerPoint = pane.logicalDpiY() / 72.0;
    drimvale::bench::medianMilliseconds("read 1 MB RTF into the pane", 15, [&] {
        drimvale::ReadRichText(big, *pane.document(), pixelsPerPoint);
    });
    drimvale::bench::medianMilliseconds("... and indent every paragraph, caret to 0", 15, [&] {
        drimvale::ReadRichText(big, *pane.document(), pixelsPerPoint);
        pane.setSelectionStart(0);
        pane.setSelectionLength(pane.textLength());
        pane.setParagraphFirstIndent(5);
        pane.setSelectionStart(0);
    });
    std::printf("paragraphs: %d\n", pane.document()->blockCount());
    return 0;
}
