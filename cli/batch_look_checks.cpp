/*
 * Checks look settings before a run. The Require functions throw Error with a sentence that names
 * where the value came from. The Warning functions return a sentence, or nothing when the value
 * passes. Contrast is measured anew on each call from the two colours and their alphas.
 */
#include "cli/batch_look_checks.h"

#include "app/option_tables.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "render/look_contrast.h"
#include "render/look_defaults.h"
#include "render/picture_format.h"

namespace plenquor {
namespace {

// A logo larger than this share of each side covers more of the symbol
// than level H's error correction can be trusted to restore.
constexpr int kLargestSafeLogoRatio = 30;

double Contrast(const TLookColors& colors) {
    return LuminanceContrast(colors.color, colors.colorAlpha, colors.background, colors.backgroundAlpha);
}

// "12 %", rounded down so that a contrast just below a limit never reads
// as the limit.
std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100)) + " %"; }

} // namespace

std::string ValueOrigin(bool given, std::string_view option, const std::filesystem::path& settingsFile,
                        std::string_view keys) {
    if (given) return std::string(option);
    // With `given` false, keys "the key Color" and file s.ini, this returns: the key Color of
    // "s.ini".
    return std::string(keys) + " of \"" + settingsFile.string() + "\"";
}

void RequireReadableContrast(const TLookColors& colors, const std::string& origin) {
    const double contrast = Contrast(colors);
    // A contrast at or above kLeastReadableContrast passes. Below it, a contrast of 0.699 would
    // read as 69 %, since Percent truncates.
    if (contrast >= kLeastReadableContrast) return;
    throw Error("The colour of the modules (" + origin + ") and the colour of the background differ in luminance by " +
                Percent(contrast) + ", laid over white: no symbol could be read; it takes " +
                Percent(kLeastReadableContrast) + " at least.");
}

std::optional<std::string> ContrastWarning(const TLookColors& colors, const std::string& origin) {
    const double contrast = Contrast(colors);
    // Only a contrast below kLeastSafeContrast warns. Both sides of the comparison are fractions,
    // and the message prints them as whole percents.
    if (contrast >= kLeastSafeContrast) return std::nullopt;
    return "The colour of the modules (" + origin + ") and the colour of the background differ in luminance by " +
           Percent(contrast) + ", laid over white; below " + Percent(kLeastSafeContrast) +
           " scanners may fail to read the symbols.";
}

std::optional<std::string> TransparencyWarning(TPictureFormat format) {
    const TPictureFormatInfo& info = PictureFormatInfo(format);
    if (info.keepsTransparency) return std::nullopt;
    const std::string caption = ToUtf8(info.caption);
    // "An EPS file", as the letters are read.
    const bool vowel = caption.find_first_of("AEIOU") == 0;
    return (vowel ? "An " : "A ") + caption + " file has no transparency; the colours are written opaque.";
}

std::optional<std::string> ResolutionWarning(TPictureFormat format) {
    if (format != TPictureFormat::kGif) return std::nullopt;
    return std::string("A GIF file has no place for a resolution; --dpi is left out of it.");
}

std::optional<std::string> LogoLevelWarning(std::optional<TQRECLevel> level) {
    // No level at all, or level H, gives no warning; any other level is named by its batch name in
    // upper case.
    if (!level || *level == TQRECLevel::H) return std::nullopt;
    return "The logo hides modules that level " + AsciiUpperCase(ChoiceByValue(kLevelChoices, *level)->batchName) +
           " may not restore; level H is made for logos.";
}

void RequireLogoRatioInRange(int ratio, const std::string& origin) {
    // Both bounds are inclusive.
    if (ratio >= look::kMinLogoRatio && ratio <= look::kMaxLogoRatio) return;
    throw Error("The logo ratio " + std::to_string(ratio) + " (" + origin + ") is outside " +
                std::to_string(look::kMinLogoRatio) + " to " + std::to_string(look::kMaxLogoRatio) + " percent.");
}

std::optional<std::string> LogoRatioWarning(int ratio) {
    // A ratio of exactly 30 still passes; 31 warns.
    if (ratio <= kLargestSafeLogoRatio) return std::nullopt;
    return "A logo of " + std::to_string(ratio) + " % of the picture's sides hides much of each symbol; above " +
           std::to_string(kLargestSafeLogoRatio) + " % scanners may fail to read it.";
}

} // namespace plenquor
