#pragma once
// The small pictures of the feedback form and the update popup, drawn here
// rather than shipped: a smiling and a frowning face for the two toggle
// panels, and the cross of the popup's close button.
#include <QPixmap>

namespace plenquor {

// 32 by 32 logical pixels, sharp at the screen's ratio, on a transparent ground.
QPixmap LikePicture(qreal devicePixelRatio);
QPixmap DislikePicture(qreal devicePixelRatio);

// A cross in the window-text colour, 12 by 12 logical pixels.
QPixmap ClosePicture(const QColor& color, qreal devicePixelRatio);

} // namespace plenquor
