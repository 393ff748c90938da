/*
 * Checks the version table against the standard's capacity figures. Only numbers 1 to 40 give a
 * version. ChooseVersion picks the smallest version whose data capacity at a level holds a bit
 * count. Each version's codewords, error-correction blocks and alignment-pattern centres agree
 * with the table and with each other. The error-correction levels carry their format bits and
 * ordinals.
 */
#include <gtest/gtest.h>

#include <string>

#include "qr/version.h"

namespace plenquor {
namespace {

// Ordered L, M, Q, H, so index i matches ordinal i and column 1 + i of the capacity rows below.
const TErrorCorrectionLevel kLevels[4] = {TErrorCorrectionLevel::L(), TErrorCorrectionLevel::M(),
                                          TErrorCorrectionLevel::Q(), TErrorCorrectionLevel::H()};

TEST(Version, NumbersOutsideOneToFortyHaveNoVersion) {
    EXPECT_FALSE(TVersion::GetVersionForNumber(0).has_value());
    EXPECT_FALSE(TVersion::GetVersionForNumber(41).has_value());
    // The side is 17 + 4 × version: 21 for version 1 and 177 for version 40.
    EXPECT_EQ(TVersion::GetVersionForNumber(1)->GetDimensionForVersion(), 21);
    EXPECT_EQ(TVersion::GetVersionForNumber(40)->GetDimensionForVersion(), 177);
}

TEST(Version, ChooseVersionAtTheCapacityLimits) {
    const struct { int bits; int version; } cases[] = {
        {152, 1}, {153, 2}, {23648, 40}, {23649, 0}, {0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const auto v = TVersion::ChooseVersion(c.bits, TErrorCorrectionLevel::L());
        EXPECT_EQ(v ? v->GetVersionNumber() : 0, c.version);
    }
}

TEST(Version, EveryRowIsConsistent) {
    // Total codewords and data codewords at L, M, Q and H for versions 1 to
    // 40, as the standard's capacity table gives them.
    const int rows[40][5] = {
        {26, 19, 16, 13, 9},           {44, 34, 28, 22, 16},          {70, 55, 44, 34, 26},
        {100, 80, 64, 48, 36},         {134, 108, 86, 62, 46},        {172, 136, 108, 76, 60},
        {196, 156, 124, 88, 66},       {242, 194, 154, 110, 86},      {292, 232, 182, 132, 100},
        {346, 274, 216, 154, 122},     {404, 324, 254, 180, 140},     {466, 370, 290, 206, 158},
        {532, 428, 334, 244, 180},     {581, 461, 365, 261, 197},     {655, 523, 415, 295, 223},
        {733, 589, 453, 325, 253},     {815, 647, 507, 367, 283},     {901, 721, 563, 397, 313},
        {991, 795, 627, 445, 341},     {1085, 861, 669, 485, 385},    {1156, 932, 714, 512, 406},
        {1258, 1006, 782, 568, 442},   {1364, 1094, 860, 614, 464},   {1474, 1174, 914, 664, 514},
        {1588, 1276, 1000, 718, 538},  {1706, 1370, 1062, 754, 596},  {1828, 1468, 1128, 808, 628},
        {1921, 1531, 1193, 871, 661},  {2051, 1631, 1267, 911, 701},  {2185, 1735, 1373, 985, 745},
        {2323, 1843, 1455, 1033, 793}, {2465, 1955, 1541, 1115, 845}, {2611, 2071, 1631, 1171, 901},
        {2761, 2191, 1725, 1231, 961}, {2876, 2306, 1812, 1286, 986}, {3034, 2434, 1914, 1354, 1054},
        {3196, 2566, 1992, 1426, 1096}, {3362, 2702, 2102, 1502, 1142}, {3532, 2812, 2216, 1582, 1222},
        {3706, 2956, 2334, 1666, 1276},
    };
    for (int number = 1; number <= 40; ++number) {
        SCOPED_TRACE(number);
        const auto v = TVersion::GetVersionForNumber(number);
        const int* row = rows[number - 1];
        // Data codewords are the total less all error-correction codewords, e.g. version 1 at L:
        // 26 − 7 = 19.
        EXPECT_EQ(v->GetTotalCodewords(), row[0]);
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(v->GetTotalCodewords() - v->GetECBlocksForLevel(kLevels[level]).GetTotalECCodewords(),
                      row[1 + level])
                << "level " << level;
        for (const auto& level : kLevels) {
            const auto& blocks = v->GetECBlocksForLevel(level);
            int sum = 0;
            // Each run adds count × (data + error-correction codewords per block), e.g. version 1
            // at H: one block of 9 + 17 = 26, the version's total.
            for (const auto& run : blocks.GetECBlocks())
                sum += run.GetCount() * (run.GetDataCodewords() + blocks.GetECCodewordsPerBlock());
            EXPECT_EQ(sum, v->GetTotalCodewords());
            // Where a level splits its blocks into two runs, the second run's blocks carry exactly
            // one data codeword more than the first's.
            if (blocks.GetECBlocks().size() == 2) {
                EXPECT_EQ(blocks.GetECBlocks()[1].GetDataCodewords(), blocks.GetECBlocks()[0].GetDataCodewords() + 1);
            }
        }
        const auto& centres = v->GetAlignmentPatternCenters();
        // Version 1 has no alignment patterns; from version 2 the count is number / 7 + 2, e.g. 2
        // for version 2, 3 for version 7 and 7 for version 40.
        const size_t expectedCount = number == 1 ? 0 : number / 7 + 2;
        ASSERT_EQ(centres.size(), expectedCount);
        if (!centres.empty()) {
            // The first centre sits on the timing line at 6 and the last at side − 7, e.g. 18 for
            // version 2's side of 25.
            EXPECT_EQ(centres.front(), 6);
            EXPECT_EQ(centres.back(), v->GetDimensionForVersion() - 7);
        }
    }
}

TEST(Version, AlignmentCentresAreEvenlySpaced) {
    // From the timing pattern (6) to the far side (side - 7) the centres
    // stand at one even spacing; only the first gap takes up what does not
    // divide evenly.
    for (int number = 2; number <= 40; ++number) {
        SCOPED_TRACE(number);
        const auto v = TVersion::GetVersionForNumber(number);
        const auto& centres = v->GetAlignmentPatternCenters();
        ASSERT_GE(centres.size(), 2u);
        // The step is read from the last gap; the loop from i = 2 holds every gap but the first to
        // it.
        const int step = centres.back() - centres[centres.size() - 2];
        for (size_t i = 2; i < centres.size(); ++i) EXPECT_EQ(centres[i] - centres[i - 1], step) << "gap " << i;
        for (size_t i = 1; i < centres.size(); ++i) {
            // A gap above 4 keeps neighbouring 5 × 5 patterns apart.
            EXPECT_GT(centres[i] - centres[i - 1], 4);  // alignment patterns never touch
            EXPECT_EQ(centres[i] % 2, 0);
        }
    }
}

// The format bits (L 1, M 0, Q 3, H 2) do not follow the ordinal order L, M, Q, H, so both are
// checked per level.
TEST(ErrorCorrectionLevel, FormatBitsAndOrdinals) {
    const struct { TErrorCorrectionLevel level; int bits; int ordinal; } cases[] = {
        {TErrorCorrectionLevel::L(), 1, 0}, {TErrorCorrectionLevel::M(), 0, 1},
        {TErrorCorrectionLevel::Q(), 3, 2}, {TErrorCorrectionLevel::H(), 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.level.Bits(), c.bits);
        EXPECT_EQ(c.level.Ordinal(), c.ordinal);
    }
}

} // namespace
} // namespace plenquor
