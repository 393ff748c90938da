#pragma once
// A PDF document written through cairo into a file, whole or not at all.
#include "core/file_io.h"

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace plenquor {

// Points per inch, PDF's unit.
inline constexpr double kPointsPerInch = 72.0;

class TPdfFile {
public:
    // A document whose first page is widthPt x heightPt points, written to a
    // temporary file beside `file` (see TAtomicFileWriter). Throws FileError
    // when that cannot be made, Error when cairo cannot start the document.
    TPdfFile(const std::filesystem::path& file, double widthPt, double heightPt);
    // The same into `out`, which must outlive the object; Finish, not
    // Commit, ends it.
    TPdfFile(TByteSink& out, double widthPt, double heightPt);
    ~TPdfFile();
    TPdfFile(const TPdfFile&) = delete;
    TPdfFile& operator=(const TPdfFile&) = delete;

    // Draw the current page here, in points from its top-left corner.
    cairo_t* Context() const { return FContext; }
    // Ends the current page and starts another of the same size.
    void NextPage();
    // Ends the last page and the document: every byte is in the sink.
    // Throws FileError naming the file when anything could not be written.
    void Finish();
    // Finish, and puts the file in place.
    // Throws FileError naming the file when anything could not be written;
    // then nothing is left at `file` but what was there before.
    void Commit(TCommit commit = TCommit::kReplace);

private:
    void Start(TByteSink& out, double widthPt, double heightPt);
    void ThrowIfFailed();
    void Release();

    std::unique_ptr<TAtomicFileWriter> FFile;  // when writing a file
    TByteSink* FOut = nullptr;
    cairo_surface_t* FSurface = nullptr;
    cairo_t* FContext = nullptr;
};

} // namespace plenquor
