/*
 * Routes the vector formats to their writers: SVG is built in-process by SvgDocument, while PDF
 * and EPS call entries looked up by name in the document module.
 */
#include "render/vector_files.h"

#include "core/document_module.h"
#include "render/svg_writer.h"

namespace plenquor {

void WriteSvg(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out) {
    out.Write(SvgDocument(look, bitmap, size, info));
}

void WritePdf(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out) {
    // The entry is looked up only on the first call, and the language initialises a function-local
    // static once even when threads arrive together.
    static TVectorPageEntry* const draw = DocumentModuleFunction<TVectorPageEntry>("PlenquorWritePdf");
    draw(look, bitmap, size, info, out);
}

void WriteEps(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
              TByteSink& out) {
    static TVectorPageEntry* const draw = DocumentModuleFunction<TVectorPageEntry>("PlenquorWriteEps");
    draw(look, bitmap, size, info, out);
}

} // namespace plenquor
