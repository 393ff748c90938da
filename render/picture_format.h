#pragma once
// Every fact the program keeps about a picture format, in one row per
// format: the name on screen and on the command line, the extensions
// written and read, the save dialog's filter, and what the format can
// carry. A new format is one row here, a writer (EncodePicture) and a
// decoder (verify/); the switches over TPictureFormat name what is missing.
#include "core/enum_rows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plenquor {

enum class TPictureFormat { kPng, kJpeg, kGif, kBmp, kSvg, kPdf, kEps };

struct TPictureFormatInfo {
    TPictureFormat format;
    std::u16string_view caption;     // the "Output Format:" item, also what settings.ini stores
    std::string_view batchName;      // plenquor-batch's --format value
    std::string_view extension;      // what a save writes, with its dot
    std::string_view otherExtension;  // also read as this format ("" when none)
    std::string_view dialogFilter;   // the save dialog's filter
    bool vector;                     // drawn from the symbol rather than from a composed picture
    bool keepsTransparency;          // writes the alpha of the colours
    std::int64_t maxSide;            // pixels a side the format can hold (libjpeg's, GIF's); 0: no limit of its own
    int maxInches;                   // inches a side a page can measure (what PDF 1.x viewers show); 0: no limit
};

// In the order of TPictureFormat, which is also the order on screen.
inline constexpr std::array<TPictureFormatInfo, 7> kPictureFormats{{
    // format               caption  batch   ext      other     dialog filter              vector alpha  max side  inches
    {TPictureFormat::kPng, u"PNG", "png", ".png", "", "PNG File (*.png)", false, true, 0, 0},
    {TPictureFormat::kJpeg, u"JPEG", "jpeg", ".jpg", ".jpeg", "JPEG File (*.jpg)", false, false, 65500, 0},
    {TPictureFormat::kGif, u"GIF", "gif", ".gif", "", "GIF File (*.gif)", false, false, 65535, 0},
    {TPictureFormat::kBmp, u"BMP", "bmp", ".bmp", "", "Bitmap (*.bmp)", false, false, 0, 0},
    {TPictureFormat::kSvg, u"SVG", "svg", ".svg", "", "SVG File (*.svg)", true, true, 0, 0},
    {TPictureFormat::kPdf, u"PDF", "pdf", ".pdf", "", "PDF File (*.pdf)", true, true, 0, 200},
    {TPictureFormat::kEps, u"EPS", "eps", ".eps", "", "EPS File (*.eps)", true, false, 0, 0},
}};

constexpr const TPictureFormatInfo& PictureFormatInfo(TPictureFormat format) {
    return kPictureFormats[static_cast<std::size_t>(format)];
}

static_assert(RowsInEnumOrder(kPictureFormats, &TPictureFormatInfo::format),
              "kPictureFormats follows the order of TPictureFormat");

// SVG, PDF and EPS, drawn from the symbol rather than from a composed picture.
constexpr bool IsVectorFormat(TPictureFormat format) { return PictureFormatInfo(format).vector; }

} // namespace plenquor
