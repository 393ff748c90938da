#pragma once
// A number as a workbook's number format shows it ("0.00", "#,##0",
// "0%", "00000", "(000) 000-0000", dates and times), for the common
// formats; a date as ISO 8601 whatever its format, so that names sort.
#include <string>
#include <string_view>

namespace plenquor {

class TNumberFormat {
public:
    // The format "General".
    TNumberFormat() = default;
    // A format code as a workbook stores it.
    explicit TNumberFormat(std::string_view code);

    // `value` as shown. A date or time is a count of days since the
    // workbook's epoch (1904 with `from1904`, else 1900, Lotus' leap day
    // kept).
    std::string Show(double value, bool from1904) const;

private:
    struct TSection {
        std::string prefix;    // literal text before the digits
        std::string integer;   // '0', '#', '?' and literal characters between them
        std::string fraction;  // placeholders after the point
        std::string suffix;    // literal text after the digits
        bool grouped = false;  // thousands separated by ","
        bool percent = false;
        bool general = true;
    };
    static TSection ParseSection(std::string_view code, bool& date, bool& time);
    static std::string ShowNumber(const TSection& section, double magnitude);

    TSection FPositive;
    TSection FNegative;
    bool FHasNegative = false;
    bool FDate = false;
    bool FTime = false;
};

// The code of a built-in format number that cellXfs may name without
// defining it; "General" for the numbers no format of the common ones has.
std::string_view BuiltInFormatCode(unsigned id);

// `value` with 15 significant digits at most and no trailing zeros, as a
// cell in the format "General" shows it.
std::string GeneralNumber(double value);

// Days since 1970-01-01 as "YYYY-MM-DD".
std::string IsoDate(long long days);

} // namespace plenquor
