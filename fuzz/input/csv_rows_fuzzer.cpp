// Fuzzes the delimited-table reader with arbitrary text. The first byte picks
// the delimiter, the rest is the text (fuzz_text.h). Properties: only an
// unclosed quote is refused; rows begin on strictly later lines; every row
// written again with each field quoted reads back as the same fields.
#include "core/errors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "input/csv_rows.h"

#include <vector>

namespace {

using namespace plenquor;

std::u16string QuotedRow(const std::vector<std::u16string>& fields, char16_t delimiter) {
    std::u16string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += delimiter;
        row += u'"';
        for (const char16_t c : fields[i]) row += c == u'"' ? std::u16string(u"\"\"") : std::u16string(1, c);
        row += u'"';
    }
    return row + u"\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    constexpr char16_t kDelimiters[] = {u',', u';', u'\t', u'|'};
    const char16_t delimiter = kDelimiters[data[0] % 4];
    const std::u16string text = fuzz::TextFromBytes(data + 1, size - 1);

    std::vector<std::vector<std::u16string>> rows;
    TCsvRows reader(text, delimiter);
    std::size_t lastLine = 0;
    try {
        while (auto fields = reader.Next()) {
            fuzz::Require(!fields->empty());
            fuzz::Require(reader.RowLine() > lastLine);
            lastLine = reader.RowLine();
            rows.push_back(std::move(*fields));
        }
    } catch (const Error&) {
        fuzz::Require(text.find(u'"') != std::u16string::npos);  // only an unclosed quote is refused
        return 0;
    }

    std::u16string written;
    for (const auto& fields : rows) written += QuotedRow(fields, delimiter);
    TCsvRows reread(written, delimiter);
    for (const auto& fields : rows) {
        const auto again = reread.Next();
        fuzz::Require(again && *again == fields);
    }
    fuzz::Require(!reread.Next());
    return 0;
}
