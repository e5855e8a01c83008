// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace drimvale {

namespace {

// Every rendered size of a design; Qt picks the one that suits the screen and greys it for
// the disabled state. The sizes are stored as raw premultiplied pixels (see icon_pixels), so
// building an icon decodes nothing and loads none of Qt's image format plug-ins.
QIcon rendered(const char* design) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 128}) {
        const QResource pixels(
            QStringLiteral(":/icons/%1-%2.argb").arg(QLatin1String(design)).arg(size));
        if (!pixels.isValid())
            continue;
        const QByteArray bytes = pixels.uncompressedData();
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon ProgramIcon() {
    return rendered("drimvale");
}
QIcon CalculateIcon() {
    return rendered("calculate");
}
QIcon DoorIcon() {
    return rendered("door");
}

} // namespace drimvale
