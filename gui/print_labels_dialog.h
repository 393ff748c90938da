#pragma once
// "Print Labels...": the list laid on label paper. The user finds the
// product (or divides A4 or Letter), chooses the caption, the first label
// and the copies, sees page 1 as it will print and how many pages the list
// takes, and saves the sheets as a PDF or prints them.
#include "app/label_print.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace plenquor {

class TFormDialogs;

class TPrintLabelsDialog : public QDialog {
    Q_OBJECT
public:
    // The width of the preview of page 1, in pixels.
    static constexpr int kPreviewWidth = 300;

    // `proposed`: the choices to start from (those last made). `dialogs`
    // asks for the PDF's name and the printer.
    TPrintLabelsDialog(const TLabelPrintChoice& proposed, TLabelSheetSource source, const TLabelCatalogue& catalogue,
                       TFormDialogs& dialogs, QWidget* parent = nullptr);

    // The choices as the controls now stand.
    TLabelPrintChoice Choice() const;

    // The whole list laid on sheets, written to `file` / printed on
    // `printer`. Says what went wrong in a warning; returns whether the
    // sheets were made.
    bool SaveAsPdf(const QString& file);
    bool Print(QPrinter& printer);

    QLineEdit* SearchBox;
    QListWidget* SheetList;      // each entry's sheet name in Qt::UserRole
    QSpinBox* ColumnsBox;        // of A4 or Letter divided
    QSpinBox* RowsBox;
    QComboBox* CaptionBox;       // none, text, file name, lines
    QPlainTextEdit* CaptionLinesEdit;
    QSpinBox* FirstBox;
    QSpinBox* CopiesBox;
    QCheckBox* CropMarksBox;
    QCheckBox* OutlinesBox;
    QLabel* PreviewLabel;        // page 1 as it will print
    QLabel* PagesLabel;          // how many pages the list takes
    QLabel* ProblemLabel;        // why the sheet cannot be made as chosen
    QPushButton* SaveButton;
    QPushButton* PrintButton;
    QPushButton* CloseButton;

private:
    // The sheets matching the search, the one chosen kept where still listed.
    void FillSheetList();
    // The sheet as chosen, or nothing with the reason shown.
    std::optional<TLabelSheetRequest> Request();
    // Shows page 1 and the pages of the list, after every change.
    void Refresh();
    void SaveClicked();
    void PrintClicked();
    // The PDF of the first page's items, in memory.
    std::string FirstPagePdf(const TLabelSheetRequest& request) const;
    // Lays the whole list on `maker`, showing the progress of a long list
    // with a Cancel button; nothing when cancelled.
    std::optional<TLabelPrintOutcome> PlaceAll(TLabelSheetMaker& maker);
    // Says what became of the items, when some failed.
    void ShowOutcome(const TLabelPrintOutcome& outcome);

    TLabelSheetSource FSource;
    const TLabelCatalogue& FCatalogue;
    TFormDialogs& FDialogs;
    std::string FChosenSheet;
};

} // namespace plenquor
