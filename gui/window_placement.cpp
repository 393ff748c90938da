/*
 * QRect's right() and bottom() are inclusive, hence the +1 on each far edge.
 */
#include "gui/window_placement.h"

#include <algorithm>

namespace plenquor {

std::optional<QPoint> PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen, int gap) {
    if (size.height() > screen.height()) return std::nullopt;
    // Screen top 0 and height 1080, window height 300, owner top 900: clamp(900, 0, 780) gives
    // 780.
    const int top = std::clamp(owner.top(), screen.top(), screen.bottom() + 1 - size.height());
    const int right = owner.right() + 1 + gap;
    if (right + size.width() <= screen.right() + 1) return QPoint(right, top);
    const int left = owner.left() - gap - size.width();
    if (left >= screen.left()) return QPoint(left, top);
    return std::nullopt;
}

} // namespace plenquor
