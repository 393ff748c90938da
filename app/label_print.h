#pragma once
// "Print Labels...": the sheet, caption and places the user chooses, the
// label products offered, and the list laid on a sheet by the engine of
// plenquor-batch --sheet, so the window's PDF is the same file.
#include "app/settings_ini.h"
#include "batch/label_sheet_maker.h"
#include "input/list_item.h"
#include "labels/label_catalogue.h"
#include "render/symbol_look.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// What the caption under each symbol says, as the dialog offers it.
enum class TLabelCaptionKind { kNone, kText, kName, kLines };

struct TLabelPrintChoice {
    std::string sheet = "A4";  // a label product's brand and part, or a paper: A4, Letter
    int columns = 3;           // of a paper's grid
    int rows = 8;
    TLabelCaptionKind caption = TLabelCaptionKind::kNone;
    std::u16string captionLines;  // kLines: a template of keywords, its lines apart at line feeds
    int firstLabel = 1;
    int copies = 1;
    bool cropMarks = false;
    bool outlines = false;

    bool operator==(const TLabelPrintChoice&) const = default;
};

// What a sheet is made of besides the choice: the list, the look of its
// symbols (made for kSheetSymbolPixels) and the names a folder save gives.
struct TLabelSheetSource {
    std::vector<TListItem> items;
    TSymbolLook look;
    std::u16string fileNameTemplate;
};

// The choice settings.ini keeps (the keys Label... of settings_keys.h); a
// value it cannot use gives the default.
TLabelPrintChoice ReadLabelPrintChoice(const TSettingsIni& ini);

// How settings.ini keeps the grid and the caption.
std::u16string GridToStore(const TLabelPrintChoice& choice);
std::u16string CaptionToStore(const TLabelPrintChoice& choice);

// A sheet the dialog lists: what it is called and what it is.
struct TLabelSheetEntry {
    std::string name;         // as TLabelPrintChoice::sheet takes it
    std::string description;  // "A4, 21 labels of 63.5 x 38.1 mm"
};

// The papers, then every product of `catalogue` whose brand, part,
// description or paper holds `word` in any letter case.
std::vector<TLabelSheetEntry> LabelSheetEntries(const TLabelCatalogue& catalogue, std::string_view word);

// The layout of `choice.sheet`: a paper's divided by the grid inside the
// default page margin, or a product's. Throws Error when it names neither.
TLabelLayout LabelPrintLayout(const TLabelPrintChoice& choice, const TLabelCatalogue& catalogue);

// The sheet `choice` asks for, its symbols in `look` (made for
// kSheetSymbolPixels) and named for captions by `fileNameTemplate`. Throws
// Error saying what is wrong: no such sheet, a caption template without a
// keyword or of more than three lines, labels too small for a symbol, a
// first label beyond the sheet.
TLabelSheetRequest LabelPrintRequest(const TLabelPrintChoice& choice, const TLabelCatalogue& catalogue,
                                     const TSymbolLook& look, const std::u16string& fileNameTemplate);

// What laying the list on the sheet came to.
struct TLabelPrintOutcome {
    std::size_t placed = 0;
    std::size_t failed = 0;
    std::vector<std::string> problems;  // a sentence for each failed item, and for captions printing boxes
};

// Told how many items are placed so far; false stops the placing.
using TLabelProgress = std::function<bool(std::size_t placed)>;

// Lays `items` on `maker`'s labels in order, at most `most` of them, telling
// `progress` (when set) after each. Returns nothing when `progress` stopped
// it. Throws what the PDF throws.
std::optional<TLabelPrintOutcome> PlaceLabels(TLabelSheetMaker& maker, const std::vector<TListItem>& items,
                                              std::size_t most = static_cast<std::size_t>(-1),
                                              const TLabelProgress& progress = {});

} // namespace plenquor
