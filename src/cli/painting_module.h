// SPDX-License-Identifier: MIT
// The painting module's interface: everything drimvale-calc needs Qt Gui or Svg for, loaded only
// by a call that paints (painting_module_loader.h) instead of linked. Qt Core only.
#pragma once

#include "sheet_design.h"

#include <QByteArray>
#include <QtPlugin>

class QCoreApplication;

namespace drimvale {

class PaintingModule {
public:
    static constexpr const char* ModuleFile = DRIMVALE_PAINTING_MODULE_FILE;

    virtual ~PaintingModule() = default;

    // The design sheet as a PDF file on A4, or its templates alone: vector throughout, its
    // fonts embedded.
    virtual QByteArray sheetPdf(const SheetDesign& design, SheetPages pages) const = 0;

    // The drawing alone as an SVG file in real millimetres, or one of the sheet's plots.
    virtual QByteArray pictureSvg(const SheetDesign& design, SvgPicture picture) const = 0;

    // drimvale-calc's application for a call that paints: a QGuiApplication, always on Qt's
    // offscreen platform. Called before any application object exists; the
    // caller owns it, and `argc` must outlive it.
    virtual QCoreApplication* createPaintingApplication(int& argc, char** argv) const = 0;
};

} // namespace drimvale

// The identifier carries the version: a module of another release is refused rather than
// called.
Q_DECLARE_INTERFACE(drimvale::PaintingModule, DRIMVALE_PAINTING_MODULE_IID)
