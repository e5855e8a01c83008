// SPDX-License-Identifier: MIT
// Finding and loading drimvale-calc's painting module: from the folder DRIMVALE_CALC_MODULE_DIR
// names when it is set, else from the installation the executable belongs to, then from the
// configured one; never from the current directory.
#pragma once

#include <QString>

#include <stdexcept>

namespace drimvale {

class PaintingModule;

// The module could not be loaded: `module` is the file tried, `reason` says why (Qt's words, or
// that the file is a module of another build).
class ModuleUnavailable : public std::runtime_error {
public:
    ModuleUnavailable(const QString& module, const QString& reason);
    QString module;
    QString reason;
};

// The painting module, loaded on the first call from the first candidate that loads. Throws
// ModuleUnavailable naming the first candidate that exists (else the first of all) and why it
// did not load. Works before any application object exists.
const PaintingModule& LoadedPaintingModule();

} // namespace drimvale
