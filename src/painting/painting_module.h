// SPDX-License-Identifier: MIT
// The painting module's interface: everything that needs Qt Gui painting, Svg or Print Support,
// which the programs load on first use (painting_loader.h) instead of linking. Qt Core only.
#pragma once

#include "sheet_design.h"

#include <QByteArray>
#include <QtPlugin>

class QCoreApplication;
class QWidget;

namespace drimvale {

class PaintingModule {
public:
    virtual ~PaintingModule() = default;

    // The design sheet as a PDF file on A4: vector throughout, its fonts embedded.
    virtual QByteArray sheetPdf(const SheetDesign& design) const = 0;

    // The drawing alone as an SVG file in real millimetres.
    virtual QByteArray drawingSvg(const SheetDesign& design) const = 0;

    // Asks for a printer in the print dialog ("printDialog", modal over `parent`) and prints
    // the sheet there; nothing when the user cancels. Throws std::runtime_error when the
    // printer cannot be painted on.
    virtual void printSheet(const SheetDesign& design, QWidget* parent) const = 0;

    // drimvale-calc's application for a call that paints: a QGuiApplication, on Qt's offscreen
    // platform where there is no display. Called before any application object exists; the
    // caller owns it, and `argc` must outlive it.
    virtual QCoreApplication* createPaintingApplication(int& argc, char** argv) const = 0;
};

} // namespace drimvale

// The interface's version and a digest of the headers that define it: a module of another
// build whose interface or sheet data differ is refused rather than called.
Q_DECLARE_INTERFACE(drimvale::PaintingModule, DRIMVALE_PAINTING_MODULE_IID)
