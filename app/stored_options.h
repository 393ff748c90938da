#pragma once
// The options a run of the program starts from, read from settings.ini:
// what start-up shows in the menus and boxes, and what plenquor-batch uses
// for every option it is not given.
#include "app/settings_ini.h"
#include "qr/encoding.h"
#include "render/picture.h"
#include "render/picture_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

// The range of the "Pixels per square" box.
inline constexpr int kMinPixelsPerModule = 1;
inline constexpr int kMaxPixelsPerModule = 999'999'999;

struct TStoredOptions {
    TQRCodeEncoding encoding = qrAuto;
    int margin = 1;             // modules of quiet zone on each side
    TColor color = 0;           // 0x00BBGGRR
    int logoRatio = 30;         // percent, as stored (any integer)
    int pixelsPerModule = 10;   // 1 to 999999999
    int width = 1000;
    int height = 1000;
    TPictureFormat outputFormat = TPictureFormat::kPng;
    std::u16string fileNameTemplate;  // as stored, possibly empty
};

// The encoding of a text stored under "Encoding" ("Auto", "Alphanumeric",
// "Numeric", "ISO 8859-1", "UTF-8", "UTF-8-BOM", compared exactly), or
// nothing for any other text, which leaves "Auto".
std::optional<TQRCodeEncoding> EncodingForStoredText(std::u16string_view text);

// The margin of a text stored under "Margin" ("No", "Narrow", "Wide").
std::optional<int> MarginForStoredText(std::u16string_view text);

// The format of a text stored under "OutputFormat" ("PNG", "JPEG", "GIF",
// "BMP", compared exactly).
std::optional<TPictureFormat> FormatForStoredText(std::u16string_view text);

// Every option as the settings hold it, unknown texts and missing keys
// giving the defaults above. Never writes.
TStoredOptions ReadStoredOptions(const TSettingsIni& ini);

} // namespace plenquor
