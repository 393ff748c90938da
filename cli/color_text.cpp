/*
 * Reads colour text into a colour and an alpha. It tries, in turn, the Color menu's batch names, a
 * table of other web colour names, "transparent", and hex digits, all compared after lower-casing.
 * Colours are held as 0x00BBGGRR, so table values and hex input both pass through FromRgb to swap
 * red and blue.
 */
#include "cli/color_text.h"

#include "app/option_tables.h"
#include "core/text.h"

#include <array>
#include <string_view>

namespace plenquor {
namespace {

struct TNamedColor {
    std::string_view name;
    uint32_t rgb;  // 0xRRGGBB, as written in web pages
};

// The basic web colours beside the Color menu's four.
constexpr std::array<TNamedColor, 16> kOtherColorNames{{
    {"white", 0xFFFFFF}, {"silver", 0xC0C0C0}, {"gray", 0x808080}, {"grey", 0x808080},
    {"maroon", 0x800000}, {"purple", 0x800080}, {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF},
    {"lime", 0x00FF00}, {"olive", 0x808000}, {"yellow", 0xFFFF00}, {"navy", 0x000080},
    {"teal", 0x008080}, {"aqua", 0x00FFFF}, {"cyan", 0x00FFFF}, {"orange", 0xFFA500},
}};

// 0xRRGGBB to 0x00BBGGRR.
constexpr TColor FromRgb(uint32_t rgb) { return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }

// Any character that is not a hex digit makes the whole value nothing. Callers pass only 6 or 8
// digits, so the value fits in 32 bits.
std::optional<uint32_t> HexValue(std::string_view digits) {
    uint32_t value = 0;
    for (const char digit : digits) {
        const int nibble = HexDigitValue(static_cast<unsigned char>(digit));
        if (nibble < 0) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(nibble);
    }
    return value;
}

} // namespace

std::optional<TColorWithAlpha> ParseColorText(const std::string& text) {
    const std::string name = AsciiLowerCase(text);
    // The Color menu's names come first, so they take precedence over a table entry of the same
    // name.
    if (const TOptionChoice<TColor>* choice = ChoiceByBatchName(kColorChoices, name)) return TColorWithAlpha{choice->value};
    for (const TNamedColor& named : kOtherColorNames) {
        if (named.name == name) return TColorWithAlpha{FromRgb(named.rgb)};
    }
    if (name == "transparent") return TColorWithAlpha{kWhite, 0};
    std::string_view digits = name;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    // Eight digits count only after '#': "RRGGBBAA" without it is refused, while six digits may
    // come with or without '#'.
    const bool withAlpha = digits.size() == 8 && name.front() == '#';
    if (digits.size() != 6 && !withAlpha) return std::nullopt;
    const std::optional<uint32_t> value = HexValue(digits);
    if (!value) return std::nullopt;
    // Alpha is the low byte, and shifting right by 8 leaves RRGGBB. For example, "#FF000080" gives
    // 0xFF0000, which FromRgb turns into 0x0000FF, with alpha 0x80 (128).
    if (withAlpha) return TColorWithAlpha{FromRgb(*value >> 8), static_cast<uint8_t>(*value & 0xFF)};
    return TColorWithAlpha{FromRgb(*value)};
}

} // namespace plenquor
