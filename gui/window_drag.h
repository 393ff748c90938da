#pragma once
// Moving a window by the mouse from anywhere on it: a press with any button
// but the right one takes hold, the window follows the mouse on the screen,
// the release lets go.
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace plenquor {

class TWindowDrag {
public:
    explicit TWindowDrag(QWidget* window) : FWindow(window) {}

    void Press(const QMouseEvent* event) {
        if (event->button() == Qt::RightButton) return;
        FStart = event->globalPosition().toPoint();
        FWindowAtStart = FWindow->pos();
    }
    void Move(const QMouseEvent* event) {
        if (FStart) FWindow->move(FWindowAtStart + event->globalPosition().toPoint() - *FStart);
    }
    void Release() { FStart.reset(); }

    // The mouse's screen position at the press, while the window is held.
    const std::optional<QPoint>& Start() const { return FStart; }

private:
    QWidget* FWindow;
    std::optional<QPoint> FStart;
    QPoint FWindowAtStart;
};

} // namespace plenquor
