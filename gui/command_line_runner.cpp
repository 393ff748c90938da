#include "gui/command_line_runner.h"

#include "app/command_line_run.h"
#include "app/files_to_open.h"
#include "core/errors.h"
#include "gui/app_form.h"
#include "gui/error_report_box.h"
#include "gui/image_size_box.h"
#include "gui/qt_convert.h"
#include "gui/qt_messages.h"
#include "qr/dropped_characters.h"

#include <QApplication>

#include <iostream>

namespace plenquor {

TCommandLineRunner::TCommandLineRunner(TAppForm& form, TOpenArguments arguments, bool headless)
    : QObject(&form), FForm(form), FArguments(std::move(arguments)), FHeadless(headless) {
    TimerParam.setInterval(1);
    TimerParam.setSingleShot(true);
    connect(&TimerParam, &QTimer::timeout, this, &TCommandLineRunner::TimerParamTimer);
}

void TCommandLineRunner::TimerParamTimer() {
    TimerParam.stop();
    // Files to open are loaded; whatever else was given is a command line,
    // as it always was.
    FForm.OpenFiles(FArguments.files);
    if (!FArguments.notFiles.empty()) {
        TPlenquorApplication::ReportError(Utf8ToQString(CannotOpenMessage(FArguments.notFiles)));
    }
    if (FArguments.rest.empty()) return;
    const TCommandLineRun run = ParseCommandLineRun(FArguments.rest);
    for (const std::string& warning : run.warnings) std::cerr << "plenquor: warning: " << warning << '\n';
    TImageSizeBox& size = *FForm.ImageSize;
    // A size that cannot be made is refused before it is stored, so that it
    // does not break every later run.
    try {
        CommandLinePictureSize(run, {size.OutputWidth(), size.OutputHeight()}, FForm.SettingsFile());
    } catch (const Error& error) {
        return InvalidCommandLine(Utf8ToQString(error.what()));
    }
    if (run.height) size.SetOutputHeight(*run.height);
    if (run.width) size.SetOutputWidth(*run.width);
    if (!run.IsValid()) return InvalidCommandLine();
    const std::u16string text = CommandLineText(run.input, LongestTextToRead(FForm.Renderer().EncodingMode()));
    if (text.empty()) return InvalidCommandLine();
    if (const auto warning = DroppedCharactersWarning(text, FForm.Renderer().Look().encoding)) {
        std::cerr << "plenquor: warning: " << *warning << '\n';
    }

    FForm.ShowStatus(QStringLiteral("Loading Command Line Arguments..."));
    FForm.Clear1Click();
    ProcessPendingMessages();
    // Added as "Add" adds the entry box's text, without laying the text
    // out in the box: no one reads it there before the program ends, and a
    // text of megabytes would take long to lay out only to be refused.
    FForm.AddItem(text);
    ProcessPendingMessages();
    const std::filesystem::path output = ToPath(ToQString(run.output));

    int exitCode = 0;
    try {
        FForm.DosyayiKaydet(output);
        FForm.ShowStatus(QStringLiteral("Saved: ") + ToQString(run.output));
    } catch (const std::exception& error) {
        // Said here, so that the run still ends with its status, also with
        // a display, once the message has been read.
        TPlenquorApplication::ReportError(Utf8ToQString(error.what()));
        FForm.ShowStatus(QStringLiteral("Save Failed!"));
        exitCode = 1;
        ProcessPendingMessages();
        if (!FHeadless) WaitProcessingMessages(3000);
    }
    FForm.close();
    QCoreApplication::exit(exitCode);
}

void TCommandLineRunner::InvalidCommandLine(const QString& why) {
    QApplication::beep();
    FForm.ShowStatus(QStringLiteral("Invalid Command Line Arguments!"));
    ProcessPendingMessages();
    // Without a display no one could use the window that stays open.
    if (FHeadless) return EndHeadlessRun(2, why.isEmpty() ? FForm.StatusText() : why);
    if (!why.isEmpty()) TPlenquorApplication::ReportError(why);
}

void TCommandLineRunner::EndHeadlessRun(int exitCode, const QString& message) {
    std::cerr << "plenquor: " << message.toStdString() << '\n';
    QCoreApplication::exit(exitCode);
}

} // namespace plenquor
