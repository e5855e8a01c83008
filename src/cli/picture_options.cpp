// SPDX-License-Identifier: MIT
#include "picture_options.h"

#include "cli_text.h"
#include "cli_values.h"

#include <QCommandLineParser>

#include <utility>

namespace drimvale::cli {

namespace {

const char* const Option = "svg-view";

constexpr std::pair<const char*, SvgPicture> Pictures[] = {
    {"drawing", SvgPicture::Drawing},        {"vswr", SvgPicture::Vswr},
    {"smith", SvgPicture::SmithChart},       {"rx", SvgPicture::ResistanceReactance},
    {"return-loss", SvgPicture::ReturnLoss},
};

} // namespace

QCommandLineOption PictureOption() {
    return {Option,
            DrimvaleCalc::tr("What --svg writes instead of the drawing: vswr (the response plot), "
                             "smith (the Smith chart), rx (R and X against frequency) or "
                             "return-loss, as the sheet shows them; drawing (the default) for the "
                             "drawing."),
            "view"};
}

SvgPicture ReadPicture(const QCommandLineParser& parser, const QString& svgFile) {
    if (!parser.isSet(Option))
        return SvgPicture::Drawing;
    if (svgFile.isEmpty())
        throw UsageError(DrimvaleCalc::tr("--svg-view goes with --svg").toStdString());
    const QString view = parser.value(Option);
    for (const auto& [name, picture] : Pictures)
        if (view == QLatin1String(name))
            return picture;
    throw UsageError(DrimvaleCalc::tr("--svg-view must be drawing, vswr, smith, rx or return-loss")
                         .toStdString());
}

} // namespace drimvale::cli
