#pragma once
// Label sheets made of a list: each item's symbol, and its caption, laid on
// the next labels of a TLabelSheet. The engine behind both
// programs' sheets, so the window's PDF is plenquor-batch's, byte for byte.
#include "batch/folder_save.h"
#include "batch/item_file_names.h"
#include "input/list_item.h"
#include "labels/label_layout.h"
#include "labels/label_sheet.h"
#include "render/symbol_look.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

// What the caption under each label's symbol says.
enum class TCaptionSource {
    kText,      // the item's text, its first line
    kName,      // the file name a folder save would give the item, without extension
    kTemplate,  // the keywords of a template, expanded for the item
};

struct TCaption {
    TCaptionSource source = TCaptionSource::kText;
    std::vector<std::u16string> lines;  // of a template, each with its keywords

    int Lines() const { return source == TCaptionSource::kTemplate ? static_cast<int>(lines.size()) : 1; }
};

// "text" or "name" in any letter case; empty is "text"; else a template of
// keywords, its lines apart at a line feed or at "\n" as typed, at most
// kMaxCaptionLines and one keyword at least. Or nothing.
std::optional<TCaption> ParseCaptionText(const std::string& text);

// The picture size a sheet's looks are made for: only the logo is a raster
// picture on a sheet, and this many pixels keep it sharp on any label.
inline constexpr int kSheetSymbolPixels = 1000;

// The most copies of one item.
inline constexpr int kMaxCopies = 10000;

struct TLabelSheetRequest {
    std::string sheetName;  // the product or paper, as the PDF's title names it: "Labels Avery L7160"
    TLabelLayout layout;
    // The look of every symbol, made for kSheetSymbolPixels.
    TSymbolLook look;
    std::optional<TCaption> caption;  // none: no caption
    std::u16string fileNameTemplate;  // names the items for TCaptionSource::kName
    int firstLabel = 1;               // of the first sheet, 1-based
    int copies = 1;                   // labels of each item, in a row
    bool outlines = false;            // every label's edge drawn
    bool cropMarks = false;           // marks in the page's margins in line with the labels' edges
    // An item whose encoding leaves characters out, or whose logo hides more
    // than its symbol restores, fails instead of being placed.
    bool strict = false;
};

// Whether the request's labels hold a symbol of kMinLabelSymbolMm with its
// caption, and its first label is on the sheet: nothing when they do, else
// why not, as a sentence. `firstLabelOption` names the first label where
// the user gave it.
std::optional<std::string> LabelSheetProblem(const TLabelSheetRequest& request, const std::string& firstLabelOption);

// The pages `items` items fill.
int LabelSheetPages(const TLabelSheetRequest& request, std::size_t items);

// How many items fill the first page: those the preview of page 1 needs.
std::size_t ItemsOnFirstPage(const TLabelSheetRequest& request);

// One item placed.
struct TPlacedLabel {
    TItemOutcome item;        // failed: its labels stay empty, and why is said
    int missingGlyphs = 0;    // characters of its caption that no installed font has
};

// Said once for a sheet, at the first caption with characters that no
// installed font has (item `itemNumber`): later ones print them alike.
std::string CaptionBoxesWarning(std::size_t itemNumber);

class TLabelSheetMaker {
public:
    // A PDF written to `file` whole or not at all (Commit), or into `out`,
    // which must outlive the maker (Finish). Throws as OpenLabelSheet does.
    TLabelSheetMaker(const std::filesystem::path& file, const TLabelSheetRequest& request);
    TLabelSheetMaker(TByteSink& out, const TLabelSheetRequest& request);

    // The next item of the list, on the next `copies` labels.
    TPlacedLabel Place(const TListItem& listed);

    int Pages() const { return FSheet->Pages(); }
    void Commit() { FSheet->Commit(); }
    void Finish() { FSheet->Finish(); }

private:
    std::string NextCaption(const std::u16string& text, const TTableRow& row);

    TLabelSheetRequest FRequest;
    std::unique_ptr<TLabelSheet> FSheet;
    TItemFileNames FNames;
    std::size_t FNumber = 0;
};

} // namespace plenquor
