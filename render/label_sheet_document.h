#pragma once
// A PDF of label sheets, filled one label after the other, row by row and
// left to right, a new sheet when one is full.
#include "render/label_caption.h"
#include "render/label_layout.h"
#include "render/pdf_file.h"
#include "render/symbol_look.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace plenquor {

// What every label shows besides its symbol.
struct TLabelStyle {
    bool captions = false;  // a line of text under each symbol
    bool outlines = false;  // every label's edge in a thin grey line, for a test print
};

class TLabelSheetDocument {
public:
    // The PDF `file` (see TPdfFile), its pages the layout's, starting on the
    // first sheet's label `firstLabel` (0-based): the labels before it stay
    // empty. Throws as TPdfFile does.
    TLabelSheetDocument(const std::filesystem::path& file, const TLabelLayout& layout, const TLabelStyle& style,
                        int firstLabel);

    // The next label holds the symbol of `bitmap` (MakeModuleBitmap) and,
    // with captions, `caption` (UTF-8, one line). Returns how many of the
    // caption's characters no installed font has (TCaptionSetter::Draw).
    int Place(const TSymbolLook& look, const TRgbImage& bitmap, std::string_view caption);

    // The next label stays empty.
    void Skip();

    int Pages() const { return FPages; }

    // Ends the document and puts the file in place (TPdfFile::Commit).
    void Commit() { FPdf.Commit(); }

private:
    // The label the next item goes to, on a new sheet when this one is full.
    TRectMm NextLabel();
    // Sets up the page just begun: user units of millimetres, the outlines.
    void StartPage();

    TPdfFile FPdf;
    TLabelLayout FLayout;
    TLabelStyle FStyle;
    std::optional<TCaptionSetter> FCaptions;  // with captions only: it loads the fonts
    int FNext;  // on this page, 0-based
    int FPages = 1;
};

} // namespace plenquor
