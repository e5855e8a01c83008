// SPDX-License-Identifier: MIT
#include "measurement_analysis.h"

#include "number_format.h"
#include "wound_coil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drimvale {

namespace {

using Points = std::vector<MeasuredPoint>;
using std::numbers::pi;

// Where VSWR crosses 2 between the resonance at `from` and the end of the sweep in
// direction `step`, by linear interpolation between the two points either side; nothing
// where it does not within the sweep.
AnalysisFigure vswr2Edge(const Points& points, std::size_t from, int step) {
    const auto count = std::ptrdiff_t(points.size());
    for (auto i = std::ptrdiff_t(from); i + step >= 0 && i + step < count; i += step) {
        const MeasuredPoint& inside = points[std::size_t(i)];
        const MeasuredPoint& outside = points[std::size_t(i + step)];
        if (outside.vswr >= 2)
            return inside.frequencyMhz + (2 - inside.vswr) / (outside.vswr - inside.vswr) *
                                             (outside.frequencyMhz - inside.frequencyMhz);
    }
    return std::nullopt;
}

// The points within `halfWidthMhz` of the resonance at `centre`, and at least the
// `MinimumFitPoints` nearest it: a range of indices [first, last).
constexpr std::size_t MinimumFitPoints = 5;
std::pair<std::size_t, std::size_t> fitWindow(const Points& points, std::size_t centre,
                                              double halfWidthMhz) {
    const double f0 = points[centre].frequencyMhz;
    const auto below = [](const MeasuredPoint& p, double f) { return p.frequencyMhz < f; };
    std::size_t first = std::size_t(
        std::lower_bound(points.begin(), points.end(), f0 - halfWidthMhz, below) - points.begin());
    std::size_t last = std::size_t(
        std::lower_bound(points.begin(), points.end(), f0 + halfWidthMhz, below) - points.begin());
    last = std::max(last, centre + 1);
    while (last - first < MinimumFitPoints) {
        const bool lower =
            first > 0 && (last == points.size() ||
                          f0 - points[first - 1].frequencyMhz <= points[last].frequencyMhz - f0);
        lower ? --first : ++last;
    }
    return {first, last};
}

// The least-squares slope against frequency of R and of X over [first, last).
std::complex<double> impedanceSlope(const Points& points,
                                    std::pair<std::size_t, std::size_t> range) {
    const auto [first, last] = range;
    double meanF = 0;
    std::complex<double> meanZ = 0;
    for (std::size_t i = first; i < last; ++i) {
        meanF += points[i].frequencyMhz;
        meanZ += *points[i].impedance;
    }
    const double n = double(last - first);
    meanF /= n;
    meanZ /= n;
    double sxx = 0;
    std::complex<double> sxz = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double dx = points[i].frequencyMhz - meanF;
        sxx += dx * dx;
        sxz += dx * (*points[i].impedance - meanZ);
    }
    return sxz / sxx;
}

// The impedance Q of Yaghjian and Best ("Impedance, bandwidth, and Q of antennas", IEEE
// Trans. Antennas Propag. 53, 2005):
// Q = w0 / (2 R) sqrt(R'^2 + (X' + |X| / w0)^2), the slopes against w. Against f instead,
// the factors 2 pi cancel.
AnalysisFigure impedanceQ(const Points& points, std::size_t centre, double halfWidthMhz) {
    const double f0 = points[centre].frequencyMhz;
    const std::complex<double> z = *points[centre].impedance;
    const std::complex<double> slope =
        impedanceSlope(points, fitWindow(points, centre, halfWidthMhz));
    return PositiveFigure(f0 / (2 * z.real()) *
                          std::hypot(slope.real(), slope.imag() + std::fabs(z.imag()) / f0));
}

// A matched series circuit of quality factor q: its 2:1 VSWR band's width, in MHz.
double vswr2WidthMhz(double q, double f0) {
    return DefinitionOf(BandwidthKind::Vswr2).edgeDetuning * f0 / q;
}

// Where the antenna resonates: the measured point nearest it, and its frequency and impedance.
struct Resonance {
    std::size_t nearest;
    double mhz;
    std::optional<std::complex<double>> impedance;
};

double reflectionOf(std::complex<double> z, double referenceOhms) {
    return std::abs((z - referenceOhms) / (z + referenceOhms));
}

