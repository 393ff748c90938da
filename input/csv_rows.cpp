/*
 * Reads rows one character at a time through Peek, which fetches the next piece when the current
 * one is used up. FPiece and FPosition together are the only cursor. Next skips blank line breaks,
 * then alternates field readers and delimiters, recording cut flags in FCut. FLine counts lines
 * for RowLine and for the unclosed-quote message. Fields are scanned in runs inside the current
 * piece and added through Append, which caps their length.
 */
#include "input/csv_rows.h"

#include <algorithm>

namespace plenquor {

TCsvRows::TCsvRows(std::u16string_view text, char16_t delimiter, std::size_t longestField)
    : FPieces(nullptr), FPiece(text), FDelimiter(delimiter), FLongestField(longestField) {}

TCsvRows::TCsvRows(TTextPieces& pieces, char16_t delimiter, std::size_t longestField)
    : FPieces(&pieces), FDelimiter(delimiter), FLongestField(longestField) {}

void TCsvRows::Append(std::u16string& field, std::u16string_view part) {
    // Longest 5, field holding 4, part "abc": room is 6 - 4 = 2, "ab" is added, and the size 6 > 5
    // marks the field cut. The default longest, max - 1, keeps the + 1 from overflowing.
    const std::size_t room = FLongestField + 1 - std::min(field.size(), FLongestField + 1);
    field.append(part.substr(0, room));
    if (part.size() > room || field.size() > FLongestField) FCut.back() = true;
}

int TCsvRows::Peek() {
    if (FPosition == FPiece.size()) {
        if (FPieces == nullptr) return kEnd;
        FPiece = FPieces->NextPiece();
        FPosition = 0;
        // An empty piece ends the table; nulling FPieces keeps later calls from asking again.
        if (FPiece.empty()) {
            FPieces = nullptr;  // the pieces have ended
            return kEnd;
        }
    }
    return FPiece[FPosition];
}

bool TCsvRows::AtRowEnd() {
    const int c = Peek();
    return c == kEnd || c == u'\n' || c == u'\r';
}

void TCsvRows::SkipRowEnd() {
    const int c = Peek();
    if (c == kEnd) return;
    ++FPosition;
    // CR LF is consumed as one break; a lone CR or LF is also one line.
    if (c == u'\r' && Peek() == u'\n') ++FPosition;
    ++FLine;
}

std::optional<std::vector<std::u16string>> TCsvRows::Next() {
    while (Peek() == u'\n' || Peek() == u'\r') SkipRowEnd();
    if (Peek() == kEnd) return std::nullopt;
    FRowLine = FLine;
    FCut.clear();
    std::vector<std::u16string> fields;
    for (;;) {
        // A quote is special only at a field's start; inside a plain field it is kept as text.
        const bool quoted = Peek() == u'"';
        FCut.push_back(false);
        fields.push_back(quoted ? QuotedField() : PlainField());
        if (AtRowEnd()) break;
        // Both field readers stop only at a delimiter or the row's end, so this character is the
        // delimiter. With "a,b," the fields are "a", "b" and "".
        ++FPosition;  // the delimiter
        if (AtRowEnd()) {
            fields.emplace_back();  // a delimiter at the end of the row begins an empty last field
            FCut.push_back(false);
            break;
        }
    }
    SkipRowEnd();
    return fields;
}

std::u16string TCsvRows::QuotedField() {
    const std::size_t startLine = FLine;
    std::u16string field;
    ++FPosition;  // the opening quote
    for (;;) {
        if (Peek() == kEnd) {
            throw UnclosedQuoteError("The quoted field that begins on line " + std::to_string(startLine) + " is never closed.");
        }
        // Up to the next character that asks for a look: a quote or a line break.
        std::size_t stop = FPosition;
        while (stop < FPiece.size() && FPiece[stop] != u'"' && FPiece[stop] != u'\n' && FPiece[stop] != u'\r') ++stop;
        Append(field, FPiece.substr(FPosition, stop - FPosition));
        FPosition = stop;
        // The piece ran out inside the quotes; looping lets Peek fetch the next one or report the
        // end.
        if (stop == FPiece.size()) continue;
        const char16_t c = FPiece[FPosition++];
        if (c == u'"') {
            // A doubled quote is a literal quote; a single one closes the field.
            if (Peek() != u'"') break;
            Append(field, u"\"");
            ++FPosition;
            continue;
        }
        Append(field, std::u16string_view(&c, 1));
        // With CR LF, the CR does not count; the LF counts on the next pass.
        if (c == u'\n' || Peek() != u'\n') ++FLine;  // CR LF is one line break
    }
    // Text after the closing quote joins the field: "ab"c, gives abc.
    AppendPlainText(field);
    return field;
}

void TCsvRows::AppendPlainText(std::u16string& field) {
    while (Peek() != kEnd) {
        std::size_t stop = FPosition;
        while (stop < FPiece.size() && FPiece[stop] != FDelimiter && FPiece[stop] != u'\n' && FPiece[stop] != u'\r') {
            ++stop;
        }
        Append(field, FPiece.substr(FPosition, stop - FPosition));
        FPosition = stop;
        // A stop inside the piece found a delimiter or line break; only an exhausted piece loops
        // on.
        if (stop < FPiece.size()) return;
    }
}

std::u16string TCsvRows::PlainField() {
    std::u16string field;
    AppendPlainText(field);
    return field;
}

} // namespace plenquor
