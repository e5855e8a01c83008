// SPDX-License-Identifier: MIT
#include "x87_extended.h"

#include <cstdlib>
#include <locale.h>

namespace drimvale {

// strtold follows the process locale, which a Qt program sets from the environment; the text
// is read in the C locale instead.
X87Extended X87Extended::fromDecimal(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(text, nullptr, cLocale);
}

} // namespace drimvale
