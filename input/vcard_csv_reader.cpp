/*
 * Reads a table of vCard fields from decoded text lines: TRecordReader walks them record by
 * record, a quoted field running on over later lines joined by a line break, and fills a
 * TVCardFields column by column. VcardCsvEkle makes one payload per record with VCardPayload,
 * while ReadCsvFields reads a text's first record only. Enclosing straight quotes, then
 * typographic ones, are taken off each field.
 */
#include "input/vcard_csv_reader.h"

#include "core/lines.h"
#include "core/text_encoding.h"
#include "input/text_reader.h"
#include "input/vcard_payload.h"

#include <optional>

namespace plenquor {
namespace {

// Both ends must be distinct units, so a text of one lone quote stays as it is.
std::u16string_view WithoutEnclosing(std::u16string_view text, char16_t open, char16_t close) {
    if (text.size() >= 2 && text.front() == open && text.back() == close) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

std::u16string StripTypographicQuotes(std::u16string_view field) {
    return std::u16string(WithoutEnclosing(field, u'\u201C', u'\u201D'));
}

// Walks the lines of a table record by record.
class TRecordReader {
public:
    explicit TRecordReader(const std::vector<std::u16string>& lines) : FLines(lines) {}

    bool AtEnd() const { return FLine >= FLines.size(); }

    TVCardFields Next() {
        TVCardFields fields;
        // Fields past fields.size() are still read, to move past them, but dropped.
        std::size_t column = 0;
        FPosition = 0;
        // A separator at the very end adds no field; an empty line has none.
        while (FPosition < Line().size()) {
            std::u16string field = NextField();
            if (column < fields.size()) fields[column++] = std::move(field);
            if (FPosition < Line().size()) FPosition += CsvSeparator.size();
        }
        // A quoted field may have moved FLine to a later line; this steps past the last line the
        // record used.
        ++FLine;
        return fields;
    }

private:
    const std::u16string& Line() const { return FLines[FLine]; }

    static bool AtFieldEnd(const std::u16string& line, std::size_t position) {
        return position >= line.size() || line.compare(position, CsvSeparator.size(), CsvSeparator) == 0;
    }

    std::u16string NextField() {
        // When the quote is not closed at a field end, the field is cut at the next separator
        // instead: "ab"c followed by the separator gives "ab"c unchanged, since it does not end in
        // a quote.
        if (Line()[FPosition] == u'"') {
            if (std::optional<std::u16string> quoted = QuotedField()) return StripTypographicQuotes(*quoted);
        }
        std::size_t end = Line().find(CsvSeparator, FPosition);
        if (end == std::u16string::npos) end = Line().size();
        std::u16string field = StripQuotes(std::u16string_view(Line()).substr(FPosition, end - FPosition));
        FPosition = end;
        return field;
    }

    // The field from the quote at FPosition to its closing quote, possibly
    // lines further on; nothing, with the place unchanged, when the quote is
    // never closed or its closing quote is followed by more of the field.
    std::optional<std::u16string> QuotedField() {
        std::size_t line = FLine;
        std::size_t position = FPosition + 1;
        std::u16string field;
        for (;;) {
            const std::u16string& text = FLines[line];
            if (position >= text.size()) {
                if (line + 1 >= FLines.size()) return std::nullopt;
                field += u'\n';
                ++line;
                position = 0;
                continue;
            }
            const char16_t c = text[position++];
            if (c != u'"') {
                field += c;
            } else if (position < text.size() && text[position] == u'"') {
                field += u'"';
                ++position;
            } else {
                break;
            }
        }
        if (!AtFieldEnd(FLines[line], position)) return std::nullopt;
        FLine = line;
        FPosition = position;
        return field;
    }

    const std::vector<std::u16string>& FLines;
    std::size_t FLine = 0;
    std::size_t FPosition = 0;
};

} // namespace

std::u16string StripQuotes(std::u16string_view field) {
    return StripTypographicQuotes(WithoutEnclosing(field, u'"', u'"'));
}

TVCardFields ReadCsvFields(std::u16string_view text) {
    std::vector<std::u16string> lines = SplitLines(text);
    // An empty text gives default fields; any records after the first are not read.
    if (lines.empty()) return {};
    TRecordReader reader(lines);
    return reader.Next();
}

std::vector<std::u16string> VcardCsvEkle(const std::filesystem::path& file, TTextEncoding encoding) {
    std::vector<std::u16string> lines;
    ReadTextLines(file, encoding, lines);
    std::vector<std::u16string> cards;
    // The line count is an upper bound on the records, as a quoted field may span lines; an empty
    // line still gives a record of default fields.
    cards.reserve(lines.size());
    for (TRecordReader reader(lines); !reader.AtEnd();) cards.push_back(VCardPayload(reader.Next()));
    return cards;
}

} // namespace plenquor
