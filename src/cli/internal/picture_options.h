// SPDX-License-Identifier: MIT
// The tool's option for what its SVG file shows: the drawing, or one of the sheet's plots.
#pragma once

#include "sheet_design.h"

#include <QCommandLineOption>

class QCommandLineParser;

namespace drimvale::cli {

QCommandLineOption PictureOption();

// What --svg-view asks for, the drawing where it is not given; refused without `svgFile` or
// for a view it does not know.
SvgPicture ReadPicture(const QCommandLineParser& parser, const QString& svgFile);

} // namespace drimvale::cli
