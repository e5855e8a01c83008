// Batches: designs read from a CSV table whose header names the inputs.
#pragma once

#include "csv.h"
#include "design_inputs.h"
#include "design_rows.h"

#include <QString>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace drimvale::cli {

// The whole table: from the file `name`, or from `in` for "-". Throws UsageError.
std::string ReadBatchText(const QString& name, std::istream& in);

// A table of designs; the optional inputs' columns may be left out.
class BatchTable {
public:
    // Reads the header; a table that cannot be a table of designs is a usage error.
    // `text` must outlive the table.
    explicit BatchTable(const std::string& text);

    // Hands on each row as it is read; one that cannot be read comes with its error.
    void forEachRow(const std::function<void(const Design&)>& visit);

private:
    CsvReader reader_;
    std::vector<const DesignInputDescription*> columns_;
};

} // namespace drimvale::cli
