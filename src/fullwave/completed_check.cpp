// SPDX-License-Identifier: MIT
#include "completed_check.h"

#include "coil_to_wind.h"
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

QString oneDecimal(double value, const QString& separator) {
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), separator);
}

// "5 м без дросселя", "до земли с дросселем 5000 Ом".
QString feedLineWords(const Surroundings& where, const QString& separator) {
    const FeedLine& line = where.feedLine;
    QString words =
        line.end == FeedLineEnd::Ground
            ? QStringLiteral("до земли")
            : QString::number(line.lengthM, 'g', 4).replace(QLatin1Char('.'), separator) +
                  QStringLiteral(" м");
    if (!line.choked())
        return words + QStringLiteral(" без дросселя");
    words += QStringLiteral(" с дросселем ") +
             QString::number(line.chokeOhm, 'g', 6).replace(QLatin1Char('.'), separator);
    if (line.chokeReactanceOhm != 0)
        words += (line.chokeReactanceOhm < 0 ? QStringLiteral(" − j") : QStringLiteral(" + j")) +
                 QString::number(std::abs(line.chokeReactanceOhm), 'g', 6)
                     .replace(QLatin1Char('.'), separator);
    return words + QStringLiteral(" Ом");
}

} // namespace

QString FeedLineSentence(const CompletedCheck& check, const QString& decimalSeparator) {
    if (!check.surroundings.feedLine.present())
        return {};
    const FeedLineFigures& g = check.feedLine;
    QString sentence =
        QStringLiteral("С фидером ") + feedLineWords(check.surroundings, decimalSeparator);
    if (g.FeedLineRadiatedShare)
        sentence += QStringLiteral(" около %1 % излучаемой мощности излучает оплётка кабеля")
                        .arg(std::lround(*g.FeedLineRadiatedShare));
    else if (g.FeedLineCommonModeMax)
        sentence += QStringLiteral(" ток по оплётке кабеля доходит до %1 тока питания")
                        .arg(significant(g.FeedLineCommonModeMax, decimalSeparator));
    if (check.figures.FullwaveResonance && g.FeedLineResonance)
        sentence += QStringLiteral("; резонанс с катушкой из отчёта смещается с %1 на %2 МГц")
                        .arg(oneDecimal(*check.figures.FullwaveResonance, decimalSeparator),
                             oneDecimal(*g.FeedLineResonance, decimalSeparator));
    return sentence + QLatin1Char('.');
}

std::vector<ComparedFigure> CompareFigures(const DesignInputs& inputs, const DesignResults& results,
                                           const CompletedCheck& check,
                                           const QString& decimalSeparator) {
    const QString& s = decimalSeparator;
    const QString none = QString::fromUtf8(NoFigure);
    auto model = [&](const std::optional<double>& value) {
        return value ? twoDecimals(*value, s) : none;
    };
    std::vector<ComparedFigure> rows;
    // A full-wave figure beside the model's own, captioned as its row says unless the row's
    // caption must say which of the model's figures stands beside it.
    auto compare = [&](FullwaveFigure FullwaveFigures::*member,
                       const std::optional<double>& modelValue, const char* caption = nullptr) {
        const FullwaveField& row = RowOf(FullwaveFields, member);
        QString text = caption ? QString::fromUtf8(caption) : QString::fromUtf8(row.caption);
        if (!row.russianUnit.empty())
            text += ", " + QString::fromUtf8(row.russianUnit);
        rows.push_back({text, model(modelValue), significant(check.figures.*member, s)});
    };
    const std::optional<Vswr2Band> modelBand = Vswr2BandOf(results.QFactor, inputs.Frequency);
    const AnalysisFigure estimatedEfficiency = AnalyseDesign(inputs, results).EstimatedEfficiency;
    compare(&FullwaveFigures::FullwaveCapacitance, results.Capacitance);
    // The resistance the model's Q rests on (its 120 ohm); the report's RR is the measured
    // bandwidth's, which holds every loss.
    compare(&FullwaveFigures::FullwaveRadiationResistance, results.Reactance / results.QFactor);
    compare(&FullwaveFigures::FullwaveResonance, inputs.Frequency);
    compare(&FullwaveFigures::FullwaveInductanceForResonance, results.Inductance);
    compare(&FullwaveFigures::FullwaveTurnsForResonance, results.Turns);
    // The report's efficiency takes the measured bandwidth's resistance as all radiation;
    // the estimate from theory stands beside it, against the engine's.
    rows.push_back(
        {QStringLiteral("КПД по отчёту (допущение модели), %"), model(results.Efficiency), none});
    compare(&FullwaveFigures::FullwaveEfficiency, estimatedEfficiency,
            "КПД по теории, катушка из отчёта");
    compare(&FullwaveFigures::FullwaveQ, results.QFactor);
    compare(&FullwaveFigures::Fullwave3dBBandwidth, results.Bandwidth);
    compare(&FullwaveFigures::FullwaveVswr2Bandwidth,
            modelBand ? std::optional(modelBand->widthKhz) : std::nullopt);
    compare(&FullwaveFigures::FullwaveDirectivity, std::nullopt);
    compare(&FullwaveFigures::FullwaveGain, std::nullopt);
    if (check.surroundings.ground != Ground::FreeSpace) {
        compare(&FullwaveFigures::FullwaveMaxGain, std::nullopt);
        compare(&FullwaveFigures::FullwaveElevation, std::nullopt);
    }
    // The antenna with its feed line, in rows of their own below the bare radiator's.
    if (check.surroundings.feedLine.present())
        for (const FeedLineField& row : FeedLineFields) {
            QString text = QString::fromUtf8(row.caption);
            if (!row.russianUnit.empty())
                text += ", " + QString::fromUtf8(row.russianUnit);
            rows.push_back({text, none, significant(check.feedLine.*row.member, s)});
        }
    return rows;
}

