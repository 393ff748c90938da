#pragma once
// Events for driving small windows by hand in a test.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace plenquor::testing {

// Frees the windows that closed themselves (WA_DeleteOnClose).
inline void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A mouse press, move or release at a screen position, sent to the widget.
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint global) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, widget->mapFromGlobal(QPointF(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace plenquor::testing
