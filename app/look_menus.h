#pragma once
// The option menus of the main window ("Encoding", "Margin", "Color") as
// data: each entry's caption, its menu item's name, the value it sets and
// what it stores in settings.ini. Start-up, the menu commands and the
// settings reader all go by these tables.
#include "qr/encoding.h"
#include "render/picture.h"
#include "render/picture_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plenquor {

struct TEncodingMenuEntry {
    std::u16string_view caption;   // also the text stored under "Encoding"
    std::string_view itemName;
    TQRCodeEncoding encoding;
};

// In their order on screen. "UTF-8" is the encoding that writes a
// byte-order mark, and "UTF-8-BOM" the one that writes none.
inline constexpr std::array<TEncodingMenuEntry, 6> kEncodingMenu{{
    // caption          item name          encoding
    {u"Auto", "Auto1", qrAuto},
    {u"Alphanumeric", "Alphanumeric1", qrAlphanumeric},
    {u"Numeric", "Numeric1", qrNumeric},
    {u"ISO 8859-1", "ISO885911", qrISO88591},
    {u"UTF-8", "UTF81", qrUTF8NoBOM},
    {u"UTF-8-BOM", "UTF8BOM1", qrUTF8BOM},
}};

struct TMarginMenuEntry {
    std::u16string_view caption;
    std::string_view itemName;
    int margin;                    // quiet zone, modules on each side
    std::u16string_view stored;    // the text stored under "Margin"
};

inline constexpr std::array<TMarginMenuEntry, 3> kMarginMenu{{
    // caption            item name        margin  stored
    {u"No margin", "NoMargin1", 0, u"No"},
    {u"Narrow margin", "NarrowMargin1", 1, u"Narrow"},
    {u"Wide margin", "WideMargin1", 2, u"Wide"},
}};

struct TColorMenuEntry {
    std::u16string_view caption;
    std::string_view itemName;
    TColor color;                  // 0x00BBGGRR, also the integer stored under "Color"
};

// The four fixed colours; "Custom" (item "Custom1") takes any other value.
inline constexpr std::array<TColorMenuEntry, 4> kColorMenu{{
    // caption   item name  colour
    {u"Black", "Black1", 0x000000},
    {u"Red", "Red1", 0x0000FF},
    {u"Blue", "Blue1", 0xFF0000},
    {u"Green", "Green1", 0x008000},
}};
inline constexpr std::u16string_view kCustomColorCaption = u"Custom";
inline constexpr std::string_view kCustomColorItemName = "Custom1";

// The "Output Format:" selector's items, in order (the order of
// TPictureFormat), with what they store.
inline constexpr std::array<std::u16string_view, 4> kOutputFormatItems{u"PNG", u"JPEG", u"GIF", u"BMP"};

// The entry whose stored text is exactly `text`, or nothing.
const TEncodingMenuEntry* EncodingEntryForStoredText(std::u16string_view text);
const TMarginMenuEntry* MarginEntryForStoredText(std::u16string_view text);
// The entry of a fixed colour, or nothing for a colour that "Custom" shows.
const TColorMenuEntry* ColorEntryFor(TColor color);
// The entry for an encoding or margin value (the first with it).
const TEncodingMenuEntry& EncodingEntryFor(TQRCodeEncoding encoding);
const TMarginMenuEntry& MarginEntryFor(int margin);

// The format of a selector text, or nothing for another text.
std::optional<TPictureFormat> FormatForSelectorText(std::u16string_view text);

} // namespace plenquor

namespace plenquor {

// The range "Change Logo Ratio..." accepts, in percent.
inline constexpr int kMinLogoRatio = 1;
inline constexpr int kMaxLogoRatio = 50;

// The percentage typed into "Change Logo Ratio...": the text as an integer
// (text that is not one counts as 30), or nothing when that is outside
// 1..50 and the box refuses it.
std::optional<int> AcceptedLogoRatio(std::u16string_view text);

} // namespace plenquor
