// SPDX-License-Identifier: MIT
#include "csv.h"

#include <algorithm>

namespace drimvale {

namespace {
// Reads a delimited table from a byte source through one sliding buffer, and quotes single cells
// for writing. The constructor settles the separator before any row is read; each call of next()
// then takes plain stretches with endOfRun() and the bytes that may end or quote something with
// get() and peek(). Those two reach fill(), which drops what pos_ has passed and appends a chunk,
// so an index into the buffer holds only until the next fill. Position and line count carry over
// from row to row.
constexpr std::size_t ChunkSize = 64 * 1024;
// How far the separator is looked for when the first line is longer still.
constexpr std::size_t FirstLineScan = 1024 * 1024;
} // namespace

CsvReader::CsvReader(Source source) : source_(std::move(source)) {
    // Comes first because it also fills the buffer the mark is looked for in. pos_ is still 0
    // here, so its fills drop nothing of the first line.
    detectSeparator();
    if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) // a byte-order mark from a spreadsheet
        pos_ = 3;
}

bool CsvReader::fill() {
    // The end is final: once the source has returned 0 it is not called again.
    if (ended_)
        return false;
    buffer_.erase(0, pos_);
    pos_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + ChunkSize);
    const std::size_t got = source_(buffer_.data() + kept, ChunkSize);
    // A short read is no end: the buffer shrinks to the bytes delivered, and only 0 bytes end the
    // input.
    buffer_.resize(kept + got);
    ended_ = got == 0;
    return got > 0;
}

void CsvReader::detectSeparator() {
    auto lineEnd = [this] { return buffer_.find_first_of("\r\n"); };
    while (lineEnd() == std::string::npos && buffer_.size() < FirstLineScan && fill()) {
    }
    // Without a line end the position is npos and the whole buffer counts as the first line. "a;b"
    // selects ";", while "a;b,c" keeps ",".
    const std::string_view firstLine = std::string_view(buffer_).substr(0, lineEnd());
    if (firstLine.find(';') != std::string_view::npos &&
        firstLine.find(',') == std::string_view::npos)
        separator_ = ';';
}

// Does not refill: a run cut off by the end of the buffer goes on in the next round of next(),
// after get() has fetched more.
std::size_t CsvReader::endOfRun(char stop) const {
    const char* const begin = buffer_.data();
    const char* const end = begin + buffer_.size();
    const char* c = begin + pos_;
    while (c != end && *c != stop && *c != '"' && *c != '\n' && *c != '\r')
        ++c;
    return static_cast<std::size_t>(c - begin);
}

int CsvReader::get() {
    if (pos_ == buffer_.size() && !fill())
        return -1;
    return static_cast<unsigned char>(buffer_[pos_++]);
}

int CsvReader::peek() {
    if (pos_ == buffer_.size() && !fill())
        return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
}

bool CsvReader::next(CsvRow& row) {
    while (peek() != -1) {
        row.cells.assign(1, std::string());
        row.cellCount = 1;
        row.line = line_;
        row.unclosedQuote = false;
        row.tooLong = false;
        std::string* cell = &row.cells.back();
        std::string overflow; // where cells past the limit go, one at a time
        std::size_t rowBytes = 0;
        // Past the longest row, nothing more is kept: every byte goes to `overflow`, emptied
        // each time round.
        auto keepWithinLimit = [&] {
            if (rowBytes <= MaxCsvRowBytes)
                return;
            row.tooLong = true;
            // This destroys the string `cell` points to, hence the new target before anything is
            // appended.
            row.cells.clear();
            overflow.clear();
            cell = &overflow;
        };
        bool quoted = false, blank = true;
        while (true) {
            keepWithinLimit();
            // Bytes that are only part of the cell go in as one run.
            const std::size_t run = pos_;
            // Inside quotes a separator is plain text, so only the quote is a stop; line ends
            // still break the run there, to be counted.
            pos_ = endOfRun(quoted ? '"' : separator_);
            cell->append(buffer_, run, pos_ - run);
            rowBytes += pos_ - run;
            blank = blank && pos_ == run;
            const int c = get();
            if (c == -1)
                break;
            if (quoted) {
                ++rowBytes;
                // CR LF counts once: the CR is passed over and the LF that follows is counted.
                if (c == '\n' || (c == '\r' && peek() != '\n'))
                    ++line_; // a line end inside the cell is part of it
                // A doubled quote stands for one, and a single one closes the quoting without
                // ending the cell: "a"b is read as ab.
                if (c != '"') {
                    *cell += static_cast<char>(c);
                } else if (peek() == '"') {
                    *cell += static_cast<char>(get());
                    ++rowBytes;
                } else {
                    quoted = false;
                }
                continue;
            }
            if (c == '\n' || c == '\r') {
                if (c == '\r' && peek() == '\n')
                    get();
                ++line_;
                break;
            }
            ++rowBytes;
            blank = false;
            if (c == '"') {
                quoted = true;
            } else if (c == separator_) {
                // Counted even when not kept: "a,b,c" with a limit of 2 keeps a and b and has a
                // cellCount of 3.
                ++row.cellCount;
                if (!row.tooLong && row.cells.size() < maxCells_) {
                    cell = &row.cells.emplace_back();
                } else {
                    overflow.clear();
                    cell = &overflow;
                }
            } else {
                *cell += static_cast<char>(c);
            }
        }
        // Checked again, since the last run was added after the check at the top of the loop.
        keepWithinLimit();
        row.unclosedQuote = quoted;
        if (!blank)
            return true;
    }
    return false;
}

void AppendCsvCell(std::string& line, std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += cell;
        return;
    }
    // Quotes inside are doubled, so a"b is written as "a""b". The separator between cells is left
    // to the caller.
    line += '"';
    for (const char c : cell) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

} // namespace drimvale
