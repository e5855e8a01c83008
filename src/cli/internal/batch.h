// SPDX-License-Identifier: MIT
// Batches: designs read from a CSV table whose header names the inputs, row by row as the
// table arrives, so that a table of any length is read in the memory of one row.
#pragma once

#include "csv.h"
#include "design_inputs.h"
#include "design_rows.h"

#include <QString>

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace drimvale::cli {

class BatchTable {
public:
    // Opens the table in the file `name`, or `in` for "-", and reads its header. A table
    // that cannot be read, or cannot be a table of designs, is a usage error.
    BatchTable(const QString& name, std::istream& in);
    ~BatchTable();

    // Hands on each row as it is read; one that cannot be read comes with its error. A
    // read error part-way is a usage error.
    void forEachRow(const std::function<void(const Design&)>& visit);

private:
    // The row read as the header's columns; one that cannot be says why and echoes its inputs.
    Design designOf(const CsvRow& row) const;

    class File;
    std::unique_ptr<File> file_;
    CsvReader reader_;
    std::vector<const DesignInputDescription*> columns_;
};

} // namespace drimvale::cli
