// SPDX-License-Identifier: MIT
#include "coil_to_wind.h"

#include "number_format.h"

#include <cmath>

namespace drimvale::fullwave {

const char* CoilToWindSourceName(CoilToWindSource source) {
    switch (source) {
    case CoilToWindSource::Fullwave:
        return "fullwave";
    case CoilToWindSource::FullwaveFeedLine:
        return "fullwave-feedline";
    case CoilToWindSource::Model:
        break;
    }
    return "model";
}

namespace {

// A winding stops at a quarter turn: the lead leaves the former on one of four sides. A coil
// of less than an eighth of a turn stays as it is rather than becoming none.
double toQuarterTurns(double turns) {
    return turns >= 0.125 ? std::round(turns * 4) / 4 : turns;
}

} // namespace

CoilToWind CoilToWindOf(const DesignInputs& inputs, const DesignResults& results,
                        const CompletedCheck* check) {
    if (!check)
        return CoilToWindOf(inputs, results);
    return CoilToWindOf(inputs, results, &check->figures,
                        check->surroundings.feedLine.present() ? &check->feedLine : nullptr);
}

CoilToWind CoilToWindOf(const DesignInputs& inputs, const DesignResults& results,
                        const FullwaveFigures* checked, const FeedLineFigures* withFeedLine) {
    CoilToWind coil;
    coil.modelTurns = results.Turns;
    coil.turns = toQuarterTurns(results.Turns);
    coil.inductanceUh = results.Inductance;
    if (checked) {
        const FullwaveFigures& f = *checked;
        coil.modelResonanceMhz = f.FullwaveResonance;
        if (withFeedLine) {
            const FeedLineFigures& g = *withFeedLine;
            // The report's coil on the antenna as installed.
            coil.modelResonanceMhz = g.FeedLineResonance;
            if (g.FeedLineTurnsForResonance && g.FeedLineInductanceForResonance) {
                coil.source = CoilToWindSource::FullwaveFeedLine;
                coil.turns = toQuarterTurns(*g.FeedLineTurnsForResonance);
                coil.inductanceUh = *g.FeedLineInductanceForResonance;
            }
        } else if (f.FullwaveTurnsForResonance && f.FullwaveInductanceForResonance) {
            coil.source = CoilToWindSource::Fullwave;
            coil.turns = toQuarterTurns(*f.FullwaveTurnsForResonance);
            coil.inductanceUh = *f.FullwaveInductanceForResonance;
        }
    }
    coil.lengthMm = coil.turns * inputs.WindingPitch;
    return coil;
}

constexpr std::array<CoilToWindField, 3> CoilToWindFields{{
    {"CoilToWindTurns", &CoilToWind::turns, "", "Витков намотать", "", FigureDigits::TwoDecimals,
     "turns to wind, to the quarter"},
    {"CoilToWindInductance", &CoilToWind::inductanceUh, "uH", "Индуктивность намотки", "мкГн",
     FigureDigits::FourSignificant, "inductance of the coil to wind"},
    {"CoilToWindLength", &CoilToWind::lengthMm, "mm", "Длина намотки", "мм",
     FigureDigits::FourSignificant, "winding length of the coil to wind"},
}};

namespace {

// Three significant digits: what a builder winds and measures by.
QString workshop(double value, const QString& separator) {
    return QString::fromStdString(FormatSignificant(value, 3, separator.toStdString()));
}

QString turnsPhrase(double turns, const QString& separator) {
    // Beyond a double's quarter turns, the number as it is.
    if (!(turns >= 0.125) || !std::isfinite(turns * 4))
        return QString::fromStdString(FormatTwoDecimals(turns, separator.toStdString())) +
               QStringLiteral(" витка");
    return QString::fromStdString(QuarterTurnsPhrase(std::round(turns * 4)));
}

} // namespace

QString CoilToWindSentence(const CoilToWind& coil, double designMhz,
                           const QString& decimalSeparator) {
    const QString& s = decimalSeparator;
    const QString model = turnsPhrase(coil.modelTurns, s);
    if (coil.source == CoilToWindSource::Model)
        return QStringLiteral("Витки не проверены полноволновым расчётом: %1 по формуле модели. "
                              "Такие антенны обычно резонируют выше расчётной частоты: намотайте "
                              "с запасом и подстройте по измерению.")
            .arg(model);
    const QString checked = coil.source == CoilToWindSource::FullwaveFeedLine
                                ? QStringLiteral("по полноволновой проверке с фидером")
                                : QStringLiteral("по полноволновой проверке");
    QString sentence = QStringLiteral("Намотайте %1 (%2 мкГн, длина намотки %3 мм): с ними "
                                      "антенна %4 резонирует на %5 МГц. По формуле модели %6")
                           .arg(turnsPhrase(coil.turns, s), workshop(coil.inductanceUh, s),
                                workshop(coil.lengthMm, s), checked, workshop(designMhz, s), model);
    if (coil.modelResonanceMhz)
        sentence +=
            QStringLiteral(" (резонанс ≈ %1 МГц)").arg(workshop(*coil.modelResonanceMhz, s));
    return sentence + QLatin1Char('.');
}

} // namespace drimvale::fullwave
