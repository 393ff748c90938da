#include "render/module_outline.h"

#include "render/symbol_picture.h"
#include "render/symbol_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace plenquor {
namespace {

constexpr TColor kLight = 0xFFFFFF;
constexpr TColor kDark = 0x102030;

// A bitmap drawn as rows of '#' (dark) and '.' (light).
TRgbImage Drawn(const std::vector<std::string>& rows) {
    TRgbImage bitmap(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) SetColorAt(bitmap.at(x, y), rows[y][x] == '#' ? kDark : kLight);
    }
    return bitmap;
}

// How many times the outlines wind round the point (x + 0.5, y + 0.5), the
// centre of a module, counted along a ray to the right: what a renderer's
// non-zero rule sees there.
int WindingAt(const std::vector<TModuleOutline>& outlines, int x, int y) {
    int winding = 0;
    for (const TModuleOutline& outline : outlines) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const TModuleCorner a = outline[i], b = outline[(i + 1) % outline.size()];
            if (a.x != b.x || a.x <= x) continue;  // only vertical sides right of the point cross the ray
            if (std::min(a.y, b.y) <= y && y < std::max(a.y, b.y)) winding += b.y > a.y ? 1 : -1;
        }
    }
    return winding;
}

// Every side turns: no corner lies on a straight line, and sides alternate
// between across and down.
void ExpectOnlyTurningCorners(const TModuleOutline& outline) {
    ASSERT_GE(outline.size(), 4u);
    ASSERT_EQ(outline.size() % 2, 0u);
    for (size_t i = 0; i < outline.size(); ++i) {
        const TModuleCorner a = outline[i], b = outline[(i + 1) % outline.size()];
        const TModuleCorner c = outline[(i + 2) % outline.size()];
        EXPECT_TRUE((a.x == b.x) != (a.y == b.y)) << "a side is neither across nor down at corner " << i;
        EXPECT_FALSE((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y)) << "corner " << i + 1 << " goes straight on";
    }
}

struct OutlineCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<TModuleOutline> outlines;
};

class DarkModuleOutlinesOf : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(DarkModuleOutlinesOf, TraceEachAreaAndHoleWithTheDarkOnTheRight) {
    EXPECT_EQ(DarkModuleOutlines(Drawn(GetParam().rows), kLight), GetParam().outlines);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DarkModuleOutlinesOf,
    ::testing::Values(
        OutlineCase{"AllLight", {"..", ".."}, {}},
        OutlineCase{"OneModule", {"...", ".#.", "..."}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
        OutlineCase{"AllDarkToTheEdges", {"##", "##"}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}},
        OutlineCase{"AnL", {"#.", "##"}, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {0, 2}}}},
        // A ring: the hole goes round the other way, so it stays unfilled.
        OutlineCase{"ARingWithAHole",
                    {"###", "#.#", "###"},
                    {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
        // Modules that touch only at a corner share it and no side.
        OutlineCase{"TouchingDiagonally",
                    {"#.", ".#"},
                    {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}}},
        OutlineCase{"TwoApart", {"#.#"}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}}}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

// On real symbols, filling the outlines by the non-zero rule covers the dark
// modules and nothing else, with far fewer corners than the runs' rectangles.
TEST(DarkModuleOutlines, FillExactlyTheDarkModulesOfSymbols) {
    for (const char16_t* text : {u"Product 1", u"https://example.com/p/00001",
                                 u"A longer text that needs a symbol of a higher version, with many modules"}) {
        TSymbolLook look;
        const TRgbImage bitmap = MakeModuleBitmap(look, text);
        const std::vector<TModuleOutline> outlines = DarkModuleOutlines(bitmap, look.background);
        size_t corners = 0, darkModules = 0;
        for (const TModuleOutline& outline : outlines) {
            ExpectOnlyTurningCorners(outline);
            corners += outline.size();
        }
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const bool dark = PixelColor(bitmap, x, y) != look.background;
                darkModules += dark;
                ASSERT_EQ(WindingAt(outlines, x, y), dark ? 1 : 0) << "module " << x << "," << y;
            }
        }
        EXPECT_LT(corners, darkModules * 2);
    }
}

} // namespace
} // namespace plenquor
