// Stand-in until the real PDF file lands: enough for label sheets to be
// written and tested.
#include "render/pdf_file.h"

#include "core/errors.h"

#include <cairo-pdf.h>

namespace plenquor {
namespace {

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<TAtomicFileWriter*>(closure)->Write(data, length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

} // namespace

TPdfFile::TPdfFile(const std::filesystem::path& file, double widthPt, double heightPt)
    : FOut(std::make_unique<TAtomicFileWriter>(file, TAtomicFileWriter::Durability::kOnClose)) {
    FSurface = cairo_pdf_surface_create_for_stream(WriteToFile, FOut.get(), widthPt, heightPt);
    FContext = cairo_create(FSurface);
    ThrowIfFailed();
}

TPdfFile::~TPdfFile() {
    if (FContext) cairo_destroy(FContext);
    if (FSurface) cairo_surface_destroy(FSurface);
}

void TPdfFile::NextPage() {
    cairo_show_page(FContext);
    ThrowIfFailed();
}

void TPdfFile::Commit(TCommit commit) {
    cairo_destroy(FContext);
    FContext = nullptr;
    cairo_surface_finish(FSurface);
    ThrowIfFailed();
    FOut->Commit(commit);
}

void TPdfFile::ThrowIfFailed() {
    const cairo_status_t status =
        FContext ? cairo_status(FContext) : cairo_surface_status(FSurface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw FileError("\"" + FOut->file().string() + "\" could not be written: " +
                            cairo_status_to_string(status) + ".",
                        FOut->file());
    }
}

} // namespace plenquor
