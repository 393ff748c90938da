// "Print Labels...": the list laid on label paper by the engine of
// plenquor-batch --sheet, shown, saved as a PDF and remembered.
#include "app/installed_label_catalogue.h"
#include "core/utf.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"
#include "tests/gui/label_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>


namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// Builds "Product 1" to "Product N" in order; a count of zero or less gives an empty list. Filling
// the window and writing the batch input from the same call keeps both sides on identical texts.
std::vector<std::u16string> Products(int count) {
    std::vector<std::u16string> texts;
    for (int i = 1; i <= count; ++i) texts.push_back(u"Product " + FromUtf8(std::to_string(i)));
    return texts;
}

// Chooses the sheet of that name as a person would: types a word of it into
// the search box and clicks it in the list.
bool ChooseSheet(TPrintLabelsDialog& dialog, const QString& name, const QString& word) {
    // The search is typed before the scan so that the loop walks the list as the search leaves it.
    // Rows are matched by the name held under Qt::UserRole, not by their shown text, so the word
    // and the name may differ, as "l7160" and "Avery L7160" do.
    dialog.SearchBox->setText(word);
    for (int row = 0; row < dialog.SheetList->count(); ++row) {
        if (dialog.SheetList->item(row)->data(Qt::UserRole).toString() == name) {
            dialog.SheetList->setCurrentRow(row);
            return true;
        }
    }
    // No row carries that name, for example when the word hid it. Callers check the result, so a
    // wrong word fails the test rather than printing on another sheet.
    return false;
}

void ChooseCaption(TPrintLabelsDialog& dialog, TLabelCaptionKind kind, const QString& lines = {}) {
    // The kind is looked up by its int value in the box's item data. Only kLines fills the lines
    // edit; other kinds leave its text as it was.
    dialog.CaptionBox->setCurrentIndex(dialog.CaptionBox->findData(static_cast<int>(kind)));
    if (kind == TLabelCaptionKind::kLines) dialog.CaptionLinesEdit->setPlainText(lines);
}

// A round label product of the installed database, if it has one.
std::optional<TLabelProduct> RoundProduct() {
    // Takes the first round product that is not built in. With none, the round-preview step of the
    // preview test is skipped rather than failed.
    for (const TLabelProduct& product : InstalledLabelCatalogue().Products()) {
        if (product.layout.shape == TLabelShape::kRound && !product.builtIn) return product;
    }
    return std::nullopt;
}

} // namespace

// Each slot opens the Print Labels dialog by triggering PrintLabels1. The window hands the dialog
// to the dialogs().printLabels hook, so the lambda works the dialog before Trigger returns and the
// checks after it see the result.
class PrintLabelsTest : public QObject {
    Q_OBJECT
private slots:
    void theSavedPdfIsTheSheetOfPlenquorBatch_data();
    void theSavedPdfIsTheSheetOfPlenquorBatch();
    void thePreviewAndThePagesFollowTheChoices();
    void theChoicesAreRememberedForTheNextSheet();
    void failedItemsAndAnUnwritableFileAreSaid();
    void printingDrawsEveryPageOverThePaper();
};

// Each row pairs choices made in the dialog with the plenquor-batch options that should give the
// same sheet. The caption kind travels as an int and is cast back in the test.
void PrintLabelsTest::theSavedPdfIsTheSheetOfPlenquorBatch_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("caption");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("batchOptions");
    QTest::addColumn<bool>("logo");
    const auto kind = [](TLabelCaptionKind k) { return static_cast<int>(k); };
    QTest::newRow("a product, captions of the item's text")
        << "Avery L7160" << "l7160" << kind(TLabelCaptionKind::kText) << QString()
        << QStringList{"--sheet", "Avery L7160", "--caption", "text"} << false;
    // The dialog's 4 by 10 grid, 2 copies, first label 5 and crop marks match --grid, --copies,
    // --first and --crop-marks. The caption's real newline is written for the batch as the two
    // characters backslash and n.
    QTest::newRow("A4 divided, two caption lines, copies from label 5, crop marks")
        << "A4" << "" << kind(TLabelCaptionKind::kLines) << "<text>\n#<number>"
        << QStringList{"--sheet", "a4", "--grid", "4x10", "--caption", "<text>\\n#<number>", "--copies", "2",
                       "--first", "5", "--crop-marks"}
        << false;
    // The search word "Avery" and the batch's "L7160" name the same product in two ways, so the
    // batch must resolve a partial name.
    QTest::newRow("file names as captions, a logo")
        << "Avery L7160" << "Avery" << kind(TLabelCaptionKind::kName) << QString()
        << QStringList{"--sheet", "L7160", "--caption", "name"} << true;
}

