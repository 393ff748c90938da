/*
 * Asks the user the main window's questions through Qt dialogs, one method per question. Each
 * method builds its dialog on the stack, runs it modally with exec, and returns an empty value or
 * nothing when it is cancelled. Only ShowWarningAside leaves its box open after returning. File
 * filters and default suffixes come from the input-kind and picture-format tables, so typed names
 * gain the proper extension. The object keeps one piece of state, the last image file chosen,
 * which SaveImageFile uses as its starting point.
 */
#include "gui/form_dialogs_box.h"

#include "gui/load_table_dialog.h"
#include "gui/print_labels_dialog.h"

#include "app/option_tables.h"
#include "gui/qt_convert.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace plenquor {
namespace {

// The size is passed explicitly, so the view needs no terminating NUL.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The dialog's filters for files of the kind, and any file.
QStringList ItemFileFilters(TInputKind kind) {
    return {Latin1(InputKindInfo(kind).dialogFilter), QStringLiteral("Any File (*)")};
}

// The extension of the kind without its dot, added to a name typed without one.
QString ItemFileSuffix(TInputKind kind) { return Latin1(InputKindInfo(kind).extension.substr(1)); }

} // namespace

TFormDialogs::TTextFiles TFormDialogs::OpenTextFiles(QWidget* owner, TTextEncoding encoding) {
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(ItemFileFilters(TInputKind::kText));
    dialog.setDefaultSuffix(ItemFileSuffix(TInputKind::kText));
    // The encoding drop-down lives below the file list, so the dialog must be
    // Qt's own rather than the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* encodingBox = new QComboBox(&dialog);
    for (const auto& choice : kTextEncodingChoices) {
        // Choices without a caption are left out of the drop-down.
        if (choice.caption.empty()) continue;
        // The encoding value is stored as the item's data, and the result is read back from it,
        // not from the index.
        encodingBox->addItem(ToQString(choice.caption), static_cast<int>(choice.value));
        // If `encoding` matches no listed choice, the first item added stays selected.
        if (choice.value == encoding) encodingBox->setCurrentIndex(encodingBox->count() - 1);
    }
    // If the dialog's layout is not a grid, the drop-down is never placed on screen. Its current
    // value, the preselected one, is still returned.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("Encoding:"), &dialog), row, 0);
        grid->addWidget(encodingBox, row, 1);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The encoding is reported even when the dialog is cancelled, and it is read while the dialog
    // still exists.
    return TTextFiles{accepted ? dialog.selectedFiles() : QStringList(),
                      static_cast<TTextEncoding>(encodingBox->currentData().toInt())};
}

QStringList TFormDialogs::OpenItemFiles(QWidget* owner, TInputKind kind) {
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(ItemFileFilters(kind));
    dialog.setDefaultSuffix(ItemFileSuffix(kind));
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString TFormDialogs::OpenTableFile(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Tables (*.csv *.tsv *.xlsx *.ods)"),
                           Latin1(InputKindInfo(TInputKind::kXlsxWorkbook).dialogFilter),
                           Latin1(InputKindInfo(TInputKind::kOdsSpreadsheet).dialogFilter),
                           QStringLiteral("CSV and TSV Files (*.csv *.tsv)"), QStringLiteral("Any File (*)")});
    // Both a cancel and an empty selection give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

