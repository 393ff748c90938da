#pragma once
// The rows of a delimited table, read as RFC 4180 writes them: fields
// between delimiters; a field in double quotes may hold delimiters, line
// breaks and doubled quotes; rows end with CR LF, LF or CR.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

class TCsvRows {
public:
    // `text` must outlive the object. A field of more than `longestField`
    // units is not copied past its first `longestField` + 1 (FieldCut).
    TCsvRows(std::u16string_view text, char16_t delimiter,
             std::size_t longestField = std::numeric_limits<std::size_t>::max() - 1);

    // The next row's fields, or nothing after the last row. A line with
    // nothing on it is no row. Characters after a field's closing quote are
    // kept, as most writers of such files mean them. Throws Error when a
    // quoted field is never closed.
    std::optional<std::vector<std::u16string>> Next();

    // The line, from 1, on which the row Next returned last begins.
    std::size_t RowLine() const { return FRowLine; }

    // Whether field `index` of the row Next returned last was cut short.
    bool FieldCut(std::size_t index) const { return index < FCut.size() && FCut[index]; }

private:
    bool AtRowEnd() const;
    void SkipRowEnd();
    std::u16string QuotedField();
    std::u16string PlainField();
    // The rest of a field up to its delimiter or the row's end, moved past.
    std::u16string_view PlainText();

    // Appends to `field` as long as it is not longer than the longest field.
    void Append(std::u16string& field, std::u16string_view part);

    std::u16string_view FText;
    char16_t FDelimiter;
    std::size_t FLongestField;
    std::vector<bool> FCut;  // of the last row's fields
    std::size_t FPosition = 0;
    std::size_t FLine = 1;
    std::size_t FRowLine = 0;
};

} // namespace plenquor
