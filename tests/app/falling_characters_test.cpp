/*
 * Tests TFallingCharacters, a seeded model of characters falling down a grid of cells fitted to a
 * canvas. Each Tick returns the cells to paint, one group per drop in drop order. A group is a
 * cleared cell, then at times the previous character one row up, then the new head. The tests
 * compare the drops before and after a tick to check movement by speed, the restart at the bottom
 * and the colours derived from brightness.
 */
#include "app/falling_characters.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace plenquor {
namespace {

using TKind = TFallingCell::TKind;

// The rows fit cells of 8 by 12 pixels, two drops per column and a cap of 5000 drops. 446 / 8
// gives 55 columns, 374 / 12 gives 31 rows, and 2 x 55 = 110 drops, while 24000 / 8 = 3000 columns
// would give 6000 drops.
TEST(FallingCharacters, GridAndDropCountFromTheCanvasSize) {
    struct Case { int width, height, columns, rows, drops; };
    const Case cases[] = {
        {446, 374, 55, 31, 110},     // the About box
        {8, 12, 1, 1, 2},            // one cell
        {7, 374, 0, 31, 0},          // narrower than a cell: no drops, no division by zero
        {446, 11, 55, 0, 0},         // lower than a cell
        {20000, 120, 2500, 10, 5000},
        {24000, 120, 3000, 10, 5000},  // twice the columns would be 6000: capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const TFallingCharacters model(c.width, c.height, 1);
        EXPECT_EQ(model.Columns(), c.columns);
        EXPECT_EQ(model.Rows(), c.rows);
        EXPECT_EQ(static_cast<int>(model.Drops().size()), c.drops);
    }
}

TEST(FallingCharacters, DropKStartsInColumnKModuloColumnsWithinTheRanges) {
    const TFallingCharacters model(446, 374, 7);
    std::map<int, int> speeds, brightnessTens;
    // With 110 drops over 55 columns, drop k sits in column k % 55, so each column holds exactly
    // two drops.
    for (std::size_t k = 0; k < model.Drops().size(); ++k) {
        const TFallingDrop& drop = model.Drops()[k];
        EXPECT_EQ(drop.column, static_cast<int>(k) % 55);
        EXPECT_GE(drop.row, 0);
        EXPECT_LT(drop.row, 31);
        EXPECT_GE(drop.speed, 1);
        EXPECT_LE(drop.speed, 3);
        EXPECT_GE(drop.brightness, 0);
        EXPECT_LE(drop.brightness, 99);
        ++speeds[drop.speed];
    }
    EXPECT_EQ(speeds.size(), 3u) << "every speed should occur among 110 drops";
}

// Two models with the same seed must give the same characters tick by tick, so a run can be
// repeated.
TEST(FallingCharacters, TheSameSeedFallsTheSameWay) {
    TFallingCharacters a(200, 240, 42), b(200, 240, 42);
    for (int i = 0; i < 5; ++i) {
        const auto cellsA = a.Tick(), cellsB = b.Tick();
        ASSERT_EQ(cellsA.size(), cellsB.size());
        for (std::size_t j = 0; j < cellsA.size(); ++j) EXPECT_EQ(cellsA[j].character, cellsB[j].character);
    }
}

TEST(FallingCharacters, HeadColourIsAGreenTintOfTheBrightness) {
    struct Case { int brightness; TCellColor head, trail; };
    // The rows fit a head of (1.5 b, 2.55 b, b), rounded down, for brightness b, and a trail of a
    // third of each head channel. At b = 50 the head is 75, 127, 50 and the trail is 25, 42, 16.
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}},
        {50, {75, 127, 50}, {25, 42, 16}},
        {99, {148, 252, 99}, {49, 84, 33}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFallingCharacters::HeadColor(c.brightness), c.head) << c.brightness;
        EXPECT_EQ(TFallingCharacters::TrailColor(c.brightness), c.trail) << c.brightness;
    }
}

// A tick's cells, one group per drop in drop order; each opens with its cleared cell.
std::vector<std::vector<TFallingCell>> CellsPerDrop(const std::vector<TFallingCell>& cells) {
    // A group opens at each clear cell, so the first cell must be a clear cell, since back() needs
    // a group to add to.
    std::vector<std::vector<TFallingCell>> groups;
    for (const TFallingCell& cell : cells) {
        if (cell.kind == TKind::kClear) groups.emplace_back();
        groups.back().push_back(cell);
    }
    return groups;
}

