// The document module, plenquor-documents.so: what needs cairo, Pango,
// poppler, librsvg, zbar, libzip or SQLite, loaded by the programs only when
// a run needs it (core/document_module.h). Each entry has the type its caller declares, so
// the two cannot drift apart unnoticed.
#include "batch/sqlite_name_store.h"
#include "labels/label_sheet_document.h"
#include "render/cairo_pages.h"
#include "render/vector_files.h"
#include "spreadsheet/zip_workbook_archive.h"
#include "verify/module_picture_check.h"
#include "verify/picture_check.h"

using namespace plenquor;

extern "C" {

// Returns the PLENQUOR_DOCUMENT_MODULE_VERSION text compiled into this module; it is a string
// literal, so the pointer stays valid while the module is loaded.
[[gnu::visibility("default")]] const char* PlenquorDocumentModuleVersion() { return PLENQUOR_DOCUMENT_MODULE_VERSION; }

// Each name is declared with its function type before it is defined, so a definition below whose
// parameters or result differ from that type fails to compile; the attribute exports the name from
// the shared object.
[[gnu::visibility("default")]] TVectorPageEntry PlenquorWritePdf;
[[gnu::visibility("default")]] TVectorPageEntry PlenquorWriteEps;
[[gnu::visibility("default")]] TLabelSheetFileEntry PlenquorOpenLabelSheetFile;
[[gnu::visibility("default")]] TLabelSheetSinkEntry PlenquorOpenLabelSheetSink;
[[gnu::visibility("default")]] TPictureCheckEntry PlenquorCheckPictureBytes;
[[gnu::visibility("default")]] TWorkbookArchiveEntry PlenquorOpenWorkbookArchive;
[[gnu::visibility("default")]] TNameStoreEntry PlenquorOpenNameStore;

void PlenquorWritePdf(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
                      TByteSink& out) {
    // Forwards every argument unchanged; the page goes to out, nothing is returned.
    DrawPdfPage(look, bitmap, size, info, out);
}

void PlenquorWriteEps(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size, const TDocumentInfo& info,
                      TByteSink& out) {
    DrawEpsPage(look, bitmap, size, info, out);
}

TLabelSheet* PlenquorOpenLabelSheetFile(const std::filesystem::path& file, const TLabelLayout& layout,
                                        const TLabelStyle& style, int firstLabel, const TDocumentInfo& info) {
    // Allocated with new inside the module and returned through the TLabelSheet interface, so the
    // caller owns the sheet.
    return new TLabelSheetDocument(file, layout, style, firstLabel, info);
}

TLabelSheet* PlenquorOpenLabelSheetSink(TByteSink& out, const TLabelLayout& layout, const TLabelStyle& style,
                                        int firstLabel, const TDocumentInfo& info) {
    // Differs from the file entry only in the first constructor argument: the sheet's bytes go to
    // out.
    return new TLabelSheetDocument(out, layout, style, firstLabel, info);
}

void PlenquorCheckPictureBytes(std::string_view fileBytes, TPictureFormat format, std::string_view expected,
                               std::optional<std::string>& problem) {
    // The answer comes back through the out parameter and always replaces its earlier value, even
    // when CheckPictureBytes gives an empty optional.
    problem = CheckPictureBytes(fileBytes, format, expected);
}

TWorkbookArchive* PlenquorOpenWorkbookArchive(const std::filesystem::path& file, const std::string& shown) {
    // The caller owns the new archive, as with the label sheets.
    return new TZipWorkbookArchive(file, shown);
}

// Hands back NewSqliteNameStore's pointer unchanged.
TNameStore* PlenquorOpenNameStore() { return NewSqliteNameStore(); }

} // extern "C"
