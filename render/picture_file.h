#pragma once
// Picture files: the format a file name asks for, and writing a picture in
// it whole or not at all.
#include "core/file_io.h"
#include "render/picture.h"
#include "render/picture_format.h"
#include "render/picture_rows.h"
#include "render/picture_size.h"

#include <filesystem>

namespace plenquor {

// By the lower-cased extension of the name, from its last dot, as
// kPictureFormats reads them (".jpg" and ".jpeg" JPEG, ...); anything else
// (none included) BMP.
TPictureFormat PictureFormatForFile(const std::filesystem::path& file);

// The extension a folder save gives the files of a format, with its dot
// (".jpg" for JPEG).
const char* FileExtensionFor(TPictureFormat format);

// Throws Error when the format cannot hold a picture of this size (JPEG and
// GIF limit the sides in pixels, PDF its page in inches at `dotsPerInch`,
// 0 for the screen's), before any work is spent composing it.
void RequireFormatCanHold(TPictureFormat format, TPictureSize size, int dotsPerInch);

// A page's sides in inches.
struct TPageInches {
    double width;
    double height;
};

// Throws Error naming the format when the page is larger than `maxInches` a side.
void RequirePageAtMost(std::u16string_view format, int maxInches, TPageInches page);

// Writes the picture into `out` in the format, a raster one, stating
// `dotsPerInch` where the format has a place for it (not GIF) unless it is
// 0. Throws FileError naming out's file.
void WritePicture(const TRgbImage& image, TByteSink& out, TPictureFormat format, int dotsPerInch = 0);

// The same into a file, whole or not at all: a temporary file beside it is
// renamed to the file at the end (see TCommit), so a failure (a full disk,
// no permission, a missing folder) leaves no partial picture and an
// existing file as it was.
void WritePictureFile(const TRgbImage& image, const std::filesystem::path& file, TPictureFormat format,
                      TCommit commit = TCommit::kReplace, int dotsPerInch = 0);

} // namespace plenquor