void PrintLabelsTest::theSavedPdfIsTheSheetOfPlenquorBatch() {
    QFETCH(QString, sheet);
    QFETCH(QString, word);
    QFETCH(int, caption);
    QFETCH(QString, lines);
    QFETCH(QStringList, batchOptions);
    QFETCH(bool, logo);
    TAppWindow window;
    window.Trigger("Clear1");
    window.form().ListView1->Append(Products(30));
    const fs::path logoFile = window.folder() / "logo.png";
    if (logo) {
        // The logo goes in through AddLogo1, whose open dialog is answered by filesToOpen. HasLogo
        // confirms that the renderer took it before anything is printed.
        WriteTestPng(logoFile, 2, 2, 3, {200, 40, 40, 40, 200, 40, 40, 40, 200, 200, 200, 40});
        window.dialogs().filesToOpen = {PathToQString(logoFile)};
        window.Trigger("AddLogo1");
        QVERIFY(window.form().Renderer().HasLogo());
    }
    const fs::path windowPdf = window.folder() / "window.pdf";
    // The Save button's file dialog is answered with this path.
    window.dialogs().pdfFile = PathToQString(windowPdf);
    // Set inside the hook and checked only after Trigger returns, so a sheet that was not found
    // still fails the test.
    bool chosen = false;
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        chosen = ChooseSheet(dialog, sheet, word);
        // A4 is plain paper and takes a grid, so only this row sets columns, rows, copies, first
        // label and crop marks. These values mirror the row's batch options.
        if (sheet == "A4") {
            dialog.ColumnsBox->setValue(4);
            dialog.RowsBox->setValue(10);
            dialog.CopiesBox->setValue(2);
            dialog.FirstBox->setValue(5);
            dialog.CropMarksBox->setChecked(true);
        }
        ChooseCaption(dialog, static_cast<TLabelCaptionKind>(caption), lines);
        QTest::mouseClick(dialog.SaveButton, Qt::LeftButton);
    };
    window.Trigger("PrintLabels1");
    QVERIFY(chosen);
    QVERIFY2(window.dialogs().warnings.empty(), qPrintable(window.dialogs().warnings.empty()
                                                               ? QString()
                                                               : window.dialogs().warnings[0].second));
    QVERIFY(fs::exists(windowPdf));

    // The same list and choices given to plenquor-batch, with the window's settings.
    std::string items;
    // The same 30 texts, one per line, as the batch's input file.
    for (const std::u16string& text : Products(30)) items += ToUtf8(text) + "\n";
    window.folder().Write("items.txt", items);
    fs::path settings = window.SettingsFile();
    // When the window has written no settings file yet, a file with only a [Settings] section is
    // used, so --settings always names a file that exists.
    if (!fs::exists(settings)) settings = window.folder().Write("empty.ini", "[Settings]\r\n");
    // The relative names items.txt and batch.pdf are given with the window's folder passed to
    // RunProcess, the folder where the output is read back below.
    std::vector<std::string> arguments = {"--settings", settings.string(), "-o", "batch.pdf", "items.txt"};
    for (const QString& option : batchOptions) arguments.push_back(option.toStdString());
    if (logo) {
        arguments.push_back("--logo");
        arguments.push_back(logoFile.string());
    }
    const ProcessResult batch = RunProcess(PLENQUOR_BATCH_PROGRAM, arguments, window.folder().path());
    QVERIFY2(batch.exitStatus == 0, batch.err.c_str());
    // A byte-for-byte comparison, so the window and the batch must lay out and encode every page
    // identically.
    QVERIFY2(ReadBytes(windowPdf) == ReadBytes(window.folder() / "batch.pdf"), "the window's PDF differs");
}

