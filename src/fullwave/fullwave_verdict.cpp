// SPDX-License-Identifier: MIT
#include "fullwave_verdict.h"

#include "design_analysis.h"
#include "number_format.h"
#include "wound_coil.h"

#include <cmath>
#include <numbers>

namespace drimvale::fullwave {

namespace {

// Three significant digits: the parts of a resistance span decades.
QString n(double value, const QString& separator) {
    return QString::fromStdString(FormatSignificant(value, 3, separator.toStdString()));
}

} // namespace

QString EfficiencySentence(const FullwaveFigures& f, const QString& s) {
    if (!f.FullwaveEfficiency || !f.FullwaveTotalResistance || !f.FullwaveRadiatedResistance ||
        !f.FullwaveCoilLossResistance || !f.FullwaveOtherLossResistance)
        return {};
    return QStringLiteral("КПД %1 %: из полного сопротивления %2 Ом на излучение приходится "
                          "%3 Ом (сопротивление излучения на выводах, с ёмкостью провода к "
                          "цилиндру), на потери в катушке с её собственной ёмкостью %4 Ом, на "
                          "прочие потери %5 Ом.")
        .arg(n(*f.FullwaveEfficiency, s), n(*f.FullwaveTotalResistance, s),
             n(*f.FullwaveRadiatedResistance, s), n(*f.FullwaveCoilLossResistance, s),
             n(*f.FullwaveOtherLossResistance, s));
}

double UnexplainedResistance(const FullwaveFigures& f, std::optional<double> measuredQ) {
    if (!measuredQ || !f.FullwaveQ || !f.FullwaveTotalResistance)
        return 0;
    // The same circuit's reactance slope at a lower Q: Q R stays, R = Q_calc R_calc / Q_meas.
    const double calculated = *f.FullwaveTotalResistance;
    return std::max(0.0, *f.FullwaveQ * calculated / *measuredQ - calculated);
}

QString PowerSentences(const FullwaveFigures& f, double watts, std::optional<double> measuredQ,
                       double measuredBandwidthKhz, const QString& s, OtherLosses otherLosses) {
    if (!(watts > 0) || !f.FullwaveTotalResistance || !f.FullwaveRadiatedResistance ||
        !f.FullwaveCoilLossResistance || !f.FullwaveOtherLossResistance)
        return {};
    const double calculated = *f.FullwaveTotalResistance;
    const double series = calculated + UnexplainedResistance(f, measuredQ);
    const double current2 = watts / series; // I^2
    QString text = QStringLiteral("При %1 Вт излучается %2 Вт, в катушке рассеивается %3 Вт")
                       .arg(n(watts, s), n(current2 * *f.FullwaveRadiatedResistance, s),
                            n(current2 * *f.FullwaveCoilLossResistance, s));
    static const char* const where[] = {", в земле теряется %1 Вт",
                                        ", в дросселе рассеивается %1 Вт",
                                        ", в дросселе и в земле теряется %1 Вт"};
    if (*f.FullwaveOtherLossResistance > 0)
        text += QString::fromUtf8(where[int(otherLosses)])
                    .arg(n(current2 * *f.FullwaveOtherLossResistance, s));
    text += QLatin1Char('.');
    if (series > calculated)
        text += QStringLiteral(" Измеренная полоса %1 кГц означает полное сопротивление %2 Ом, "
                               "на %3 Ом больше расчётного: эти потери (%4 Вт из %5) расчёт не "
                               "объясняет.")
                    .arg(n(measuredBandwidthKhz, s), n(series, s), n(series - calculated, s),
                         n(current2 * (series - calculated), s), n(watts, s));
    return text;
}

QString TheoryEfficiencySentence(const FullwaveFigures& f, const DesignInputs& inputs,
                                 const DesignResults& results, const QString& s) {
    const AnalysisFigure estimate = AnalyseDesign(inputs, results).EstimatedEfficiency;
    if (!estimate || !f.FullwaveEfficiency || !f.FullwaveRadiationResistance ||
        !f.FullwaveRadiatedResistance || !f.FullwaveOtherLossResistance ||
        !f.FullwaveInductanceForResonance || !f.FullwaveCoilCapacitance)
        return {};
    // What the terminals see of the radiator, and what the coil's own capacitance does to its
    // loss: 1 / (1 - w^2 L Cc)^2 for the coil that resonates.
    const double terminalsShare = (*f.FullwaveRadiatedResistance + *f.FullwaveOtherLossResistance) /
                                  *f.FullwaveRadiationResistance;
    const double omega = 2 * std::numbers::pi * inputs.Frequency * 1e6;
    const double detuning = 1 - omega * omega * *f.FullwaveInductanceForResonance * 1e-6 *
                                    *f.FullwaveCoilCapacitance * 1e-12;
    if (!(detuning > 0))
        return {};
    return QStringLiteral(
               "Оценка КПД по теории (%1 %) — для катушки из отчёта, намотанной с "
               "шагом проекта, с её потерями %2 Ом, без ёмкости провода к цилиндру и без "
               "собственной ёмкости катушки; поэтому она выше полноволновой (%3 %): "
               "ёмкость провода к цилиндру оставляет на выводах %4 сопротивления "
               "излучения, собственная ёмкость умножает потери катушки в %5 раза.")
        .arg(n(*estimate, s), n(ReportsCoilAsWound(inputs, results).resistanceOhm, s),
             n(*f.FullwaveEfficiency, s), n(terminalsShare, s), n(1 / (detuning * detuning), s));
}

namespace {

// Where a measurement implies far more loss than the check: the likely cause and how to test
// it, while the check has no choke on a feed line; empty where it has one.
QString likelyCauseSentence(const CompletedCheck& check) {
    const FeedLine& line = check.surroundings.feedLine;
    if (line.present() && line.choked())
        return {};
    return QStringLiteral("Вероятная причина — ток по оплётке фидера: поставьте дроссель у "
                          "точки питания и измерьте снова.");
}

} // namespace

QStringList FullwaveSentences(const CompletedCheck& check, const DesignInputs& inputs,
                              const DesignResults& results, double transmitPowerW,
                              std::optional<double> measuredQ, const QString& separator) {
    const bool withFeedLine =
        check.surroundings.feedLine.present() && check.withFeedLine.FullwaveEfficiency;
    const FullwaveFigures& installed = withFeedLine ? check.withFeedLine : check.figures;
    const bool choked = withFeedLine && check.surroundings.feedLine.choked();
    const OtherLosses otherLosses =
        !choked ? OtherLosses::Ground
                : (check.surroundings.ground == Ground::FreeSpace ? OtherLosses::Choke
                                                                  : OtherLosses::ChokeAndGround);
    QString efficiency = EfficiencySentence(installed, separator);
    if (withFeedLine && !efficiency.isEmpty())
        efficiency.prepend(QStringLiteral("С фидером "));
    const bool unexplained = UnexplainedResistance(installed, measuredQ) > 0;
    QStringList sentences;
    for (const QString& sentence :
         {FeedLineSentence(check, separator), efficiency,
          PowerSentences(installed, transmitPowerW, measuredQ, inputs.MeasuredBandwidth, separator,
                         otherLosses),
          unexplained ? likelyCauseSentence(check) : QString(),
          TheoryEfficiencySentence(check.figures, inputs, results, separator)})
        if (!sentence.isEmpty())
            sentences << sentence;
    return sentences;
}

} // namespace drimvale::fullwave
