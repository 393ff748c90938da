/*
 * Hands a file's bytes to the decoder or rasteriser for its stated format, and each of them
 * returns a grey picture or throws its own decoding error.
 */
#include "verify/picture_decoder.h"

#include "verify/bmp_decoder.h"
#include "verify/eps_rasteriser.h"
#include "verify/gif_decoder.h"
#include "verify/jpeg_decoder.h"
#include "verify/pdf_rasteriser.h"
#include "verify/png_decoder.h"
#include "verify/svg_rasteriser.h"

namespace plenquor {

TGrayPicture DecodePicture(std::string_view bytes, TPictureFormat format) {
    switch (format) {
        case TPictureFormat::kPng: return DecodePng(bytes);
        case TPictureFormat::kJpeg: return DecodeJpeg(bytes);
        case TPictureFormat::kGif: return DecodeGif(bytes);
        case TPictureFormat::kSvg: return RasteriseSvg(bytes);
        case TPictureFormat::kPdf: return RasterisePdf(bytes);
        case TPictureFormat::kEps: return RasteriseEps(bytes);
        // BMP breaks out of the switch instead of returning, so the return below also catches any
        // value outside the listed enumerators and every path returns a picture.
        case TPictureFormat::kBmp: break;
    }
    return DecodeBmp(bytes);
}

} // namespace plenquor
