// "Load Table...": a spreadsheet or CSV file read into the list through its
// dialog, the items keeping their rows for the folder save's names.
#include "gui/load_table_dialog.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"
#include "tests/spreadsheet/workbook_fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <set>

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// Returns the folder's file names as a set, so the comparison does not depend on directory order.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

} // namespace

class LoadTableTest : public QObject {
    Q_OBJECT

private slots:
    void theDialogShowsTheSheetAndAddsItsRowsNamedByAColumn();
    void theChoicesAreRememberedAndABadLayoutAddsNothing();
    void aDroppedSpreadsheetOpensTheSameDialog();
};

void LoadTableTest::theDialogShowsTheSheetAndAddsItsRowsNamedByAColumn() {
    TAppWindow window;
    window.Trigger("Clear1");
    const fs::path workbook = WorkbookFixtures() / "table.xlsx";
    // filesToOpen answers the window's open-file dialog with the workbook.
    window.dialogs().filesToOpen = {PathToQString(workbook)};
    QStringList shownColumns;
    QString firstShownCell;
    // Called with the import the window proposes. It builds the real dialog, records its column
    // choices and first preview cell, picks the columns, and cancels unless Add is enabled and the
    // sheet shown is Products.
    window.dialogs().layTable = [&](const TTableImport& proposed) -> std::optional<TTableImport> {
        TLoadTableDialog dialog(proposed, &window.form());
        for (int i = 0; i < dialog.TextColumnBox->count(); ++i) shownColumns << dialog.TextColumnBox->itemText(i);
        firstShownCell = dialog.PreviewGrid->item(0, 0) ? dialog.PreviewGrid->item(0, 0)->text() : QString();
        dialog.TextColumnBox->setCurrentText(QStringLiteral("text"));
        dialog.NameColumnBox->setCurrentText(QStringLiteral("sku"));
        // An empty optional answers as a cancel.
        if (!dialog.AddButton->isEnabled() || dialog.SheetBox->currentText() != QStringLiteral("Products")) return {};
        return dialog.Choice();
    };
    window.Trigger("LoadTable1");
    QCOMPARE(shownColumns, (QStringList{QStringLiteral("sku"), QStringLiteral("text"), QStringLiteral("price")}));
    // The sku cell keeps its leading zeros as text instead of becoming the number 123.
    QCOMPARE(firstShownCell, QStringLiteral("00123"));
    // Items come from the text column in row order, including the one whose cell holds a comma.
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Blue mug", u"Red cup", u"Teapot, large"}));
    QVERIFY2(window.errors().isEmpty(), qPrintable(window.errors().join(QChar(u'\n'))));

    // Typed items have no row: their column is empty, as in plenquor-batch.
    window.form().ListView1->Append(std::vector<std::u16string>{u"typed"});
    const TempFolder out;
    window.SaveAllTo(out.path());
    // The three table items are named by their sku cell. The typed item, whose cell is empty, is
    // saved as NoName.png.
    QCOMPARE(Names(out.path()),
             (std::set<std::string>{"00123.png", "00124.png", "00125.png", "NoName.png"}));
    // The list keeps the sheet's header row as its column names.
    QCOMPARE(window.form().ListView1->TableColumns(),
             (std::vector<std::u16string>{u"sku", u"text", u"price"}));
}

void LoadTableTest::theChoicesAreRememberedAndABadLayoutAddsNothing() {
    TAppWindow window;
    window.Trigger("Clear1");
    // A semicolon-separated CSV with CR LF line ends: one header row and one data row.
    const fs::path csv = window.folder().Write("list.csv", "name;url\r\nMug;https://a\r\n");
    window.dialogs().filesToOpen = {PathToQString(csv)};
    window.dialogs().layTable = [&](const TTableImport& proposed) -> std::optional<TTableImport> {
        TLoadTableDialog dialog(proposed, &window.form());
        // The delimiter is chosen by the text the box shows.
        dialog.DelimiterBox->setCurrentIndex(dialog.DelimiterBox->findText(QStringLiteral("Semicolon (;)")));
        dialog.TextColumnBox->setCurrentText(QStringLiteral("url"));
        return dialog.Choice();
    };
    window.Trigger("LoadTable1");
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"https://a"}));
    // The settings text must record both choices, delimiter and text column, for the next import.
    const std::string settings = window.SettingsText();
    QVERIFY2(settings.find("TableDelimiter=;") != std::string::npos, settings.c_str());
    QVERIFY2(settings.find("TableTextColumn=url") != std::string::npos, settings.c_str());

    // The next table starts from those choices; a column it lacks adds nothing.
    window.dialogs().layTable = [&](const TTableImport& proposed) -> std::optional<TTableImport> {
        // The second answer keeps the proposal but names a column the file does not have.
        TTableImport wrong = proposed;
        wrong.layout.textColumn = u"missing";
        return wrong;
    };
    window.Trigger("LoadTable1");
    // tableProposed holds what the window proposed this time. It starts from the semicolon and the
    // url column stored by the first import.
    QCOMPARE(window.dialogs().tableProposed->layout.delimiter, u';');
    QCOMPARE(window.dialogs().tableProposed->layout.textColumn, std::u16string(u"url"));
    // Still one item: the failed import added nothing.
    QCOMPARE(window.Items().size(), size_t{1});
    // The error may arrive after the trigger returns, so the test polls until it is there.
    QTRY_COMPARE(window.errors().size(), qsizetype{1});
    QVERIFY2(window.errors()[0].contains(QStringLiteral("no column \"missing\"")), qPrintable(window.errors()[0]));
}

void LoadTableTest::aDroppedSpreadsheetOpensTheSameDialog() {
    TAppWindow window;
    window.Trigger("Clear1");
    window.dialogs().layTable = [&](const TTableImport& proposed) -> std::optional<TTableImport> {
        TLoadTableDialog dialog(proposed, &window.form());
        dialog.TextColumnBox->setCurrentText(QStringLiteral("text"));
        return dialog.Choice();
    };
    // Dropping an .ods file runs through the same layTable answer as "Load Table...".
    window.form().DropFiles({WorkbookFixtures() / "table.ods"});
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Blue mug", u"Red cup", u"Teapot, large"}));
    // A broken workbook is named in the dialog, and Add cannot be pressed.
    const TTableImport broken{WorkbookFixtures() / "broken.xlsx", {}, {}};
    TLoadTableDialog dialog(broken, &window.form());
    QVERIFY(!dialog.AddButton->isEnabled());
    QVERIFY2(dialog.ProblemLabel->text().contains(QStringLiteral("its XML is broken")),
             qPrintable(dialog.ProblemLabel->text()));
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::LoadTableTest>(argc, argv); }

#include "load_table_test.moc"
