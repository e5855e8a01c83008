// SPDX-License-Identifier: MIT
// The analysis of a design against what a design already costs: the model, and the model with
// the report's text. A thousand designs per run; prints figures per run and per design.
#include "bench_util.h"
#include "design_analysis.h"
#include "report_content.h"
#include "shortest_number.h"

#include <cstdio>
#include <vector>

namespace {

using namespace drimvale;

constexpr int DesignCount = 1000;

// Keeps the optimiser from dropping work whose result nothing reads.
volatile double sink;

std::vector<DesignInputs> designs() {
    std::vector<DesignInputs> all;
    for (int i = 0; i < DesignCount; ++i)
        all.push_back({1.8 + i * 0.03, 30.0 + i % 40, 2.5, 180, 1.5, 2, 30.0 + i % 40, 2});
    return all;
}

// Shortest round-trip text, as the command line writes its csv and json numbers.
std::size_t shortestLength(double value) {
    char buffer[cli::ShortestNumberRoom];
    return static_cast<std::size_t>(cli::WriteShortestNumber(buffer, value) - buffer);
}

// A command-line row: the 25 results as shortest text, with or without the exported figures.
std::size_t commandLineRowLength(const DesignInputs& in, bool withAnalysis) {
    DesignResults r;
    CalculateDesign(in, r);
    std::size_t length = 0;
    for (const auto& field : DesignResultFields)
        length += shortestLength(r.*field.member);
    if (withAnalysis) {
        const DesignAnalysis a = AnalyseDesign(in, r);
        for (const AnalysisField& field : DesignAnalysisFields)
            if (field.exported && a.*field.member)
                length += shortestLength(*(a.*field.member));
    }
    return length;
}

} // namespace

int main() {
    const std::vector<DesignInputs> inputs = designs();
    std::vector<DesignResults> results(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i)
        CalculateDesign(inputs[i], results[i]);

    const double model = bench::medianMilliseconds("model, 1000 designs", 51, [&] {
        DesignResults r;
        for (const DesignInputs& in : inputs)
            CalculateDesign(in, r);
        sink = r.Turns;
    });
    const double report =
        bench::medianMilliseconds("model + the report's 38 lines of text", 11, [&] {
            std::size_t length = 0;
            DesignResults r;
            for (const DesignInputs& in : inputs) {
                CalculateDesign(in, r);
                for (const ReportLine& line : ReportLines(in, r))
                    length += ReportLineText(line, ",").size();
            }
            sink = static_cast<double>(length);
        });
    const double analysis = bench::medianMilliseconds("analysis alone, 1000 designs", 51, [&] {
        double sum = 0;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            sum += AnalyseDesign(inputs[i], results[i]).TuningPerTurn.value_or(0);
        sink = sum;
    });
    const auto rows = [&](bool withAnalysis) {
        std::size_t length = 0;
        for (const DesignInputs& in : inputs)
            length += commandLineRowLength(in, withAnalysis);
        sink = static_cast<double>(length);
    };
    const double row =
        bench::medianMilliseconds("model + 25 results as shortest text", 201, [&] { rows(false); });
    const double rowWithAnalysis = bench::medianMilliseconds(
        "... + analysis + its exported figures", 201, [&] { rows(true); });
    // What the drawing needs: three VSWR curves of 400 points around resonance.
    const double curves =
        bench::medianMilliseconds("3 VSWR curves x 400 points, 1 design", 501, [&] {
            const DesignAnalysis a = AnalyseDesign(inputs[0], results[0]);
            const double resonance = inputs[0].Frequency;
            double sum = 0;
            for (const AnalysisFigure& q :
                 {AnalysisFigure(results[0].QFactor), a.MeasuredQ, a.ChuMinimumQ})
                for (int i = 0; i < 400; ++i)
                    sum += SeriesResonanceVswr(*q, resonance, resonance * (0.9 + i * 0.0005))
                               .value_or(0);
            sink = sum;
        });

    const double perDesign = 1000.0 / DesignCount; // ms per run -> us per design
    std::printf("\nper design: model %.3f us, model + report text %.3f us, analysis %.3f us\n",
                model * perDesign, report * perDesign, analysis * perDesign);
    std::printf("analysis / (model + report text) = %.2g, analysis / model = %.2f\n",
                analysis / report, analysis / model);
    std::printf("command-line row with the analysis / without = %.3f\n", rowWithAnalysis / row);
    std::printf("3 curves for the window: %.1f us\n", curves * 1000);
    return 0;
}