void PrintLabelsTest::thePreviewAndThePagesFollowTheChoices() {
    TAppWindow window;
    window.Trigger("Clear1");
    window.form().ListView1->Append(Products(5));
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        QVERIFY(ChooseSheet(dialog, "Avery L7160", "L7160"));
        // Five items on a sheet of 21 labels fill one page.
        QCOMPARE(dialog.PagesLabel->text(), QStringLiteral("5 items on 1 page of 21 labels"));
        QVERIFY(!dialog.ColumnsBox->isEnabled());
        const QImage page = dialog.PreviewLabel->pixmap().toImage();
        QCOMPARE(page.width(), TPrintLabelsDialog::kPreviewWidth);
        QVERIFY(!IsAllWhite(page));
        // Ten copies of five items make 50 labels; 50 over 21 per page rounds up to 3 pages.
        dialog.CopiesBox->setValue(10);
        QCOMPARE(dialog.PagesLabel->text(), QStringLiteral("5 items on 3 pages of 21 labels"));
        // The first label cannot be set beyond the sheet.
        dialog.FirstBox->setValue(30);
        // The sheet has 21 labels, so a first label of 30 is held at 21.
        QCOMPARE(dialog.FirstBox->value(), 21);

        // A caption of four lines cannot be printed, and says so.
        ChooseCaption(dialog, TLabelCaptionKind::kLines, "<text>\n<number>\n<text>\n<number>");
        // The problem label is checked with isVisibleTo, which works whether or not the dialog
        // itself is shown.
        QVERIFY(dialog.ProblemLabel->isVisibleTo(&dialog));
        QVERIFY(!dialog.SaveButton->isEnabled());
        QVERIFY(!dialog.PrintButton->isEnabled());
        ChooseCaption(dialog, TLabelCaptionKind::kLines, "<text>\n<number>");
        QVERIFY(!dialog.ProblemLabel->isVisibleTo(&dialog));
        QVERIFY(dialog.SaveButton->isEnabled());

        // Plain paper takes a grid.
        QVERIFY(ChooseSheet(dialog, "Letter", "letter"));
        // Plain paper enables the grid that a product sheet disables.
        QVERIFY(dialog.ColumnsBox->isEnabled());
        // Copies and first label go back to 1 so that the count depends on the grid alone: 5 items
        // in 2 by 2 = 4 labels take 2 pages.
        dialog.CopiesBox->setValue(1);
        dialog.FirstBox->setValue(1);
        dialog.ColumnsBox->setValue(2);
        dialog.RowsBox->setValue(2);
        QCOMPARE(dialog.PagesLabel->text(), QStringLiteral("5 items on 2 pages of 4 labels"));

        // A round product: its page is shown.
        if (const std::optional<TLabelProduct> round = RoundProduct()) {
            QVERIFY(ChooseSheet(dialog, Utf8ToQString(round->Name()), Utf8ToQString(round->part)));
            QVERIFY(!IsAllWhite(dialog.PreviewLabel->pixmap().toImage()));
        }
    };
    window.Trigger("PrintLabels1");

    // An empty list shows the sheet but has nothing to save or print.
    window.Trigger("Clear1");
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        QCOMPARE(dialog.PagesLabel->text(), QStringLiteral("The list has no items."));
        QVERIFY(!dialog.SaveButton->isEnabled());
        QVERIFY(!dialog.PrintButton->isEnabled());
    };
    window.Trigger("PrintLabels1");
}

void PrintLabelsTest::theChoicesAreRememberedForTheNextSheet() {
    TAppWindow window;
    // PrintLabels1 carries the platform's standard Print key.
    QCOMPARE(window.Action("PrintLabels1")->shortcut(), QKeySequence(QKeySequence::Print));
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        QVERIFY(ChooseSheet(dialog, "Avery L7160", "L7160"));
        ChooseCaption(dialog, TLabelCaptionKind::kLines, "<column:name>\n<number>");
        dialog.CopiesBox->setValue(3);
        dialog.FirstBox->setValue(4);
        dialog.OutlinesBox->setChecked(true);
    };
    window.Trigger("PrintLabels1");
    const std::string settings = window.SettingsText();
    // The caption's newline is stored in settings as backslash and n, so the stored line reads
    // with a literal "\n".
    for (const char* line : {"LabelSheet=Avery L7160", "LabelCaption=<column:name>\\n<number>", "LabelCopies=3",
                             "LabelFirst=4", "LabelOutlines=1"}) {
        QVERIFY2(settings.find(line) != std::string::npos, (std::string(line) + " in\n" + settings).c_str());
    }
    // The second opening must start from the stored sheet, caption, copies and outlines.
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        QCOMPARE(dialog.SheetList->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("Avery L7160"));
        QCOMPARE(dialog.CaptionLinesEdit->toPlainText(), QStringLiteral("<column:name>\n<number>"));
        QCOMPARE(dialog.CopiesBox->value(), 3);
        QVERIFY(dialog.OutlinesBox->isChecked());
    };
    window.Trigger("PrintLabels1");
    // labelsProposed records what the window offered the dialog on opening, here the 3 copies kept
    // from the first run.
    QCOMPARE(window.dialogs().labelsProposed->copies, 3);
}

