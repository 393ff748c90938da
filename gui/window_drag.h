#pragma once
// Moving a window by the mouse from anywhere on it: a press with any button
// but the right one takes hold, the window follows the mouse on the screen,
// the release lets go.
#include <QEvent>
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

    // Follows a press, move or release of the mouse and answers true for
    // them; any other event is not the drag's and answers false.
    bool Follow(QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: Press(static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseMove: Move(static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseButtonRelease: Release(); return true;
        default: return false;
        }
    }

    // The mouse's screen position at the press, while the window is held.
    const std::optional<QPoint>& Start() const { return FStart; }

private:
    QWidget* FWindow;
    std::optional<QPoint> FStart;
    QPoint FWindowAtStart;
};

} // namespace plenquor
