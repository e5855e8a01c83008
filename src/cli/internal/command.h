// SPDX-License-Identifier: MIT
// The tool's command: its options, and what a call asks for.
#pragma once

#include "design_analysis.h"
#include "design_choices.h"
#include "design_model.h"
#include "design_rows.h"
#include "range_warnings.h"
#include "sheet_design.h"
#include "sweep.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

namespace drimvale::cli {

enum class Format { Report, Csv, Json };

struct Command {
    Format format = Format::Report;
    QString output;        // the report's file; empty for standard output
    bool csvHeader = true; // false under --no-header
    QString batch;         // the batch table's file, "-" for standard input; empty for none
    std::vector<Sweep> sweeps;
    WarningDetail warnings = WarningDetail::Summary; // --warnings, of a sweep or a batch
    DesignInputs inputs;
    bool analysis = false;                    // --analysis
    QString sheet;                            // the design sheet's PDF file; empty for none
    bool templatesOnly = false;               // --templates-only: the sheet's 1:1 templates alone
    QString drawing;                          // the drawing's SVG file; empty for none
    SvgPicture picture = SvgPicture::Drawing; // what that file shows: --svg-view
    bool fullwave = false;                    // --fullwave
    QString nec;                              // the NEC-2 deck's file; empty for none
    // The project's choices, or the defaults, as the options change them: --bandwidth-kind
    // for the analysis and the sheet alike, --power for the analysis' operating figures,
    // --ground and --height where the full-wave check and the deck put the antenna, and for
    // --analysis the built antenna's measurement (--measurement) and the turns really wound
    // (--built-turns), and the line --match matches to (--z0).
    DesignChoices choices;
    QString note;       // the project's, for the sheet
    bool match = false; // --match

    // A sheet or a drawing: the tool paints, which needs Qt's GUI.
    bool paints() const { return !sheet.isEmpty() || !drawing.isEmpty(); }

    // The analysis asked for, with the bandwidth definition it assumes and the measurement
    // analysed (once: ask once for many designs); nothing without --analysis.
    std::optional<AnalysisRequest> analysisRequest() const {
        if (!analysis)
            return std::nullopt;
        return AnalysisRequest{choices, choices.measurement ? std::optional(AnalyseMeasurement(
                                                                  choices.measurement->measurement))
                                                            : std::nullopt};
    }

    // A sweep or a batch: many designs, csv or json.
    bool several() const { return !batch.isEmpty() || !sweeps.empty(); }
};

// The design's inputs and the command's options.
QList<QCommandLineOption> CommandOptions();

// " Did you mean --NAME?" when one of the `known` options is a likely slip of the keyboard
// away from the `unknown` one; empty otherwise.
std::string SuggestedOption(const QString& unknown, const QList<QCommandLineOption>& known);

// The command a parsed call asks for, its project and measurement read. Throws UsageError.
Command ParseCommand(const QCommandLineParser& parser);

// Whether the parsed call's options ask for a sheet or a drawing, without reading its files.
bool OptionsPaint(const QCommandLineParser& parser);

} // namespace drimvale::cli
