/*
 * Turns settings.ini into the typed options that a run starts from. Each key is read through the
 * settings table with its default and checked only as far as that option needs.
 */
#include "app/stored_options.h"

#include "app/option_tables.h"
#include "app/settings_keys.h"

#include <algorithm>

namespace plenquor {
namespace {

// The value of the choice stored under `key`, or `fallback` for any other text.
template <typename Value, std::size_t N>
Value StoredChoice(const TSettingsIni& ini, const TTextSetting& key, const std::array<TOptionChoice<Value>, N>& table,
                   Value fallback) {
    // A stored text that the table does not hold gives no choice, and the fallback then stands in
    // for it.
    const TOptionChoice<Value>* choice = ChoiceByStoredText(table, ReadSetting(ini, key));
    return choice ? choice->value : fallback;
}

} // namespace

TStoredOptions ReadStoredOptions(const TSettingsIni& ini) {
    TStoredOptions options;
    options.logoRatio = ReadSetting(ini, setting::kLogoRatio);
    // A stored PPS outside the box's range becomes the nearest bound.
    options.pixelsPerModule = std::clamp(ReadSetting(ini, setting::kPPS), look::kMinPixelsPerModule, look::kMaxPixelsPerModule);
    options.width = ReadSetting(ini, setting::kWidth);
    options.height = ReadSetting(ini, setting::kHeight);
    options.encoding = StoredChoice(ini, setting::kEncoding, kQREncodingChoices, look::kEncoding);
    options.margin = StoredChoice(ini, setting::kMargin, kMarginChoices, look::kMargin);
    options.outputFormat = StoredChoice(ini, setting::kOutputFormat, kPictureFormatChoices, look::kOutputFormat);
    options.storedColor = ReadSetting(ini, setting::kColor);
    // Only the low 24 bits are drawn. A stored 0x01FF0000 stays whole in storedColor for the
    // menu's Custom entry, while color becomes 0xFF0000.
    options.color = static_cast<TColor>(options.storedColor) & 0xFFFFFF;
    options.fileNameTemplate = ReadSetting(ini, setting::kOutputFilename);
    return options;
}

} // namespace plenquor
