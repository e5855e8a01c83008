// SPDX-License-Identifier: MIT
#include "examples.h"

#include "design_inputs.h"

#include <QFile>
#include <QLocale>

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

QStringList calcOptions(const DesignInputs& inputs) {
    QStringList options;
    for (const DesignInputDescription& input : DesignInputTable)
        options << QString("--") + input.option
                << QString::number(inputs.*input.member, 'g', QLocale::FloatingPointShortest);
    return options;
}

} // namespace drimvale::examples
