// SPDX-License-Identifier: MIT
// The warnings of designs that leave what the model is meant for: a single design's as lines,
// a sweep's or a batch's collected as they come and written in blocks, each kind that repeats
// summed up in one line.
#pragma once

#include "design_analysis.h"
#include "design_rows.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace drimvale::cli {

// The design's range warnings, a line each; `number`: its place in a sweep or a batch, from 1,
// or 0 for a single design. None for a design the model could not take: its error names the
// input.
std::string RangeWarningLines(const Outcome& outcome, std::size_t number);

enum class WarningDetail {
    Summary, // a kind of warning that repeats: one line, how many designs and the first of them
    All,     // a line for each warning of each design
};

// A sweep's or a batch's range warnings, written to `err` when the run ends, however it ends:
// also where an exception ends it (a row that cannot be read, an output that cannot be
// written). All's lines go in blocks as they fill.
class RunWarnings {
public:
    RunWarnings(std::ostream& err, WarningDetail detail) : err_(err), detail_(detail) {}
    ~RunWarnings() { finish(); }
    RunWarnings(const RunWarnings&) = delete;
    RunWarnings& operator=(const RunWarnings&) = delete;

    // The warnings of the design numbered `number`, from 1.
    void add(const Outcome& outcome, std::size_t number);
    // Writes what is collected; what comes after it starts afresh.
    void finish();

    // How many designs a summary line names.
    static constexpr std::size_t FirstDesignsNamed = 5;

private:
    struct Kind {
        RangeIssue issue;
        std::size_t count = 0;
        std::size_t first[FirstDesignsNamed] = {};
        std::string line; // the first design's, said as it is where no other has the kind
    };
    void flushLines();

    std::ostream& err_;
    WarningDetail detail_;
    std::vector<Kind> kinds_; // in the order first met
    std::string lines_;       // All's, not yet written
};

} // namespace drimvale::cli
