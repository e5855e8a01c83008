// SPDX-License-Identifier: MIT
// What --help says after the options: the output fields with their units, examples and the
// exit statuses, within 80 columns.
#pragma once

#include <string>

namespace drimvale::cli {

// The description printed before the options.
std::string HelpDescription();
// What follows the options.
std::string HelpEpilogue();

} // namespace drimvale::cli
