/*
 * Checks that TNumberFormat::Show turns a cell's stored number into the text a spreadsheet shows
 * for a format code. It also checks that BuiltInFormatCode maps built-in format numbers to their
 * codes. The second argument of Show selects the 1904 day count. Dates and times come out in ISO
 * form, whatever order the code writes them in.
 */
#include "spreadsheet/number_format.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(NumberFormat, ShowsNumbersAsTheSheetDoes) {
    struct Case {
        const char* code;
        double value;
        const char* shown;
    };
    // Date serials count days from the start of 1900, so 46370 is 2026-12-14. The fraction is the
    // time of day: 0.4375 x 24 = 10.5 hours, which is 10:30.
    const Case cases[] = {
        {"General", 12.5, "12.5"},
        {"General", 0.1 + 0.2, "0.3"},
        {"General", 1234567890123.0, "1234567890123"},
        {"General", 1e20, "1E+20"},
        {"General", -3, "-3"},
        {"0", 2.5, "3"},
        {"0", -0.4, "0"},
        {"0.00", 2.675, "2.68"},  // the 15 digits a sheet keeps, rounded half up
        {"0.00", 3.14159, "3.14"},
        {"0.0", -7.25, "-7.3"},
        {"#,##0", 1234567.5, "1,234,568"},
        {"#,##0.00", 999.999, "1,000.00"},
        {"0%", 0.125, "13%"},
        {"0.00%", 0.5, "50.00%"},
        {"00000", 123, "00123"},
        {"00000", 1234567, "1234567"},
        {"(000) 000-0000", 5551234567, "(555) 123-4567"},
        {"\"$\"#,##0.00", 1234.5, "$1,234.50"},
        {"[$\xE2\x82\xAC-407] #,##0.00", 12, "\xE2\x82\xAC 12.00"},
        {"#,##0.00;(#,##0.00)", -5, "(5.00)"},
        {"[Red]0.00", 1, "1.00"},
        {"0.##", 1.5, "1.5"},
        {"@", 42, "42"},
        {"0.00E+00", 12345, "12345"},  // scientific: as "General" shows it
        {"yyyy-mm-dd", 46370, "2026-12-14"},
        {"m/d/yy", 46370, "2026-12-14"},
        {"d-mmm-yy h:mm", 46370.4375, "2026-12-14T10:30:00"},
        {"h:mm:ss", 0.75, "18:00:00"},
        {"mm:ss", 0.5 / 24, "00:30:00"},
        {"m/d/yyyy", 1, "1900-01-01"},
        {"m/d/yyyy", 61, "1900-03-01"},  // after the leap day 1900 never had
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TNumberFormat(test.code).Show(test.value, false), test.shown) << test.code << " " << test.value;
    }
}

TEST(NumberFormat, CountsDaysFrom1904WhenTheWorkbookDoes) {
    // Counting from 1904, the same day is 1462 days earlier: 46370 - 1462 = 44908.
    EXPECT_EQ(TNumberFormat("yyyy-mm-dd").Show(44908, true), "2026-12-14");
}

TEST(NumberFormat, BuiltInNumbersNameTheirCodes) {
    EXPECT_EQ(TNumberFormat(BuiltInFormatCode(14)).Show(46370, false), "2026-12-14");
    EXPECT_EQ(TNumberFormat(BuiltInFormatCode(10)).Show(0.25, false), "25.00%");
    // 164 has no built-in code here, so it gives General.
    EXPECT_EQ(BuiltInFormatCode(164), "General");
}

} // namespace
} // namespace plenquor
