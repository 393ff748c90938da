/*
 * Paints the form's and the popup's small pictures with QPainter at run time, each on a
 * transparent pixmap sized in device pixels.
 */
#include "gui/feedback_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace plenquor {
namespace {

constexpr int kFaceSize = 32;
constexpr int kCrossSize = 12;

QPixmap TransparentPixmap(int size, qreal ratio) {
    // At a ratio of 2 a 32-pixel face is 64 by 64 device pixels; setting the ratio lets the
    // painter work in the 32-pixel logical grid.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A round face in `fill`, its mouth bent up (smiling) or down.
QPixmap Face(const QColor& fill, bool smiling, qreal ratio) {
    QPixmap pixmap = TransparentPixmap(kFaceSize, ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x40, 0x30, 0x10);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(fill);
    // A 29-pixel circle from 1.5 keeps the 1.5-wide outline inside the 32-pixel square.
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QRectF(9.5, 9.5, 4, 5));
    painter.drawEllipse(QRectF(18.5, 9.5, 4, 5));

    QPainterPath mouth;
    // Smiling: the control points lie below the mouth's ends, so the curve sags into a smile;
    // otherwise they lie above and it arches into a frown.
    if (smiling) {
        mouth.moveTo(8.5, 18.5);
        mouth.cubicTo(11, 26, 21, 26, 23.5, 18.5);
    } else {
        mouth.moveTo(9.5, 24.5);
        mouth.cubicTo(12, 18.5, 20, 18.5, 22.5, 24.5);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(mouth);
    return pixmap;
}

} // namespace

QPixmap LikePicture(qreal devicePixelRatio) { return Face(QColor(0xFF, 0xD2, 0x3C), true, devicePixelRatio); }

QPixmap DislikePicture(qreal devicePixelRatio) { return Face(QColor(0xF2, 0x8C, 0x50), false, devicePixelRatio); }

QPixmap ClosePicture(const QColor& color, qreal devicePixelRatio) {
    QPixmap pixmap = TransparentPixmap(kCrossSize, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Both strokes stop 2 pixels short of the edges, so the round caps stay inside the 12-pixel
    // square.
    painter.drawLine(QPointF(2, 2), QPointF(kCrossSize - 2, kCrossSize - 2));
    painter.drawLine(QPointF(kCrossSize - 2, 2), QPointF(2, kCrossSize - 2));
    return pixmap;
}

} // namespace plenquor
