// SPDX-License-Identifier: MIT
// Comma-separated tables (RFC 4180): quoted cells may hold separators, quotes and line ends.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drimvale {

// The longest row a reader keeps, its line end not counted: one without a line end would
// otherwise grow with its input.
constexpr std::size_t MaxCsvRowBytes = 1024 * 1024;

struct CsvRow {
    std::vector<std::string> cells; // at most the reader's limit; the rest only counted
    std::size_t cellCount = 0;      // every cell of the row, kept or not
    std::size_t line = 0;           // where the row starts, from 1
    bool unclosedQuote = false;     // a quote opened at `line` runs to the end of the input
    bool tooLong = false;           // longer than MaxCsvRowBytes: read to its end, no cell kept
};

// Reads a table row by row as it arrives, holding no more than one row: the input may be
// larger than memory. The separator is "," unless the first line holds ";" and no ",", as
// spreadsheets write it where "," is the decimal separator. Lines end with LF, CR LF or
// CR alone; blank lines are skipped; cells are taken as they stand, blanks included.
class CsvReader {
public:
    // Fills the buffer with up to `size` bytes and returns how many; 0 at the end. May
    // throw to report a read error.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    explicit CsvReader(Source source);
    // Keeps at most `cells` cells of a row; a longer row is still read to its end.
    void limitCells(std::size_t cells) { maxCells_ = cells; }
    // The next row; false at the end.
    bool next(CsvRow& row);

private:
    int get(); // the next byte, or -1 at the end
    int peek();
    // Where the bytes from the current one on first hold `stop`, a quote or a line end; the
    // end of the buffer when they do not.
    std::size_t endOfRun(char stop) const;
    bool fill();
    void detectSeparator();

    Source source_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool ended_ = false;
    char separator_ = ',';
    std::size_t line_ = 1;
    std::size_t maxCells_ = static_cast<std::size_t>(-1);
};

// Appends one cell to a row: quoted when it holds ",", a quote or a line end.
void AppendCsvCell(std::string& line, std::string_view cell);

} // namespace drimvale
