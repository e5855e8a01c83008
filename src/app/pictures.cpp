#include "pictures.h"

#include <QFile>

namespace drimvale {

namespace {

// Every rendered size of a design; Qt picks the one that suits the screen and greys it for
// the disabled state.
QIcon rendered(const char* design) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 128}) {
        const QString file =
            QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(design)).arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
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
