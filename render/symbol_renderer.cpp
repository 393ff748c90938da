#include "render/symbol_renderer.h"

#include "core/errors.h"
#include "render/compose.h"
#include "render/logo.h"
#include "render/module_bitmap.h"
#include "render/picture_file.h"

#include <new>
#include <string>
#include <system_error>

namespace plenquor {

bool TSymbolRenderer::UpdateQR(const std::u16string& text) {
    try {
        FBitmap = EncodeModuleBitmap(text, EncodingMode, MarginMode, QRColor);
        FEncodeError.clear();
        return true;
    } catch (const std::exception& error) {
        FEncodeError = error.what();
        return false;
    }
}

void TSymbolRenderer::SetOutputSize(TSizeMode mode, int width, int height, int pixelsPerModule) {
    FSizeMode = mode;
    FWidth = width;
    FHeight = height;
    FPixelsPerModule = pixelsPerModule;
    if (HasLogo()) TransparentImageScaledOlustur();
}

TPictureSize TSymbolRenderer::OutputSize() const {
    return plenquor::OutputSize(FSizeMode, FWidth, FHeight, FPixelsPerModule, FBitmap.width, FBitmap.height);
}

void TSymbolRenderer::LogoEkle(const std::filesystem::path& file) {
    TRgbaImage loaded = LoadPngLogo(file);
    FLogoFileName = file;
    FLogoImage = std::move(loaded);
    TransparentImageScaledOlustur();
}

void TSymbolRenderer::ClearLogo() {
    FLogoImage.reset();
    FScaledLogoImage.reset();
}

void TSymbolRenderer::ChangeLogoRatio(int ratio) {
    FLogoRatio = ratio;
    ClearLogo();
    std::error_code ec;
    if (!FLogoFileName.empty() && std::filesystem::exists(FLogoFileName, ec)) LogoEkle(FLogoFileName);
}

void TSymbolRenderer::TransparentImageScaledOlustur() {
    FScaledLogoImage.reset();
    if (!FLogoImage) return;
    const TPictureSize output = OutputSize();
    if (!IsValidPictureSize(output)) return;
    const TPictureSize box = ScaledLogoSize(output, FLogoRatio);
    if (!IsValidPictureSize(box)) return;
    FScaledLogoImage = ResizePngImage(*FLogoImage, static_cast<int>(box.width), static_cast<int>(box.height));
}

TRgbImage TSymbolRenderer::ComposeOutputPicture() const {
    const TPictureSize size = OutputSize();
    RequireValidPictureSize(size);
    TRgbImage picture(static_cast<int>(size.width), static_cast<int>(size.height));
    StretchInto(FBitmap, picture, {0, 0, picture.width, picture.height});
    if (const TRgbaImage* logo = ScaledLogoImage()) {
        BlendLogoInto(*logo, picture,
                      OutputLogoRect(picture.width, picture.height, logo->width, logo->height, FLogoRatio));
    }
    return picture;
}

TRgbImage TSymbolRenderer::RenderPreview(int boxWidth, int boxHeight) const {
    if (!IsValidPictureSize({boxWidth, boxHeight})) return {};
    TRgbImage preview(boxWidth, boxHeight);
    FillImage(preview, kWhite);
    StretchInto(FBitmap, preview, PreviewSymbolRect(boxWidth, boxHeight, FBitmap.width, FBitmap.height));
    if (const TRgbaImage* logo = ScaledLogoImage()) {
        BlendLogoInto(*logo, preview, PreviewLogoRect(boxWidth, boxHeight, logo->width, logo->height, FLogoRatio));
    }
    return preview;
}

void TSymbolRenderer::DosyayiKaydet(const std::filesystem::path& file) {
    if (!FEncodeError.empty()) {
        throw DataTooLongError("Nothing was saved as \"" + file.string() + "\": " + FEncodeError);
    }
    if (FBitmap.empty()) throw Error("Nothing was saved as \"" + file.string() + "\": no symbol has been made yet.");
    const TPictureFormat format = PictureFormatForFile(file);
    const TPictureSize size = OutputSize();
    RequireValidPictureSize(size);
    RequireFormatCanHold(format, size);
    // A logo set while the size could not be made (pixels per module before
    // the first symbol) is resampled now rather than left out of the file.
    try {
        if (HasLogo() && !FScaledLogoImage) TransparentImageScaledOlustur();
        WritePictureFile(ComposeOutputPicture(), file, format);
    } catch (const std::bad_alloc&) {
        throw Error("Nothing was saved as \"" + file.string() + "\": there is not enough memory for a picture of " +
                    std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels.");
    }
}

} // namespace plenquor
