/*
 * Writes a PDF through a cairo stream surface into a byte sink, either a TAtomicFileWriter this
 * object owns or one the caller passes. Start checks the page size and builds the surface and
 * context; NextPage ends each page, and Finish ends the document, or Commit for an owned file.
 * Exceptions the sink throws inside cairo's write callback are kept in TPdfSink and rethrown by
 * ThrowIfFailed, which otherwise turns a failed cairo status into a FileError.
 */
#include "render/pdf_file.h"

#include "core/errors.h"
#include "render/picture_file.h"

#include <cairo-pdf.h>

#include <exception>
#include <stdexcept>

namespace plenquor {
namespace {

// Where cairo's output goes; the first failure of the file is kept to be
// thrown once cairo has given up.
struct TPdfSink {
    TByteSink* out = nullptr;
    std::exception_ptr failure;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<TPdfSink*>(closure);
    // After the first failure nothing more reaches the sink, so a half-written stream is not
    // written further.
    if (sink->failure) return CAIRO_STATUS_WRITE_ERROR;
    try {
        sink->out->Write(data, length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        sink->failure = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

void FreeSink(void* sink) { delete static_cast<TPdfSink*>(sink); }

const cairo_user_data_key_t kSinkKey{};

} // namespace

TPdfFile::TPdfFile(const std::filesystem::path& file, double widthPt, double heightPt)
    : FFile(std::make_unique<TAtomicFileWriter>(file, TAtomicFileWriter::Durability::kOnClose)) {
    Start(*FFile, widthPt, heightPt);
}

TPdfFile::TPdfFile(TByteSink& out, double widthPt, double heightPt) { Start(out, widthPt, heightPt); }

void TPdfFile::Start(TByteSink& out, double widthPt, double heightPt) {
    const TPictureFormatInfo& pdf = PictureFormatInfo(TPictureFormat::kPdf);
    // Points become inches by kPointsPerInch and are checked against the PDF format's largest page
    // before anything is made.
    RequirePageAtMost(pdf.caption, pdf.maxInches, {widthPt / kPointsPerInch, heightPt / kPointsPerInch});
    FOut = &out;
    auto* sink = new TPdfSink{FOut, nullptr};
    FSurface = cairo_pdf_surface_create_for_stream(WriteToFile, sink, widthPt, heightPt);
    // The sink lives as long as the surface, whatever happens to it.
    if (cairo_surface_set_user_data(FSurface, &kSinkKey, sink, FreeSink) != CAIRO_STATUS_SUCCESS) delete sink;
    // The same items give the same bytes: no creation date in the file.
    cairo_pdf_surface_set_metadata(FSurface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    FContext = cairo_create(FSurface);
    try {
        ThrowIfFailed();
    } catch (...) {
        Release();  // no destructor runs for an object never made
        throw;
    }
}

TPdfFile::~TPdfFile() { Release(); }

void TPdfFile::Release() {
    if (FContext != nullptr) cairo_destroy(FContext);
    if (FSurface != nullptr) cairo_surface_destroy(FSurface);
    // Nulling both makes a later Release, such as the destructor's, do nothing more.
    FContext = nullptr;
    FSurface = nullptr;
}

void TPdfFile::NextPage() {
    cairo_show_page(FContext);
    ThrowIfFailed();
}

void TPdfFile::Finish() {
    // The context goes first and is set to null, so ThrowIfFailed then checks only the surface
    // status and the sink.
    cairo_destroy(FContext);
    FContext = nullptr;
    cairo_surface_finish(FSurface);
    ThrowIfFailed();
}

void TPdfFile::Commit(TCommit commit) {
    // Only the constructor taking a path makes FFile; a caller's sink is ended with Finish.
    if (!FFile) throw std::logic_error("a PDF written into a sink is ended by Finish");
    Finish();
    FFile->Commit(commit);
}

void TPdfFile::ThrowIfFailed() {
    const auto* sink = static_cast<const TPdfSink*>(cairo_surface_get_user_data(FSurface, &kSinkKey));
    // A failure from the sink is thrown first, as cairo reports it only as a generic write error.
    if (sink != nullptr && sink->failure) std::rethrow_exception(sink->failure);
    cairo_status_t status = cairo_surface_status(FSurface);
    if (status == CAIRO_STATUS_SUCCESS && FContext != nullptr) status = cairo_status(FContext);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw FileError("Cannot write the PDF file \"" + FOut->file().string() + "\": " + cairo_status_to_string(status) +
                            ".",
                        FOut->file());
    }
}

} // namespace plenquor
