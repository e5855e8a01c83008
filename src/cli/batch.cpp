#include "batch.h"

#include "cli_values.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace drimvale::cli {

namespace {
std::string readAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

std::string ReadBatchText(const QString& name, std::istream& in) {
    if (name == "-")
        return readAll(in);
    std::ifstream file(name.toStdString(), std::ios::binary);
    if (!file)
        throw UsageError("--batch: cannot read \"" + name.toStdString() + "\"");
    return readAll(file);
}

BatchTable::BatchTable(const std::string& text) : reader_(text) {
    std::vector<std::string> header;
    if (!reader_.next(header))
        throw UsageError("--batch: the table has no header");
    for (const std::string& name : header) {
        const DesignInputDescription* input = FindDesignInput(name);
        if (!input || name != input->name) // the columns are named by field, not by option
            throw UsageError("--batch: unknown column \"" + name + "\"");
        columns_.push_back(input);
    }
    for (const DesignInputDescription& input : DesignInputTable)
        if (!input.optional &&
            std::find(columns_.begin(), columns_.end(), &input) == columns_.end())
            throw UsageError(std::string("--batch: no column ") + input.name);
}

void BatchTable::forEachRow(const std::function<void(const Design&)>& visit) {
    std::vector<std::string> cells;
    while (reader_.next(cells)) {
        Design design;
        try {
            if (cells.size() != columns_.size())
                throw UsageError("expected " + std::to_string(columns_.size()) + " cells, found " +
                                 std::to_string(cells.size()));
            for (std::size_t c = 0; c < cells.size(); ++c)
                design.inputs.*columns_[c]->member = ReadInputValue(cells[c], columns_[c]->name);
        } catch (const UsageError& e) {
            design.readable = false;
            design.error = e.what();
        }
        visit(design);
    }
}

} // namespace drimvale::cli
