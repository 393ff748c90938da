#include "render/symbol_renderer.h"

#include "core/errors.h"
#include "render/compose.h"
#include "render/logo.h"
#include "render/symbol_picture.h"

#include <memory>
#include <system_error>

namespace plenquor {

bool TSymbolRenderer::UpdateQR(const std::u16string& text) {
    try {
        FBitmap = MakeModuleBitmap(FLook, text, &FLogoFit);
        FText = text;
        FEncodeError.clear();
        return true;
    } catch (const std::exception& error) {
        FEncodeError = error.what();
        return false;
    }
}

void TSymbolRenderer::SetOutputSize(TSizeMode mode, int width, int height, int pixelsPerModule) {
    FLook.size = {mode, width, height, pixelsPerModule};
    if (HasLogo()) TransparentImageScaledOlustur();
}

void TSymbolRenderer::LogoEkle(const std::filesystem::path& file) {
    TRgbaImage loaded = LoadPngLogo(file);
    FLogoFileName = file;
    FLogoImage = std::move(loaded);
    FLook.level = look::LevelFor(true);
    TransparentImageScaledOlustur();
}

void TSymbolRenderer::ClearLogo() {
    FLogoImage.reset();
    FLook.scaledLogo.reset();
    FLook.level = look::LevelFor(false);
}

void TSymbolRenderer::ChangeLogoRatio(int ratio) {
    FLook.logoRatio = ratio;
    ClearLogo();
    // A folder of that name is no logo to read again.
    std::error_code ec;
    if (!FLogoFileName.empty() && std::filesystem::is_regular_file(FLogoFileName, ec)) LogoEkle(FLogoFileName);
}

void TSymbolRenderer::TransparentImageScaledOlustur() {
    FLook.scaledLogo.reset();  // also when the resample below fails
    if (FLogoImage) FLook.scaledLogo = ScaleLogoFor(*FLogoImage, OutputSize(), FLook.logoRatio);
}

TSymbolLook TSymbolRenderer::LookForSize(TPictureSize size) const {
    TSymbolLook look = FLook;
    look.size = {TSizeMode::kFixedSize, static_cast<int>(size.width), static_cast<int>(size.height),
                 FLook.size.pixelsPerModule};
    look.scaledLogo.reset();
    if (FLogoImage) look.scaledLogo = ScaleLogoFor(*FLogoImage, size, look.logoRatio);
    return look;
}

TRgbImage TSymbolRenderer::ComposeOutputPicture() const { return ComposePicture(FLook, FBitmap); }

TRgbImage TSymbolRenderer::RenderPreview(int boxWidth, int boxHeight) const {
    if (!IsValidPictureSize({boxWidth, boxHeight})) return {};
    TRgbImage preview(boxWidth, boxHeight);
    FillImage(preview, kWhite);
    StretchInto(FBitmap, preview, PreviewSymbolRect(boxWidth, boxHeight, FBitmap.width, FBitmap.height));
    if (const TRgbaImage* logo = ScaledLogoImage()) {
        BlendLogoInto(*logo, preview,
                      PreviewLogoRect(boxWidth, boxHeight, logo->width, logo->height, FLook.logoRatio));
    }
    return preview;
}

void TSymbolRenderer::DosyayiKaydet(const std::filesystem::path& file) {
    if (!FEncodeError.empty()) {
        throw DataTooLongError("Nothing was saved as \"" + file.string() + "\": " + FEncodeError);
    }
    if (FBitmap.empty()) throw Error("Nothing was saved as \"" + file.string() + "\": no symbol has been made yet.");
    // A logo set while the size could not be made (pixels per module before
    // the first symbol) is resampled now rather than left out of the file.
    // Only the size limits are checked first, so an absurd size is reported
    // as such instead of as a failed resample.
    const TPictureSize size = OutputSize();
    RequireValidPictureSize(size);
    RequireFormatCanHold(PictureFormatForFile(file), size, FLook.dotsPerInch);
    if (HasLogo() && !FLook.scaledLogo) TransparentImageScaledOlustur();
    SavePicture(FLook, FBitmap, file, TCommit::kReplace, FText);
}

} // namespace plenquor
