/*
 * Turns spreadsheet number-format codes into the text a cell shows. The constructor cuts a code at
 * its first unquoted semicolon, and ParseSection reads the positive and any negative section into
 * prefix, integer and fraction placeholders, suffix and flags, marking date and time parts on the
 * way. Show prints either an ISO date, time or both, or hands the magnitude to ShowNumber, which
 * rounds it with RoundedDigits and fills the placeholders. General sections and scientific codes
 * fall back to GeneralNumber and its 15 significant digits.
 */
#include "spreadsheet/number_format.h"

#include "core/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plenquor {
namespace {

// The decimal digits of `magnitude` (not negative) rounded half up at
// `decimals` after the point, from the 15 significant digits a workbook
// keeps: "2.675" with 2 decimals is "268" with the point 1 from the left.
struct TDigits {
    std::string integer;   // no leading zeros; empty for 0
    std::string fraction;  // exactly `decimals` digits
};

// Rounds on the decimal text rather than on the double: %.14e prints 15 significant digits, which
// are then cut and rounded as a string. Tracing 0.006 at 2 decimals: exponent -3, pointAt -2, keep
// 0, the digit 6 rounds an empty string up to "1", and padding gives fraction "01".
TDigits RoundedDigits(double magnitude, int decimals) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", magnitude);
    std::string digits;
    for (const char* c = text; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits += *c;
    }
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    // digits d0 d1 ... stand for d0.d1d2... × 10^exponent; keep those down to 10^-decimals.
    int pointAt = exponent + 1;  // digits before the point
    long keep = static_cast<long>(pointAt) + decimals;
    // Zero, or a number whose first digit lies more than one place past the last kept decimal,
    // gives all zeros: 0.0004 at 2 decimals has keep -1.
    if (magnitude == 0 || keep < 0) return {"", std::string(static_cast<std::size_t>(decimals), '0')};
    if (keep < static_cast<long>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            long i = keep - 1;
            // A carry through nines: 9.996 at 2 decimals keeps "999", which becomes "000", then a
            // leading 1 adds an integer digit, giving 10.00.
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointAt;
            }
        }
    }
    // Digits left of the first are zeros, as are those missing at the end.
    if (pointAt < 0) {
        digits.insert(0, static_cast<std::size_t>(-pointAt), '0');
        pointAt = 0;
    }
    const std::size_t whole = static_cast<std::size_t>(pointAt) + static_cast<std::size_t>(decimals);
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    TDigits result{digits.substr(0, static_cast<std::size_t>(pointAt)), digits.substr(static_cast<std::size_t>(pointAt))};
    const std::size_t first = result.integer.find_first_not_of('0');
    // Leading zeros are dropped, so a value below 1 has an empty integer part, which callers print
    // as "0" or leave to the placeholders.
    result.integer.erase(0, first == std::string::npos ? result.integer.size() : first);
    return result;
}

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '?'; }

