// SPDX-License-Identifier: MIT
#include "examples.h"

#include <QFile>

namespace drimvale::examples {

namespace {

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(DRIMVALE_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

} // namespace

QByteArray expectedSavedReport(const QString& example) {
    return fixture(QStringLiteral("example_%1.cp1251.txt").arg(example.toLower()));
}

QStringList expectedReport(const QString& example) {
    QStringList lines =
        QString::fromUtf8(fixture(QStringLiteral("example_%1.txt").arg(example.toLower())))
            .split(u'\n');
    lines.removeLast(); // after the last line break
    return lines;
}

} // namespace drimvale::examples
