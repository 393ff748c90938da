#pragma once
// The symbol as a PDF or EPS page, drawn by cairo. These are WritePdf and
// WriteEps (vector_files.h) as the document module runs them.
#include "core/byte_sink.h"
#include "render/document_info.h"
#include "render/picture_size.h"
#include "render/symbol_look.h"

namespace plenquor {

void DrawPdfPage(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
                 TByteSink& out);

void DrawEpsPage(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
                 TByteSink& out);

} // namespace plenquor
