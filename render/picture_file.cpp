/*
 * Chooses a picture format from a file's extension, checks a size against each format's pixel and
 * page limits, and hands raster images to the PNG, JPEG, GIF or BMP writer. WritePictureFile
 * writes through a TAtomicFileWriter and commits it only after the writer has finished.
 */
#include "render/picture_file.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "core/text.h"
#include "render/bmp_writer.h"
#include "render/gif_writer.h"
#include "render/jpeg_writer.h"
#include "render/png/png_writer.h"
#include "render/vector_files.h"

#include <cstdio>
#include <stdexcept>

#include <string>

namespace plenquor {
namespace {

std::string LowerCaseExtension(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const size_t dot = name.rfind('.');
    // No dot gives an empty extension; otherwise the text from the last dot on, lower-cased:
    // "code.v2.PNG" gives ".png".
    if (dot == std::string::npos) return {};
    return AsciiLowerCase(std::string_view(name).substr(dot));
}

void RequireSidesAtMost(std::u16string_view format, int64_t limit, TPictureSize size) {
    // Either side over the limit refuses the size; the message gives both sides.
    if (size.width > limit || size.height > limit) {
        throw Error("A " + std::string(format.begin(), format.end()) + " picture can be at most " + std::to_string(limit) +
                    " pixels wide and high; " + std::to_string(size.width) + " x " +
                    std::to_string(size.height) + " is too large for it.");
    }
}

// Inches to a tenth, as a person reads them.
std::string InchesText(double inches) {
    char text[32];
    // %.1f rounds to one decimal: 12.34 inches reads 12.3.
    std::snprintf(text, sizeof text, "%.1f", inches);
    return text;
}

} // namespace

void RequirePageAtMost(std::u16string_view format, int maxInches, TPageInches page) {
    // A side exactly maxInches long is still accepted.
    if (page.width <= maxInches && page.height <= maxInches) return;
    throw Error("A " + std::string(format.begin(), format.end()) + " page can be at most " + std::to_string(maxInches) +
                " inches wide and high, as its viewers show it; " + InchesText(page.width) + " x " +
                InchesText(page.height) + " inches is too large for it.");
}

TPictureFormat PictureFormatForFile(const std::filesystem::path& file) {
    const std::string extension = LowerCaseExtension(file);
    for (const TPictureFormatInfo& info : kPictureFormats) {
        if (extension == info.extension || (!info.otherExtension.empty() && extension == info.otherExtension)) {
            return info.format;
        }
    }
    // An unknown or missing extension falls back to BMP.
    return TPictureFormat::kBmp;
}

const char* FileExtensionFor(TPictureFormat format) { return PictureFormatInfo(format).extension.data(); }

void RequireFormatCanHold(TPictureFormat format, TPictureSize size, int dotsPerInch) {
    const TPictureFormatInfo& info = PictureFormatInfo(format);
    // A zero maxSide or maxInches means the format has no such limit.
    if (info.maxSide > 0) RequireSidesAtMost(info.caption, info.maxSide, size);
    if (info.maxInches > 0) {
        // Without a resolution the page size is judged at kScreenPixelsPerInch; at 300 dots per
        // inch a 3000-pixel side is 10.0 inches.
        const int perInch = dotsPerInch != 0 ? dotsPerInch : kScreenPixelsPerInch;
        RequirePageAtMost(info.caption, info.maxInches,
                          {static_cast<double>(size.width) / perInch, static_cast<double>(size.height) / perInch});
    }
}

void WritePicture(const TRgbImage& image, TByteSink& out, TPictureFormat format, int dotsPerInch) {
    switch (format) {
    case TPictureFormat::kPng: WritePng(image, out, dotsPerInch); return;
    case TPictureFormat::kJpeg: WriteJpeg(image, out, dotsPerInch); return;
    case TPictureFormat::kGif: WriteGif(image, out); return;
    case TPictureFormat::kBmp: WriteBmp(image, out, dotsPerInch); return;
    case TPictureFormat::kSvg:
    case TPictureFormat::kPdf:
    case TPictureFormat::kEps: break;
    }
    // Vector formats, and any value the switch does not list, end here.
    throw std::logic_error("a vector file is drawn from the symbol, not from a picture");
}

void WritePictureFile(const TRgbImage& image, const std::filesystem::path& file, TPictureFormat format,
                      TCommit commit, int dotsPerInch) {
    TAtomicFileWriter out(file, TAtomicFileWriter::Durability::kOnClose);
    // If writing throws, Commit is never reached and the file is left uncommitted.
    WritePicture(image, out, format, dotsPerInch);
    out.Commit(commit);
}

} // namespace plenquor
