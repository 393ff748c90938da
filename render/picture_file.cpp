#include "render/picture_file.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "core/text.h"
#include "render/bmp_writer.h"
#include "render/gif_writer.h"
#include "render/jpeg_writer.h"
#include "render/png/png_writer.h"

#include <stdexcept>

#include <string>

namespace plenquor {
namespace {

std::string LowerCaseExtension(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    return AsciiLowerCase(std::string_view(name).substr(dot));
}

void RequireSidesAtMost(const char* format, int64_t limit, TPictureSize size) {
    if (size.width > limit || size.height > limit) {
        throw Error(std::string("A ") + format + " picture can be at most " + std::to_string(limit) +
                    " pixels wide and high; " + std::to_string(size.width) + " x " +
                    std::to_string(size.height) + " is too large for it.");
    }
}

} // namespace

TPictureFormat PictureFormatForFile(const std::filesystem::path& file) {
    const std::string extension = LowerCaseExtension(file);
    if (extension == ".png") return TPictureFormat::kPng;
    if (extension == ".jpg" || extension == ".jpeg") return TPictureFormat::kJpeg;
    if (extension == ".gif") return TPictureFormat::kGif;
    if (extension == ".svg") return TPictureFormat::kSvg;
    if (extension == ".pdf") return TPictureFormat::kPdf;
    return TPictureFormat::kBmp;
}

const char* FileExtensionFor(TPictureFormat format) {
    switch (format) {
    case TPictureFormat::kPng: return ".png";
    case TPictureFormat::kJpeg: return ".jpg";
    case TPictureFormat::kGif: return ".gif";
    case TPictureFormat::kSvg: return ".svg";
    case TPictureFormat::kPdf: return ".pdf";
    case TPictureFormat::kBmp: break;
    }
    return ".bmp";
}

void RequireFormatCanHold(TPictureFormat format, TPictureSize size) {
    if (format == TPictureFormat::kJpeg) RequireSidesAtMost("JPEG", kMaxJpegSide, size);
    if (format == TPictureFormat::kGif) RequireSidesAtMost("GIF", kMaxGifSide, size);
}

void WritePicture(const TRgbImage& image, TByteSink& out, TPictureFormat format, int dotsPerInch) {
    switch (format) {
    case TPictureFormat::kPng: WritePng(image, out, dotsPerInch); return;
    case TPictureFormat::kJpeg: WriteJpeg(image, out, dotsPerInch); return;
    case TPictureFormat::kGif: WriteGif(image, out); return;
    case TPictureFormat::kBmp: WriteBmp(image, out, dotsPerInch); return;
    case TPictureFormat::kSvg:
    case TPictureFormat::kPdf: break;
    }
    throw std::logic_error("a vector file is drawn from the symbol, not from a picture");
}

void WritePictureFile(const TRgbImage& image, const std::filesystem::path& file, TPictureFormat format,
                      TCommit commit, int dotsPerInch) {
    TAtomicFileWriter out(file, TAtomicFileWriter::Durability::kOnClose);
    WritePicture(image, out, format, dotsPerInch);
    out.Commit(commit);
}

} // namespace plenquor
