/*
 * Animates falling characters on a grid of cells. The constructor places up to two drops per
 * column, capped at kMaxDrops, at random rows. Each Tick emits the cells to draw for every drop,
 * then moves the drops whose speed divides the tick count. One seeded mt19937 drives every random
 * choice, so a seed repeats the run.
 */
#include "app/falling_characters.h"

#include <algorithm>

namespace plenquor {

TFallingCharacters::TFallingCharacters(int width, int height, std::uint32_t seed)
    : FColumns(std::max(0, width / kCellWidth)), FRows(std::max(0, height / kCellHeight)), FRandom(seed) {
    // A canvas smaller than one cell has no place for a drop.
    if (FColumns == 0 || FRows == 0) return;
    // 80 columns give 160 drops, and drop k takes column k modulo the column count.
    const int count = std::min(2 * FColumns, kMaxDrops);
    FDrops.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        TFallingDrop& drop = FDrops[static_cast<std::size_t>(k)];
        drop.column = k % FColumns;
        drop.row = RandomBelow(FRows);
        drop.speed = 1 + RandomBelow(3);
        drop.brightness = RandomBelow(100);
    }
}

int TFallingCharacters::RandomBelow(int bound) {
    // The bound must be at least 1; the constructor returns before drawing when the grid has no
    // rows.
    return std::uniform_int_distribution<int>(0, bound - 1)(FRandom);
}

void TFallingCharacters::Restart(TFallingDrop& drop) {
    drop.row = 0;
    drop.speed = 1 + RandomBelow(3);
    drop.brightness = RandomBelow(100);
}

TCellColor TFallingCharacters::HeadColor(int brightness) {
    // Brightness 50 gives 75, 127, 50, since integer division rounds down.
    const auto part = [brightness](int full) { return static_cast<std::uint8_t>(full * brightness / 100); };
    return {part(150), part(255), part(100)};
}

TCellColor TFallingCharacters::TrailColor(int brightness) {
    const TCellColor head = HeadColor(brightness);
    return {static_cast<std::uint8_t>(head.red / 3), static_cast<std::uint8_t>(head.green / 3),
            static_cast<std::uint8_t>(head.blue / 3)};
}

std::vector<TFallingCell> TFallingCharacters::Tick() {
    ++FTickCount;
    std::vector<TFallingCell> cells;
    cells.reserve(FDrops.size() * 3);
    for (TFallingDrop& drop : FDrops) {
        // Cleared first: on a grid of fewer than 40 rows the cleared cell
        // can be the head's own.
        const int clearedRow = ((drop.row - kTrailLength) % FRows + FRows) % FRows;
        cells.push_back({TFallingCell::TKind::kClear, drop.column, clearedRow, 0, {}});
        // Row 0 gets no trail, and neither does a drop's first tick, while previous is still 0.
        if (drop.row > 0 && drop.previous != 0) {
            cells.push_back({TFallingCell::TKind::kCharacter, drop.column, drop.row - 1, drop.previous,
                             TrailColor(drop.brightness)});
        }
        const char16_t head = kLetters[static_cast<std::size_t>(RandomBelow(static_cast<int>(kLetters.size())))];
        cells.push_back({TFallingCell::TKind::kCharacter, drop.column, drop.row, head, HeadColor(drop.brightness)});
        drop.previous = head;

        if (FTickCount % static_cast<std::uint64_t>(drop.speed) == 0) {
            ++drop.row;
            if (drop.row >= FRows) Restart(drop);
        }
    }
    return cells;
}

} // namespace plenquor
