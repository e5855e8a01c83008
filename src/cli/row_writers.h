// SPDX-License-Identifier: MIT
// The machine-readable outputs: csv and json, one row (object) a design.
#pragma once

#include "design_rows.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace drimvale::cli {

// Builds its rows in one buffer, reused from row to row, and hands it on in large blocks:
// formatting, not arithmetic, is what a long run spends its time on.
class RowWriter {
public:
    // `withAnalysis`: the analysis' figures follow the results.
    RowWriter(std::ostream& out, bool withAnalysis) : withAnalysis_(withAnalysis), out_(out) {}
    // Hands on the rest, also when a run ends early.
    virtual ~RowWriter() { flush(); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;
    // `several`: a sweep or a batch rather than one design.
    virtual void begin(bool several) = 0;
    virtual void row(const Outcome& outcome) = 0;
    virtual void end() = 0;

protected:
    // Hands the buffer on once it holds a block.
    void rowDone();
    // Every column of a row, by name, in the order they are written; nullopt where there
    // is no value.
    template <typename Visit> void forEachColumn(const Outcome& outcome, Visit visit) const;
    std::string buffer_;

private:
    void flush();
    bool withAnalysis_;

    std::ostream& out_;
};

// Every input, every result and the error by field name; numbers in their shortest
// round-trip form with "." as separator; what was not read or calculated left empty.
std::unique_ptr<RowWriter> MakeCsvWriter(std::ostream& out, bool withAnalysis);
// The same as json: one object for one design, an array of them for several; null for
// what was not read or calculated.
std::unique_ptr<RowWriter> MakeJsonWriter(std::ostream& out, bool withAnalysis);

} // namespace drimvale::cli
