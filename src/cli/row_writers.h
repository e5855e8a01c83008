// The machine-readable outputs: csv and json, one row (object) a design.
#pragma once

#include "design_rows.h"

#include <iosfwd>
#include <memory>

namespace drimvale::cli {

class RowWriter {
public:
    virtual ~RowWriter() = default;
    // `several`: a sweep or a batch rather than one design.
    virtual void begin(bool several) = 0;
    virtual void row(const Outcome& outcome) = 0;
    virtual void end() = 0;
};

// Every input, every result and the error by field name; numbers in their shortest
// round-trip form with "." as separator; what was not read or calculated left empty.
std::unique_ptr<RowWriter> MakeCsvWriter(std::ostream& out);
// The same as json: one object for one design, an array of them for several; null for
// what was not read or calculated.
std::unique_ptr<RowWriter> MakeJsonWriter(std::ostream& out);

} // namespace drimvale::cli
