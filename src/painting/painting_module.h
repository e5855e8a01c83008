// SPDX-License-Identifier: MIT
// The painting module's interface: everything that needs Qt Gui painting or Svg, which the
// programs load on first use (module_loader.h) instead of linking. Qt Core only.
#pragma once

#include "sheet_design.h"

#include <QByteArray>
#include <QtPlugin>

class QCoreApplication;
class QPagedPaintDevice;

namespace drimvale {

class PaintingModule {
public:
    static constexpr const char* ModuleFile = DRIMVALE_PAINTING_MODULE_FILE;

    virtual ~PaintingModule() = default;

    // The design sheet as a PDF file on A4: vector throughout, its fonts embedded.
    virtual QByteArray sheetPdf(const SheetDesign& design) const = 0;

    // The drawing alone as an SVG file in real millimetres.
    virtual QByteArray drawingSvg(const SheetDesign& design) const = 0;

    // The design sheet on `device`, such as a printer: its margins set, its pages started. Throws
    // std::runtime_error when the device cannot be painted on.
    virtual void paintSheet(QPagedPaintDevice& device, const SheetDesign& design) const = 0;

    // drimvale-calc's application for a call that paints: a QGuiApplication, on Qt's offscreen
    // platform where there is no display. Called before any application object exists; the
    // caller owns it, and `argc` must outlive it.
    virtual QCoreApplication* createPaintingApplication(int& argc, char** argv) const = 0;
};

} // namespace drimvale

// The interface's version and a digest of the headers that define it: a module of another
// build whose interface or sheet data differ is refused rather than called.
Q_DECLARE_INTERFACE(drimvale::PaintingModule, DRIMVALE_PAINTING_MODULE_IID)
