#include "gui/form_dialogs_box.h"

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

namespace plenquor {
namespace {

QStringList OpenFiles(QWidget* owner, const QString& filter, const QString& suffix) {
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

} // namespace

TFormDialogs::TTextFiles TFormDialogs::OpenTextFiles(QWidget* owner, TTextEncoding encoding) {
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({QStringLiteral("Text File (*.txt)"), QStringLiteral("Any File (*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The encoding drop-down lives below the file list, so the dialog must be
    // Qt's own rather than the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* encodingBox = new QComboBox(&dialog);
    for (const auto& choice : kTextEncodingChoices) {
        if (choice.caption.empty()) continue;
        encodingBox->addItem(ToQString(choice.caption), static_cast<int>(choice.value));
        if (choice.value == encoding) encodingBox->setCurrentIndex(encodingBox->count() - 1);
    }
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("Encoding:"), &dialog), row, 0);
        grid->addWidget(encodingBox, row, 1);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return TTextFiles{accepted ? dialog.selectedFiles() : QStringList(),
                      static_cast<TTextEncoding>(encodingBox->currentData().toInt())};
}

QStringList TFormDialogs::OpenVcfFiles(QWidget* owner) {
    return OpenFiles(owner, QStringLiteral("vCard File (*.vcf);;Any File (*)"), QStringLiteral("vcf"));
}

QStringList TFormDialogs::OpenCsvFiles(QWidget* owner) {
    return OpenFiles(owner, QStringLiteral("CSV File (*.csv);;Any File (*)"), QStringLiteral("csv"));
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
    const auto latin1 = [](std::string_view text) {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    };
    QStringList filters;
    for (const TPictureFormatInfo& info : kPictureFormats) filters << latin1(info.dialogFilter);
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(static_cast<qsizetype>(format)));
    dialog.setDefaultSuffix(latin1(PictureFormatInfo(format).extension.substr(1)));
    if (!FLastImageFile.isEmpty()) dialog.selectFile(FLastImageFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    FLastImageFile = dialog.selectedFiles().front();
    return FLastImageFile;
}

QString TFormDialogs::SaveCsvFile(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("CSV File (*.csv)"), QStringLiteral("Any File (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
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
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) * 3 / 2 +
                               kTitleBarButtons);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<TColor> TFormDialogs::ChooseColor(QWidget* owner, TColor start) {
    const QColor chosen = QColorDialog::getColor(ToQColor(start), owner);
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

} // namespace plenquor
