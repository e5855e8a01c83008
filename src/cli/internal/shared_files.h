// SPDX-License-Identifier: MIT
// The tool's refusal of files named twice: two outputs into one file would silently leave only
// the one written last, an output onto an input would destroy it.
#pragma once

#include <QString>

#include <span>
#include <utility>

namespace drimvale::cli {

// An option and the file it names; empty where the option is not given.
using NamedFile = std::pair<const char*, QString>;

// Throws UsageError where two of `outputs`, or an output and one of `inputs`, name one file.
void RefuseSharedFiles(std::span<const NamedFile> outputs, std::span<const NamedFile> inputs);

} // namespace drimvale::cli
