#pragma once
// "Load Table...": how a table file is read into the list. Shows its first
// rows as they are laid out now, and lets the user choose the sheet of a
// workbook, the delimiter of delimited text, whether the first row names
// the columns, the column with the texts and the one the files are named by.
#include "app/table_import.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace plenquor {

class TLoadTableDialog : public QDialog {
    Q_OBJECT
public:
    // Rows shown of the table.
    static constexpr std::size_t kPreviewRows = 20;

    // `proposed`: the file and the choices to start from (those last made).
    explicit TLoadTableDialog(const TTableImport& proposed, QWidget* parent = nullptr);

    // The table as the controls now lay it out.
    TTableImport Choice() const;

    QComboBox* SheetBox;
    QComboBox* DelimiterBox;
    QCheckBox* HeaderBox;
    QComboBox* TextColumnBox;
    QComboBox* NameColumnBox;  // "(none)" first
    QTableWidget* PreviewGrid;
    QLabel* ProblemLabel;      // why the table cannot be read as laid out
    QPushButton* AddButton;
    QPushButton* CancelButton;

private:
    // Reads the table again as laid out and shows it; the columns chosen
    // stay chosen where the table still has them.
    void Refresh();
    void ShowColumns(const std::vector<std::u16string>& columns);

    TTableImport FProposed;
    bool FWorkbook;
};

} // namespace plenquor
