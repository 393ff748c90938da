#include "render/picture_file.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "core/text.h"
#include "render/bmp_writer.h"
#include "render/gif_writer.h"
#include "render/jpeg_writer.h"
#include "render/png/png_writer.h"
#include "render/rgba_png.h"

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

// Writes a picture file whole or not at all. Pictures come in bulk: no
// flush to disk for each, but errors of the final close still count.
template <typename Write>
void WriteWhole(const std::filesystem::path& file, TCommit commit, Write write) {
    TAtomicFileWriter out(file, TAtomicFileWriter::Durability::kOnClose);
    write(out);
    out.Commit(commit);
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

void WritePictureFile(const TRgbImage& image, const std::filesystem::path& file, TPictureFormat format,
                      TCommit commit, int dotsPerInch) {
    if (IsVectorFormat(format)) throw std::logic_error("a vector file is drawn from the symbol, not from a picture");
    WriteWhole(file, commit, [&](TAtomicFileWriter& out) {
        switch (format) {
        case TPictureFormat::kPng: WritePng(image, out, dotsPerInch); break;
        case TPictureFormat::kJpeg: WriteJpeg(image, out, dotsPerInch); break;
        case TPictureFormat::kGif: WriteGif(image, out); break;
        case TPictureFormat::kBmp: WriteBmp(image, out, dotsPerInch); break;
        case TPictureFormat::kSvg:
        case TPictureFormat::kPdf: break;
        }
    });
}

void WritePngFile(TPictureRows& rows, const std::filesystem::path& file, TCommit commit, int dotsPerInch) {
    WriteWhole(file, commit, [&](TAtomicFileWriter& out) { WritePng(rows, out, dotsPerInch); });
}

void WriteRgbaPngFile(const TRgbaImage& image, const std::filesystem::path& file, TCommit commit, int dotsPerInch) {
    WriteWhole(file, commit, [&](TAtomicFileWriter& out) { out.Write(EncodeRgbaPng(image, dotsPerInch)); });
}

} // namespace plenquor
