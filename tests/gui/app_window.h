#pragma once
// The main window as a test starts it: in a folder of its own (where its
// settings.ini lives), with dialogs answered by the test and errors
// collected instead of shown.
#include "gui/app_form.h"
#include "gui/entry_box_widget.h"
#include "gui/error_report_box.h"
#include "gui/image_size_box.h"
#include "gui/item_list_widget.h"
#include "gui/preview_widget.h"
#include "gui/print_labels_dialog.h"
#include "tests/support/temp_folder.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plenquor::testing {

// Answers every question of the window as the test has set them up, and
// remembers the warnings it was shown.
class TTestDialogs : public TFormDialogs {
public:
    QStringList filesToOpen;
    TTextEncoding encoding = TTextEncoding::kUtf8;         // what "Load..." is left at
    std::optional<TTextEncoding> encodingOffered;           // what "Load..." preselected
    QString folder;
    QString imageFile;
    QString csvFile;  // what "Save vCard as CSV..." is given
    std::optional<TPictureFormat> imageFormatOffered;
    std::optional<TInputKind> kindOffered;
    std::optional<QString> percentage;
    std::optional<TColor> color;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList questions;
    std::vector<std::pair<QString, QString>> warnings;  // caption, message
    std::vector<std::pair<QString, QString>> warningsAside;
    // Lays out the table of "Load Table..." as a person would in its dialog;
    // unset: the dialog is cancelled.
    std::function<std::optional<TTableImport>(const TTableImport& proposed)> layTable;
    std::optional<TTableImport> tableProposed;  // what "Load Table..." proposed last
    // Works "Print Labels..." as a person would in its dialog; unset: the
    // dialog is closed at once.
    std::function<void(TPrintLabelsDialog& dialog)> printLabels;
    std::optional<TLabelPrintChoice> labelsProposed;  // what "Print Labels..." proposed last
    QString pdfFile;  // what "Save as PDF..." is given
    // Sets up the printer as the print dialog would; unset: it is cancelled.
    std::function<bool(QPrinter& printer)> choosePrinter;

    TTextFiles OpenTextFiles(QWidget*, TTextEncoding offered) override {
        encodingOffered = offered;
        return TTextFiles{filesToOpen, encoding};
    }
    QStringList OpenItemFiles(QWidget*, TInputKind kind) override {
        kindOffered = kind;
        return filesToOpen;
    }
    QString OpenLogoFile(QWidget*) override { return filesToOpen.value(0); }
    QString OpenTableFile(QWidget*) override { return filesToOpen.value(0); }
    std::optional<TTableImport> ChooseTableLayout(QWidget*, const TTableImport& proposed) override {
        tableProposed = proposed;
        return layTable ? layTable(proposed) : std::nullopt;
    }
    QString SaveImageFile(QWidget*, TPictureFormat format) override {
        imageFormatOffered = format;
        return imageFile;
    }
    TLabelPrintChoice PrintLabels(QWidget* owner, const TLabelPrintChoice& proposed, TLabelSheetSource source,
                                  const TLabelCatalogue& catalogue) override {
        labelsProposed = proposed;
        TPrintLabelsDialog dialog(proposed, std::move(source), catalogue, *this, owner);
        if (printLabels) printLabels(dialog);
        return dialog.Choice();
    }
    QString SavePdfFile(QWidget*) override { return pdfFile; }
    bool ChoosePrinter(QWidget*, QPrinter& printer) override { return choosePrinter && choosePrinter(printer); }
    QString ChooseFolder(QWidget*, const QString&) override { return folder; }
    QString SaveCsvFile(QWidget*) override { return csvFile; }
    std::optional<QString> AskLogoPercentage(QWidget*, const QString&) override { return percentage; }
    std::optional<TColor> ChooseColor(QWidget*, TColor) override { return color; }
    QMessageBox::StandardButton ShowMessageDialog(QWidget*, const QString& message, QMessageBox::Icon,
                                                  QMessageBox::StandardButtons, const QString&,
                                                  const QStringList&) override {
        questions << message;
        return answer;
    }
    void ShowWarning(QWidget*, const QString& caption, const QString& message) override {
        warnings.emplace_back(caption, message);
    }
    void ShowWarningAside(QWidget*, const QString& caption, const QString& message) override {
        warningsAside.emplace_back(caption, message);
    }
};

class TAppWindow {
public:
    // Writes settings.ini (when given) beside the program and starts the
    // window with the arguments. The update check runs only when a service
    // host is given (a loopback server of the test); the services are
    // trusted by the certificate authorities given.
    explicit TAppWindow(std::optional<std::string> settingsIni = std::nullopt,
                        std::vector<std::u16string> arguments = {},
                        std::optional<std::string> updateServiceHost = std::nullopt,
                        std::string serviceCertificates = {});
    ~TAppWindow();

    TAppForm& form() { return *FForm; }
    TTestDialogs& dialogs() { return *FDialogs; }
    const TempFolder& folder() const { return FFolder; }
    std::filesystem::path SettingsFile() const { return FFolder / "settings.ini"; }
    std::filesystem::path UpdateStoreFile() const { return FFolder / "config" / "ZANTIV" / "Plenquor" / "UpdateStore.ini"; }
    std::string SettingsText() const;
    const QStringList& errors() const { return FErrors; }

    QAction* Action(const char* name);
    // Runs the menu command (or the button) of that name.
    void Trigger(const char* name);
    std::vector<std::u16string> Items() const { return FForm->ListView1->Texts(); }
    // Saves every item into the folder through "Save all to folder..." and
    // waits for the run to end.
    void SaveAllTo(const std::filesystem::path& folder);
    // Chooses an item of the "Output Format:" selector as a person would.
    void ChooseOutputFormat(const QString& text);
    // The preview as it is on screen.
    QImage Preview();

private:
    TempFolder FFolder;
    TTestDialogs* FDialogs;
    QStringList FErrors;
    TErrorReport FPreviousReport;
    std::unique_ptr<TAppForm> FForm;
};

// True when every pixel of the picture is white.
bool IsAllWhite(const QImage& image);

// The main of a window test program: the offscreen platform unless another
// is asked for, the program's own application object, and Qt Test.
template <typename Test>
int RunWindowTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TPlenquorApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace plenquor::testing
