#pragma once
// The rows of a delimited table, read as RFC 4180 writes them: fields
// between delimiters; a field in double quotes may hold delimiters, line
// breaks and doubled quotes; rows end with CR LF, LF or CR.
#include "core/errors.h"
#include "input/text_pieces.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// A quoted field of a table is never closed.
class UnclosedQuoteError : public Error {
public:
    using Error::Error;
};

class TCsvRows {
public:
    // The table `text` (which must outlive the object), whole. A field of
    // more than `longestField` units is not copied past its first
    // `longestField` + 1 (FieldCut).
    TCsvRows(std::u16string_view text, char16_t delimiter,
             std::size_t longestField = std::numeric_limits<std::size_t>::max() - 1);

    // The table as `pieces` hand it out (they must outlive the object): no
    // more of it is held than the piece on hand and the row being read, so
    // a field of any length costs no more than its first `longestField` + 1
    // units. Where the pieces are cut makes no difference to the rows.
    TCsvRows(TTextPieces& pieces, char16_t delimiter,
             std::size_t longestField = std::numeric_limits<std::size_t>::max() - 1);

    // The next row's fields, or nothing after the last row. A line with
    // nothing on it is no row. Characters after a field's closing quote are
    // kept, as most writers of such files mean them. Throws
    // UnclosedQuoteError when a quoted field is never closed, and whatever
    // the pieces throw.
    std::optional<std::vector<std::u16string>> Next();

    // The line, from 1, on which the row Next returned last begins.
    std::size_t RowLine() const { return FRowLine; }

    // Whether field `index` of the row Next returned last was cut short.
    bool FieldCut(std::size_t index) const { return index < FCut.size() && FCut[index]; }

private:
    static constexpr int kEnd = -1;

    // The character on hand, or kEnd after the last; fetches the next piece
    // when the one on hand is used up.
    int Peek();
    bool AtRowEnd();
    void SkipRowEnd();
    std::u16string QuotedField();
    std::u16string PlainField();
    // Appends the rest of a field up to its delimiter or the row's end,
    // moving past it.
    void AppendPlainText(std::u16string& field);

    // Appends to `field` as long as it is not longer than the longest field.
    void Append(std::u16string& field, std::u16string_view part);

    TTextPieces* FPieces;  // null: the text is whole in FPiece
    std::u16string_view FPiece;
    char16_t FDelimiter;
    std::size_t FLongestField;
    std::vector<bool> FCut;  // of the last row's fields
    std::size_t FPosition = 0;  // in FPiece
    std::size_t FLine = 1;
    std::size_t FRowLine = 0;
};

} // namespace plenquor
