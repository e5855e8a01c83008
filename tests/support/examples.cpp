#include "examples.h"

#include <QFile>

namespace drimvale::examples {

QStringList expectedReport(const QString& example) {
    QFile file(QStringLiteral(DRIMVALE_TEST_DATA "/example_%1.txt").arg(example.toLower()));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeLast(); // after the last line break
    return lines;
}

} // namespace drimvale::examples
