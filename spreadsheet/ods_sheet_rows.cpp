/*
 * Reads an OpenDocument spreadsheet's content.xml as a stream of element events.
 * RequireReadableSpreadsheet checks the mimetype and the manifest, OdsSheetNames lists the
 * top-level tables, and TOdsSheetRows follows one of them. Start and End keep counters for nested
 * tables, cells, paragraphs and annotations, so only text in a cell's paragraphs, outside
 * annotations and inner tables, reaches FText. EndCell turns each cell into its shown text, puts
 * it into the columns it covers and records spans as merges, and End hands each finished row to
 * Deliver with its repeat count.
 */
#include "spreadsheet/ods_sheet_rows.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "spreadsheet/xml_part.h"

#include <algorithm>

namespace plenquor {
namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
constexpr std::string_view kSpreadsheetType = "application/vnd.oasis.opendocument.spreadsheet";

// A missing attribute, one that is not a whole number, or "0" all give `otherwise`, so a repeat
// count can never be zero.
std::size_t CountOr(const TXmlAttributes& attributes, std::string_view space, std::string_view local,
                    std::size_t otherwise) {
    const auto count = CountIn(attributes.Find(space, local));
    return count && *count > 0 ? *count : otherwise;
}

// "2026-12-14" for "2026-12-14T00:00:00", "2026-12-14T10:30:00" for
// "2026-12-14T10:30:00.5".
std::string ShownDate(std::string_view value) {
    // The date stands alone only when every character after 'T' is a zero, colon or point, so
    // "T00:00:00.5" keeps its clock as "T00:00:00"; a value without 'T' comes back whole.
    const std::size_t time = value.find('T');
    if (time == std::string_view::npos) return std::string(value);
    const std::string_view clock = value.substr(time + 1, 8);
    if (clock == "00:00:00" && value.find_first_not_of("0:.", time + 1) == std::string_view::npos) {
        return std::string(value.substr(0, time));
    }
    return std::string(value.substr(0, time + 1)) + std::string(clock);
}

} // namespace

// A workbook without a mimetype entry or without a manifest is not rejected here; an
// encryption-data element anywhere in the manifest marks the whole workbook as protected.
void RequireReadableSpreadsheet(const TWorkbookArchive& archive) {
    if (archive.Has("mimetype")) {
        const std::string type = archive.ReadAll("mimetype", 1024);
        if (type != kSpreadsheetType) {
            throw Error("The workbook " + Quoted(archive.Shown()) + " cannot be read: it is " + Quoted(type) +
                        ", not an OpenDocument spreadsheet.");
        }
    }
    if (!archive.Has("META-INF/manifest.xml")) return;
    bool encrypted = false;
    TXmlCallbacks callbacks;
    callbacks.start = [&](const TXmlName& name, const TXmlAttributes&) {
        if (name.Is(kManifest, "encryption-data")) encrypted = true;
    };
    ReadXmlPart(archive, "META-INF/manifest.xml", callbacks, std::uint64_t{64} << 20);
    if (encrypted) {
        throw Error("The workbook " + Quoted(archive.Shown()) +
                    " cannot be read: it is protected by a password (encrypted). Save it without a password.");
    }
}

// Only tables at depth 0 are sheets: a table inside a cell raises depth until its end, so its name
// is skipped. A sheet without a name gets an empty one, keeping positions in step with
// TOdsSheetRows' index.
std::vector<std::u16string> OdsSheetNames(const TWorkbookArchive& archive) {
    std::vector<std::u16string> names;
    int depth = 0;
    TXmlCallbacks callbacks;
    callbacks.start = [&](const TXmlName& name, const TXmlAttributes& attributes) {
        if (!name.Is(kTable, "table")) return;
        if (depth++ == 0) {
            const char* sheet = attributes.Find(kTable, "name");
            names.push_back(FromUtf8(sheet != nullptr ? sheet : ""));
        }
    };
    callbacks.end = [&](const TXmlName& name) {
        if (name.Is(kTable, "table")) --depth;
    };
    ReadXmlPart(archive, "content.xml", callbacks);
    return names;
}

TOdsSheetRows::TOdsSheetRows(const TWorkbookArchive& archive, std::size_t index, std::size_t longestCell,
                             std::string sheet)
    : TSheetRows(archive.Open("content.xml"), {}, longestCell, std::move(sheet)), FIndex(index), FText(longestCell) {}

