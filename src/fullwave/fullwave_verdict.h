// SPDX-License-Identifier: MIT
// What the full-wave check says of the coil's power, in Russian sentences for the window, the
// sheet and the tool's report: where the series resistance goes, what the transmit power does
// in it, and why the estimate from theory is higher. Each is empty where the check has not the
// figures for it.
#pragma once

#include "completed_check.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace drimvale::fullwave {

// "КПД 0,51 %: из полного сопротивления 1,98 Ом на излучение приходится 0,0099 Ом (...), на
// потери в катушке с её собственной ёмкостью 1,96 Ом, на прочие потери 0,01 Ом."
QString EfficiencySentence(const FullwaveFigures& figures, const QString& decimalSeparator);

// Where the series resistance's other losses go: the ground, a choke on the feed line, or both.
enum class OtherLosses { Ground, Choke, ChokeAndGround };

// What `transmitPowerW` does in the series resistance: radiated, dissipated in the coil (and
// lost where `otherLosses` says); where the Q measured from a bandwidth of `measuredBandwidthKhz`
// implies a larger resistance, how much of the power the calculation does not explain.
QString PowerSentences(const FullwaveFigures& figures, double transmitPowerW,
                       std::optional<double> measuredQ, double measuredBandwidthKhz,
                       const QString& decimalSeparator,
                       OtherLosses otherLosses = OtherLosses::Ground);

// Which coil the efficiency estimated from theory is for, and why it is higher than the
// check's.
QString TheoryEfficiencySentence(const FullwaveFigures& figures, const DesignInputs& inputs,
                                 const DesignResults& results, const QString& decimalSeparator);

// The resistance beyond the check's that a Q measured from a bandwidth implies, in the same
// circuit; 0 where it implies none more.
double UnexplainedResistance(const FullwaveFigures& figures, std::optional<double> measuredQ);

// What the check says, in order: what the feed line does, where the resistance goes, what the
// power does in it, the feed line as the likely cause of what it does not explain, and the
// theory's estimate; those that have something to say. The resistance and the power are the
// antenna's as installed: with the feed line where the check has its figures. One list for the
// window, the sheet and the tool.
QStringList FullwaveSentences(const CompletedCheck& check, const DesignInputs& inputs,
                              const DesignResults& results, double transmitPowerW,
                              std::optional<double> measuredQ, const QString& separator);

} // namespace drimvale::fullwave
