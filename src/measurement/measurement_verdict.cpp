// SPDX-License-Identifier: MIT
#include "measurement_verdict.h"

#include "number_format.h"

#include <algorithm>
#include <cmath>

namespace drimvale {

namespace {

QString twoDecimals(double value, const QString& separator) {
    return QString::fromStdString(FormatTwoDecimals(value, separator.toStdString()));
}

// Where the antenna resonates against where it was designed to.
QString resonanceSentence(double measured, double designed, const QString& separator) {
    const double percent = (measured - designed) / designed * 100;
    const QString at = MeasuredFrequencyText(measured, separator);
    if (std::fabs(percent) < 0.005)
        return QStringLiteral("Антенна резонирует на %1 МГц, на расчётной частоте.").arg(at);
    return QStringLiteral("Антенна резонирует на %1 МГц, на %2 % %3 расчётной частоты %4 МГц.")
        .arg(at, twoDecimals(std::fabs(percent), separator),
             percent < 0 ? QStringLiteral("ниже") : QStringLiteral("выше"),
             twoDecimals(designed, separator));
}

// How well it is matched, and why a 2:1 band is missing where it is.
QString matchSentence(const MeasurementAnalysis& a, const QString& separator) {
    const QString vswr = twoDecimals(*a.MeasuredMinVswr, separator);
    if (*a.MeasuredMinVswr >= 2)
        return QStringLiteral("Согласование не настроено: КСВ нигде не ниже 2 (наименьший %1), "
                              "полосы по КСВ 2:1 нет.")
            .arg(vswr);
    QString text = QStringLiteral("Наименьший КСВ %1.").arg(vswr);
    if (!a.MeasuredVswr2Bandwidth)
        text += QStringLiteral(" Край полосы по КСВ 2:1 лежит за пределами измерения: "
                               "повторите его в полосе не меньше ±3 ожидаемых полос 2:1.");
    return text;
}

// The two Q figures and which one to trust, against the model's.
QString qSentence(const MeasurementAnalysis& a, double modelQ, const QString& separator) {
    const QString model = twoDecimals(modelQ, separator);
    if (!a.MeasuredQz && !a.MeasuredQFromVswr2)
        return {};
    if (!a.MeasuredQz)
        return QStringLiteral("В файле только КСВ: добротность по полосе 2:1 %1 (у модели %2) "
                              "верна лишь для согласованной антенны; сопротивление и добротность "
                              "по импедансу из КСВ не определить.")
            .arg(twoDecimals(*a.MeasuredQFromVswr2, separator), model);
    QString text = QStringLiteral("Добротность по импедансу %1 (у модели %2) верна и для "
                                  "несогласованной антенны")
                       .arg(twoDecimals(*a.MeasuredQz, separator), model);
    if (a.MeasuredQFromVswr2)
        text += QStringLiteral("; по полосе 2:1 — %1, это верно лишь при хорошем согласовании")
                    .arg(twoDecimals(*a.MeasuredQFromVswr2, separator));
    return text + QLatin1Char('.');
}

// The sweep's ends in MHz with enough decimals for five steps across it: "6,0–6,5".
QString spanText(const SweepSpan& sweep, const QString& separator) {
    const double span = sweep.highMhz - sweep.lowMhz;
    const int decimals = span > 0 ? std::clamp(int(std::ceil(-std::log10(span / 5))), 1, 6) : 6;
    const auto text = [&](double mhz) {
        return QString::number(mhz, 'f', decimals).replace(QLatin1Char('.'), separator);
    };
    return text(sweep.lowMhz) + QStringLiteral("–") + text(sweep.highMhz);
}

// Why a measurement places no resonance, and what to measure instead.
QString missingResonanceSentence(const MeasurementAnalysis& a, const QString& separator) {
    const QString span = spanText(a.sweep, separator);
    if (a.sweep.missing == MissingResonance::BandBeyondSweep)
        return QStringLiteral("Наименьший КСВ %1, но полоса по КСВ 2:1 выходит за измеренный "
                              "диапазон (%2 МГц): расширьте развёртку.")
            .arg(twoDecimals(*a.MeasuredMinVswr, separator), span);
    return QStringLiteral("Наименьший КСВ %1; резонанс вне измеренного диапазона (%2 МГц): "
                          "расширьте развёртку.")
        .arg(twoDecimals(*a.MeasuredMinVswr, separator), span);
}

} // namespace

QString MeasuredFrequencyText(double mhz, const QString& decimalSeparator) {
    const FigureDigits digits =
        RowOf(MeasurementAnalysisFields, &MeasurementAnalysis::MeasuredResonance).digits;
    return QString::fromStdString(FormatFigure(mhz, digits, decimalSeparator.toStdString()));
}

QString MeasuredPointText(const MeasuredPoint& point, const QString& decimalSeparator) {
    const QString& separator = decimalSeparator;
    QString text = MeasuredFrequencyText(point.frequencyMhz, separator) + QStringLiteral(" МГц:");
    if (point.impedance)
        text += QStringLiteral(" R = %1 Ом, X = %2 Ом, |Z| = %3 Ом,")
                    .arg(twoDecimals(point.impedance->real(), separator),
                         twoDecimals(point.impedance->imag(), separator),
                         twoDecimals(std::abs(*point.impedance), separator));
    const double returnLoss = ReturnLossDb(point.vswr);
    text += QStringLiteral(" КСВ %1, обратные потери %2 дБ")
                .arg(twoDecimals(point.vswr, separator), std::isfinite(returnLoss)
                                                             ? twoDecimals(returnLoss, separator)
                                                             : QStringLiteral("∞"));
    return text;
}

std::vector<MeasurementFigureLine> MeasurementFigureLines(const MeasurementAnalysis& analysis,
                                                          const QString& decimalSeparator) {
    std::vector<MeasurementFigureLine> lines;
    for (const MeasurementField& row : MeasurementAnalysisFields) {
        const AnalysisFigure& figure = analysis.*row.member;
        if (!figure)
            continue;
        QString value = QString::fromStdString(
            FormatFigure(*figure, row.digits, decimalSeparator.toStdString()));
        if (!row.russianUnit.empty())
            value += QLatin1Char(' ') + QString::fromUtf8(row.russianUnit);
        lines.push_back({QString::fromUtf8(row.caption), value});
    }
    return lines;
}

QStringList MeasurementVerdict(const MeasurementAnalysis& analysis, const BuiltDesign& design,
                               const QString& decimalSeparator) {
    QStringList sentences;
    const QString& separator = decimalSeparator;
    if (analysis.sweep.missing != MissingResonance::None)
        return {missingResonanceSentence(analysis, separator)};
    if (!analysis.MeasuredResonance)
        return sentences;
    sentences << resonanceSentence(*analysis.MeasuredResonance, design.inputs.Frequency, separator)
              << matchSentence(analysis, separator);
    if (const QString q = qSentence(analysis, design.results.QFactor, separator); !q.isEmpty())
        sentences << q;
    if (analysis.MeasuredEfficiencyUpperBound)
        sentences << QStringLiteral("По измеренной добротности и пределу Чу для размеров антенны "
                                    "её КПД не выше %1 %.")
                         .arg(twoDecimals(*analysis.MeasuredEfficiencyUpperBound, separator));
    if (analysis.TrimTurns && analysis.BuiltTurns)
        sentences << QStringLiteral("По модели намотанной катушки с ёмкостью, которую даёт "
                                    "измеренный резонанс: чтобы резонанс пришёлся на %1 МГц, на "
                                    "катушке из %2 витков %3.")
                         .arg(twoDecimals(design.inputs.Frequency, separator),
                              twoDecimals(*analysis.BuiltTurns, separator),
                              TrimAdvice(*analysis.TrimTurns, design.results));
    if (analysis.TrimTurns && analysis.BuiltTurns &&
        TrimNeedsSecondReading(*analysis.TrimTurns, *analysis.BuiltTurns))
        sentences << QStringLiteral("Это больше %1 % намотанных витков: такой шаг точно не "
                                    "ложится. Измените намотку, измерьте антенну снова и "
                                    "подстройте окончательно по второму измерению.")
                         .arg(LargestTrimInOneStep * 100);
    return sentences;
}

} // namespace drimvale