// FTablesSeen counts top-level tables from 0 just as OdsSheetNames lists them; FInSheet changes
// only when a top-level table opens, so nested tables leave it alone.
void TOdsSheetRows::Start(const TXmlName& name, const TXmlAttributes& attributes) {
    if (name.Is(kTable, "table")) {
        if (FTableDepth++ == 0) FInSheet = FTablesSeen++ == FIndex;
        return;
    }
    // Nested tables still move FTableDepth, so their rows and cells are ignored here as well as
    // those of other sheets.
    if (!FInSheet || FTableDepth != 1) return;
    if (name.Is(kTable, "table-row")) {
        FRowRepeat = CountOr(attributes, kTable, "number-rows-repeated", 1);
        FCells.clear();
        FColumn = 0;
    } else if (name.Is(kTable, "table-cell") || name.Is(kTable, "covered-table-cell")) {
        // A covered cell, hidden under another cell's span, still takes up its columns but never
        // adds a merge.
        StartCell(attributes, name.local == "covered-table-cell");
    } else if (!FInCell) {
        return;
    } else if (name.Is(kOffice, "annotation")) {
        // Annotations are counted rather than flagged, so nested ones close properly; while any is
        // open, their paragraphs, spaces and text are skipped.
        ++FInAnnotation;
    } else if (FInAnnotation > 0) {
        return;
    } else if (name.Is(kText, "p") || name.Is(kText, "h")) {
        if (FParagraphs++ > 0) FText.Append("\n");
        ++FInParagraph;
    } else if (FInParagraph > 0 && name.Is(kText, "s")) {
        // Runs of spaces are written as a count, cut to what a cell keeps.
        const std::size_t spaces = std::min<std::size_t>(CountOr(attributes, kText, "c", 1), 1 << 16);
        FText.Append(std::string(spaces, ' '));
    } else if (FInParagraph > 0 && name.Is(kText, "tab")) {
        FText.Append("\t");
    } else if (FInParagraph > 0 && name.Is(kText, "line-break")) {
        FText.Append("\n");
    }
}

// The value attribute read depends on the type: date-value, boolean-value, string-value, or
// office:value for every other type, such as float.
void TOdsSheetRows::StartCell(const TXmlAttributes& attributes, bool covered) {
    FInCell = true;
    FCellRepeat = CountOr(attributes, kTable, "number-columns-repeated", 1);
    FRowsSpanned = covered ? 1 : CountOr(attributes, kTable, "number-rows-spanned", 1);
    FColumnsSpanned = covered ? 1 : CountOr(attributes, kTable, "number-columns-spanned", 1);
    const char* type = attributes.Find(kOffice, "value-type");
    FValueType = type != nullptr ? type : "";
    const char* value = FValueType == "date"      ? attributes.Find(kOffice, "date-value")
                        : FValueType == "boolean" ? attributes.Find(kOffice, "boolean-value")
                        : FValueType == "string"  ? attributes.Find(kOffice, "string-value")
                                                  : attributes.Find(kOffice, "value");
    FValue = value != nullptr ? value : "";
    FText.Clear();
    FParagraphs = 0;
}

void TOdsSheetRows::End(const TXmlName& name) {
    if (name.Is(kTable, "table")) {
        if (--FTableDepth == 0 && FInSheet) StopReading();  // the sheet's rows are over
        return;
    }
    if (!FInSheet || FTableDepth != 1) return;
    if (name.Is(kTable, "table-row")) {
        Deliver(FRow, std::move(FCells), FRowRepeat);
        // Cleared after the move so the next row starts empty whatever the moved-from vector
        // holds.
        FCells.clear();
        // Past the sheet's reach only padding can follow; counting on would overflow.
        FRow = std::min(FRow + FRowRepeat, kLargestSheetRow + 1);
    } else if (name.Is(kTable, "table-cell") || name.Is(kTable, "covered-table-cell")) {
        EndCell();
    } else if (name.Is(kOffice, "annotation")) {
        --FInAnnotation;
    } else if (FInAnnotation == 0 && (name.Is(kText, "p") || name.Is(kText, "h"))) {
        --FInParagraph;
    }
}

// Text outside a paragraph, such as whitespace between cell elements, never reaches the cell.
void TOdsSheetRows::Text(std::string_view text) {
    if (FInCell && FInParagraph > 0 && FInAnnotation == 0) FText.Append(text);
}

void TOdsSheetRows::EndCell() {
    FInCell = false;
    // A cell with paragraphs shows their text, so a number shows as written there; the value
    // attribute is used only when there is none. Dates and booleans always come from their
    // attributes.
    std::string shown = FValueType == "date"      ? ShownDate(FValue)
                        : FValueType == "boolean" ? (FValue == "true" ? "TRUE" : "FALSE")
                        : FParagraphs > 0         ? FText.Bytes()
                                                  : FValue;
    const std::size_t first = FColumn + 1;
    // The cell covers columns first through FColumn: after column 2, a cell repeated 3 times takes
    // 3 to 5. The cap keeps huge padding repeats from overflowing; SetCell then rejects any
    // non-empty cell placed past the last column.
    FColumn = std::min(FColumn + FCellRepeat, kLargestSheetColumn + 1);
    if (shown.empty()) return;  // empty cells, however many, pad the row
    if (FRowsSpanned > 1 || FColumnsSpanned > 1) {
        // The span starts in the row being read, which Deliver has not yet passed to Apply, as
        // TMergedCells::Add requires.
        Merges().Add({{FRow, first}, {FRow + FRowsSpanned - 1, first + FColumnsSpanned - 1}});
    }
    for (std::size_t column = first; column <= FColumn; ++column) SetCell(FCells, column, shown);
}

} // namespace plenquor
