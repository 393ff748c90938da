#pragma once
// A PDF or EPS document written through cairo into a file, whole or not at
// all, or into a sink.
#include "core/file_io.h"
#include "render/document_info.h"

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace plenquor {

class TEpsHeaderSink;

// Points per inch, the unit of PDF and PostScript.
inline constexpr double kPointsPerInch = 72.0;

enum class TCairoDocumentKind { kPdf, kEps };

class TCairoDocument {
public:
    // A document whose first page is widthPt x heightPt points, written to a
    // temporary file beside `file` (see TAtomicFileWriter). Throws FileError
    // when that cannot be made, Error when cairo cannot start the document
    // or a PDF page is larger than PDF viewers show.
    TCairoDocument(const std::filesystem::path& file, TCairoDocumentKind kind, double widthPt, double heightPt,
                   const TDocumentInfo& info = {});
    // The same into `out`, which must outlive the object; Finish, not
    // Commit, ends it.
    TCairoDocument(TByteSink& out, TCairoDocumentKind kind, double widthPt, double heightPt,
                   const TDocumentInfo& info = {});
    ~TCairoDocument();
    TCairoDocument(const TCairoDocument&) = delete;
    TCairoDocument& operator=(const TCairoDocument&) = delete;

    // Draw the current page here, in points from its top-left corner.
    cairo_t* Context() const { return FContext; }
    // Ends the current page and starts another of the same size (PDF only:
    // an EPS file has one page).
    void NextPage();
    // Ends the last page and the document: every byte is in the sink.
    // Throws FileError naming the file when anything could not be written.
    void Finish();
    // Finish, and puts the file in place.
    // Throws FileError naming the file when anything could not be written;
    // then nothing is left at `file` but what was there before.
    void Commit(TCommit commit = TCommit::kReplace);

private:
    void Start(TByteSink& out, TCairoDocumentKind kind, double widthPt, double heightPt, const TDocumentInfo& info);
    void ThrowIfFailed();
    void Release();

    std::unique_ptr<TAtomicFileWriter> FFile;  // when writing a file
    std::unique_ptr<TEpsHeaderSink> FFilter;        // an EPS file's header, rewritten on its way out
    TByteSink* FOut = nullptr;
    const char* FFormatName = "PDF";
    cairo_surface_t* FSurface = nullptr;
    cairo_t* FContext = nullptr;
};

} // namespace plenquor
