// SPDX-License-Identifier: MIT
// Build tool: turns a rendered picture into the raw pixels the program wraps as they are,
// premultiplied 32-bit ARGB in the machine's byte order, row after row. The program then
// decodes nothing at start-up and needs no image reader.
//
//   icon_pixels PICTURE.png PIXELS.argb
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels PICTURE.png PIXELS.argb\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    // Rows are written without padding: a 32-bit row has none.
    const qint64 size = pixels.sizeInBytes();
    return out.write(reinterpret_cast<const char*>(pixels.constBits()), size) == size ? 0 : 1;
}
