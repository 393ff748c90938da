#pragma once
// Looks plenquor-batch refuses because no picture made with them could be
// read, and the one it only warns of. Each check names where the value came
// from (an option, or a key of settings.ini), since a value stored by the
// desktop program long ago is easily forgotten.
#include "qr/encoding.h"
#include "render/picture.h"
#include "render/picture_file.h"
#include "render/picture_size.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

// Where a value came from: `option` when it was given on the command line,
// else the keys of the settings file, as in
// the key Color of "/home/me/.config/ZANTIV/Plenquor/settings.ini".
std::string ValueOrigin(bool given, std::string_view option, const std::filesystem::path& settingsFile,
                        std::string_view keys);

// The colours of the modules and of the background, as a format writes
// them: opaque when it has no transparency.
struct TLookColors {
    TColor color;
    uint8_t colorAlpha;
    TColor background;
    uint8_t backgroundAlpha;
};

// Throws Error when the modules and the background, laid over white, differ
// in luminance by less than a scanner needs (kLeastReadableContrast): the
// symbol would not read. `origin` names where the modules' colour came
// from.
void RequireReadableContrast(const TLookColors& colors, const std::string& origin);

// A warning for colours that differ by less than kLeastSafeContrast, or
// nothing.
std::optional<std::string> ContrastWarning(const TLookColors& colors, const std::string& origin);

// A warning that `format` has no transparency, or nothing when it has.
std::optional<std::string> TransparencyWarning(TPictureFormat format);

// A warning that `format` has no place for a resolution, or nothing when it
// has one.
std::optional<std::string> ResolutionWarning(TPictureFormat format);

// A warning for a level chosen below H while a logo hides modules, or
// nothing.
std::optional<std::string> LogoLevelWarning(std::optional<TQRECLevel> level);

// Throws Error when the logo ratio is outside the 1 to 50 percent the
// window offers: 0 would drop the logo unasked, 99 hide the whole symbol.
void RequireLogoRatioInRange(int ratio, const std::string& origin);

// A warning for a logo ratio that hides so much of the symbol that it may
// not be read even at level H, or nothing.
std::optional<std::string> LogoRatioWarning(int ratio);

} // namespace plenquor
