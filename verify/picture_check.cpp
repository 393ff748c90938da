#include "verify/picture_check.h"

#include "verify/data_difference.h"
#include "verify/picture_decode_error.h"
#include "verify/picture_decoder.h"
#include "verify/scan_scale.h"
#include "verify/symbol_scanner.h"

#include <new>

namespace plenquor {
namespace {

// Light pixels around the scaled picture: a few modules of quiet zone for
// a symbol written without one.
constexpr int kBorderPixels = 8 * kTargetModulePixels;

// The symbols zbar finds at the scale it reads fastest; when that finds
// none (the module size was misjudged), at the picture's own scale.
std::vector<std::string> FindSymbols(const TGrayPicture& picture) {
    const TScanScale scale = ScaleForScanning(picture);
    std::vector<std::string> symbols = ScanQrSymbols(Rescale(picture, scale, kBorderPixels));
    if (symbols.empty() && !scale.IsIdentity()) symbols = ScanQrSymbols(Rescale(picture, {}, kBorderPixels));
    return symbols;
}

} // namespace

std::optional<std::string> CheckPictureBytes(std::string_view fileBytes, TPictureFormat format,
                                             std::string_view expected) {
    if (fileBytes.empty()) return "The picture file is empty.";
    std::vector<std::string> symbols;
    try {
        symbols = FindSymbols(DecodePicture(fileBytes, format));
    } catch (const PictureDecodeError& error) {
        return error.what();
    } catch (const std::bad_alloc&) {
        return "The picture cannot be decoded: there is not enough memory for it.";
    }
    if (symbols.empty()) return "No QR Code symbol was found in the picture.";
    if (symbols.size() > 1)
        return "The picture holds " + std::to_string(symbols.size()) + " QR Code symbols where one was written.";
    return DescribeDataDifference(symbols.front(), expected);
}

} // namespace plenquor
