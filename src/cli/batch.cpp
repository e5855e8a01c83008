// SPDX-License-Identifier: MIT
#include "batch.h"

#include "cli_text.h"
#include "cli_values.h"
#include "file_names.h"
#include "message_quoting.h"

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace drimvale::cli {

namespace {

// Turns a CSV table into designs, one row at a time. The constructor picks a byte source, a file
// or the given stream, hands it to the CSV reader and resolves the header into an ordered list of
// input descriptions; forEachRow then uses that list to place cell c of a row into the input of
// column c. Failures of the source or the header throw UsageError and end the run, while a fault
// within one row is stored in its design and reading goes on.
static_assert(MaxCsvRowBytes == 1024 * 1024, "the messages say 1 MiB");

// The error number is a parameter because a caller may have to choose it (EISDIR) or save errno
// before another call changes it.
[[noreturn]] void cannotRead(const std::string& what, int error) {
    throw UsageError(
        DrimvaleCalc::tr("--batch: cannot read %1: %2")
            .arg(QString::fromStdString(what), QString::fromLocal8Bit(std::strerror(error)))
            .toStdString());
}

CsvReader::Source streamSource(std::istream& in) {
    return [&in](char* buffer, std::size_t size) {
        in.read(buffer, static_cast<std::streamsize>(size));
        // Only bad() counts as a failure: a last, partly filled read also sets failbit, yet its
        // bytes are valid and gcount() reports them, then 0 at the end.
        if (in.bad())
            cannotRead(DrimvaleCalc::tr("standard input").toStdString(), errno);
        return static_cast<std::size_t>(in.gcount());
    };
}

} // namespace

// The table's file, read with the system's own calls: they give the reason of a failure,
// and a folder or an unreadable file is refused at once.
class BatchTable::File {
public:
    explicit File(const QString& name)
        : name_(Quoted(SystemFileName(name).toStdString())),
          fd_(::open(SystemFileName(name).constData(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0)
            cannotRead(name_, errno);
        struct stat status {};
        if (::fstat(fd_, &status) != 0 || S_ISDIR(status.st_mode)) {
            // Taken before close(), which may change errno. The status starts zeroed, so after a
            // failed fstat S_ISDIR is false and errno is the one used. The descriptor is closed by
            // hand because a throwing constructor never reaches the destructor.
            const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
            ::close(fd_);
            cannotRead(name_, error);
        }
    }
    ~File() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // The returned function keeps `this`, so the File must outlive the reader using it; BatchTable
    // declares file_ before reader_, which makes it built first and destroyed last.
    CsvReader::Source source() {
        return [this](char* buffer, std::size_t size) {
            ssize_t got;
            do
                got = ::read(fd_, buffer, size);
            while (got < 0 && errno == EINTR);
            if (got < 0)
                cannotRead(name_, errno);
            return static_cast<std::size_t>(got);
        };
    }

private:
    std::string name_;
    int fd_;
};

BatchTable::BatchTable(const QString& name, std::istream& in)
    : file_(name == "-" ? nullptr : std::make_unique<File>(name)),
      reader_(file_ ? file_->source() : streamSource(in)) {
    // A header can name each input once, by field or option name; one more cell is already a
    // mistake.
    reader_.limitCells(DesignInputTable.size() + 1);
    CsvRow header;
    if (!reader_.next(header))
        throw UsageError(DrimvaleCalc::tr("--batch: the table has no header").toStdString());
    if (header.tooLong)
        throw UsageError(
            DrimvaleCalc::tr("--batch: the header is longer than 1 MiB").toStdString());
    for (const std::string& name : header.cells) {
        const DesignInputDescription* input = FindDesignInput(name);
        if (!input)
            throw UsageError(DrimvaleCalc::tr("--batch: unknown column %1")
                                 .arg(QString::fromStdString(Quoted(name)))
                                 .toStdString());
        // Compares descriptions, not spellings, so one input named in two ways is still a
        // duplicate.
        if (std::find(columns_.begin(), columns_.end(), input) != columns_.end())
            throw UsageError(DrimvaleCalc::tr("--batch: column %1 appears twice")
                                 .arg(QString::fromStdString(Quoted(name)))
                                 .toStdString());
        columns_.push_back(input);
    }
    // An optional input may lack a column; its field then keeps the value a new Design starts
    // with.
    for (const DesignInputDescription& input : DesignInputTable)
        if (!input.optional &&
            std::find(columns_.begin(), columns_.end(), &input) == columns_.end())
            throw UsageError(
                DrimvaleCalc::tr("--batch: no column %1").arg(input.name).toStdString());
    // A row longer than the header is refused as soon as it is seen to be.
    reader_.limitCells(columns_.size());
}

// Defined here, where File is complete, as unique_ptr needs for deleting it.
BatchTable::~BatchTable() = default;

void BatchTable::forEachRow(const std::function<void(const Design&)>& visit) {
    CsvRow row;
    while (reader_.next(row))
        visit(designOf(row));
}

namespace {

// Why a row cannot be cut into the header's cells; empty where it can.
std::string rowFault(const CsvRow& row, std::size_t columns) {
    if (row.tooLong)
        return DrimvaleCalc::tr("the row on line %1 is longer than 1 MiB")
            .arg(row.line)
            .toStdString();
    if (row.unclosedQuote)
        return DrimvaleCalc::tr("the quote opened on line %1 is never closed")
            .arg(row.line)
            .toStdString();
    if (row.cellCount != columns)
        return DrimvaleCalc::tr("expected %1 cells, found %2")
            .arg(columns)
            .arg(row.cellCount)
            .toStdString();
    return {};
}

} // namespace

Design BatchTable::designOf(const CsvRow& row) const {
    Design design;
    std::string fault = rowFault(row, columns_.size());
    // Every cell is read, so that each one refused is echoed as typed; the first names the
    // row's error.
    std::bitset<DesignInputTable.size()> refused;
    if (!fault.empty())
        refused.set();
    else
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            try {
                design.inputs.*columns_[c]->member =
                    ReadDesignInput(*columns_[c], row.cells[c], columns_[c]->name);
            } catch (const UsageError& e) {
                refused.set(c);
                if (fault.empty())
                    fault = e.what();
            }
    if (fault.empty())
        return design;
    design.readable = false;
    design.error = std::move(fault);
    // The inputs the table leaves out read as they do in a row that is read.
    for (const DesignInputDescription& input : DesignInputTable)
        design.echoed.emplace_back(design.inputs.*input.member);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        EchoedInput& echo =
            design.echoed[static_cast<std::size_t>(columns_[c] - DesignInputTable.data())];
        if (c >= row.cells.size())
            echo = std::monostate{};
        else if (refused[c])
            echo = row.cells[c];
    }
    return design;
}

} // namespace drimvale::cli
