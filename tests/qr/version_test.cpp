#include <gtest/gtest.h>

#include <string>

#include "qr/version.h"

namespace plenquor {
namespace {

const TErrorCorrectionLevel kLevels[4] = {TErrorCorrectionLevel::L(), TErrorCorrectionLevel::M(),
                                          TErrorCorrectionLevel::Q(), TErrorCorrectionLevel::H()};

// "ec; count x data [+ count x data]" for one block set, as the standard's table writes it.
std::string Describe(const TECBlocks& blocks) {
    std::string s = std::to_string(blocks.GetECCodewordsPerBlock()) + ";";
    for (const auto& run : blocks.GetECBlocks())
        s += (s.back() == ';' ? " " : " + ") + std::to_string(run.GetCount()) + "x" +
             std::to_string(run.GetDataCodewords());
    return s;
}

TEST(Version, NumbersOutsideOneToFortyHaveNoVersion) {
    EXPECT_FALSE(TVersion::GetVersionForNumber(0).has_value());
    EXPECT_FALSE(TVersion::GetVersionForNumber(41).has_value());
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

TEST(Version, SampleRowsOfTheBlockTable) {
    const struct {
        int version;
        int total;
        const char* levels[4];
        std::vector<int> centres;
    } rows[] = {
        {1, 26, {"7; 1x19", "10; 1x16", "13; 1x13", "17; 1x9"}, {}},
        {2, 44, {"10; 1x34", "16; 1x28", "22; 1x22", "28; 1x16"}, {6, 18}},
        {5, 134, {"26; 1x108", "24; 2x43", "18; 2x15 + 2x16", "22; 2x11 + 2x12"}, {6, 30}},
        {7, 196, {"20; 2x78", "18; 4x31", "18; 2x14 + 4x15", "26; 4x13 + 1x14"}, {6, 22, 38}},
        {10, 346, {"18; 2x68 + 2x69", "26; 4x43 + 1x44", "24; 6x19 + 2x20", "28; 6x15 + 2x16"}, {6, 28, 50}},
        {14, 581, {"30; 3x115 + 1x116", "24; 4x40 + 5x41", "20; 11x16 + 5x17", "24; 11x12 + 5x13"}, {6, 26, 46, 66}},
        {21, 1156, {"28; 4x116 + 4x117", "26; 17x42", "28; 17x22 + 6x23", "30; 19x16 + 6x17"}, {6, 28, 50, 72, 94}},
        {27, 1828, {"30; 8x122 + 4x123", "28; 22x45 + 3x46", "30; 8x23 + 26x24", "30; 12x15 + 28x16"},
         {6, 34, 62, 90, 118}},
        {36, 3034, {"30; 6x121 + 14x122", "28; 6x47 + 34x48", "30; 46x24 + 10x25", "30; 2x15 + 64x16"},
         {6, 24, 50, 76, 102, 128, 154}},
        {40, 3706, {"30; 19x118 + 6x119", "28; 18x47 + 31x48", "30; 34x24 + 34x25", "30; 20x15 + 61x16"},
         {6, 30, 58, 86, 114, 142, 170}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        const auto v = TVersion::GetVersionForNumber(row.version);
        EXPECT_EQ(v->GetTotalCodewords(), row.total);
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(Describe(v->GetECBlocksForLevel(kLevels[level])), row.levels[level]) << "level " << level;
        EXPECT_EQ(v->GetAlignmentPatternCenters(), row.centres);
    }
}

TEST(Version, EveryRowIsConsistent) {
    const int totals[40] = {26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,  581,
                            655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828, 1921,
                            2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};
    const int dataL[40] = {19,   34,   55,   80,   108,  136,  156,  194,  232,  274,  324,  370,  428,  461,
                           523,  589,  647,  721,  795,  861,  932,  1006, 1094, 1174, 1276, 1370, 1468, 1531,
                           1631, 1735, 1843, 1955, 2071, 2191, 2306, 2434, 2566, 2702, 2812, 2956};
    for (int number = 1; number <= 40; ++number) {
        SCOPED_TRACE(number);
        const auto v = TVersion::GetVersionForNumber(number);
        EXPECT_EQ(v->GetTotalCodewords(), totals[number - 1]);
        EXPECT_EQ(v->GetTotalCodewords() - v->GetECBlocksForLevel(kLevels[0]).GetTotalECCodewords(), dataL[number - 1]);
        for (const auto& level : kLevels) {
            const auto& blocks = v->GetECBlocksForLevel(level);
            int sum = 0;
            for (const auto& run : blocks.GetECBlocks())
                sum += run.GetCount() * (run.GetDataCodewords() + blocks.GetECCodewordsPerBlock());
            EXPECT_EQ(sum, v->GetTotalCodewords());
            if (blocks.GetECBlocks().size() == 2) {
                EXPECT_EQ(blocks.GetECBlocks()[1].GetDataCodewords(), blocks.GetECBlocks()[0].GetDataCodewords() + 1);
            }
        }
        const auto& centres = v->GetAlignmentPatternCenters();
        const size_t expectedCount = number == 1 ? 0 : number / 7 + 2;
        ASSERT_EQ(centres.size(), expectedCount);
        if (!centres.empty()) {
            EXPECT_EQ(centres.front(), 6);
            EXPECT_EQ(centres.back(), v->GetDimensionForVersion() - 7);
        }
    }
}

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
