#include "render/symbol_picture.h"

#include "core/errors.h"
#include "render/compose.h"
#include "render/module_bitmap.h"

#include <new>

namespace plenquor {

TRgbImage MakeModuleBitmap(const TSymbolLook& look, const std::u16string& text) {
    return EncodeModuleBitmap(text, look.encoding, look.margin, look.color, look.level);
}

TRgbImage ComposePicture(const TSymbolLook& look, const TRgbImage& bitmap) {
    const TPictureSize size = look.OutputSizeFor(bitmap);
    RequireValidPictureSize(size);
    TRgbImage picture(static_cast<int>(size.width), static_cast<int>(size.height));
    StretchInto(bitmap, picture, {0, 0, picture.width, picture.height});
    if (const TRgbaImage* logo = look.scaledLogo.get()) {
        BlendLogoInto(*logo, picture,
                      OutputLogoRect(picture.width, picture.height, logo->width, logo->height, look.logoRatio));
    }
    return picture;
}

TRgbImage RenderPicture(const TSymbolLook& look, const std::u16string& text) {
    return ComposePicture(look, MakeModuleBitmap(look, text));
}

void SavePicture(const TSymbolLook& look, const TRgbImage& bitmap, const std::filesystem::path& file,
                 TCommit commit) {
    const TPictureFormat format = PictureFormatForFile(file);
    const TPictureSize size = look.OutputSizeFor(bitmap);
    RequireValidPictureSize(size);
    RequireFormatCanHold(format, size);
    try {
        WritePictureFile(ComposePicture(look, bitmap), file, format, commit);
    } catch (const std::bad_alloc&) {
        throw Error("Nothing was saved as \"" + file.string() + "\": there is not enough memory for a picture of " +
                    std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels.");
    }
}

} // namespace plenquor
