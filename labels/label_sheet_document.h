#pragma once
// A PDF of label sheets, filled one label after the other, row by row and
// left to right, a new sheet when one is full.
#include "labels/label_arrangement.h"
#include "labels/label_caption.h"
#include "labels/label_layout.h"
#include "render/pdf_file.h"
#include "render/symbol_look.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace plenquor {

// What every label shows besides its symbol.
struct TLabelStyle {
    int captionLines = 0;    // lines of text under each symbol, 0 to kMaxCaptionLines
    bool outlines = false;   // every label's edge in a thin grey line, for a test print
    bool cropMarks = false;  // in the page's margins, short lines in line with the labels' edges
};

class TLabelSheetDocument {
public:
    // The PDF `file` (see TPdfFile), its pages the layout's, starting on the
    // first sheet's label `firstLabel` (0-based): the labels before it stay
    // empty; `info` its title and creator. Throws as TPdfFile does.
    TLabelSheetDocument(const std::filesystem::path& file, const TLabelLayout& layout, const TLabelStyle& style,
                        int firstLabel, const TDocumentInfo& info = {});
    // The same into `out`, which must outlive the document; Finish, not
    // Commit, ends it.
    TLabelSheetDocument(TByteSink& out, const TLabelLayout& layout, const TLabelStyle& style, int firstLabel,
                        const TDocumentInfo& info = {});

    // The next label holds the symbol of `bitmap` (MakeModuleBitmap) and,
    // with captions, `caption` (UTF-8, its lines apart at line feeds). Returns how many of the
    // caption's characters no installed font has (TCaptionSetter::Draw).
    int Place(const TSymbolLook& look, const TRgbImage& bitmap, std::string_view caption);

    // The next label stays empty.
    void Skip();

    int Pages() const { return FPages; }

    // Ends the document and puts the file in place (TPdfFile::Commit).
    void Commit() { FPdf->Commit(); }
    // Ends the document into its sink (TPdfFile::Finish).
    void Finish() { FPdf->Finish(); }

private:
    TLabelSheetDocument(std::unique_ptr<TPdfFile> pdf, const TLabelLayout& layout, const TLabelStyle& style,
                        int firstLabel);
    // The label the next item goes to, on a new sheet when this one is full.
    TRectMm NextLabel();
    // Sets up the page just begun: user units of millimetres, the outlines
    // and crop marks.
    void StartPage();

    std::unique_ptr<TPdfFile> FPdf;
    TLabelLayout FLayout;
    std::vector<TRectMm> FLabels;  // of a sheet, in the order they are filled
    TLabelStyle FStyle;
    std::optional<TCaptionSetter> FCaptions;  // with captions only: it loads the fonts
    int FNext;  // on this page, 0-based
    int FPages = 1;
};

} // namespace plenquor
