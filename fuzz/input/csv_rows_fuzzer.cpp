// Fuzzes the delimited-table reader with arbitrary text. The first byte picks
// the delimiter, the size of the pieces and the longest field; the rest is
// the text (fuzz_text.h). Properties: only an unclosed quote is refused;
// rows begin on strictly later lines; every row written again with each
// field quoted reads back as the same fields; read in pieces, with fields
// cut, the text gives the rows, lines, cuts and errors it gives whole.
#include "core/errors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "input/csv_rows.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace plenquor;

// The text in pieces of a few units each.
class TSlices : public TTextPieces {
public:
    TSlices(std::u16string_view text, std::size_t size) : FText(text), FSize(size) {}
    std::u16string_view NextPiece() override {
        const std::u16string_view piece = FText.substr(0, FSize);
        FText.remove_prefix(piece.size());
        return piece;
    }

private:
    std::u16string_view FText;
    std::size_t FSize;
};

// Every row, its line and its cuts, then the error that ended the reading.
std::vector<std::u16string> Reading(TCsvRows& rows) {
    std::vector<std::u16string> read;
    try {
        while (const auto fields = rows.Next()) {
            std::u16string row = u"line " + FromUtf8(std::to_string(rows.RowLine())) + u":";
            for (std::size_t i = 0; i < fields->size(); ++i) {
                row += (rows.FieldCut(i) ? u"|cut " : u"|") + (*fields)[i];
            }
            read.push_back(row);
        }
    } catch (const Error& error) {
        read.push_back(FromUtf8(error.what()));
    }
    return read;
}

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

// Read whole and in pieces, a text gives the same.
void ReadInPieces(const uint8_t* data, size_t size) {
    const char16_t delimiter = data[0] % 2 == 0 ? u',' : u';';
    const std::size_t pieceSize = 1 + (data[0] >> 1) % 4;
    const std::size_t longestField = data[0] >> 3;
    const std::u16string text = fuzz::TextFromBytes(data + 1, size - 1);
    TCsvRows whole(text, delimiter, longestField);
    TSlices slices(text, pieceSize);
    TCsvRows pieces(slices, delimiter, longestField);
    fuzz::Require(Reading(whole) == Reading(pieces));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ReadInPieces(data, size);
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