void PrintLabelsTest::failedItemsAndAnUnwritableFileAreSaid() {
    TAppWindow window;
    window.Trigger("Clear1");
    // The 8000-character middle item is made so that it cannot be placed, while the two short
    // items can.
    window.form().ListView1->Append({u"Fits", std::u16string(8000, u'x'), u"Fits too"});
    const fs::path pdf = window.folder() / "labels.pdf";
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        // Saving succeeds even though one item fails. Saving into a folder that does not exist
        // returns false and must not create that folder.
        QVERIFY(dialog.SaveAsPdf(PathToQString(pdf)));
        QVERIFY(!dialog.SaveAsPdf(PathToQString(window.folder() / "missing" / "labels.pdf")));
    };
    window.Trigger("PrintLabels1");
    QVERIFY(fs::exists(pdf));
    QVERIFY(!fs::exists(window.folder() / "missing"));
    const auto& warnings = window.dialogs().warnings;
    // One warning per save: the first counts 2 placed and 1 failed and names item 2; the second
    // names the missing folder.
    QCOMPARE(warnings.size(), size_t{2});
    QVERIFY2(warnings[0].second.startsWith(QStringLiteral("2 placed, 1 failed")), qPrintable(warnings[0].second));
    QVERIFY2(warnings[0].second.contains(QStringLiteral("Item 2: ")), qPrintable(warnings[0].second));
    QVERIFY2(warnings[1].second.contains(QStringLiteral("missing")), qPrintable(warnings[1].second));
}

void PrintLabelsTest::printingDrawsEveryPageOverThePaper() {
    TAppWindow window;
    window.Trigger("Clear1");
    window.form().ListView1->Append(Products(23));
    const fs::path printed = window.folder() / "printed.pdf";
    std::optional<TLabelLayout> layout;
    window.dialogs().choosePrinter = [&](QPrinter& printer) {
        // The paper the dialog proposes is the product's.
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        // The paper must be A4, 210 by 297 mm, within half a millimetre. Any other size returns
        // false before the output is sent to the file.
        if (std::abs(paper.width() - 210) > 0.5 || std::abs(paper.height() - 297) > 0.5) return false;
        // Output goes to a PDF file, so the printed pages can be read back here.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PathToQString(printed));
        return true;
    };
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        QVERIFY(ChooseSheet(dialog, "Avery L7160", "L7160"));
        dialog.FirstBox->setValue(3);
        // The layout is taken from the dialog's choice before Print is clicked, so LabelTexts can
        // find each label's text on the printed pages.
        layout = LabelPrintLayout(dialog.Choice(), InstalledLabelCatalogue());
        QTest::mouseClick(dialog.PrintButton, Qt::LeftButton);
    };
    window.Trigger("PrintLabels1");
    QVERIFY2(window.dialogs().warnings.empty(), qPrintable(window.dialogs().warnings.empty()
                                                               ? QString()
                                                               : window.dialogs().warnings[0].second));
    QVERIFY(layout);
    // Two sheets of 21: two labels left empty, then the 23 items in order.
    std::vector<std::string> expected = {"", ""};
    for (const std::u16string& text : Products(23)) expected.push_back(ToUtf8(text));
    expected.resize(42);
    QCOMPARE(LabelTexts(ReadBytes(printed), *layout), expected);
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::PrintLabelsTest>(argc, argv); }

#include "print_labels_test.moc"
