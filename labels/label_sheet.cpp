/*
 * Each opener forwards to an entry function of the document module, looked up by name. The
 * returned sheet is wrapped in a unique_ptr, which owns it from then on.
 */
#include "labels/label_sheet.h"

#include "core/document_module.h"

namespace plenquor {

std::unique_ptr<TLabelSheet> OpenLabelSheet(const std::filesystem::path& file, const TLabelLayout& layout,
                                            const TLabelStyle& style, int firstLabel, const TDocumentInfo& info) {
    // Looked up on the first call only, then kept in the function-local static.
    static TLabelSheetFileEntry* const open = DocumentModuleFunction<TLabelSheetFileEntry>("PlenquorOpenLabelSheetFile");
    return std::unique_ptr<TLabelSheet>(open(file, layout, style, firstLabel, info));
}

std::unique_ptr<TLabelSheet> OpenLabelSheet(TByteSink& out, const TLabelLayout& layout, const TLabelStyle& style,
                                            int firstLabel, const TDocumentInfo& info) {
    static TLabelSheetSinkEntry* const open = DocumentModuleFunction<TLabelSheetSinkEntry>("PlenquorOpenLabelSheetSink");
    return std::unique_ptr<TLabelSheet>(open(out, layout, style, firstLabel, info));
}

} // namespace plenquor
