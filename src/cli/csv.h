// Comma-separated tables (RFC 4180): quoted cells may hold separators, quotes and line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drimvale {

// Reads a table row by row. The separator is "," unless the first line holds ";" and no
// ",", as spreadsheets write it where "," is the decimal separator. Blank lines are skipped;
// cells are taken as they stand, blanks included.
class CsvReader {
public:
    // Reads `text` in place: it must outlive the reader.
    explicit CsvReader(std::string_view text);
    explicit CsvReader(std::string&&) = delete;
    // The next row's cells; false at the end.
    bool next(std::vector<std::string>& cells);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    char separator_ = ',';
};

// One row: cells joined by ",", a cell that holds ",", a quote or a line end quoted.
std::string CsvLine(const std::vector<std::string>& cells);

} // namespace drimvale
