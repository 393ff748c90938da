#pragma once
// The About box's background: characters falling down the window in
// columns, as a grid of 8 by 12 pixel cells. Each Tick says which cells to
// draw; the window only paints them.
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace plenquor {

struct TCellColor {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const TCellColor&) const = default;
};

// One cell to draw: cleared to black, or a character in a colour on black.
struct TFallingCell {
    enum class TKind { kClear, kCharacter };
    TKind kind = TKind::kClear;
    int column = 0, row = 0;
    char16_t character = 0;
    TCellColor color;
};

struct TFallingDrop {
    int column = 0;
    int row = 0;         // of the head
    int speed = 1;       // moves on ticks that are a multiple of it: 1 to 3
    int brightness = 0;  // percent: 0 to 99
    char16_t previous = 0;
};

class TFallingCharacters {
public:
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 12;
    static constexpr int kMaxDrops = 5000;
    static constexpr int kTrailLength = 40;  // the cell this many rows above the head is cleared
    static constexpr std::u16string_view kLetters = u"PLENQUORZANTIV0123456789";

    // The grid for a canvas of that size in pixels; the seed makes the run
    // repeatable.
    TFallingCharacters(int width, int height, std::uint32_t seed);

    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    const std::vector<TFallingDrop>& Drops() const { return FDrops; }

    // Advances the picture by one step: per drop, the cleared cell, the
    // dimmed previous character and the new head, in the order to draw them.
    std::vector<TFallingCell> Tick();

    // The head's colour at a brightness; the trail's is a third of it.
    static TCellColor HeadColor(int brightness);
    static TCellColor TrailColor(int brightness);

private:
    int RandomBelow(int bound);
    void Restart(TFallingDrop& drop);

    int FColumns = 0, FRows = 0;
    std::uint64_t FTickCount = 0;
    std::mt19937 FRandom;
    std::vector<TFallingDrop> FDrops;
};

} // namespace plenquor
