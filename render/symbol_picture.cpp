#include "render/symbol_picture.h"

#include "core/errors.h"
#include "render/compose.h"
#include "render/module_bitmap.h"
#include "render/png/png_writer.h"
#include "render/rgba_png.h"
#include "render/vector_files.h"

#include <cstring>
#include <new>

namespace plenquor {

namespace {

// The background's colour in the module bitmap: the look's, unless the
// modules have it too and differ in opacity alone (black modules on a
// transparent black background); then a colour next to it, so that the
// transparent picture can tell them apart. It writes the look's colour.
TColor BitmapBackground(const TSymbolLook& look) {
    return look.background != look.color ? look.background : look.background ^ 1;
}

// Where the look's logo goes on a picture of width x height; empty without one.
TRect LogoBoxFor(const TSymbolLook& look, int width, int height) {
    const TRgbaImage* logo = look.ScaledLogoImage();
    return logo != nullptr ? OutputLogoRect(width, height, logo->width, logo->height, look.logoRatio) : TRect{};
}

// ComposePictureInto's picture, row by row, for a picture of `size`.
TComposedRows ComposedRows(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size) {
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    return TComposedRows(bitmap, width, height, look.ScaledLogoImage(), LogoBoxFor(look, width, height));
}

} // namespace

TRgbImage MakeModuleBitmap(const TSymbolLook& look, const std::u16string& text, TLogoFit* fit) {
    const TLogoFit logoFit = LogoFitFor(look, text);
    if (fit != nullptr) *fit = logoFit;
    const TColor background = BitmapBackground(look);
    TRgbImage bitmap =
        EncodeModuleBitmap(text, look.encoding, look.margin, look.color, look.level, background, logoFit.version);
    ClearUnderLogo(look, bitmap, background);
    return bitmap;
}

TRgbImage ComposePicture(const TSymbolLook& look, const TRgbImage& bitmap) {
    TRgbImage picture;
    ComposePictureInto(look, bitmap, picture);
    return picture;
}

void ComposePictureInto(const TSymbolLook& look, const TRgbImage& bitmap, TRgbImage& picture) {
    const TPictureSize size = look.OutputSizeFor(bitmap);
    RequireValidPictureSize(size);
    picture.Reshape(static_cast<int>(size.width), static_cast<int>(size.height));
    // The stretch paints every pixel, so what the memory held before is
    // gone; without a symbol the picture is black, as a new one.
    if (bitmap.empty()) FillImage(picture, 0);
    StretchInto(bitmap, picture, {0, 0, picture.width, picture.height});
    if (const TRgbaImage* logo = look.ScaledLogoImage()) {
        BlendLogoInto(*logo, picture, LogoBoxFor(look, picture.width, picture.height));
    }
}

TRgbaImage ComposeTransparentPicture(const TSymbolLook& look, const TRgbImage& bitmap) {
    TSymbolLook withoutLogo = look;
    withoutLogo.scaledLogo.reset();
    const TRgbImage opaque = ComposePicture(withoutLogo, bitmap);
    TRgbaImage picture(opaque.width, opaque.height);
    for (int y = 0; y < opaque.height; ++y) {
        const uint8_t* in = opaque.row(y);
        uint8_t* out = picture.row(y);
        for (int x = 0; x < opaque.width; ++x, in += 3, out += 4) {
            const bool background = ColorAt(in) == BitmapBackground(look);
            if (background) {
                SetColorAt(out, look.background);
            } else {
                std::memcpy(out, in, 3);
            }
            out[3] = background ? look.backgroundAlpha : look.colorAlpha;
        }
    }
    if (const TRgbaImage* logo = look.ScaledLogoImage()) {
        LayLogoOver(*logo, picture, LogoBoxFor(look, picture.width, picture.height));
    }
    return picture;
}

TRgbImage RenderPicture(const TSymbolLook& look, const std::u16string& text) {
    return ComposePicture(look, MakeModuleBitmap(look, text));
}

void SavePicture(const TSymbolLook& look, const TRgbImage& bitmap, const std::filesystem::path& file,
                 TCommit commit, std::u16string_view text) {
    TRgbImage picture;
    SavePicture(look, bitmap, file, commit, picture, text);
}

void EncodePicture(const TSymbolLook& look, const TRgbImage& bitmap, TPictureFormat format, TByteSink& out,
                   TRgbImage& picture, std::u16string_view text) {
    const TPictureSize size = look.OutputSizeFor(bitmap);
    RequireValidPictureSize(size);
    RequireFormatCanHold(format, size, look.dotsPerInch);
    const auto info = [&] { return TDocumentInfo{DocumentTitle(text), look.creator}; };
    switch (format) {
    case TPictureFormat::kSvg: WriteSvg(look, bitmap, size, info(), out); return;
    case TPictureFormat::kPdf: WritePdf(look, bitmap, size, info(), out); return;
    case TPictureFormat::kEps: WriteEps(look, bitmap, size, info(), out); return;
    case TPictureFormat::kPng:
        if (look.HasTransparency()) {
            out.Write(EncodeRgbaPng(ComposeTransparentPicture(look, bitmap), look.dotsPerInch));
        } else {
            // Made and written a row at a time: most rows repeat the row
            // above and are never made at all.
            TComposedRows rows = ComposedRows(look, bitmap, size);
            WritePng(rows, out, look.dotsPerInch);
        }
        return;
    case TPictureFormat::kJpeg:
    case TPictureFormat::kGif:
    case TPictureFormat::kBmp:
        ComposePictureInto(look, bitmap, picture);
        WritePicture(picture, out, format, look.dotsPerInch);
        return;
    }
}

void SavePicture(const TSymbolLook& look, const TRgbImage& bitmap, const std::filesystem::path& file,
                 TCommit commit, TRgbImage& picture, std::u16string_view text) {
    const TPictureFormat format = PictureFormatForFile(file);
    const TPictureSize size = look.OutputSizeFor(bitmap);
    // Refused sizes are refused before a temporary file is made.
    RequireValidPictureSize(size);
    RequireFormatCanHold(format, size, look.dotsPerInch);
    try {
        // Pictures come in bulk: no flush to disk for each, but errors of
        // the final close still count.
        TAtomicFileWriter out(file, TAtomicFileWriter::Durability::kOnClose);
        EncodePicture(look, bitmap, format, out, picture, text);
        out.Commit(commit);
    } catch (const std::bad_alloc&) {
        throw Error("Nothing was saved as \"" + file.string() + "\": there is not enough memory for a picture of " +
                    std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels.");
    }
}

} // namespace plenquor
