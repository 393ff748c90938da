#pragma once
// The main window's picture state: the look of every picture (encoding,
// margin, colour, output size, logo) and the module bitmap of the text on
// show. It draws the preview and saves single pictures; a folder save takes
// its Look() and renders on any number of threads with symbol_picture.h.
// That look is the one MakeSymbolLook makes of the same options, with the
// logo sized for the symbol on show.
#include "qr/qr_symbol.h"
#include "render/geometry.h"
#include "render/logo_modules.h"
#include "render/picture.h"
#include "render/symbol_look.h"

#include <filesystem>
#include <optional>
#include <string>

namespace plenquor {

class TSymbolRenderer {
public:
    // The look of the symbol itself; UpdateQR reads them.
    TQRCodeEncoding EncodingMode() const { return FLook.encoding; }
    int MarginMode() const { return FLook.margin; }
    TColor QRColor() const { return FLook.color; }
    // L, or H while a logo is set, so a symbol stays readable under the
    // modules the logo hides.
    TQRECLevel ECLevel() const { return FLook.level; }
    void SetEncodingMode(TQRCodeEncoding encoding) { FLook.encoding = encoding; }
    void SetMarginMode(int margin) { FLook.margin = margin; }
    void SetQRColor(TColor color) { FLook.color = color; }
    // The program named as the creator of SVG, PDF and EPS files.
    void SetCreator(std::string creator) { FLook.creator = std::move(creator); }

    // The look as it stands, to share with the threads of a folder save.
    const TSymbolLook& Look() const { return FLook; }
    // The same look for pictures of a fixed `size`, the logo resampled for
    // it as MakeSymbolLook would.
    TSymbolLook LookForSize(TPictureSize size) const;

    // Rebuilds the bitmap from `text` with the look above. When the text
    // cannot be encoded, returns false, keeps the previous bitmap and
    // remembers why, so that saving refuses to store that bitmap under this
    // text's name.
    bool UpdateQR(const std::u16string& text);
    const TRgbImage& QRCodeBitmap() const { return FBitmap; }
    // Whether the logo of the last UpdateQR stays within what the symbol's
    // error correction restores (TLogoFit::withinCorrection); true without
    // a logo. When false, a note should say the picture may not be read.
    bool LogoWithinCorrection() const { return FLogoFit.withinCorrection; }

    // The output size. Changing it resamples a logo that is set.
    void SetOutputSize(TSizeMode mode, int width, int height, int pixelsPerModule);
    TPictureSize OutputSize() const { return FLook.OutputSizeFor(FBitmap); }

    // Reads a PNG file as the logo and resamples it for the current size;
    // symbols are then made at level H. On failure (not a readable PNG, for instance) throws FileError and
    // keeps the previous logo and file name.
    void LogoEkle(const std::filesystem::path& file);
    // Drops the logo, back to level L; the file name is kept for
    // ChangeLogoRatio.
    void ClearLogo();
    // The ratio read at start-up, used as it is; no logo is set then.
    void SetLogoRatio(int ratio) { FLook.logoRatio = ratio; }
    // A newly accepted ratio: clears the logo, then reads the last logo file
    // again at the new ratio when it is still there as a regular file.
    void ChangeLogoRatio(int ratio);
    int LogoRatio() const { return FLook.logoRatio; }
    bool HasLogo() const { return FLogoImage.has_value(); }
    const std::filesystem::path& LogoFileName() const { return FLogoFileName; }
    // The logo as resampled for the output size, or null when no logo is set
    // or its box has no pixel.
    const TRgbaImage* ScaledLogoImage() const { return FLook.ScaledLogoImage(); }

    // Resamples the logo to LogoRatio percent of the output size, or drops
    // the resampled logo when that box has no pixel or the output size is
    // not a valid picture size (saving then reports the size).
    void TransparentImageScaledOlustur();

    // The output picture: the bitmap stretched to the output size with the
    // logo over its centre. Throws Error when the size is not valid.
    TRgbImage ComposeOutputPicture() const;

    // What the preview box of boxWidth x boxHeight shows: white, the symbol
    // in the top-left square, the logo over it.
    TRgbImage RenderPreview(int boxWidth, int boxHeight) const;

    // Composes the output picture and writes it to `file` in the format its
    // extension asks for (see PictureFormatForFile), whole or not at all,
    // replacing a file of that name. Throws when the last UpdateQR failed,
    // when nothing was encoded yet, when the size is not valid for the
    // picture or its format, and when the file cannot be written.
    void DosyayiKaydet(const std::filesystem::path& file);

private:
    TSymbolLook FLook;
    TRgbImage FBitmap;
    std::u16string FText;  // of FBitmap: a vector file's title
    TLogoFit FLogoFit;  // of FBitmap
    std::string FEncodeError;  // why the last UpdateQR failed; empty after a success

    std::filesystem::path FLogoFileName;
    std::optional<TRgbaImage> FLogoImage;
};

} // namespace plenquor
