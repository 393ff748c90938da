/*
 * Drives a TAppForm for GUI tests: the constructor builds a program symlink and optional
 * settings.ini in FFolder, collects error reports into FErrors and shows the form with test
 * dialogs. Helpers look up and trigger named actions, save all files to a folder, pick an output
 * format and grab the preview. The destructor undoes the error-report hook.
 */
#include "tests/gui/app_window.h"

#include "gui/qt_convert.h"

#include <QApplication>

namespace plenquor::testing {

namespace fs = std::filesystem;

TAppWindow::TAppWindow(std::optional<std::string> settingsIni, std::vector<std::u16string> arguments,
                       std::optional<std::string> updateServiceHost, std::string serviceCertificates) {
    // The program is this test, seen from a folder of its own: settings.ini
    // lands there, and the version record is read from the test's file.
    const fs::path program = FFolder / "plenquor";
    fs::create_symlink(fs::read_symlink("/proc/self/exe"), program);
    if (settingsIni) FFolder.Write("settings.ini", *settingsIni);
    // The previous reporter is kept so the destructor can restore it.
    FPreviousReport = TPlenquorApplication::SetErrorReport([this](const QString& message) { FErrors << message; });

    auto dialogs = std::make_unique<TTestDialogs>();
    // Raw pointer taken before ownership moves into the form, so it stays valid only while FForm
    // lives.
    FDialogs = dialogs.get();
    TAppStartup startup;
    startup.programFile = program;
    startup.applicationDataFolder = FFolder / "config";
    startup.arguments = std::move(arguments);
    startup.serviceHost = updateServiceHost.value_or("help.invalid");
    // Without a host, update checks are off and a placeholder host is used.
    startup.checkForUpdates = updateServiceHost.has_value();
    startup.serviceCertificates = std::move(serviceCertificates);
    FForm = std::make_unique<TAppForm>(std::move(startup), std::move(dialogs));
    FForm->show();
    // Lets the events queued by show() run before the test continues.
    QApplication::processEvents();
}

TAppWindow::~TAppWindow() {
    // The form goes first, so errors raised during its teardown still land in FErrors.
    FForm.reset();
    TPlenquorApplication::SetErrorReport(FPreviousReport);
}

std::string TAppWindow::SettingsText() const { return ReadBytes(SettingsFile()); }

QAction* TAppWindow::Action(const char* name) {
    auto* action = FForm->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) throw std::runtime_error(std::string("no action ") + name);
    return action;
}

void TAppWindow::Trigger(const char* name) {
    // As the application would: an error goes to the error report.
    try {
        Action(name)->trigger();
    } catch (const std::exception& error) {
        TPlenquorApplication::ReportError(QString::fromUtf8(error.what()));
    }
}

void TAppWindow::SaveAllTo(const fs::path& folder) {
    FDialogs->folder = PathToQString(folder);
    Trigger("Savealltofolder1");
    // Polls for up to 120000 ms until the background folder save ends.
    QTRY_VERIFY_WITH_TIMEOUT(!FForm->FolderSaveRunning(), 120000);
}

void TAppWindow::ChooseOutputFormat(const QString& text) {
    QComboBox* box = FForm->ComboBox1;
    box->setCurrentIndex(box->findText(text));
    // setCurrentIndex does not emit activated, which Qt raises only for user choices, so it is
    // emitted by hand.
    emit box->activated(box->currentIndex());
}

QImage TAppWindow::Preview() { return FForm->PaintBox1->grab().toImage(); }

bool IsAllWhite(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            // The mask drops the alpha byte, so only RGB must be white.
            if ((rgb.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        }
    }
    // A null image skips both loops, so this reports it as not white.
    return !rgb.isNull();
}

} // namespace plenquor::testing
