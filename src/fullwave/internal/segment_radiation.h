// SPDX-License-Identifier: MIT
// The power a deck's segment currents radiate in free space, from their far field summed as
// short current elements and integrated over the sphere: of all segments, and of the feed
// line's alone.
#pragma once

#include "fullwave_deck.h"

#include <complex>
#include <vector>

namespace drimvale::fullwave {

struct SegmentRadiation {
    double allW = 0;      // radiated by every segment's current
    double feedLineW = 0; // by the feed line's segments alone
};

// `currents` one per segment of `segments`, in amperes; the structure is 12-fold symmetric
// about the axis, which the integral uses.
SegmentRadiation RadiationOfSegments(const std::vector<DeckSegment>& segments,
                                     const std::vector<std::complex<double>>& currents, double mhz);

} // namespace drimvale::fullwave
