// SPDX-License-Identifier: MIT
// drimvale-calc's painting module: the design sheet and the drawing on Qt Gui and Svg, and the
// GUI application they need, loaded only by a call that paints.
#include "design_sheet.h"
#include "painting_module.h"

#include <QGuiApplication>
#include <QObject>

namespace drimvale {

namespace {

// Painting needs a GUI platform; without a display Qt's offscreen one serves.
void chooseOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

class SheetPainting : public QObject, public PaintingModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DRIMVALE_PAINTING_MODULE_IID)
    Q_INTERFACES(drimvale::PaintingModule)

public:
    QByteArray sheetPdf(const SheetDesign& design) const override { return SheetPdf(design); }

    QByteArray drawingSvg(const SheetDesign& design) const override { return DrawingSvg(design); }

    QCoreApplication* createPaintingApplication(int& argc, char** argv) const override {
        chooseOffscreenWithoutDisplay();
        return new QGuiApplication(argc, argv);
    }
};

} // namespace drimvale

#include "sheet_painting.moc"
