#pragma once
// Letting the window handle what is pending while a command goes on.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace plenquor {

// Handles every pending event, then returns.
inline void ProcessPendingMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Returns after `milliseconds`; the window stays responsive meanwhile.
inline void WaitProcessingMessages(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace plenquor