// Where the reactance crosses zero between two points, interpolated linearly; of several, the
// one best matched. A zero at the first or last point is no crossing inside the sweep.
std::optional<Resonance> reactanceZero(const Points& points, double referenceOhms) {
    std::optional<Resonance> best;
    double bestReflection = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const std::complex<double> a = *points[i].impedance, b = *points[i + 1].impedance;
        const bool crosses = (a.imag() <= 0 && b.imag() > 0) || (a.imag() >= 0 && b.imag() < 0);
        if (!crosses || (i == 0 && a.imag() == 0))
            continue;
        const double t = a.imag() / (a.imag() - b.imag());
        const std::complex<double> z = a + t * (b - a);
        const double reflection = reflectionOf(z, referenceOhms);
        if (best && reflection >= bestReflection)
            continue;
        const double f0 = points[i].frequencyMhz, f1 = points[i + 1].frequencyMhz;
        best = Resonance{t < 0.5 ? i : i + 1, f0 + t * (f1 - f0), std::complex(z.real(), 0.0)};
        bestReflection = reflection;
    }
    return best;
}

// From the impedance where the points have it, else from VSWR alone: its lowest point, where
// that is not an end of the sweep.
std::optional<Resonance> resonanceOf(const Measurement& measurement) {
    const Points& points = measurement.points;
    if (points.front().impedance)
        return reactanceZero(points, measurement.referenceOhms);
    const std::size_t lowest = LowestVswrPoint(points);
    if (lowest == 0 || lowest + 1 == points.size())
        return std::nullopt;
    return Resonance{lowest, points[lowest].frequencyMhz, std::nullopt};
}

} // namespace

// The window writes its frequencies as the analyser gave them, the hertz at HF: two decimals
// of MHz would hide the very detuning the measurement is there to show.
#define DRIMVALE_FIGURE(name, unit, caption, russianUnit, digits)                                  \
    MeasurementField {                                                                             \
#name, &MeasurementAnalysis::name, unit, caption, russianUnit, digits                      \
    }

