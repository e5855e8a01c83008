// libFuzzer target: any bytes at all, read as a help document, must neither crash, hang nor
// leak the reader.
#include "rtf_reader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_rtf_reader";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;

    QTextDocument document;
    drimvale::ReadRichText(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), document,
        96.0 / 72.0);
    return 0;
}
