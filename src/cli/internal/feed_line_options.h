// SPDX-License-Identifier: MIT
// The tool's options for the feed line in the full-wave check: its length, its end, the
// cable's diameter and the choke at its top.
#pragma once

#include "fullwave_deck.h"

#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

namespace drimvale::cli {

QList<QCommandLineOption> FeedLineOptions();

// The feed line the options give, over what `where` holds (a project's); `used` whether
// --fullwave or --nec is given, without which they are refused.
void ReadFeedLine(const QCommandLineParser& parser, bool used, fullwave::Surroundings& where);

} // namespace drimvale::cli
