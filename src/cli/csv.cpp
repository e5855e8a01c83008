#include "csv.h"

namespace drimvale {

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") // a byte-order mark from a spreadsheet
        text_.remove_prefix(3);
    const std::string_view firstLine = text_.substr(0, text_.find('\n'));
    if (firstLine.find(';') != std::string_view::npos &&
        firstLine.find(',') == std::string_view::npos)
        separator_ = ';';
}

bool CsvReader::next(std::vector<std::string>& cells) {
    while (pos_ < text_.size()) {
        cells.assign(1, std::string());
        bool quoted = false, blank = true;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (quoted) {
                if (c != '"')
                    cells.back() += c;
                else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"')
                    cells.back() += text_[++pos_];
                else
                    quoted = false;
                continue;
            }
            if (c == '\n') {
                ++pos_;
                break;
            }
            if (c == '\r')
                continue;
            blank = false;
            if (c == '"')
                quoted = true;
            else if (c == separator_)
                cells.emplace_back();
            else
                cells.back() += c;
        }
        if (!blank)
            return true;
    }
    return false;
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string& cell = cells[i];
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            line += cell;
            continue;
        }
        line += '"';
        for (const char c : cell)
            line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
    }
    return line;
}

} // namespace drimvale
