#pragma once
// The About box's own pictures, drawn here rather than shipped: the maker's
// logo, the hidden picture and the arrow of the "Info" button.
#include <QPixmap>
#include <QSize>

namespace plenquor {

// The maker's name in outlined letters on a transparent ground.
QPixmap MakerLogoPicture(QSize size, qreal devicePixelRatio);
// A QR-like mosaic with the three finder squares: what the program makes.
QPixmap HiddenPicture(QSize size, qreal devicePixelRatio);
// A small downward triangle, as a drop-down button shows.
QPixmap DropDownArrowPicture(qreal devicePixelRatio);

} // namespace plenquor
