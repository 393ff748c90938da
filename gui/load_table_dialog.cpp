/*
 * Lets the user set how a table file is read before its rows become items: a workbook's sheet or a
 * text file's delimiter, whether the first row is a header, and which columns give the text and
 * the file names. Each change of sheet, delimiter or header re-reads the file through
 * PreviewTable, and Refresh redraws the grid and the column lists. A read error shows its message
 * and disables "Add". Choice() reads the settings from the controls each time it is called.
 */
#include "gui/load_table_dialog.h"

#include "core/errors.h"
#include "gui/problem_label.h"
#include "gui/qt_convert.h"
#include "spreadsheet/table_opening.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plenquor {
namespace {

// Shows `wanted` chosen in `box` if it offers it, else its entry `otherwise`.
void ChooseText(QComboBox* box, const QString& wanted, int otherwise) {
    // MatchFixedString compares without regard to case. When nothing matches, `otherwise` is
    // capped at the last entry; an empty box gets -1, meaning no choice.
    const int found = box->findText(wanted, Qt::MatchFixedString);
    box->setCurrentIndex(found >= 0 ? found : std::min(otherwise, box->count() - 1));
}

} // namespace

TLoadTableDialog::TLoadTableDialog(const TTableImport& proposed, QWidget* parent)
    : QDialog(parent), FProposed(proposed), FWorkbook(InputKindInfo(TableKindFor(proposed.file)).workbook) {
    setObjectName(QStringLiteral("LoadTableDialog"));
    setWindowTitle(QStringLiteral("Load Table - ") + ToQString(proposed.file.filename().u16string()));
    resize(640, 460);

    SheetBox = new QComboBox(this);
    SheetBox->setObjectName(QStringLiteral("SheetBox"));
    DelimiterBox = new QComboBox(this);
    DelimiterBox->setObjectName(QStringLiteral("DelimiterBox"));
    for (const TTableDelimiter& delimiter : kTableDelimiters) {
        DelimiterBox->addItem(QString::fromLatin1(delimiter.caption), QChar(delimiter.character));
    }
    // A delimiter that is not offered falls back to the first entry, because findData gives -1.
    DelimiterBox->setCurrentIndex(std::max(0, DelimiterBox->findData(QChar(proposed.layout.delimiter))));
    HeaderBox = new QCheckBox(QStringLiteral("The first row names the columns"), this);
    HeaderBox->setObjectName(QStringLiteral("HeaderBox"));
    HeaderBox->setChecked(proposed.layout.hasHeader);
    TextColumnBox = new QComboBox(this);
    TextColumnBox->setObjectName(QStringLiteral("TextColumnBox"));
    NameColumnBox = new QComboBox(this);
    NameColumnBox->setObjectName(QStringLiteral("NameColumnBox"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sheet:"), SheetBox);
    form->addRow(QStringLiteral("Delimiter:"), DelimiterBox);
    form->addRow(QString(), HeaderBox);
    form->addRow(QStringLiteral("Text from column:"), TextColumnBox);
    form->addRow(QStringLiteral("Name files by column:"), NameColumnBox);
    // A workbook has sheets and no delimiter; delimited text the other way round.
    form->setRowVisible(SheetBox, FWorkbook);
    form->setRowVisible(DelimiterBox, !FWorkbook);

    PreviewGrid = new QTableWidget(this);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreviewGrid->setSelectionMode(QAbstractItemView::NoSelection);
    PreviewGrid->verticalHeader()->hide();
    PreviewGrid->verticalHeader()->setDefaultSectionSize(PreviewGrid->fontMetrics().height() + 6);
    PreviewGrid->horizontalHeader()->setStretchLastSection(true);
    ProblemLabel = MakeProblemLabel(this);

    auto* buttons = new QDialogButtonBox(this);
    AddButton = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    AddButton->setDefault(true);
    CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(PreviewGrid, 1);
    layout->addWidget(ProblemLabel);
    layout->addWidget(buttons);

    // The first preview runs before the boxes are connected, so the entries it adds start no
    // refresh of their own.
    Refresh();
    for (QComboBox* box : {SheetBox, DelimiterBox}) {
        // Only settings that change how the file is read trigger a re-read; picking a text or name
        // column only changes what Choice() returns.
        connect(box, &QComboBox::currentIndexChanged, this, &TLoadTableDialog::Refresh);
    }
    connect(HeaderBox, &QCheckBox::toggled, this, &TLoadTableDialog::Refresh);
}

TTableImport TLoadTableDialog::Choice() const {
    TTableImport choice;
    choice.file = FProposed.file;
    choice.layout.delimiter = DelimiterBox->currentData().toChar().unicode();
    choice.layout.hasHeader = HeaderBox->isChecked();
    choice.layout.textColumn = ToU16String(TextColumnBox->currentText());
    choice.layout.worksheet = FWorkbook ? ToU16String(SheetBox->currentText()) : std::u16string();
    // Entry 0 is "(none)": choosing it leaves the name column empty.
    choice.nameColumn = NameColumnBox->currentIndex() > 0 ? ToU16String(NameColumnBox->currentText()) : u"";
    return choice;
}

void TLoadTableDialog::Refresh() {
    TTableImport choice = Choice();
    // Before the sheets are known, no sheet name goes to PreviewTable.
    if (FWorkbook && SheetBox->count() == 0) choice.layout.worksheet.clear();
    TTablePreview preview;
    try {
        preview = PreviewTable(choice, kPreviewRows);
    } catch (const Error& error) {
        // On the error path the message is shown, the grid is emptied and "Add" is disabled; the
        // column lists keep their last contents.
        ProblemLabel->setText(QString::fromUtf8(error.what()));
        ProblemLabel->show();
        AddButton->setEnabled(false);
        PreviewGrid->clear();
        return;
    }
    ProblemLabel->hide();
    if (FWorkbook && SheetBox->count() == 0) {
        // The sheets are read once, the one last chosen chosen again if there.
        const QSignalBlocker quiet(SheetBox);
        // Signals are blocked so adding the sheets starts no refresh halfway through. The sheet
        // proposed before is chosen again if the file has it, otherwise the first sheet.
        for (const std::u16string& sheet : preview.sheets) SheetBox->addItem(ToQString(sheet));
        ChooseText(SheetBox, ToQString(FProposed.layout.worksheet), 0);
        // The preview just read was made without a sheet name, so it is read again for the chosen
        // sheet. The box is filled now, so the repeat does not fill it again.
        if (SheetBox->currentIndex() > 0) return Refresh();
    }
    ShowColumns(preview.columns);
    PreviewGrid->clear();
    PreviewGrid->setColumnCount(static_cast<int>(preview.columns.size()));
    QStringList labels;
    for (const std::u16string& column : preview.columns) labels << ToQString(column);
    PreviewGrid->setHorizontalHeaderLabels(labels);
    PreviewGrid->setRowCount(static_cast<int>(preview.rows.size()));
    for (std::size_t row = 0; row < preview.rows.size(); ++row) {
        const auto& cells = preview.rows[row];
        // A row with more cells than the header widens the grid, so none of its cells are lost.
        if (PreviewGrid->columnCount() < static_cast<int>(cells.size())) {
            PreviewGrid->setColumnCount(static_cast<int>(cells.size()));
        }
        for (std::size_t column = 0; column < cells.size(); ++column) {
            PreviewGrid->setItem(static_cast<int>(row), static_cast<int>(column),
                                 new QTableWidgetItem(ToQString(cells[column])));
        }
    }
    // "Add" needs a column to take the text from.
    AddButton->setEnabled(TextColumnBox->count() > 0);
}

void TLoadTableDialog::ShowColumns(const std::vector<std::u16string>& columns) {
    // Column choices carry across a re-read by their text: on the first fill the proposed names
    // are used, and later whatever is chosen at that moment. A name the new columns lack falls
    // back to the first entry, which is "(none)" for the name column.
    const QString text = TextColumnBox->count() > 0 ? TextColumnBox->currentText() : ToQString(FProposed.layout.textColumn);
    const QString name = NameColumnBox->count() > 0 ? NameColumnBox->currentText() : ToQString(FProposed.nameColumn);
    TextColumnBox->clear();
    NameColumnBox->clear();
    NameColumnBox->addItem(QStringLiteral("(none)"));
    for (const std::u16string& column : columns) {
        TextColumnBox->addItem(ToQString(column));
        NameColumnBox->addItem(ToQString(column));
    }
    ChooseText(TextColumnBox, text, 0);
    ChooseText(NameColumnBox, name, 0);
}

} // namespace plenquor
