#pragma once
// The options a run of the program starts from, read from settings.ini:
// what start-up shows in the menus and boxes, and what plenquor-batch uses
// for every option it is not given.
#include "app/settings_ini.h"
#include "qr/encoding.h"
#include "render/look_defaults.h"
#include "render/picture.h"
#include "render/picture_file.h"

#include <cstdint>
#include <string>

namespace plenquor {

struct TStoredOptions {
    TQRCodeEncoding encoding = look::kEncoding;
    int margin = look::kMargin;     // modules of quiet zone on each side
    TColor color = look::kColor;    // 0x00BBGGRR: the 24 bits of the stored value that are drawn
    // The colour as stored; a value above 24 bits is no fixed colour of the
    // menu, so "Custom" shows it.
    std::int32_t storedColor = static_cast<std::int32_t>(look::kColor);
    int logoRatio = look::kLogoRatio;  // percent, as stored (any integer)
    int pixelsPerModule = look::kPixelsPerModule;
    int width = look::kWidth;
    int height = look::kHeight;
    TPictureFormat outputFormat = look::kOutputFormat;
    std::u16string fileNameTemplate;  // as stored, possibly empty
};

// Every option as the settings hold it: the stored texts of option_tables.h
// compared exactly, case included; unknown texts and missing keys give the
// defaults; "PPS" clamped to its range as its box clamps it. Never writes.
TStoredOptions ReadStoredOptions(const TSettingsIni& ini);

} // namespace plenquor
