#pragma once
// A PDF of label sheets, filled one label after the other, row by row and
// left to right, a new sheet when one is full. Drawn by the document module
// (core/document_module.h), which holds TLabelSheetDocument.
#include "core/byte_sink.h"
#include "labels/label_layout.h"
#include "render/document_info.h"
#include "render/picture.h"
#include "render/symbol_look.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace plenquor {

// What every label shows besides its symbol.
struct TLabelStyle {
    int captionLines = 0;    // lines of text under each symbol, 0 to kMaxCaptionLines
    bool outlines = false;   // every label's edge in a thin grey line, for a test print
    bool cropMarks = false;  // in the page's margins, short lines in line with the labels' edges
};

class TLabelSheet {
public:
    virtual ~TLabelSheet() = default;

    // The next label holds the symbol of `bitmap` (MakeModuleBitmap) and,
    // with captions, `caption` (UTF-8, its lines apart at line feeds). Returns
    // how many of the caption's characters no installed font has: they print
    // as boxes.
    virtual int Place(const TSymbolLook& look, const TRgbImage& bitmap, std::string_view caption) = 0;

    // The next label stays empty.
    virtual void Skip() = 0;

    virtual int Pages() const = 0;

    // Ends the document and puts the file in place (TPdfFile::Commit).
    virtual void Commit() = 0;
    // Ends the document into its sink (TPdfFile::Finish).
    virtual void Finish() = 0;
};

// The PDF `file`, written whole or not at all, its pages the layout's,
// starting on the first sheet's label `firstLabel` (0-based): the labels
// before it stay empty; `info` its title and creator. Throws Error saying
// why the file cannot be made.
std::unique_ptr<TLabelSheet> OpenLabelSheet(const std::filesystem::path& file, const TLabelLayout& layout,
                                            const TLabelStyle& style, int firstLabel, const TDocumentInfo& info);
// The same into `out`, which must outlive the sheet; Finish, not Commit,
// ends it.
std::unique_ptr<TLabelSheet> OpenLabelSheet(TByteSink& out, const TLabelLayout& layout, const TLabelStyle& style,
                                            int firstLabel, const TDocumentInfo& info);

// The types of the two in the document module, which hands the sheet over.
using TLabelSheetFileEntry = TLabelSheet*(const std::filesystem::path&, const TLabelLayout&, const TLabelStyle&, int,
                                          const TDocumentInfo&);
using TLabelSheetSinkEntry = TLabelSheet*(TByteSink&, const TLabelLayout&, const TLabelStyle&, int,
                                          const TDocumentInfo&);

} // namespace plenquor
