// SPDX-License-Identifier: MIT
// Finding and loading the painting module: never from the current directory, first from the
// installation the executable belongs to, then from the configured one.
#pragma once

#include "painting_module.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace drimvale {

// No painting module could be loaded: `module` is the file tried, `reason` says why (Qt's
// words, or that the file is a module of another build).
class PaintingModuleUnavailable : public std::runtime_error {
public:
    PaintingModuleUnavailable(const QString& module, const QString& reason);
    QString module;
    QString reason;
};

// The module files tried, in order: the installed module folder found from the executable's
// folder, then that of the configured prefix; only the folder a test chose, when it chose one.
QStringList PaintingModuleCandidates();

// The painting module, loaded on the first call from the first candidate that loads. Throws
// PaintingModuleUnavailable naming the first candidate that exists (else the first of all) and
// why it did not load. Works before any application object exists.
const PaintingModule& LoadedPaintingModule();

// For tests: look in `folder` alone from now on (an empty one: in the installed folders again),
// loading anew on the next call.
void SetPaintingModuleFolder(const QString& folder);

} // namespace drimvale
