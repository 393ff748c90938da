#pragma once
// The questions the main window asks the user: which files, which folder,
// which colour, which percentage, yes or no. Kept behind one interface so a
// test (or a benchmark) can answer them without a person.
#include "app/label_print.h"
#include "app/table_import.h"
#include "core/text_encoding.h"
#include "input/input_kind.h"
#include "render/picture.h"
#include "render/picture_format.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace plenquor {

class TFormDialogs {
public:
    virtual ~TFormDialogs() = default;

    struct TTextFiles {
        QStringList files;       // empty when cancelled
        TTextEncoding encoding;  // as the "Encoding:" drop-down was left, also when cancelled
    };
    // "Load...": text files and the encoding to read them in; `encoding` is
    // preselected.
    virtual TTextFiles OpenTextFiles(QWidget* owner, TTextEncoding encoding);
    // "Load vCards from VCF..." and "Load vCards from CSV...": files of the
    // kind, empty when cancelled.
    virtual QStringList OpenItemFiles(QWidget* owner, TInputKind kind);
    // "Load Table...": a table file (CSV, TSV, .xlsx, .ods), empty when cancelled.
    virtual QString OpenTableFile(QWidget* owner);
    // How the table `proposed.file` is read (TLoadTableDialog), starting
    // from `proposed`; nothing when cancelled.
    virtual std::optional<TTableImport> ChooseTableLayout(QWidget* owner, const TTableImport& proposed);
    // "Print Labels...": shows TPrintLabelsDialog over `source` from
    // `proposed`, where the user saves or prints; the choices it was left with.
    virtual TLabelPrintChoice PrintLabels(QWidget* owner, const TLabelPrintChoice& proposed, TLabelSheetSource source,
                                          const TLabelCatalogue& catalogue);
    // "Save as PDF...": the file, with ".pdf" added to a name typed without
    // it, after asking before an existing file is replaced; empty when cancelled.
    virtual QString SavePdfFile(QWidget* owner);
    // "Print...": the printer and its settings chosen in the print dialog;
    // false when cancelled.
    virtual bool ChoosePrinter(QWidget* owner, QPrinter& printer);
    // "Add Logo...": a PNG file, empty when cancelled.
    virtual QString OpenLogoFile(QWidget* owner);
    // "Save single image...": the file, with the format's extension added to
    // a name typed without one; empty when cancelled. The format's filter is
    // chosen first.
    virtual QString SaveImageFile(QWidget* owner, TPictureFormat format);
    // "Save vCard as CSV...": the file, with ".csv" added to a name typed
    // without an extension, after asking before an existing file is
    // replaced; empty when cancelled.
    virtual QString SaveCsvFile(QWidget* owner);
    // "Save all to folder...": an existing folder, empty when cancelled.
    virtual QString ChooseFolder(QWidget* owner, const QString& start);
    // "Change Logo Ratio...": the text typed, nothing when cancelled.
    virtual std::optional<QString> AskLogoPercentage(QWidget* owner, const QString& proposed);
    // "Custom": the colour chosen, nothing when cancelled.
    virtual std::optional<TColor> ChooseColor(QWidget* owner, TColor start);
    // A message box with the given buttons, whose push buttons take the
    // captions in order; the button pressed.
    virtual QMessageBox::StandardButton ShowMessageDialog(QWidget* owner, const QString& message,
                                                          QMessageBox::Icon kind,
                                                          QMessageBox::StandardButtons buttons,
                                                          const QString& caption, const QStringList& buttonCaptions);
    // A warning box with an OK button.
    virtual void ShowWarning(QWidget* owner, const QString& caption, const QString& message);
    // A warning box that neither waits nor takes the keyboard: what is being
    // typed goes on into its field while the box is read.
    virtual void ShowWarningAside(QWidget* owner, const QString& caption, const QString& message);

private:
    QString FLastImageFile;  // the save dialog starts from the last name chosen
};

} // namespace plenquor
