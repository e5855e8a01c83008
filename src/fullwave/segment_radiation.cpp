// SPDX-License-Identifier: MIT
#include "segment_radiation.h"

#include <numbers>

namespace drimvale::fullwave {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double FreeSpaceImpedanceOhm = 376.730313668;
constexpr double SpeedOfLightMps = 299792458.0;
constexpr int ThetaSteps = 90; // 2 degrees
constexpr int PhiStepsPerSector = 3;
constexpr int Sectors = 12;

using Vector = std::complex<double>[3];

} // namespace

SegmentRadiation RadiationOfSegments(const std::vector<DeckSegment>& segments,
                                     const std::vector<std::complex<double>>& currents,
                                     double mhz) {
    const double k = 2 * Pi * mhz * 1e6 / SpeedOfLightMps;
    // A short element I l radiates E = j eta k I l sin(psi) / (4 pi r); the power is the
    // integral of |E|^2 r^2 / (2 eta) over the sphere (Balanis, Antenna Theory, 4.2).
    const double scale = FreeSpaceImpedanceOhm * k * k / (32 * Pi * Pi);
    SegmentRadiation radiation;
    const double dTheta = Pi / ThetaSteps, dPhi = 2 * Pi / Sectors / PhiStepsPerSector;
    for (int t = 0; t < ThetaSteps; ++t) {
        const double theta = (t + 0.5) * dTheta;
        for (int p = 0; p < PhiStepsPerSector; ++p) {
            const double phi = (p + 0.5) * dPhi;
            const double r[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                 std::cos(theta)};
            Vector all{}, feed{};
            for (std::size_t i = 0; i < segments.size() && i < currents.size(); ++i) {
                const DeckSegment& s = segments[i];
                const std::complex<double> phase =
                    std::polar(1.0, k * (r[0] * s.x + r[1] * s.y + r[2] * s.z));
                const std::complex<double> moment = currents[i] * phase;
                const double l[3] = {s.dx, s.dy, s.dz};
                for (int c = 0; c < 3; ++c) {
                    all[c] += moment * l[c];
                    if (s.onFeedLine)
                        feed[c] += moment * l[c];
                }
            }
            // The part across the direction: |A|^2 - |A . r|^2.
            auto transverse = [&](const Vector& a) {
                const std::complex<double> along = a[0] * r[0] + a[1] * r[1] + a[2] * r[2];
                return std::norm(a[0]) + std::norm(a[1]) + std::norm(a[2]) - std::norm(along);
            };
            const double solidAngle = std::sin(theta) * dTheta * dPhi * Sectors;
            radiation.allW += scale * transverse(all) * solidAngle;
            radiation.feedLineW += scale * transverse(feed) * solidAngle;
        }
    }
    return radiation;
}

} // namespace drimvale::fullwave
