#include "input/csv_rows.h"

#include "core/errors.h"

#include <algorithm>

namespace plenquor {

TCsvRows::TCsvRows(std::u16string_view text, char16_t delimiter, std::size_t longestField)
    : FText(text), FDelimiter(delimiter), FLongestField(longestField) {}

void TCsvRows::Append(std::u16string& field, std::u16string_view part) {
    const std::size_t room = FLongestField + 1 - std::min(field.size(), FLongestField + 1);
    field.append(part.substr(0, room));
    if (part.size() > room || field.size() > FLongestField) FCut.back() = true;
}

bool TCsvRows::AtRowEnd() const {
    return FPosition >= FText.size() || FText[FPosition] == u'\n' || FText[FPosition] == u'\r';
}

void TCsvRows::SkipRowEnd() {
    if (FPosition >= FText.size()) return;
    if (FText[FPosition] == u'\r' && FPosition + 1 < FText.size() && FText[FPosition + 1] == u'\n') ++FPosition;
    ++FPosition;
    ++FLine;
}

std::optional<std::vector<std::u16string>> TCsvRows::Next() {
    while (FPosition < FText.size() && AtRowEnd()) SkipRowEnd();
    if (FPosition >= FText.size()) return std::nullopt;
    FRowLine = FLine;
    FCut.clear();
    std::vector<std::u16string> fields;
    for (;;) {
        const bool quoted = FText[FPosition] == u'"';
        FCut.push_back(false);
        fields.push_back(quoted ? QuotedField() : PlainField());
        if (AtRowEnd()) break;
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
    ++FPosition;
    for (;;) {
        if (FPosition >= FText.size()) {
            throw Error("The quoted field that begins on line " + std::to_string(startLine) + " is never closed.");
        }
        const char16_t c = FText[FPosition++];
        if (c == u'"') {
            if (FPosition < FText.size() && FText[FPosition] == u'"') {
                Append(field, u"\"");
                ++FPosition;
                continue;
            }
            break;
        }
        if (c == u'\n' || (c == u'\r' && (FPosition >= FText.size() || FText[FPosition] != u'\n'))) ++FLine;
        Append(field, std::u16string_view(&c, 1));
    }
    Append(field, PlainText());
    return field;
}

std::u16string_view TCsvRows::PlainText() {
    const std::size_t start = FPosition;
    while (!AtRowEnd() && FText[FPosition] != FDelimiter) ++FPosition;
    return FText.substr(start, FPosition - start);
}

std::u16string TCsvRows::PlainField() {
    std::u16string field;
    Append(field, PlainText());
    return field;
}

} // namespace plenquor
