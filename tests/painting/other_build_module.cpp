// SPDX-License-Identifier: MIT
// A painting module as another build would make it: the same file name, another interface
// identifier. The loader must refuse it without calling it.
#include <QObject>
#include <QtPlugin>

class OtherBuildPainting : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.github.drimvale.PaintingModule/0.9-otherbuild")
};

#include "other_build_module.moc"
