#pragma once
// One table per option: the picture format, the text encoding of loaded
// files, the QR encoding, the margin and the colour. A row holds every
// spelling of one choice: the caption on screen, the menu item's object
// name, the text stored in settings.ini and the name on plenquor-batch's
// command line. The menus, start-up, the settings reader and plenquor-batch
// all go by these tables; the defaults and ranges of the numbers sit beside
// them.
#include "core/text_encoding.h"
#include "qr/encoding.h"
#include "render/look_defaults.h"
#include "render/picture.h"
#include "render/picture_format.h"

#include <array>
#include <optional>
#include <string_view>

namespace plenquor {

template <typename Value>
struct TOptionChoice {
    std::u16string_view caption;  // menu entry or selector item; empty when not on screen
    std::string_view itemName;    // the menu item's object name; empty when not a menu item
    std::u16string_view stored;   // the text kept in settings.ini; empty when stored otherwise
    std::string_view batchName;   // plenquor-batch's name for it
    Value value;
};

// The "Output Format:" selector, made from kPictureFormats in its order. The
// selector's text is what settings.ini stores.
inline constexpr std::array<TOptionChoice<TPictureFormat>, kPictureFormats.size()> kPictureFormatChoices = [] {
    std::array<TOptionChoice<TPictureFormat>, kPictureFormats.size()> choices{};
    for (std::size_t i = 0; i < kPictureFormats.size(); ++i) {
        const TPictureFormatInfo& info = kPictureFormats[i];
        choices[i] = {info.caption, "", info.caption, info.batchName, info.format};
    }
    return choices;
}();

// The "Load..." dialog's "Encoding:" drop-down, in order, after the
// automatic mode of dropped files (no caption: the dialog does not offer it).
inline constexpr std::array<TOptionChoice<TTextEncoding>, 7> kTextEncodingChoices{{
    // caption                item  stored  batch                 value
    {u"", "", u"", "auto", TTextEncoding::kAutomatic},
    {u"ANSI", "", u"", "ansi", TTextEncoding::kAnsi},
    {u"ASCII", "", u"", "ascii", TTextEncoding::kAscii},
    {u"Unicode", "", u"", "unicode", TTextEncoding::kUnicode},
    {u"Big Endian Unicode", "", u"", "big-endian-unicode", TTextEncoding::kBigEndianUnicode},
    {u"UTF-8", "", u"", "utf-8", TTextEncoding::kUtf8},
    {u"UTF-7", "", u"", "utf-7", TTextEncoding::kUtf7},
}};
// What "Load..." offers first.
inline constexpr TTextEncoding kDefaultLoadEncoding = TTextEncoding::kUtf8;

// The "Encoding" menu, in its order on screen. The menu's "UTF-8" is the
// encoding that writes a byte-order mark and its "UTF-8-BOM" the one that
// writes none; plenquor-batch names them for what is written, so the two
// batch names swap.
inline constexpr std::array<TOptionChoice<TQRCodeEncoding>, 6> kQREncodingChoices{{
    // caption          item              stored            batch          value
    {u"Auto", "Auto1", u"Auto", "auto", qrAuto},
    {u"Alphanumeric", "Alphanumeric1", u"Alphanumeric", "alphanumeric", qrAlphanumeric},
    {u"Numeric", "Numeric1", u"Numeric", "numeric", qrNumeric},
    {u"ISO 8859-1", "ISO885911", u"ISO 8859-1", "iso-8859-1", qrISO88591},
    {u"UTF-8", "UTF81", u"UTF-8", "utf-8-bom", qrUTF8NoBOM},
    {u"UTF-8-BOM", "UTF8BOM1", u"UTF-8-BOM", "utf-8", qrUTF8BOM},
}};

// The "Margin" menu: modules of quiet zone on each side.
inline constexpr std::array<TOptionChoice<int>, 3> kMarginChoices{{
    // caption            item             stored     batch     value
    {u"No margin", "NoMargin1", u"No", "no", 0},
    {u"Narrow margin", "NarrowMargin1", u"Narrow", "narrow", 1},
    {u"Wide margin", "WideMargin1", u"Wide", "wide", 2},
}};

// The "Color" menu's fixed colours, 0x00BBGGRR, stored as that integer.
// "Custom" (item "Custom1") stands for every other value.
inline constexpr std::array<TOptionChoice<TColor>, 4> kColorChoices{{
    // caption   item      stored  batch     value
    {u"Black", "Black1", u"", "black", 0x000000},
    {u"Red", "Red1", u"", "red", 0x0000FF},
    {u"Blue", "Blue1", u"", "blue", 0xFF0000},
    {u"Green", "Green1", u"", "green", 0x008000},
}};
inline constexpr std::string_view kCustomColorItemName = "Custom1";

// plenquor-batch's error correction levels, by their letters (taken in
// any letter case, like every batch name); the window has no menu for them
// (L, or H with a logo).
inline constexpr std::array<TOptionChoice<TQRECLevel>, 4> kLevelChoices{{
    // caption  item  stored  batch  value
    {u"", "", u"", "l", TQRECLevel::L},
    {u"", "", u"", "m", TQRECLevel::M},
    {u"", "", u"", "q", TQRECLevel::Q},
    {u"", "", u"", "h", TQRECLevel::H},
}};

// The choice whose stored text is exactly `text` (case included), or null.
template <typename Value, std::size_t N>
constexpr const TOptionChoice<Value>* ChoiceByStoredText(const std::array<TOptionChoice<Value>, N>& table,
                                                         std::u16string_view text) {
    for (const auto& choice : table) {
        if (!choice.stored.empty() && choice.stored == text) return &choice;
    }
    return nullptr;
}

// The first choice with this value, or null.
template <typename Value, std::size_t N>
constexpr const TOptionChoice<Value>* ChoiceByValue(const std::array<TOptionChoice<Value>, N>& table, Value value) {
    for (const auto& choice : table) {
        if (choice.value == value) return &choice;
    }
    return nullptr;
}

// The choice of plenquor-batch's name `name` (as the table writes it), or null.
template <typename Value, std::size_t N>
constexpr const TOptionChoice<Value>* ChoiceByBatchName(const std::array<TOptionChoice<Value>, N>& table,
                                                        std::string_view name) {
    for (const auto& choice : table) {
        if (choice.batchName == name) return &choice;
    }
    return nullptr;
}

// The percentage typed into "Change Logo Ratio...": the text as an integer
// (text that is not one counts as the default), or nothing when that is
// outside the range and the box refuses it.
std::optional<int> AcceptedLogoRatio(std::u16string_view text);

} // namespace plenquor
