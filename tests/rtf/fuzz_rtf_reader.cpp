// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes at all, loaded as the help window loads its document and laid
// out in its pane, must neither crash, hang, bloat nor leak.
#include "help_document.h"
#include "rich_text_pane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_rtf_reader";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    static drimvale::RichTextPane* pane = [] {
        auto* shown = new drimvale::RichTextPane;
        shown->resize(570, 515);
        shown->show();
        return shown;
    }();
    (void)application;

    drimvale::ShowHelpDocument(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), *pane);
    pane->document()->documentLayout()->documentSize();
    return 0;
}
