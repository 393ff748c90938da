#include "app/stored_options.h"

#include "app/look_menus.h"
#include "app/settings_keys.h"

#include <algorithm>

namespace plenquor {
std::optional<TQRCodeEncoding> EncodingForStoredText(std::u16string_view text) {
    const TEncodingMenuEntry* entry = EncodingEntryForStoredText(text);
    return entry ? std::optional(entry->encoding) : std::nullopt;
}

std::optional<int> MarginForStoredText(std::u16string_view text) {
    const TMarginMenuEntry* entry = MarginEntryForStoredText(text);
    return entry ? std::optional(entry->margin) : std::nullopt;
}

std::optional<TPictureFormat> FormatForStoredText(std::u16string_view text) { return FormatForSelectorText(text); }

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
