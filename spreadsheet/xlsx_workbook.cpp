/*
 * Loads the workbook-level parts of an .xlsx archive. The constructor follows the package's root
 * relationships to the main workbook part, falling back to xl/workbook.xml. It then reads that
 * part's relationships to find the styles, the shared strings and each sheet's part. It reads the
 * sheet list and swaps each sheet's relationship id for its part path. Styles become one number
 * format per cell style, in order, and shared strings become a vector indexed by position;
 * ShowNumber and SharedString serve them to the sheet readers. The small parts are bounded at 64
 * MiB and the shared strings at kLargestSharedStrings.
 */
#include "spreadsheet/xlsx_workbook.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "spreadsheet/sheet_cells.h"
#include "spreadsheet/xml_part.h"

#include <charconv>
#include <map>

namespace plenquor {
namespace {

// Small parts (relationships, the sheets' list, styles) may unpack to no
// more than this.
constexpr std::uint64_t kLargestSmallPart = std::uint64_t{64} << 20;

struct TRelationship {
    std::string type;  // its last word: "officeDocument", "worksheet", "sharedStrings", "styles"
    std::string part;
};

// Takes the text after the last slash ("…/relationships/worksheet" gives "worksheet"); with no
// slash, rfind's npos plus 1 wraps to 0 and the whole string is kept.
std::string LastWord(std::string_view uri) { return std::string(uri.substr(uri.rfind('/') + 1)); }

std::string RelationshipsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "" gives "_rels/.rels", the
    // package's root relationships.
    return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// The relationships of `part`, by their id; none when it has no such part.
std::map<std::string, TRelationship> ReadRelationships(const TWorkbookArchive& archive, const std::string& part) {
    std::map<std::string, TRelationship> relationships;
    const std::string rels = RelationshipsOf(part);
    if (!archive.Has(rels)) return relationships;
    TXmlCallbacks callbacks;
    callbacks.start = [&](const TXmlName& name, const TXmlAttributes& attributes) {
        if (name.local != "Relationship") return;
        const char* id = attributes.Find("", "Id");
        const char* type = attributes.Find("", "Type");
        const char* target = attributes.Find("", "Target");
        const char* mode = attributes.Find("", "TargetMode");
        if (id == nullptr || type == nullptr || target == nullptr) return;
        // Targets with TargetMode External are not parts of the archive, so they are skipped.
        if (mode != nullptr && std::string_view(mode) == "External") return;
        // A repeated Id keeps the last entry read.
        relationships[id] = {LastWord(type), PartFrom(part, target)};
    };
    ReadXmlPart(archive, rels, callbacks, kLargestSmallPart);
    return relationships;
}

bool IsTrue(const char* text) {
    return text != nullptr && (std::string_view(text) == "1" || std::string_view(text) == "true");
}

} // namespace

TXlsxWorkbook::TXlsxWorkbook(const std::filesystem::path& file, const std::string& shown)
    : FArchive(OpenWorkbookArchive(file, shown)) {
    std::string workbook = "xl/workbook.xml";
    // If several officeDocument relationships exist, the one with the greatest id in map order
    // wins.
    for (const auto& [id, relationship] : ReadRelationships(*FArchive, "")) {
        if (relationship.type == "officeDocument") workbook = relationship.part;
    }
    if (!FArchive->Has(workbook)) {
        throw Error("The workbook " + Quoted(shown) + " cannot be read: it has no part " + Quoted(workbook) +
                    ", so it is no Excel workbook (.xlsx).");
    }
    std::string styles;
    std::string sharedStrings;
    const auto relationships = ReadRelationships(*FArchive, workbook);
    // The same rule applies here: the greatest id wins among several styles or sharedStrings
    // entries.
    for (const auto& [id, relationship] : relationships) {
        if (relationship.type == "styles") styles = relationship.part;
        if (relationship.type == "sharedStrings") sharedStrings = relationship.part;
    }
    ReadSheets(workbook);
    for (TWorksheet& sheet : FSheets) {
        const auto found = relationships.find(sheet.part);
        // A sheet whose id does not name a worksheet relationship, such as a chart sheet, gets an
        // empty part, which TSpreadsheetTable refuses when that sheet is chosen.
        sheet.part = found != relationships.end() && found->second.type == "worksheet" ? found->second.part : "";
    }
    // Without styles FFormats stays empty, so ShowNumber falls back to the general format for
    // every style.
    if (!styles.empty() && FArchive->Has(styles)) ReadStyles(styles);
    if (!sharedStrings.empty() && FArchive->Has(sharedStrings)) ReadSharedStrings(sharedStrings);
}

void TXlsxWorkbook::ReadSheets(const std::string& workbookPart) {
    TXmlCallbacks callbacks;
    callbacks.start = [&](const TXmlName& name, const TXmlAttributes& attributes) {
        if (name.local == "workbookPr") FFrom1904 = IsTrue(attributes.Find("", "date1904"));
        if (name.local != "sheet") return;
        const char* sheetName = attributes.Find("", "name");
        // The relationship id is looked up under the transitional namespace, then under the strict
        // Office Open XML namespace.
        const char* id = attributes.Find("http://schemas.openxmlformats.org/officeDocument/2006/relationships", "id");
        if (id == nullptr) id = attributes.Find("http://purl.oclc.org/ooxml/officeDocument/relationships", "id");
        // Until the relationships are read, the part is the sheet's id.
        FSheets.push_back({FromUtf8(sheetName != nullptr ? sheetName : ""), id != nullptr ? id : ""});
    };
    ReadXmlPart(*FArchive, workbookPart, callbacks, kLargestSmallPart);
}

void TXlsxWorkbook::ReadStyles(const std::string& part) {
    // Custom codes are collected by id as numFmt elements arrive and are then used by the cellXfs
    // entries that follow them.
    std::map<std::size_t, std::string> codes;
    bool inCellStyles = false;
    TXmlCallbacks callbacks;
    callbacks.start = [&](const TXmlName& name, const TXmlAttributes& attributes) {
        if (name.local == "numFmt") {
            const auto id = CountIn(attributes.Find("", "numFmtId"));
            const char* code = attributes.Find("", "formatCode");
            if (id && code != nullptr) codes[*id] = code;
        } else if (name.local == "cellXfs") {
            inCellStyles = true;
        } else if (name.local == "xf" && inCellStyles) {
            const std::size_t id = CountIn(attributes.Find("", "numFmtId")).value_or(0);
            const auto defined = codes.find(id);
            // A custom code with an id takes the place of the built-in format with that id.
            FFormats.emplace_back(defined != codes.end() ? std::string_view(defined->second)
                                                         : BuiltInFormatCode(static_cast<unsigned>(id)));
        }
    };
    callbacks.end = [&](const TXmlName& name) {
        if (name.local == "cellXfs") inCellStyles = false;
    };
    ReadXmlPart(*FArchive, part, callbacks, kLargestSmallPart);
}

void TXlsxWorkbook::ReadSharedStrings(const std::string& part) {
    std::string text;
    bool inText = false;
    int inPhonetic = 0;  // guides to reading, which the cell does not show
    TXmlCallbacks callbacks;
    callbacks.start = [&](const TXmlName& name, const TXmlAttributes&) {
        // Each si starts afresh, and the pieces of all its t runs are joined, so rich text becomes
        // one string.
        if (name.local == "si") text.clear();
        if (name.local == "rPh") ++inPhonetic;
        if (name.local == "t") inText = inPhonetic == 0;
    };
    callbacks.end = [&](const TXmlName& name) {
        if (name.local == "t") inText = false;
        if (name.local == "rPh") --inPhonetic;
        // Strings are pushed in document order, so their position is the index that cells name.
        if (name.local == "si") FSharedStrings.push_back(std::move(text));
    };
    callbacks.text = [&](std::string_view piece) {
        if (inText) text += piece;
    };
    ReadXmlPart(*FArchive, part, callbacks, kLargestSharedStrings);
}

std::string TXlsxWorkbook::ShowNumber(double value, std::size_t style) const {
    static const TNumberFormat general;
    // A style number past the formats read, including any number when there are no styles, shows
    // as general.
    return (style < FFormats.size() ? FFormats[style] : general).Show(value, FFrom1904);
}

} // namespace plenquor
