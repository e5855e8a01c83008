// SPDX-License-Identifier: MIT
// A module as another configuration of this release would make it: the right identifier, but
// code that needs a symbol this build does not provide, as a sanitizer build needs its run-time
// library. The loader must refuse it when loading, before anything calls it.
#include "painting_module.h"

#include <QCoreApplication>
#include <QObject>

// Defined nowhere in this build.
extern "C" QByteArray* drimvale_only_in_another_configuration();

class OtherConfigurationModule : public QObject, public drimvale::PaintingModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DRIMVALE_PAINTING_MODULE_IID)
    Q_INTERFACES(drimvale::PaintingModule)

public:
    QByteArray sheetPdf(const drimvale::SheetDesign&, drimvale::SheetPages) const override {
        return *drimvale_only_in_another_configuration();
    }
    QByteArray pictureSvg(const drimvale::SheetDesign&, drimvale::SvgPicture) const override {
        return *drimvale_only_in_another_configuration();
    }
    QCoreApplication* createPaintingApplication(int&, char**) const override { return nullptr; }
};

#include "other_configuration_module.moc"
