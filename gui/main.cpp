// The desktop program's entry: "--help" and "--version" before anything
// else, then the named mutex, the application object and the main window.
// Without a display it runs on Qt's offscreen platform, so a command-line run
// works on a server.
#include "app/files_to_open.h"
#include "app/platform.h"
#include "app/start_request.h"
#include "app/version_info.h"
#include "core/utf.h"
#include "gui/app_form.h"
#include "gui/error_report_box.h"
#include "gui/qt_messages.h"

#include <QIcon>
#include <QMessageBox>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Answers "--help" and "--version" on standard output; the exit status when
// it did, nothing when the program is to start.
std::optional<int> AnswerStartRequest(int argc, char** argv) {
    using namespace plenquor;
    switch (StartRequestOf(std::vector<std::string_view>(argv + 1, argv + argc))) {
    case TStartRequest::kHelp:
        std::cout << DesktopUsageText() << std::flush;
        return 0;
    case TStartRequest::kVersion:
        try {
            std::cout << DesktopVersionText(ReadExeFileVersion(ExecutableFile())) << std::flush;
            return 0;
        } catch (const std::exception& error) {
            std::cerr << "plenquor: " << error.what() << '\n';
            return 1;
        }
    case TStartRequest::kStart:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    using namespace plenquor;
    // No window, display, mutex or settings file is touched for these, so
    // they work on a server and under help2man.
    if (const std::optional<int> answered = AnswerStartRequest(argc, argv)) return *answered;
    HoldNamedMutex("ZANTIV_Plenquor");
    if (!HasDisplay()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ShowOnlyCriticalQtMessages();
    }
    TPlenquorApplication application(argc, argv);
    // The platform may also have been chosen by "-platform offscreen".
    const bool headless = !IsScreenPlatform(QGuiApplication::platformName().toStdString());
    if (headless) ShowOnlyCriticalQtMessages();
    QApplication::setApplicationName(QStringLiteral("Plenquor"));
    QIcon icon;
    for (const char* size : {"32", "64", "256"}) icon.addFile(QStringLiteral(":/icons/plenquor-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    TAppStartup startup;
    startup.programFile = ExecutableFile();
    startup.applicationDataFolder = ApplicationDataFolder();
    for (int i = 1; i < argc; ++i) startup.arguments.push_back(FromUtf8(argv[i]));
    startup.uiLanguageId = UserUiLanguageId();
    startup.serviceHost = PLENQUOR_SERVICE_HOST;
    startup.headless = headless;

    if (headless) {
        // Files to open need a window to load them into, as much as no
        // arguments do.
        if (startup.arguments.empty() || SplitOpenArguments(startup.arguments).rest.empty()) {
            std::cerr << "plenquor: there is no display to show the window on. Make one picture with\n"
                         "  plenquor -input TEXT -output FILE.png [-width W] [-height H]\n"
                         "or a folder of them with plenquor-batch.\n";
            return 2;
        }
        // No one could answer a message box: the error goes to the terminal
        // and the run ends.
        TPlenquorApplication::SetErrorReport([](const QString& message) {
            std::cerr << "plenquor: " << message.toStdString() << '\n';
            QCoreApplication::exit(1);
        });
    }

    std::unique_ptr<TAppForm> form;
    try {
        form = std::make_unique<TAppForm>(std::move(startup));
    } catch (const std::exception& error) {
        // Without its settings store (or anything else start-up needs) the
        // program does not run; it says why.
        const QString message = QString::fromUtf8(error.what());
        if (headless) {
            std::cerr << "plenquor: " << message.toStdString() << '\n';
        } else {
            QMessageBox::critical(nullptr, QApplication::applicationName(), message);
        }
        return 1;
    }
    form->show();
    return QApplication::exec();
}
