// SPDX-License-Identifier: MIT
// The extended-precision value type the model and number reading use: the processor's own
// where long double is the x87 format (the fast path), MPFR elsewhere or when the build
// forces it (CMake sets DRIMVALE_SOFT_EXTENDED).
#pragma once

#if DRIMVALE_SOFT_EXTENDED
#include "mpfr_extended.h"
namespace drimvale {
using Extended = MpfrExtended;
}
#else
#include "x87_extended.h"
namespace drimvale {
using Extended = X87Extended;
}
#endif
