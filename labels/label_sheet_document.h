#pragma once
// The label sheets of label_sheet.h drawn by cairo, as the document module
// makes them.
#include "labels/label_arrangement.h"
#include "labels/label_caption.h"
#include "labels/label_layout.h"
#include "labels/label_sheet.h"
#include "render/pdf_file.h"
#include "render/symbol_look.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace plenquor {

class TLabelSheetDocument : public TLabelSheet {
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

    int Place(const TSymbolLook& look, const TRgbImage& bitmap, std::string_view caption) override;
    void Skip() override;
    int Pages() const override { return FPages; }
    void Commit() override { FPdf->Commit(); }
    void Finish() override { FPdf->Finish(); }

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
