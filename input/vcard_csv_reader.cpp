#include "input/vcard_csv_reader.h"

#include "core/text_encoding.h"
#include "input/text_reader.h"
#include "input/vcard_payload.h"

namespace plenquor {
namespace {

std::u16string_view WithoutEnclosing(std::u16string_view text, char16_t open, char16_t close) {
    if (text.size() >= 2 && text.front() == open && text.back() == close) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

} // namespace

std::u16string StripQuotes(std::u16string_view field) {
    return std::u16string(WithoutEnclosing(WithoutEnclosing(field, u'"', u'"'), u'\u201C', u'\u201D'));
}

TVCardFields ReadCsvFields(std::u16string_view line) {
    TVCardFields fields;
    size_t column = 0;
    size_t start = 0;
    // A separator at the very end adds no field; an empty line has none.
    while (start < line.size() && column < TVCardColumn::kCount) {
        size_t end = line.find(CsvSeparator, start);
        if (end == std::u16string_view::npos) end = line.size();
        fields[column++] = StripQuotes(line.substr(start, end - start));
        start = end + CsvSeparator.size();
    }
    return fields;
}

std::vector<std::u16string> VcardCsvEkle(const std::filesystem::path& file, TTextEncoding encoding) {
    std::vector<std::u16string> lines;
    ReadTextLines(file, encoding, lines);
    std::vector<std::u16string> cards;
    cards.reserve(lines.size());
    for (const std::u16string& line : lines) cards.push_back(VCardPayload(ReadCsvFields(line)));
    return cards;
}

} // namespace plenquor
