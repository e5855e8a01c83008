// SPDX-License-Identifier: MIT
#include "fullwave_shown.h"

#include "design_analysis.h"
#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drimvale::fullwave {

namespace {

const char* const NoFigure = "—";

QString twoDecimals(double value, const QString& separator) {
    return QString::fromStdString(FormatTwoDecimals(value, separator.toStdString()));
}

// The full-wave figures span many decades (a radiation resistance of hundredths of an ohm, a
// Q of thousands): four significant digits say each of them as well as the solution does.
QString significant(const FullwaveFigure& value, const QString& separator) {
    return value ? QString::fromStdString(FormatSignificant(*value, 4, separator.toStdString()))
                 : QString::fromUtf8(NoFigure);
}

} // namespace

std::vector<ComparedFigure> CompareFigures(const DesignInputs& inputs, const DesignResults& results,
                                           const FullwaveShown& shown,
                                           const QString& decimalSeparator) {
    const FullwaveFigures& f = shown.figures;
    const QString& s = decimalSeparator;
    const QString none = QString::fromUtf8(NoFigure);
    auto model = [&](double value) { return twoDecimals(value, s); };
    const std::optional<Vswr2Band> modelBand = Vswr2BandOf(results.QFactor, inputs.Frequency);
    const AnalysisFigure estimatedEfficiency = AnalyseDesign(inputs, results).EstimatedEfficiency;
    std::vector<ComparedFigure> rows{
        {QStringLiteral("Ёмкость антенны, пФ"), model(results.Capacitance),
         significant(f.FullwaveCapacitance, s)},
        // The resistance the model's Q rests on (its 120 ohm); the report's RR is the
        // measured bandwidth's, which holds every loss.
        {QStringLiteral("Сопротивление излучения, Ом"), model(results.Reactance / results.QFactor),
         significant(f.FullwaveRadiationResistance, s)},
        {QStringLiteral("Резонанс с катушкой из отчёта, МГц"), model(inputs.Frequency),
         significant(f.FullwaveResonance, s)},
        {QStringLiteral("Индуктивность для резонанса, мкГн"), model(results.Inductance),
         significant(f.FullwaveInductanceForResonance, s)},
        {QStringLiteral("Витков для резонанса"), model(results.Turns),
         significant(f.FullwaveTurnsForResonance, s)},
        // The report's efficiency takes the measured bandwidth's resistance as all radiation;
        // the estimate from theory stands beside it, against the engine's.
        {QStringLiteral("КПД по отчёту (допущение модели), %"), model(results.Efficiency), none},
        {QStringLiteral("КПД, оценка по теории, %"),
         estimatedEfficiency ? model(*estimatedEfficiency) : none,
         significant(f.FullwaveEfficiency, s)},
        {QStringLiteral("Добротность Q"), model(results.QFactor), significant(f.FullwaveQ, s)},
        {QStringLiteral("Полоса по уровню 3 дБ, кГц"), model(results.Bandwidth),
         significant(f.Fullwave3dBBandwidth, s)},
        {QStringLiteral("Полоса по КСВ 2:1, кГц"), modelBand ? model(modelBand->widthKhz) : none,
         significant(f.FullwaveVswr2Bandwidth, s)},
        {QStringLiteral("Направленность, дБи"), none, significant(f.FullwaveDirectivity, s)},
        {QStringLiteral("Усиление, дБи"), none, significant(f.FullwaveGain, s)},
    };
    if (shown.surroundings.ground != Ground::FreeSpace) {
        rows.push_back({QStringLiteral("Наибольшее усиление над землёй, дБи"), none,
                        significant(f.FullwaveMaxGain, s)});
        rows.push_back({QStringLiteral("Угол места наибольшего усиления, °"), none,
                        significant(f.FullwaveElevation, s)});
    }
    return rows;
}

QString SurroundingsLine(const FullwaveShown& shown, const QString& decimalSeparator) {
    const Surroundings& where = shown.surroundings;
    const QString height = twoDecimals(where.heightM, decimalSeparator);
    QString line;
    switch (where.ground) {
    case Ground::FreeSpace:
        line = QStringLiteral("В свободном пространстве");
        break;
    case Ground::Perfect:
        line = QStringLiteral("Над идеально проводящей землёй, середина зазора на высоте %1 м")
                   .arg(height);
        break;
    case Ground::AverageSoil:
        line = QStringLiteral("Над средней почвой, середина зазора на высоте %1 м").arg(height);
        break;
    }
    if (shown.figures.FullwaveCpuMs)
        line += QStringLiteral("; nec2c считал %1 мс")
                    .arg(QString::number(std::lround(*shown.figures.FullwaveCpuMs)));
    return line + QLatin1Char('.');
}

std::optional<FullwaveShown> ShownCheck(const FullwaveResult& result,
                                        const Surroundings& surroundings) {
    if (result.failure != FullwaveFailure::None || !result.radiator)
        return std::nullopt;
    return FullwaveShown{surroundings, result.figures, *result.radiator};
}

std::optional<DesignedResponse> DesignedAntennaResponse(const FullwaveShown& shown,
                                                        const DesignInputs& inputs,
                                                        const DesignResults& results) {
    if (!shown.figures.FullwaveResonance)
        return std::nullopt;
    DesignedResponse response;
    response.resonanceMhz = *shown.figures.FullwaveResonance;
    response.lowMhz = shown.radiator.lowestMhz();
    response.highMhz = shown.radiator.highestMhz();
    // Copies: the curve outlives the call.
    auto impedance = [radiator = shown.radiator, inputs, results, low = response.lowMhz,
                      high = response.highMhz](double mhz) {
        return DesignedAntennaImpedance(radiator, inputs, results, std::clamp(mhz, low, high));
    };
    // Q from the slope one step either side of resonance: keep both steps inside the sweep.
    if (!(response.resonanceMhz * (1 + 1e-4) < response.highMhz &&
          response.resonanceMhz * (1 - 1e-4) > response.lowMhz))
        return std::nullopt;
    response.q = SeriesResonanceQ(impedance, response.resonanceMhz);
    const double matched = impedance(response.resonanceMhz).real();
    if (!(response.q > 0) || !(matched > 0))
        return std::nullopt;
    // |Gamma| = |Z - R| / |Z + R| with R the resistance at resonance, which the transformer
    // brings to the line's own; VSWR = (1 + |Gamma|) / (1 - |Gamma|).
    response.vswr = [impedance, matched](double mhz) {
        const Impedance z = impedance(mhz);
        const double gamma = std::abs(z - matched) / std::abs(z + matched);
        return gamma < 1 ? (1 + gamma) / (1 - gamma) : std::numeric_limits<double>::infinity();
    };
    return response;
}

} // namespace drimvale::fullwave