std::string Grouped(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three counted from the right:
        // "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// Seconds into a day, rounded, as "HH:MM:SS".
std::string IsoTime(long long seconds) {
    char text[80];
    // 3725 seconds give "01:02:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

} // namespace

std::string IsoDate(long long days) {
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    days += 719468;
    // The subtraction floors the division for negative day counts, so each era is 400 years of
    // 146097 days, one Gregorian cycle.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    // Years here begin in March, so January and February (shifted 10 and 11) belong to the next
    // civil year, which the line below adds.
    const long long month = shifted < 10 ? shifted + 3 : shifted - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", year, month, day);
    return text;
}

std::string GeneralNumber(double value) {
    if (!std::isfinite(value)) return "#NUM!";
    const double magnitude = std::fabs(value);
    // Very large or very small magnitudes switch to scientific notation: 1.5e20 prints as
    // "1.5E+20", with the mantissa's trailing zeros and the exponent's leading zeros removed but
    // at least one exponent digit kept.
    if (magnitude != 0 && (magnitude >= 1e15 || magnitude < 1e-9)) {
        char text[40];
        std::snprintf(text, sizeof text, "%.14E", value);
        std::string shown = text;
        const std::size_t e = shown.find('E');
        std::string mantissa = shown.substr(0, e);
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
        std::string exponent = shown.substr(e + 2);
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        return mantissa + "E" + shown[e + 1] + exponent;
    }
    // Decimals are chosen so integer and fraction digits total 15: 0.1 + 0.2 gets 14 decimals,
    // rounds to "0.30000000000000", and the trimming below leaves "0.3".
    const int before = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    TDigits digits = RoundedDigits(magnitude, std::max(0, 15 - before));
    while (!digits.fraction.empty() && digits.fraction.back() == '0') digits.fraction.pop_back();
    std::string shown = digits.integer.empty() ? "0" : digits.integer;
    if (!digits.fraction.empty()) shown += "." + digits.fraction;
    // A negative value that rounded to 0 shows no minus sign.
    return (value < 0 && shown != "0" ? "-" : "") + shown;
}

TNumberFormat::TNumberFormat(std::string_view code) {
    // Sections: positive; negative; zero; text. The first two are used.
    std::size_t end = 0;
    bool quoted = false;
    // Quotes and backslash escapes are tracked so that a semicolon inside literal text does not
    // end the positive section.
    for (; end < code.size(); ++end) {
        if (code[end] == '"') quoted = !quoted;
        if (code[end] == '\\') ++end;
        if (code[end] == ';' && !quoted) break;
    }
    FPositive = ParseSection(code.substr(0, end), FDate, FTime);
    if (end < code.size()) {
        std::string_view rest = code.substr(end + 1);
        bool date = false;
        bool time = false;
        // Only the text up to the next semicolon is read, so the zero and text sections are
        // ignored, and this section's date and time flags are discarded.
        FNegative = ParseSection(rest.substr(0, rest.find(';')), date, time);
        // A negative section counts only if it places digits or adds a prefix; Show then prints it
        // on the magnitude with no minus of its own, as "(1,234)" from "#,##0 ;(#,##0)".
        FHasNegative = !FNegative.general || !FNegative.prefix.empty();
    }
}

TNumberFormat::TSection TNumberFormat::ParseSection(std::string_view code, bool& date, bool& time) {
    TSection section;
    bool inFraction = false;
    bool seenDigit = false;
    // Literal text between the integer's placeholders stays among them
    // ("000-0000"); what follows the last is moved to the suffix below.
    auto literal = [&](std::string_view text) {
        if (inFraction) {
            section.suffix += text;
        } else if (seenDigit) {
            section.integer += text;
        } else {
            section.prefix += text;
        }
    };
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const char lower = AsciiLower(c);
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            literal(code.substr(i + 1, (close == std::string_view::npos ? code.size() : close) - i - 1));
            // An unclosed quote takes the rest of the section as literal text.
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' && i + 1 < code.size()) {
            literal(code.substr(++i, 1));
        } else if (c == '_' && i + 1 < code.size()) {
            ++i;
            literal(" ");
        } else if (c == '*' && i + 1 < code.size()) {
            ++i;  // fills the cell's width with a character: nothing here
        } else if (c == '[') {
            const std::size_t close = code.find(']', i);
            const std::string_view inside = code.substr(i + 1, (close == std::string_view::npos ? code.size() : close) - i - 1);
            // [$€-407] shows "€"; [h] counts hours; colours and conditions show nothing.
            if (!inside.empty() && inside[0] == '$') literal(inside.substr(1, inside.find('-') - 1));
            // A bracket starting with h, m or s, such as [h] or [mm], marks an elapsed-time part.
            if (!inside.empty() && (AsciiLower(inside[0]) == 'h' || AsciiLower(inside[0]) == 'm' || AsciiLower(inside[0]) == 's')) time = true;
            i = close == std::string_view::npos ? code.size() : close;
        } else if (lower == 'm') {
            // Minutes after hours or before seconds; months otherwise.
            std::size_t after = i;
            while (after < code.size() && AsciiLower(code[after]) == 'm') ++after;
            // "mm-dd-yy" gives months, while "mm:ss" and "h:mm" give minutes; the whole run of m's
            // is consumed at once.
            const bool minutes = time || (after + 1 < code.size() && code[after] == ':' && AsciiLower(code[after + 1]) == 's');
            (minutes ? time : date) = true;
            section.general = false;
            i = after - 1;
        } else if (lower == 'y' || lower == 'd') {
            date = true;
            section.general = false;
        } else if (lower == 'h' || lower == 's') {
            time = true;
            section.general = false;
        } else if (lower == 'a' && (code.substr(i, 5) == "AM/PM" || code.substr(i, 5) == "am/pm")) {
            time = true;
            i += 4;
        } else if (lower == 'g' && AsciiLowerCase(code.substr(i, 7)) == "general") {
            // General acts as a digit placeholder here, so literals after it end up in the suffix.
            i += 6;
            seenDigit = true;
        } else if (IsPlaceholder(c)) {
            section.general = false;
            seenDigit = true;
            (inFraction ? section.fraction : section.integer) += c;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            seenDigit = true;
            section.general = false;
        } else if (c == ',' && seenDigit && !inFraction) {
            // A comma before any placeholder, or in the fraction, is literal text; elsewhere it
            // only turns on thousands grouping, wherever it stands.
            section.grouped = true;
        } else if (c == '%') {
            // The % sign goes to the end of the suffix read so far, wherever it stands, and
            // ShowNumber multiplies the value by 100.
            section.percent = true;
            section.suffix += '%';
        } else if (c == '@') {
            seenDigit = true;
        } else if (lower == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
            // Scientific notation: shown as "General" shows a number.
            section = TSection{};
            return section;
        } else {
            literal(std::string_view(&code[i], 1));
        }
    }
    // Literal characters after the last placeholder end the number.
    const std::size_t last = section.integer.find_last_of("0#?");
    // For "0 kg" the integer holds "0 kg": the text after the last placeholder becomes the suffix
    // " kg", while "000-0000" keeps its dash. With no placeholder at all, the whole text moves.
    if (!inFraction && last != std::string::npos && last + 1 < section.integer.size()) {
        section.suffix.insert(0, section.integer.substr(last + 1));
        section.integer.resize(last + 1);
    } else if (!inFraction && last == std::string::npos && !section.integer.empty()) {
        section.suffix.insert(0, section.integer);
        section.integer.clear();
    }
    // A section with date or time parts is never shown as General.
    if (date || time) section.general = false;
    return section;
}

