#pragma once
// The general error report: an error that a command does not handle itself
// ends up here, is shown with its own text, and the program carries on.
#include <QApplication>
#include <QString>

#include <functional>

namespace plenquor {

// Shows the error's text. By default a message box; a program without a
// display, or a test, puts its own in place.
using TErrorReport = std::function<void(const QString& message)>;

// The application object: every event handler runs inside notify, so an
// exception that leaves a handler is caught here and reported.
class TPlenquorApplication : public QApplication {
public:
    TPlenquorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces how errors are shown; returns the previous way.
    static TErrorReport SetErrorReport(TErrorReport report);
    // Shows an error through the report in force.
    static void ReportError(const QString& message);
};

} // namespace plenquor
