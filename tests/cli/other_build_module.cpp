// SPDX-License-Identifier: MIT
// A module as another build would make it: the same file name, another interface identifier
// (OTHER_BUILD_IID). The loader must refuse it without calling it.
#include <QObject>
#include <QtPlugin>

class OtherBuildModule : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OTHER_BUILD_IID)
};

#include "other_build_module.moc"
