#include "app/stored_options.h"

#include "app/settings_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plenquor {
namespace {

template <typename Value, std::size_t N>
std::optional<Value> Lookup(const std::array<std::pair<std::u16string_view, Value>, N>& table,
                            std::u16string_view text) {
    for (const auto& [name, value] : table) {
        if (name == text) return value;
    }
    return std::nullopt;
}

// The Encoding menu's stored texts. Its "UTF-8" is the encoding that writes
// a byte-order mark, and "UTF-8-BOM" the one that writes none.
constexpr std::array<std::pair<std::u16string_view, TQRCodeEncoding>, 6> kEncodingTexts{{
    {u"Auto", qrAuto},
    {u"Alphanumeric", qrAlphanumeric},
    {u"Numeric", qrNumeric},
    {u"ISO 8859-1", qrISO88591},
    {u"UTF-8", qrUTF8NoBOM},
    {u"UTF-8-BOM", qrUTF8BOM},
}};

constexpr std::array<std::pair<std::u16string_view, int>, 3> kMarginTexts{{
    {u"No", 0},
    {u"Narrow", 1},
    {u"Wide", 2},
}};

constexpr std::array<std::pair<std::u16string_view, TPictureFormat>, 4> kFormatTexts{{
    {u"PNG", TPictureFormat::kPng},
    {u"JPEG", TPictureFormat::kJpeg},
    {u"GIF", TPictureFormat::kGif},
    {u"BMP", TPictureFormat::kBmp},
}};

constexpr int kMaxPixelsPerModule = 999'999'999;

} // namespace

std::optional<TQRCodeEncoding> EncodingForStoredText(std::u16string_view text) {
    return Lookup(kEncodingTexts, text);
}

std::optional<int> MarginForStoredText(std::u16string_view text) { return Lookup(kMarginTexts, text); }

std::optional<TPictureFormat> FormatForStoredText(std::u16string_view text) {
    return Lookup(kFormatTexts, text);
}

TStoredOptions ReadStoredOptions(const TSettingsIni& ini) {
    TStoredOptions options;
    options.logoRatio = ReadSetting(ini, setting::kLogoRatio);
    options.pixelsPerModule = std::clamp(ReadSetting(ini, setting::kPPS), 1, kMaxPixelsPerModule);
    options.width = ReadSetting(ini, setting::kWidth);
    options.height = ReadSetting(ini, setting::kHeight);
    options.encoding = EncodingForStoredText(ReadSetting(ini, setting::kEncoding)).value_or(qrAuto);
    options.margin = MarginForStoredText(ReadSetting(ini, setting::kMargin)).value_or(1);
    options.outputFormat = FormatForStoredText(ReadSetting(ini, setting::kOutputFormat)).value_or(TPictureFormat::kPng);
    // Only 24 bits are a colour; anything above them is not drawn.
    options.color = static_cast<TColor>(ReadSetting(ini, setting::kColor)) & 0xFFFFFF;
    options.fileNameTemplate = ReadSetting(ini, setting::kOutputFilename);
    return options;
}

} // namespace plenquor
