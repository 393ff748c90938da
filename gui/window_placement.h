#pragma once
// Where a window opens beside the window it was opened from, so that it does
// not cover what the user works with.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace plenquor {

// The top-left corner for a window of `size` beside `owner` (its frame) on
// a screen whose free area is `screen`: to the right of the owner, else to
// its left, `gap` pixels off, its top level with the owner's and moved up
// as far as the screen's bottom needs. Nothing when neither side has room.
std::optional<QPoint> PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen, int gap = 8);

} // namespace plenquor