TEST(FallingCharacters, ClearsFortyRowsAboveTheHeadCountingAroundTheBottom) {
    // 50 rows: a head at row r clears row r - 40, or r + 10 when that would
    // lie above the top.
    TFallingCharacters model(80, 600, 3);
    for (int tick = 0; tick < 60; ++tick) {
        const std::vector<TFallingDrop> before = model.Drops();
        const auto groups = CellsPerDrop(model.Tick());
        ASSERT_EQ(groups.size(), before.size());
        for (std::size_t k = 0; k < before.size(); ++k) {
            // 600 / 12 gives 50 rows. A head at row 45 clears row 5, and a head at row 5 clears
            // row 15, that is 5 - 40 + 50.
            const int expected = before[k].row >= 40 ? before[k].row - 40 : before[k].row + 10;
            EXPECT_EQ(groups[k].front().row, expected) << "head at " << before[k].row;
            EXPECT_EQ(groups[k].front().column, before[k].column);
        }
    }
}

TEST(FallingCharacters, DrawsTheHeadAndThePreviousCharacterOneRowHigherAtAThird) {
    TFallingCharacters model(80, 120, 5);
    int trails = 0;
    for (int tick = 0; tick < 30; ++tick) {
        const std::vector<TFallingDrop> before = model.Drops();
        const auto groups = CellsPerDrop(model.Tick());
        for (std::size_t k = 0; k < before.size(); ++k) {
            const TFallingDrop& drop = before[k];
            const TFallingCell& head = groups[k].back();
            EXPECT_EQ(head.kind, TKind::kCharacter);
            EXPECT_EQ(head.row, drop.row);
            EXPECT_EQ(head.color, TFallingCharacters::HeadColor(drop.brightness));
            EXPECT_NE(TFallingCharacters::kLetters.find(head.character), std::u16string_view::npos);
            // The head just drawn becomes the drop's previous character, which the next tick draws
            // as the trail.
            EXPECT_EQ(model.Drops()[k].previous, head.character);
            // No trail is drawn on the first tick, since nothing was drawn before it, nor for a
            // head on row 0, since row -1 lies above the top.
            if (tick == 0 || drop.row == 0) {
                EXPECT_EQ(groups[k].size(), 2u) << "nothing above the top, nothing drawn before the first tick";
                continue;
            }
            ASSERT_EQ(groups[k].size(), 3u);
            const TFallingCell& trail = groups[k][1];
            EXPECT_EQ(trail.row, drop.row - 1);
            EXPECT_EQ(trail.character, drop.previous);
            EXPECT_EQ(trail.color, TFallingCharacters::TrailColor(drop.brightness));
            ++trails;
        }
    }
    EXPECT_GT(trails, 0);
}

TEST(FallingCharacters, ADropMovesOnlyOnTicksThatAreAMultipleOfItsSpeed) {
    TFallingCharacters model(400, 1200, 13);
    for (int tick = 1; tick <= 12; ++tick) {
        const std::vector<TFallingDrop> before = model.Drops();
        model.Tick();
        for (std::size_t k = 0; k < before.size(); ++k) {
            if (before[k].row == model.Rows() - 1) continue;  // restarts instead
            const int moved = model.Drops()[k].row - before[k].row;
            // A drop of speed 3 moves one row on ticks 3, 6, 9 and 12 and stays still on every
            // other tick.
            EXPECT_EQ(moved, tick % before[k].speed == 0 ? 1 : 0) << "tick " << tick << " speed " << before[k].speed;
        }
    }
}

TEST(FallingCharacters, AfterTheLastRowADropStartsAgainAtTheTop) {
    TFallingCharacters model(800, 36, 17);  // 3 rows: drops pass the bottom often
    int restarts = 0;
    std::map<std::pair<int, int>, int> newLooks;
    for (int tick = 1; tick <= 60; ++tick) {
        const std::vector<TFallingDrop> before = model.Drops();
        model.Tick();
        for (std::size_t k = 0; k < before.size(); ++k) {
            const TFallingDrop& now = model.Drops()[k];
            const bool moves = tick % before[k].speed == 0;
            // A drop that moves from the last row, 2, wraps to row 0 and draws a new speed and
            // brightness. Every other drop keeps both.
            if (moves && before[k].row == 2) {
                ++restarts;
                EXPECT_EQ(now.row, 0);
                EXPECT_GE(now.speed, 1);
                EXPECT_LE(now.speed, 3);
                EXPECT_LE(now.brightness, 99);
                ++newLooks[{now.speed, now.brightness}];
            } else {
                EXPECT_EQ(now.speed, before[k].speed);
                EXPECT_EQ(now.brightness, before[k].brightness);
            }
        }
    }
    // 800 / 8 gives 100 columns and 200 drops over 60 ticks on a 3-row grid, so far more than 100
    // restarts are expected. More than 50 distinct speed and brightness pairs show that these are
    // drawn anew.
    EXPECT_GT(restarts, 100);
    EXPECT_GT(newLooks.size(), 50u) << "a restart draws a new speed and brightness";
}

} // namespace
} // namespace plenquor
