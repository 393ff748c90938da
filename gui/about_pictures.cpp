/*
 * Draws the About box's pictures in code instead of loading files. Each public function gets a
 * transparent pixmap from TransparentPixmap, paints on it with a QPainter in logical coordinates,
 * and returns it. No state is kept between calls. The hidden picture's mosaic starts from a fixed
 * value, so every call draws the same pattern.
 */
#include "gui/about_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace plenquor {
namespace {

// A transparent pixmap of `size` logical pixels, sharp at the screen's ratio.
QPixmap TransparentPixmap(QSize size, qreal ratio) {
    // The backing store has size × ratio device pixels. For example, 100×50 at ratio 1.5 gives
    // 150×75. Setting the ratio afterwards lets painters keep using the logical 100×50
    // coordinates.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws a finder square: 7×7 black, then a 5×5 white square inset by one module, then a 3×3 black
// core inset by two modules.
void DrawFinder(QPainter& painter, QPointF at, qreal module) {
    painter.fillRect(QRectF(at, QSizeF(7 * module, 7 * module)), Qt::black);
    painter.fillRect(QRectF(at + QPointF(module, module), QSizeF(5 * module, 5 * module)), Qt::white);
    painter.fillRect(QRectF(at + QPointF(2 * module, 2 * module), QSizeF(3 * module, 3 * module)), Qt::black);
}

} // namespace

QPixmap MakerLogoPicture(QSize size, qreal devicePixelRatio) {
    QPixmap pixmap = TransparentPixmap(size, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    // The letters are 55% of the height, so a 60 px logo gets 33 px letters.
    font.setPixelSize(size.height() * 55 / 100);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    QPainterPath letters;
    letters.addText(0, 0, font, QStringLiteral("ZANTIV"));
    const QRectF bounds = letters.boundingRect();
    // Moves the outline so its centre sits at mid-width and at 42.5% of the height, which keeps it
    // above the underline drawn at 86%.
    letters.translate(QPointF(size.width(), size.height() * 0.85) / 2 - bounds.center());

    // The gradient is built after the move, so it runs from the letters' own top to their own
    // bottom.
    QLinearGradient fill(0, letters.boundingRect().top(), 0, letters.boundingRect().bottom());
    fill.setColorAt(0, QColor(190, 255, 150));
    fill.setColorAt(1, QColor(40, 160, 60));
    painter.setPen(QPen(QColor(230, 255, 220), 1.5));
    painter.setBrush(fill);
    painter.drawPath(letters);

    // An underline that fades out to both sides.
    QLinearGradient line(0, 0, size.width(), 0);
    line.setColorAt(0, Qt::transparent);
    line.setColorAt(0.5, QColor(120, 230, 120));
    line.setColorAt(1, Qt::transparent);
    // The line is inset 20 px on each side and is 2 px high. Its ends fade because the gradient
    // spans the full width with transparent stops at both ends.
    painter.fillRect(QRectF(20, size.height() * 0.86, size.width() - 40, 2), line);
    return pixmap;
}

QPixmap HiddenPicture(QSize size, qreal devicePixelRatio) {
    QPixmap pixmap = TransparentPixmap(size, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(250, 250, 245));

    const int modules = 21;
    // Fits 21 modules plus one margin module on each side into the width, or into the height minus
    // the 30 px kept for the caption. For a 200×230 size, module = 200 / 23 ≈ 8.7, and origin x =
    // (200 − 21 × 8.7) / 2 ≈ 8.7.
    const qreal module = qMin(size.width(), size.height() - 30) / qreal(modules + 2);
    const QPointF origin((size.width() - modules * module) / 2, module);
    // A fixed scatter of dark modules, the same every time.
    quint32 state = 0x5eed1234u;
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The state steps once per module in row order, and bit 28 of it decides whether that
            // module is dark.
            state = state * 1664525u + 1013904223u;
            if ((state >> 28) & 1) painter.fillRect(QRectF(origin + QPointF(x * module, y * module), QSizeF(module, module)), QColor(20, 60, 30));
        }
    }
    for (const QPointF corner : {QPointF(0, 0), QPointF(modules - 7, 0), QPointF(0, modules - 7)}) {
        const QPointF at = origin + corner * module;
        // A 9×9 white field around each finder, clipped to the grid, clears the random modules
        // next to it before the finder is drawn.
        painter.fillRect(QRectF(at - QPointF(module, module), QSizeF(9 * module, 9 * module)).intersected(
                             QRectF(origin, QSizeF(modules * module, modules * module))),
                         Qt::white);
        DrawFinder(painter, at, module);
    }
    painter.setPen(QColor(20, 60, 30));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(14);
    font.setItalic(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, size.height() - 26, size.width(), 22), Qt::AlignCenter,
                     QStringLiteral("Thank you for scanning by."));
    return pixmap;
}

QPixmap DropDownArrowPicture(qreal devicePixelRatio) {
    QPixmap pixmap = TransparentPixmap(QSize(9, 6), devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPolygon(QPolygonF({QPointF(0.5, 0.5), QPointF(8.5, 0.5), QPointF(4.5, 5.5)}));
    return pixmap;
}

} // namespace plenquor
