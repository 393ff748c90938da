/*
 * Paints the preview either plain white or as the renderer's bitmap, which is made at the widget's
 * size in device pixels and drawn at its top-left.
 */
#include "gui/preview_widget.h"

#include "gui/qt_convert.h"

#include <QPainter>

#include <cmath>

namespace plenquor {

TPreviewWidget::TPreviewWidget(const TSymbolRenderer& renderer, QWidget* parent)
    : QWidget(parent), FRenderer(renderer) {
    setObjectName(QStringLiteral("PaintBox1"));
    // paintEvent draws its own ground, white or the bitmap, so Qt clears no background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(16, 16);
}

void TPreviewWidget::ShowSymbol() {
    FWhite = false;
    repaint();
}

void TPreviewWidget::ShowWhite() {
    FWhite = true;
    repaint();
}

void TPreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FWhite) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // Made in device pixels, so each module edge falls on a screen pixel.
    const qreal ratio = devicePixelRatioF();
    const int deviceWidth = static_cast<int>(std::lround(width() * ratio));
    const int deviceHeight = static_cast<int>(std::lround(height() * ratio));
    // Example: a 200 × 150 widget at ratio 1.5 asks for 300 × 225; setting the ratio on the image
    // draws it back over 200 × 150.
    QImage picture = ToQImage(FRenderer.RenderPreview(deviceWidth, deviceHeight));
    if (picture.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    picture.setDevicePixelRatio(ratio);
    painter.drawImage(QPoint(0, 0), picture);
}

} // namespace plenquor
