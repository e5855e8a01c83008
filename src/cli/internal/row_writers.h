// SPDX-License-Identifier: MIT
// The machine-readable outputs: csv and json, one row (object) a design.
#pragma once

#include "design_rows.h"
#include "shortest_number.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drimvale::cli {

// Text built up for the output, with room at its end to write into: a number's text goes in
// as one copy of fixed size, longer than the text, which std::string has no way to take.
class RowText {
public:
    // Room for `size` more bytes at the end; what is written there counts from wrote() on.
    char* room(std::size_t size) {
        if (storage_.size() - used_ < size)
            storage_.resize(std::max(2 * storage_.size(), used_ + size));
        return storage_.data() + used_;
    }
    // The text now ends at `end`, within the room given.
    void wrote(const char* end) { used_ = static_cast<std::size_t>(end - storage_.data()); }
    // The first `length` bytes of `text`, copied as all of its `Size` bytes: a call to memcpy
    // for a few bytes would cost more (shortest_number.h).
    template <std::size_t Size> void appendPadded(const char (&text)[Size], std::size_t length) {
        char* const at = room(Size);
        std::memcpy(at, text, Size);
        wrote(at + length);
    }
    RowText& operator+=(std::string_view text) {
        std::copy(text.begin(), text.end(), room(text.size()));
        used_ += text.size();
        return *this;
    }
    RowText& operator+=(char c) {
        *room(1) = c;
        ++used_;
        return *this;
    }
    std::string_view text() const { return {storage_.data(), used_}; }
    void clear() { used_ = 0; }

private:
    std::string storage_; // its size is the room; the text is its first `used_` bytes
    std::size_t used_ = 0;
};

// Builds its rows in one buffer, reused from row to row, and hands it on in large blocks:
// formatting, not arithmetic, is what a long run spends its time on.
// The columns that follow the inputs and the results.
struct ExtraColumns {
    bool analysis = false;    // the analysis' figures
    bool measurement = false; // what the measurement says, after the analysis' figures
    bool fullwave = false;    // the full-wave check's figures and why it failed
    bool match = false;       // the matching networks: json's Matches, csv's first network
};

class RowWriter {
public:
    RowWriter(std::ostream& out, ExtraColumns extra) : extra_(extra), out_(out) {}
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
    // Every number column of a row, by name, in the order they are written; nullopt where
    // there is no value. An input of a row that could not be read comes as the text typed
    // (std::string_view) where it gave no number.
    template <typename Visit> void forEachColumn(const Outcome& outcome, Visit visit) const;
    // The text columns that end a row, by name: why the full-wave check failed, where it was
    // asked for, and the error; empty where there is none.
    template <typename Visit> void forEachText(const Outcome& outcome, Visit visit) const;
    // The shortest text that reads back as `value`, "." as separator, for the column
    // numbered `column` from 0.
    void appendNumber(std::size_t column, double value);
    RowText buffer_;
    // The first matching network's fields as columns of their own, as csv has them.
    bool matchColumns_ = false;
    const ExtraColumns& extra() const { return extra_; }

private:
    void flush();
    ExtraColumns extra_;
    // Each column's last number and its text: a table's column often keeps its value from
    // row to row, and formatting is most of what a row costs.
    struct LastNumber {
        std::uint64_t bits = 0;
        std::size_t length = 0; // 0 while there is none
        char text[ShortestNumberRoom] = {};
    };
    std::vector<LastNumber> lastNumbers_;

    std::ostream& out_;
};

// Every input, every result and the error by field name; numbers in their shortest
// round-trip form with "." as separator; what was not read or calculated left empty. A row
// that could not be read shows its inputs as it gives them: the cells read as numbers, the
// others as typed. Without `header`, the rows alone: the pieces of a table split across
// processes after the first.
std::unique_ptr<RowWriter> MakeCsvWriter(std::ostream& out, ExtraColumns extra, bool header);
// The same as json: one object for one design, an array of them for several; null for
// what was not read or calculated; an input typed but not read, as a string.
std::unique_ptr<RowWriter> MakeJsonWriter(std::ostream& out, ExtraColumns extra);

} // namespace drimvale::cli