QString SurroundingsLine(const CompletedCheck& check, const QString& decimalSeparator) {
    const Surroundings& where = check.surroundings;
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
    if (check.surroundings.feedLine.present())
        line +=
            QStringLiteral(", с фидером ") + feedLineWords(check.surroundings, decimalSeparator);
    if (check.figures.FullwaveCpuMs)
        line += QStringLiteral("; nec2c считал %1 мс")
                    .arg(QString::number(std::lround(*check.figures.FullwaveCpuMs)));
    return line + QLatin1Char('.');
}

std::optional<CompletedCheck> CompletedCheckOf(const FullwaveResult& result,
                                               const Surroundings& surroundings) {
    if (result.failure != FullwaveFailure::None || !result.radiator)
        return std::nullopt;
    return CompletedCheck{surroundings,    result.figures,      *result.radiator,
                          result.feedLine, result.withFeedLine, result.feedLineRadiator};
}

namespace {

// The response of `impedance` (clamped to the sweep) about `resonanceMhz`: its VSWR against
// `lineOhms`, or where none, against its own resistance at resonance, which an ideal
// transformer brings to the line's.
std::optional<DesignedResponse> responseOf(const ImpedanceCurve& curve, double resonanceMhz,
                                           std::optional<double> lineOhms) {
    DesignedResponse response{resonanceMhz, 0, curve.lowMhz, curve.highMhz, {}};
    auto impedance = [at = curve.at, low = curve.lowMhz, high = curve.highMhz](double mhz) {
        return at(std::clamp(mhz, low, high));
    };
    // Q from the slope one step either side of resonance: keep both steps inside the sweep.
    if (!(resonanceMhz * (1 + 1e-4) < curve.highMhz && resonanceMhz * (1 - 1e-4) > curve.lowMhz))
        return std::nullopt;
    response.q = SeriesResonanceQ(impedance, resonanceMhz);
    const double reference = lineOhms.value_or(impedance(resonanceMhz).real());
    if (!(response.q > 0) || !(reference > 0))
        return std::nullopt;
    // |Gamma| = |Z - R| / |Z + R|; VSWR = (1 + |Gamma|) / (1 - |Gamma|).
    response.vswr = [impedance, reference](double mhz) {
        const Impedance z = impedance(mhz);
        const double gamma = std::abs(z - reference) / std::abs(z + reference);
        return gamma < 1 ? (1 + gamma) / (1 - gamma) : std::numeric_limits<double>::infinity();
    };
    return response;
}

} // namespace

std::optional<DesignedResponse> DesignedAntennaResponse(const CompletedCheck& check,
                                                        const DesignInputs& inputs,
                                                        const DesignResults& results) {
    if (!check.figures.FullwaveResonance)
        return std::nullopt;
    // Copies: the curve outlives the call.
    const ImpedanceCurve designed{check.radiator.lowestMhz(), check.radiator.highestMhz(),
                                  [radiator = check.radiator, inputs, results](double mhz) {
                                      return DesignedAntennaImpedance(radiator, inputs, results,
                                                                      mhz);
                                  }};
    return responseOf(designed, *check.figures.FullwaveResonance, std::nullopt);
}

ImpedanceCurve AsWoundImpedance(const CompletedCheck& check, const DesignInputs& inputs,
                                const DesignResults& results) {
    const RadiatorImpedance& radiator =
        check.feedLineRadiator ? *check.feedLineRadiator : check.radiator;
    const double turns = CoilToWindOf(inputs, results, &check).turns;
    return {radiator.lowestMhz(), radiator.highestMhz(),
            [radiator, inputs, results, turns](double mhz) {
                return WoundAntennaImpedance(radiator, inputs, results, turns, mhz);
            }};
}

std::optional<DesignedResponse> AsWoundResponse(const CompletedCheck& check,
                                                const DesignInputs& inputs,
                                                const DesignResults& results, double lineOhms) {
    const ImpedanceCurve curve = AsWoundImpedance(check, inputs, results);
    const std::optional<double> resonance =
        SeriesResonanceMhz(curve.at, curve.lowMhz, curve.highMhz);
    if (!resonance)
        return std::nullopt;
    return responseOf(curve, *resonance, lineOhms);
}

} // namespace drimvale::fullwave
