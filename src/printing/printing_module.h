// SPDX-License-Identifier: MIT
// The printing module's interface: the print dialog and the print job, on Qt Widgets and Print
// Support, which only the window program loads (module_loader.h), to print. Qt Core only.
#pragma once

#include <QtPlugin>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace drimvale {

class PrintingModule {
public:
    static constexpr const char* ModuleFile = DRIMVALE_PRINTING_MODULE_FILE;

    virtual ~PrintingModule() = default;

    // Asks for a printer in the print dialog ("printDialog", modal over `parent`) and has
    // `paintSheet` paint the design sheet on it, on A4; nothing when the user cancels. What
    // `paintSheet` throws reaches the caller.
    virtual void printSheet(const std::function<void(QPagedPaintDevice&)>& paintSheet,
                            QWidget* parent) const = 0;
};

} // namespace drimvale

// The interface's version and a digest of the headers that define it: a module of another
// build is refused rather than called.
Q_DECLARE_INTERFACE(drimvale::PrintingModule, DRIMVALE_PRINTING_MODULE_IID)
