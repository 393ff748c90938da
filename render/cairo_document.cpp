/*
 * Drives a cairo PDF or EPS surface whose stream callback writes into a byte sink, either a file
 * writer the document owns or a caller's sink; EPS output first passes through a header-rewriting
 * sink. Start makes the surface and context and checks them; drawing then goes through Context,
 * NextPage for PDF, and Finish, or Commit for an owned file. A TCairoSink attached to the surface
 * keeps the first exception the sink throws, so ThrowIfFailed can rethrow it rather than cairo's
 * bare write error.
 */
#include "render/cairo_document.h"

#include "core/errors.h"
#include "render/eps_header.h"
#include "render/picture_file.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <exception>
#include <stdexcept>

namespace plenquor {
namespace {

// Where cairo's output goes; the first failure of the file is kept to be
// thrown once cairo has given up.
struct TCairoSink {
    TByteSink* out = nullptr;
    std::exception_ptr failure;
};

// Exceptions from the sink are caught and kept rather than let unwind through cairo; after the
// first failure, later writes return an error without touching the sink.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<TCairoSink*>(closure);
    if (sink->failure) return CAIRO_STATUS_WRITE_ERROR;
    try {
        sink->out->Write(data, length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        sink->failure = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

void FreeSink(void* sink) { delete static_cast<TCairoSink*>(sink); }

const cairo_user_data_key_t kSinkKey{};

cairo_surface_t* PdfSurface(TCairoSink* sink, double widthPt, double heightPt, const TDocumentInfo& info) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToFile, sink, widthPt, heightPt);
    // The same items give the same bytes: no creation date in the file.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    if (!info.title.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    if (!info.creator.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    return surface;
}

cairo_surface_t* EpsSurface(TCairoSink* sink, double widthPt, double heightPt) {
    cairo_surface_t* surface = cairo_ps_surface_create_for_stream(WriteToFile, sink, widthPt, heightPt);
    cairo_ps_surface_set_eps(surface, true);
    return surface;
}

} // namespace

TCairoDocument::TCairoDocument(const std::filesystem::path& file, TCairoDocumentKind kind, double widthPt,
                               double heightPt, const TDocumentInfo& info)
    : FFile(std::make_unique<TAtomicFileWriter>(file, TAtomicFileWriter::Durability::kOnClose)) {
    Start(*FFile, kind, widthPt, heightPt, info);
}

TCairoDocument::TCairoDocument(TByteSink& out, TCairoDocumentKind kind, double widthPt, double heightPt,
                               const TDocumentInfo& info) {
    Start(out, kind, widthPt, heightPt, info);
}

void TCairoDocument::Start(TByteSink& out, TCairoDocumentKind kind, double widthPt, double heightPt,
                           const TDocumentInfo& info) {
    FOut = &out;
    TCairoSink* sink = nullptr;
    if (kind == TCairoDocumentKind::kPdf) {
        const TPictureFormatInfo& pdf = PictureFormatInfo(TPictureFormat::kPdf);
        // A PDF page is checked against the format's size limit in inches before any surface
        // exists.
        RequirePageAtMost(pdf.caption, pdf.maxInches, {widthPt / kPointsPerInch, heightPt / kPointsPerInch});
        sink = new TCairoSink{FOut, nullptr};
        FSurface = PdfSurface(sink, widthPt, heightPt, info);
    } else {
        FFormatName = "EPS";
        FFilter = std::make_unique<TEpsHeaderSink>(out, info, widthPt, heightPt);
        sink = new TCairoSink{FFilter.get(), nullptr};
        FSurface = EpsSurface(sink, widthPt, heightPt);
    }
    // The sink lives as long as the surface, whatever happens to it.
    if (cairo_surface_set_user_data(FSurface, &kSinkKey, sink, FreeSink) != CAIRO_STATUS_SUCCESS) delete sink;
    FContext = cairo_create(FSurface);
    try {
        ThrowIfFailed();
    } catch (...) {
        Release();  // no destructor runs for an object never made
        throw;
    }
}

TCairoDocument::~TCairoDocument() { Release(); }

// Both pointers are nulled so that a later call does nothing; after Finish only the surface is
// left to destroy.
void TCairoDocument::Release() {
    if (FContext != nullptr) cairo_destroy(FContext);
    if (FSurface != nullptr) cairo_surface_destroy(FSurface);
    FContext = nullptr;
    FSurface = nullptr;
}

void TCairoDocument::NextPage() {
    // FFilter is set only for EPS, so it marks an EPS document.
    if (FFilter) throw std::logic_error("an EPS file has one page");
    cairo_show_page(FContext);
    ThrowIfFailed();
}

// Destroying the context before finishing the surface lets cairo flush all output through
// WriteToFile; the header sink's End runs only once cairo's errors have been checked.
void TCairoDocument::Finish() {
    cairo_destroy(FContext);
    FContext = nullptr;
    cairo_surface_finish(FSurface);
    ThrowIfFailed();
    if (FFilter) FFilter->End();
}

void TCairoDocument::Commit(TCommit commit) {
    // Only the file constructor sets FFile.
    if (!FFile) throw std::logic_error("a document written into a sink is ended by Finish");
    Finish();
    FFile->Commit(commit);
}

// The kept exception takes precedence over cairo's status; the context's status is checked only
// while the surface reports success and a context exists.
void TCairoDocument::ThrowIfFailed() {
    const auto* sink = static_cast<const TCairoSink*>(cairo_surface_get_user_data(FSurface, &kSinkKey));
    if (sink != nullptr && sink->failure) std::rethrow_exception(sink->failure);
    cairo_status_t status = cairo_surface_status(FSurface);
    if (status == CAIRO_STATUS_SUCCESS && FContext != nullptr) status = cairo_status(FContext);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw FileError("Cannot write the " + std::string(FFormatName) + " file \"" + FOut->file().string() +
                            "\": " + cairo_status_to_string(status) + ".",
                        FOut->file());
    }
}

} // namespace plenquor
