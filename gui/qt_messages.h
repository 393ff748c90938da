#pragma once
// Letting the window handle what is pending while a command goes on.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <iostream>

namespace plenquor {

// Handles every pending event, then returns.
inline void ProcessPendingMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Returns after `milliseconds`; the window stays responsive meanwhile.
inline void WaitProcessingMessages(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows only Qt's critical messages, on standard error: the offscreen
// platform's notes about what it cannot do are no news to someone running a
// command line or a benchmark.
inline void ShowOnlyCriticalQtMessages() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
}

} // namespace plenquor