std::optional<TTableImport> TFormDialogs::ChooseTableLayout(QWidget* owner, const TTableImport& proposed) {
    TLoadTableDialog dialog(proposed, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

QString TFormDialogs::OpenLogoFile(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Portable Network Graphics (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString TFormDialogs::SaveImageFile(QWidget* owner, TPictureFormat format) {
    QStringList filters;
    // The filters follow the order of kPictureFormats.
    for (const TPictureFormatInfo& info : kPictureFormats) filters << Latin1(info.dialogFilter);
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The format's enum value is used as its position in kPictureFormats. An index past the end
    // gives an empty filter name.
    dialog.selectNameFilter(filters.value(static_cast<qsizetype>(format)));
    dialog.setDefaultSuffix(Latin1(PictureFormatInfo(format).extension.substr(1)));
    // The remembered name is updated only when the user accepts, so a cancel keeps the previous
    // starting point.
    if (!FLastImageFile.isEmpty()) dialog.selectFile(FLastImageFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    FLastImageFile = dialog.selectedFiles().front();
    return FLastImageFile;
}

QString TFormDialogs::SaveCsvFile(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(ItemFileFilters(TInputKind::kVCardCsv));
    dialog.setDefaultSuffix(ItemFileSuffix(TInputKind::kVCardCsv));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

TLabelPrintChoice TFormDialogs::PrintLabels(QWidget* owner, const TLabelPrintChoice& proposed,
                                            TLabelSheetSource source, const TLabelCatalogue& catalogue) {
    TPrintLabelsDialog dialog(proposed, std::move(source), catalogue, *this, owner);
    // The dialog's result is ignored. The choices are returned however the dialog was closed.
    dialog.exec();
    return dialog.Choice();
}

QString TFormDialogs::SavePdfFile(QWidget* owner) {
    const TPictureFormatInfo& pdf = PictureFormatInfo(TPictureFormat::kPdf);
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Latin1(pdf.dialogFilter));
    dialog.setDefaultSuffix(Latin1(pdf.extension.substr(1)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

bool TFormDialogs::ChoosePrinter(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

QString TFormDialogs::ChooseFolder(QWidget* owner, const QString& start) {
    QFileDialog dialog(owner, QStringLiteral("Select folder:"), start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

std::optional<QString> TFormDialogs::AskLogoPercentage(QWidget* owner, const QString& proposed) {
    QInputDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Logo Percentage"));
    dialog.setLabelText(QStringLiteral("Please enter logo percentage:"));
    dialog.setTextValue(proposed);
    // Wide enough that the title bar shows the whole title beside its
    // buttons; the dialog takes its width from its field.
    constexpr int kTitleBarButtons = 120;
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        // Example: a title 100 pixels wide gives a field at least 100 * 3 / 2 + 120 = 270 pixels
        // wide.
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) * 3 / 2 +
                               kTitleBarButtons);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<TColor> TFormDialogs::ChooseColor(QWidget* owner, TColor start) {
    const QColor chosen = QColorDialog::getColor(ToQColor(start), owner);
    // QColorDialog::getColor returns an invalid colour when cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return ToTColor(chosen);
}

QMessageBox::StandardButton TFormDialogs::ShowMessageDialog(QWidget* owner, const QString& message,
                                                            QMessageBox::Icon kind,
                                                            QMessageBox::StandardButtons buttons,
                                                            const QString& caption,
                                                            const QStringList& buttonCaptions) {
    QMessageBox box(kind, caption, message, buttons, owner);
    // The captions go to the buttons in the order of the standard buttons
    // (Yes before No), as many as there are captions.
    qsizetype next = 0;
    // The loop walks the standard-button flags from the lowest bit up and stops when the captions
    // run out. Extra captions are ignored, and buttons past the last caption keep their standard
    // text.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton && next < buttonCaptions.size();
         bit <<= 1) {
        if (QAbstractButton* button = box.button(static_cast<QMessageBox::StandardButton>(bit))) {
            button->setText(buttonCaptions[next++]);
        }
    }
    box.exec();
    return box.standardButton(box.clickedButton());
}

void TFormDialogs::ShowWarning(QWidget* owner, const QString& caption, const QString& message) {
    QMessageBox::warning(owner, caption, message);
}

void TFormDialogs::ShowWarningAside(QWidget* owner, const QString& caption, const QString& message) {
    // The box is on the heap, parented to `owner`, and deletes itself when closed. The method
    // returns at once, while the box is still showing.
    auto* box = new QMessageBox(QMessageBox::Warning, caption, message, QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace plenquor
