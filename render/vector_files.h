#pragma once
// The vector formats, drawn from the symbol's module bitmap.
#include "core/byte_sink.h"
#include "render/document_info.h"
#include "render/picture_format.h"
#include "render/picture_size.h"
#include "render/symbol_look.h"

namespace plenquor {

// Screen pixels per inch, by which a PDF or EPS page without a stated
// resolution is as large as the picture on screen.
inline constexpr int kScreenPixelsPerInch = 96;

// The picture of `bitmap` in `size` pixels as an SVG document (svg_writer.h).
void WriteSvg(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out);

// The same as a PDF document of one page, drawn by the document module
// (core/document_module.h), as large as the picture at the
// look's resolution (or at kScreenPixelsPerInch), with vector modules and
// the logo as an image.
void WritePdf(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out);

// The same as an EPS file, its bounding box the page PDF would have, drawn
// by the document module.
// PostScript has no transparency: the colours are drawn opaque (the logo
// keeps its own, flattened by cairo over what lies beneath).
void WriteEps(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out);

// Whether pictures of `format` are drawn by the document module (PDF, EPS).
inline bool DrawnByDocumentModule(TPictureFormat format) {
    return format == TPictureFormat::kPdf || format == TPictureFormat::kEps;
}

// The type of WritePdf and WriteEps in the document module.
using TVectorPageEntry = void(const TSymbolLook&, const TRgbImage&, TPictureSize, const TDocumentInfo&, TByteSink&);

} // namespace plenquor
