/*
 * Reads the label-print settings into a TLabelPrintChoice and writes the grid and caption back,
 * and lists the sheets the dialog offers. It builds from a choice the TLabelSheetRequest that a
 * TLabelSheetMaker fills. Captions are stored as the word none, text or name, or as template lines
 * with each break typed as a backslash and n. PlaceLabels places list items one by one, counting
 * outcomes and stopping when progress returns false.
 */
#include "app/label_print.h"

#include "app/settings_keys.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "labels/label_products.h"

#include <algorithm>
#include <charconv>

namespace plenquor {
namespace {

// A caption's line break as settings.ini keeps it: a backslash followed by n.
constexpr std::u16string_view kTypedBreak = u"\\n";

struct TCaptionWord {
    TLabelCaptionKind kind;
    std::u16string_view stored;
};
// The stored words of the three kinds that need no template; kLines is stored as its lines
// instead.
constexpr TCaptionWord kCaptionWords[] = {
    {TLabelCaptionKind::kNone, u"none"},
    {TLabelCaptionKind::kText, u"text"},
    {TLabelCaptionKind::kName, u"name"},
};

// No pattern replaced here holds a letter, so letter case is no matter.
std::u16string Replaced(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
    return ReplaceEveryIgnoringAsciiCase(text, from, to);
}

// "CxR" of two whole numbers from 1 to kMaxGridSide.
std::optional<std::pair<int, int>> ParseGrid(const std::string& text) {
    // Lower-casing lets an upper-case X part the numbers too, as in 3X8.
    const std::string lower = AsciiLowerCase(text);
    const std::size_t x = lower.find('x');
    if (x == std::string::npos) return std::nullopt;
    int columns = 0, rows = 0;
    // from_chars must consume each side whole, so a plus sign, blanks, an empty side or trailing
    // text such as 3x8mm fail.
    const auto [columnsEnd, columnsError] = std::from_chars(lower.data(), lower.data() + x, columns);
    const auto [rowsEnd, rowsError] = std::from_chars(lower.data() + x + 1, lower.data() + lower.size(), rows);
    if (columnsError != std::errc() || rowsError != std::errc() || columnsEnd != lower.data() + x ||
        rowsEnd != lower.data() + lower.size()) {
        return std::nullopt;
    }
    // A side of 0 or past kMaxGridSide gives no grid, and the default 3 by 8 stays.
    if (columns < 1 || rows < 1 || columns > kMaxGridSide || rows > kMaxGridSide) return std::nullopt;
    return std::make_pair(columns, rows);
}

std::optional<TCaption> CaptionOf(const TLabelPrintChoice& choice) {
    switch (choice.caption) {
    case TLabelCaptionKind::kNone: return std::nullopt;
    case TLabelCaptionKind::kText: return TCaption{TCaptionSource::kText, {}};
    case TLabelCaptionKind::kName: return TCaption{TCaptionSource::kName, {}};
    case TLabelCaptionKind::kLines: break;
    }
    std::u16string lines = choice.captionLines;
    // A last line left empty is no line.
    while (!lines.empty() && (lines.back() == u'\n' || lines.back() == u'\r')) lines.pop_back();
    // Line ends become bare line feeds before parsing, and any result other than a template source
    // throws, whether it has another source or nothing parsed.
    const std::optional<TCaption> caption = ParseCaptionText(ToUtf8(Replaced(lines, u"\r\n", u"\n")));
    if (!caption || caption->source != TCaptionSource::kTemplate) {
        throw Error("The caption's lines need a keyword, such as <text> or <column:name>, and take three lines "
                    "at most.");
    }
    return caption;
}

} // namespace

TLabelPrintChoice ReadLabelPrintChoice(const TSettingsIni& ini) {
    TLabelPrintChoice choice;
    const std::string sheet = ToUtf8(ReadSetting(ini, setting::kLabelSheet));
    if (!sheet.empty()) choice.sheet = sheet;
    if (const auto grid = ParseGrid(ToUtf8(ReadSetting(ini, setting::kLabelGrid)))) {
        choice.columns = grid->first;
        choice.rows = grid->second;
    }
    const std::u16string caption = ReadSetting(ini, setting::kLabelCaption);
    // Only an exact lower-case keyword matches; any other non-empty value is taken as template
    // lines, and an empty one leaves kNone.
    const auto word = std::find_if(std::begin(kCaptionWords), std::end(kCaptionWords),
                                   [&](const TCaptionWord& w) { return w.stored == caption; });
    if (word != std::end(kCaptionWords)) {
        choice.caption = word->kind;
    } else if (!caption.empty()) {
        choice.caption = TLabelCaptionKind::kLines;
        choice.captionLines = Replaced(caption, kTypedBreak, u"\n");
    }
    // A first label below 1 is raised to 1; LabelSheetProblem checks it against the sheet later.
    choice.firstLabel = std::max(1, ReadSetting(ini, setting::kLabelFirst));
    // A stored 0 reads as one copy.
    choice.copies = std::clamp(ReadSetting(ini, setting::kLabelCopies), 1, kMaxCopies);
    choice.cropMarks = ReadSetting(ini, setting::kLabelCropMarks) != 0;
    choice.outlines = ReadSetting(ini, setting::kLabelOutlines) != 0;
    return choice;
}

std::u16string GridToStore(const TLabelPrintChoice& choice) {
    // Columns 3 and rows 8 are stored as 3x8, which ParseGrid reads back.
    return FromUtf8(std::to_string(choice.columns) + "x" + std::to_string(choice.rows));
}

std::u16string CaptionToStore(const TLabelPrintChoice& choice) {
    if (choice.caption == TLabelCaptionKind::kLines) {
        // CR LF pairs become one line feed first, so each break is stored as a single backslash n.
        return Replaced(Replaced(choice.captionLines, u"\r\n", u"\n"), u"\n", kTypedBreak);
    }
    for (const TCaptionWord& word : kCaptionWords) {
        if (word.kind == choice.caption) return std::u16string(word.stored);
    }
    return u"none";
}

std::vector<TLabelSheetEntry> LabelSheetEntries(const TLabelCatalogue& catalogue, std::string_view word) {
    std::vector<TLabelSheetEntry> entries;
    const std::string lowerWord = AsciiLowerCase(word);
    // A paper matches when its name or description holds the word in any letter case; an empty
    // word matches every paper.
    for (const TPaper& paper : Papers()) {
        const std::string description = "plain paper, " + LengthText(paper.width) + " x " +
                                        LengthText(paper.height) + " mm, divided as you choose";
        if (AsciiLowerCase(std::string(paper.name) + " " + description).find(lowerWord) != std::string::npos) {
            entries.push_back({paper.name, description});
        }
    }
    std::vector<const TLabelProduct*> products = catalogue.Matching(word);
    // Brands in order and each brand's parts, as a catalogue lists them.
    std::stable_sort(products.begin(), products.end(), [](const TLabelProduct* a, const TLabelProduct* b) {
        return AsciiLowerCase(a->brand) < AsciiLowerCase(b->brand);
    });
    for (const TLabelProduct* product : products) {
        const int labels = product->layout.LabelsPerSheet();
        entries.push_back({product->Name(), product->paper + ", " + std::to_string(labels) +
                                                (labels == 1 ? " label of " : " labels of ") +
                                                LabelSizeText(*product)});
    }
    return entries;
}

TLabelLayout LabelPrintLayout(const TLabelPrintChoice& choice, const TLabelCatalogue& catalogue) {
    // A paper name takes the chosen grid, each side clamped to 1 to kMaxGridSide, inside
    // kDefaultPageMargin; any other name must be a catalogue product.
    if (const TPaper* paper = FindPaper(choice.sheet)) {
        return EvenGridLayout(paper->width, paper->height, std::clamp(choice.columns, 1, kMaxGridSide),
                              std::clamp(choice.rows, 1, kMaxGridSide), kDefaultPageMargin);
    }
    const TProductSearch search = catalogue.Find(choice.sheet);
    if (search.product == nullptr) throw Error("No label product is called " + Quoted(choice.sheet) + ".");
    return search.product->layout;
}

TLabelSheetRequest LabelPrintRequest(const TLabelPrintChoice& choice, const TLabelCatalogue& catalogue,
                                     const TSymbolLook& look, const std::u16string& fileNameTemplate) {
    TLabelSheetRequest request;
    request.sheetName = choice.sheet;
    request.layout = LabelPrintLayout(choice, catalogue);
    request.look = look;
    request.caption = CaptionOf(choice);
    request.fileNameTemplate = fileNameTemplate;
    request.firstLabel = choice.firstLabel;
    // The clamp here holds for a choice that was not read from settings.
    request.copies = std::clamp(choice.copies, 1, kMaxCopies);
    request.outlines = choice.outlines;
    request.cropMarks = choice.cropMarks;
    // The whole request is checked before it is returned, so a caller never receives one that
    // LabelSheetProblem rejects.
    if (const std::optional<std::string> problem = LabelSheetProblem(request, "The first label")) {
        throw Error(*problem);
    }
    return request;
}

std::optional<TLabelPrintOutcome> PlaceLabels(TLabelSheetMaker& maker, const std::vector<TListItem>& items,
                                              std::size_t most, const TLabelProgress& progress) {
    TLabelPrintOutcome outcome;
    bool boxesSaid = false;
    // The default of most, the largest size_t, places every item.
    for (std::size_t i = 0; i < items.size() && i < most; ++i) {
        const TPlacedLabel placed = maker.Place(items[i]);
        if (placed.item.failed()) {
            ++outcome.failed;
            outcome.problems.push_back("Item " + std::to_string(placed.item.number) + ": " + placed.item.error);
        } else {
            ++outcome.placed;
        }
        // Only the first item whose caption lacks glyphs gets a warning, so a long list gives one
        // such sentence.
        if (placed.missingGlyphs > 0 && !boxesSaid) {
            outcome.problems.push_back(CaptionBoxesWarning(placed.item.number));
            boxesSaid = true;
        }
        // The progress callback gets the count handled so far, failed items included; false drops
        // the partial outcome.
        if (progress && !progress(i + 1)) return std::nullopt;
    }
    return outcome;
}

} // namespace plenquor
