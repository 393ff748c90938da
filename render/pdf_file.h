#pragma once
// A PDF document written through cairo into a file, whole or not at all.
#include "render/cairo_document.h"

namespace plenquor {

class TPdfFile : public TCairoDocument {
public:
    TPdfFile(const std::filesystem::path& file, double widthPt, double heightPt, const TDocumentInfo& info = {})
        : TCairoDocument(file, TCairoDocumentKind::kPdf, widthPt, heightPt, info) {}
    TPdfFile(TByteSink& out, double widthPt, double heightPt, const TDocumentInfo& info = {})
        : TCairoDocument(out, TCairoDocumentKind::kPdf, widthPt, heightPt, info) {}
};

} // namespace plenquor