std::string TNumberFormat::ShowNumber(const TSection& section, double magnitude) {
    if (section.general) return section.prefix + GeneralNumber(magnitude) + section.suffix;
    const double scaled = section.percent ? magnitude * 100 : magnitude;
    // Rounded at as many decimals as the fraction has placeholders.
    const TDigits digits = RoundedDigits(scaled, static_cast<int>(section.fraction.size()));
    // Digits go into the integer's placeholders from the right; more digits
    // than placeholders all go where the first one stands.
    std::string integer;
    std::size_t next = digits.integer.size();
    const std::size_t first = section.integer.find_first_of("0#?");
    // "000-0000" with 5551234 fills 1234, keeps the dash, adds 55, and the first placeholder takes
    // the remaining 5, giving "555-1234"; "000" with 7 gives "007".
    for (std::size_t i = section.integer.size(); i-- > 0;) {
        const char c = section.integer[i];
        if (!IsPlaceholder(c)) {
            integer.insert(0, 1, c);
        } else if (i == first) {
            std::string rest = digits.integer.substr(0, next);
            // A zero integer part shows "0" under a 0, a space under a ?, and nothing under a #,
            // so "#.00" shows 0.5 as ".50".
            if (rest.empty() && c == '0') rest = "0";
            if (rest.empty() && c == '?') rest = " ";
            integer.insert(0, rest);
            next = 0;
        } else if (next > 0) {
            integer.insert(0, 1, digits.integer[--next]);
        } else if (c != '#') {
            integer.insert(0, 1, c == '0' ? '0' : ' ');
        }
    }
    // Grouping applies only when the integer is all digits, so a literal or a ? space turns it
    // off.
    if (section.grouped && integer.find_first_not_of("0123456789") == std::string::npos) integer = Grouped(integer);
    std::string fraction;
    for (std::size_t i = 0; i < section.fraction.size(); ++i) fraction += digits.fraction[i];
    // Trailing digits of '#' places that are zero are not shown.
    for (std::size_t i = section.fraction.size(); i-- > 0 && section.fraction[i] == '#' && fraction.back() == '0';) {
        fraction.pop_back();
    }
    std::string shown = section.prefix + integer;
    if (!section.fraction.empty()) shown += "." + fraction;
    return shown + section.suffix;
}

std::string TNumberFormat::Show(double value, bool from1904) const {
    if (!std::isfinite(value)) return "#NUM!";
    if (FDate || FTime) {
        // Day 60 of 1900 is the 29 February that year never had.
        const double days = from1904 ? value + 1462 : value < 60 ? value + 1 : value;
        long long seconds = std::llround(days * 86400.0);
        // Rounding to whole seconds comes before the split, so a time a fraction of a second
        // before midnight rolls over into the next day.
        const long long wholeDays = seconds / 86400 - 25569;  // to 1970-01-01
        seconds %= 86400;
        if (!FDate) return IsoTime(seconds);
        if (!FTime) return IsoDate(wholeDays);
        return IsoDate(wholeDays) + "T" + IsoTime(seconds);
    }
    // The negative section prints the magnitude and supplies its own signs, such as parentheses.
    if (value < 0 && FHasNegative) return ShowNumber(FNegative, -value);
    const std::string shown = ShowNumber(FPositive, std::fabs(value));
    // "-0" is no number a sheet shows.
    const bool zero = shown.find_first_of("123456789") == std::string::npos;
    return value < 0 && !zero ? "-" + shown : shown;
}

std::string_view BuiltInFormatCode(unsigned id) {
    // Ids not listed here, 0 among them, fall back to General.
    switch (id) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 14: return "mm-dd-yy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "m/d/yy h:mm";
    case 37: return "#,##0 ;(#,##0)";
    case 38: return "#,##0 ;[Red](#,##0)";
    case 39: return "#,##0.00;(#,##0.00)";
    case 40: return "#,##0.00;[Red](#,##0.00)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mmss.0";
    case 49: return "@";
    default: return "General";
    }
}

} // namespace plenquor
