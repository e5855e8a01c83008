// SPDX-License-Identifier: MIT
// What each protocol family does on the link: identify the device, measure one segment of a
// sweep, and leave the device as it was found.
#pragma once

#include "analyser.h"
#include "serial_link.h"

#include <cstdint>
#include <memory>

namespace drimvale::analyser {

class DeviceProtocol {
public:
    DeviceProtocol(std::unique_ptr<SerialLink> link, const AnalyserTimeouts& timeouts)
        : link_(std::move(link)), timeouts_(timeouts) {}
    virtual ~DeviceProtocol() = default;
    virtual AnalyserIdentity identify() = 0;
    // `points` (at least 2, at most the identity's maxPoints) from `firstHz` to `lastHz`, on
    // the grid the family measures (see SweepGrid), in ascending frequency.
    virtual std::vector<MeasuredReflection>
    sweepSegment(std::uint64_t firstHz, std::uint64_t lastHz, int points, std::stop_token stop) = 0;
    // Back to sweeping on its own, its screen updating. Throws nothing.
    virtual void leave() noexcept = 0;

protected:
    std::unique_ptr<SerialLink> link_;
    AnalyserTimeouts timeouts_;
};

// Which family answers on `link`, by the one probe both take harmlessly. Throws AnalyserError
// for silence and for garbage.
AnalyserFamily ProbeFamily(SerialLink& link, const AnalyserTimeouts& timeouts);

std::unique_ptr<DeviceProtocol> TextShellProtocol(std::unique_ptr<SerialLink> link,
                                                  const AnalyserTimeouts& timeouts);
std::unique_ptr<DeviceProtocol> RegisterProtocol(std::unique_ptr<SerialLink> link,
                                                 const AnalyserTimeouts& timeouts);

// The frequency of point `index` of `points` from `firstHz` to `lastHz` as the family places
// it: the text shell rounds span·i/(N−1), the registers step by a whole number of hertz.
std::uint64_t SweepGridHz(AnalyserFamily family, std::uint64_t firstHz, std::uint64_t lastHz,
                          int points, int index);

// Bytes a device sent, as a message shows them: control characters as \xNN, cut short.
QString ShownReply(QByteArrayView reply);

} // namespace drimvale::analyser