constexpr std::array<MeasurementField, 12> MeasurementAnalysisFields{{
    DRIMVALE_FIGURE(MeasuredResonance, "MHz", "Резонанс", "МГц", FigureDigits::SevenSignificant),
    DRIMVALE_FIGURE(MeasuredMinVswr, "", "Наименьший КСВ", "", FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(MeasuredResistance, "ohm", "Активное сопротивление в резонансе", "Ом",
                    FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(MeasuredReactance, "ohm", "Реактивное сопротивление в резонансе", "Ом",
                    FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(MeasuredVswr2Low, "MHz", "Нижний край полосы по КСВ 2:1", "МГц",
                    FigureDigits::SevenSignificant),
    DRIMVALE_FIGURE(MeasuredVswr2High, "MHz", "Верхний край полосы по КСВ 2:1", "МГц",
                    FigureDigits::SevenSignificant),
    DRIMVALE_FIGURE(MeasuredVswr2Bandwidth, "kHz", "Полоса по КСВ 2:1", "кГц",
                    FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(MeasuredQFromVswr2, "", "Добротность по полосе 2:1", "",
                    FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(MeasuredQz, "", "Добротность по импедансу", "", FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(MeasuredEfficiencyUpperBound, "%", "Верхняя граница КПД по измерению", "%",
                    FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(BuiltTurns, "", "Витков намотано", "", FigureDigits::TwoDecimals),
    DRIMVALE_FIGURE(TrimTurns, "", "Витков добавить (минус — снять)", "",
                    FigureDigits::TwoDecimals),
}};
static_assert(HoldsEveryFigureOnce(MeasurementAnalysisFields, sizeof(SweepSpan)));

#undef DRIMVALE_FIGURE

MeasurementAnalysis AnalyseMeasurement(const Measurement& measurement,
                                       const std::optional<BuiltDesign>& design) {
    MeasurementAnalysis a;
    const Points& points = measurement.points;
    if (points.empty())
        return a;
    a.sweep = {points.front().frequencyMhz, points.back().frequencyMhz, MissingResonance::None};
    const std::size_t lowest = LowestVswrPoint(points);
    a.MeasuredMinVswr = points[lowest].vswr;
    const bool matched = points[lowest].vswr < 2;
    const AnalysisFigure low = matched ? vswr2Edge(points, lowest, -1) : std::nullopt;
    const AnalysisFigure high = matched ? vswr2Edge(points, lowest, +1) : std::nullopt;
    // A resonance past an end may lie anywhere beyond it, and advice from it would be a guess.
    if (matched && !(low && high)) {
        a.sweep.missing = MissingResonance::BandBeyondSweep;
        return a;
    }
    const std::optional<Resonance> resonance = resonanceOf(measurement);
    if (!resonance) {
        a.sweep.missing = MissingResonance::BeyondSweep;
        return a;
    }
    if (matched) {
        a.MeasuredVswr2Low = low;
        a.MeasuredVswr2High = high;
        a.MeasuredVswr2Bandwidth = PositiveFigure((*high - *low) * 1000);
    }
    const double f0 = resonance->mhz;
    a.MeasuredResonance = f0;
    if (resonance->impedance) {
        a.MeasuredResistance = resonance->impedance->real();
        a.MeasuredReactance = resonance->impedance->imag();
    }
    if (a.MeasuredVswr2Bandwidth)
        a.MeasuredQFromVswr2 = QFromBandwidth(BandwidthKind::Vswr2, f0, *a.MeasuredVswr2Bandwidth);

    const std::size_t centre = resonance->nearest;
    if (resonance->impedance && points.size() >= MinimumFitPoints) {
        // A quarter of the 2:1 half-band either side; without a measured band, the band a
        // matched antenna of the Q the nearest points give would have.
        if (a.MeasuredVswr2Bandwidth) {
            a.MeasuredQz = impedanceQ(points, centre, *a.MeasuredVswr2Bandwidth / 1000 / 8);
        } else if (const AnalysisFigure first = impedanceQ(points, centre, 0)) {
            a.MeasuredQz = impedanceQ(points, centre, vswr2WidthMhz(*first, f0) / 8);
        }
    }

    if (design)
        AddDesignFigures(a, *design);
    return a;
}

void AddDesignFigures(MeasurementAnalysis& a, const BuiltDesign& design) {
    if (!a.MeasuredResonance)
        return;
    const double f0 = *a.MeasuredResonance;
    // Chu's limit for the antenna's size at the frequency it was measured to resonate at.
    DesignInputs atResonance = design.inputs;
    atResonance.Frequency = f0;
    a.MeasuredEfficiencyUpperBound =
        EfficiencyBoundFromQ(a.MeasuredQz ? a.MeasuredQz : a.MeasuredQFromVswr2,
                             AnalyseDesign(atResonance, design.results).ChuMinimumQ);

    a.TrimTurns = std::nullopt;
    a.BuiltTurns = PositiveFigure(design.builtTurns);
    if (!a.BuiltTurns || !(design.inputs.Frequency > 0))
        return;
    // The antenna as it resonates: the built coil, by the wound-coil model, with what is
    // across it at f0, 1 / (w0^2 L) less the coil's own capacitance; then the turns that
    // resonate that capacitance at F. uH x pF = 1e-18 s^2, so C = 1e6 / ((2 pi f0)^2 L).
    const CoilWinding winding = WindingOf(design.inputs);
    const double built = *a.BuiltTurns;
    const double across = 1e6 / (4 * pi * pi * f0 * f0 * WoundInductanceUh(winding, built)) -
                          WoundCapacitancePf(winding, built);
    if (const std::optional<double> turns =
            TurnsToResonate(winding, across, design.inputs.Frequency))
        a.TrimTurns = FiniteFigure(*turns - built);
}

QString TrimAdvice(double trimTurns, const DesignResults& design) {
    // In doubles throughout: a design far from its measurement can ask for more turns than
    // any integer type holds.
    const double quarters = std::round(trimTurns * 4);
    if (quarters == 0)
        return QStringLiteral("число витков менять не нужно");
    const double count = std::fabs(quarters);
    // The model's wire per turn (its WireLength over its Turns, cm), to two significant
    // figures: enough to cut the wire by.
    double wireMm = count / 4 * design.WireLength * 10 / design.Turns;
    const double step = wireMm >= 100 ? std::pow(10.0, std::floor(std::log10(wireMm)) - 1) : 1;
    wireMm = std::max(1.0, std::round(wireMm / step) * step);
    return QStringLiteral("%1 %2 (≈ %3 мм провода)")
        .arg(QString::fromUtf8(quarters < 0 ? "снимите" : "намотайте ещё"),
             QString::fromStdString(QuarterTurnsPhrase(count)), QString::number(wireMm, 'f', 0));
}

bool TrimNeedsSecondReading(double trimTurns, double builtTurns) {
    return std::fabs(trimTurns) > LargestTrimInOneStep * builtTurns;
}

} // namespace drimvale
