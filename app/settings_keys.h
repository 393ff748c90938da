#pragma once
// The one table of the keys that the program keeps in settings.ini, with
// their defaults, and the typed reads and writes that every window uses
// instead of string literals. Every key lives in section "Settings".
#include "app/option_tables.h"
#include "app/settings_ini.h"
#include "render/look_defaults.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plenquor {

inline constexpr std::u16string_view kSettingsSection = u"Settings";

struct TIntegerSetting {
    std::u16string_view key;
    std::int32_t defaultValue;
};

struct TTextSetting {
    std::u16string_view key;
    std::u16string_view defaultValue;
};

namespace setting {

// Integer settings.                        key           default      values written (by whom)
inline constexpr TIntegerSetting kLogoRatio{u"LogoRatio", look::kLogoRatio};  // 1..50 ("Change Logo Ratio...")
inline constexpr TIntegerSetting kPPS{u"PPS", look::kPixelsPerModule};  // 1..999999999 ("Pixels per square")
inline constexpr TIntegerSetting kWidth{u"Width", look::kWidth};     // any (width box)
inline constexpr TIntegerSetting kHeight{u"Height", look::kHeight};  // any (height box)
inline constexpr TIntegerSetting kColor{u"Color", look::kColor};     // 0x00BBGGRR (Color menu)
inline constexpr TIntegerSetting kStayOnTop{u"StayOnTop", 0};        // 1 on, 0 off; never read
inline constexpr TIntegerSetting kTableHeader{u"TableHeader", 1};    // 1: a table's first row names its columns ("Load Table...")
// "Print Labels...": the first label of the first sheet, the labels of each
// item, and whether crop marks and the labels' outlines are drawn (1 on).
inline constexpr TIntegerSetting kLabelFirst{u"LabelFirst", 1};      // 1..labels of a sheet
inline constexpr TIntegerSetting kLabelCopies{u"LabelCopies", 1};    // 1..10000
inline constexpr TIntegerSetting kLabelCropMarks{u"LabelCropMarks", 0};
inline constexpr TIntegerSetting kLabelOutlines{u"LabelOutlines", 0};

// Text settings: the stored text of the default choice when missing.
inline constexpr TTextSetting kEncoding{u"Encoding", ChoiceByValue(kQREncodingChoices, look::kEncoding)->stored};
inline constexpr TTextSetting kMargin{u"Margin", ChoiceByValue(kMarginChoices, look::kMargin)->stored};
inline constexpr TTextSetting kOutputFormat{u"OutputFormat",
                                            ChoiceByValue(kPictureFormatChoices, look::kOutputFormat)->stored};
// The template as typed, possibly empty; OutputFilenameTemplate (batch/)
// turns an empty one into the default template.
inline constexpr TTextSetting kOutputFilename{u"OutputFilename", u""};
// What "Load Table..." was last told: the delimiter of delimited text (one
// character; "\t" tab), the text and name columns (a header name or a
// number from 1; the name column may be empty) and a workbook's sheet.
inline constexpr TTextSetting kTableDelimiter{u"TableDelimiter", u","};
inline constexpr TTextSetting kTableTextColumn{u"TableTextColumn", u""};
inline constexpr TTextSetting kTableNameColumn{u"TableNameColumn", u""};
inline constexpr TTextSetting kTableWorksheet{u"TableWorksheet", u""};
// What "Print Labels..." was last told: the sheet (a label product's brand
// and part, or A4 or Letter), the grid of a plain paper ("3x8"), and the
// caption: "none", "text", "name", or a template of keywords whose lines
// are apart at "\n" as typed.
inline constexpr TTextSetting kLabelSheet{u"LabelSheet", u"A4"};
inline constexpr TTextSetting kLabelGrid{u"LabelGrid", u"3x8"};
inline constexpr TTextSetting kLabelCaption{u"LabelCaption", u"none"};
// Values written: the stored texts of option_tables.h for Encoding, Margin and
// OutputFormat; OutputFilename the template of the filename dialog, possibly
// empty.

} // namespace setting

inline constexpr std::array kIntegerSettings{
    setting::kLogoRatio, setting::kPPS, setting::kWidth,
    setting::kHeight, setting::kColor, setting::kStayOnTop, setting::kTableHeader,
    setting::kLabelFirst, setting::kLabelCopies, setting::kLabelCropMarks, setting::kLabelOutlines,
};
inline constexpr std::array kTextSettings{
    setting::kEncoding,        setting::kMargin,          setting::kOutputFormat,    setting::kOutputFilename,
    setting::kTableDelimiter,  setting::kTableTextColumn, setting::kTableNameColumn, setting::kTableWorksheet,
    setting::kLabelSheet,      setting::kLabelGrid,       setting::kLabelCaption,
};

// The stored value, or the default of the table. Never writes.
inline std::int32_t ReadSetting(const TSettingsIni& ini, const TIntegerSetting& s) {
    return ini.ReadInteger(kSettingsSection, s.key, s.defaultValue);
}
inline std::u16string ReadSetting(const TSettingsIni& ini, const TTextSetting& s) {
    return ini.ReadString(kSettingsSection, s.key, s.defaultValue);
}

// Stores the value and rewrites the file at once, so the file always matches
// the last change. Throws FileError when the file cannot be written; the
// document keeps the new value.
inline void WriteSetting(TSettingsIni& ini, const TIntegerSetting& s, std::int32_t value) {
    ini.WriteInteger(kSettingsSection, s.key, value);
    ini.UpdateFile();
}
inline void WriteSetting(TSettingsIni& ini, const TTextSetting& s, std::u16string_view value) {
    ini.WriteString(kSettingsSection, s.key, value);
    ini.UpdateFile();
}

} // namespace plenquor
