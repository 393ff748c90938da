/*
 * Routes every exception that escapes an event handler to one report, which shows a critical
 * message box until SetErrorReport puts another in place. The report is a function-local static,
 * so it exists from the first SetErrorReport or ReportError call.
 */
#include "gui/error_report_box.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>
#include <new>
#include <utility>

namespace plenquor {
namespace {

void ShowErrorBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

TErrorReport& CurrentReport() {
    static TErrorReport report = ShowErrorBox;
    return report;
}

} // namespace

TPlenquorApplication::TPlenquorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TPlenquorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // Out-of-memory gets a fixed text, as the exception's own text says little to a user.
        ReportError(QStringLiteral("There is not enough memory for this command."));
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    }
    // Reached only after a report: the event counts as handled and the loop carries on.
    return true;
}

TErrorReport TPlenquorApplication::SetErrorReport(TErrorReport report) {
    return std::exchange(CurrentReport(), std::move(report));
}

void TPlenquorApplication::ReportError(const QString& message) { CurrentReport()(message); }

} // namespace plenquor
