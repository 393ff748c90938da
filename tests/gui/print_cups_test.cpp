// "Print Labels..." > "Print..." on a real print system: cupsd of the test's
// own with the cups-pdf virtual printer, reached as the desktop's print
// dialog reaches a printer. Its own program, because the print support reads
// the print system's address once, when a printer is first used.
#include "app/installed_label_catalogue.h"
#include "core/utf.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"
#include "tests/gui/label_texts.h"
#include "tests/support/private_print_system.h"

#include <QListWidget>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstdlib>

namespace plenquor::testing {

namespace fs = std::filesystem;

class PrintCupsTest : public QObject {
    Q_OBJECT
private slots:
    void twoSheetsPrintOnTheVirtualPrinterAndReadBackInOrder();
};

void PrintCupsTest::twoSheetsPrintOnTheVirtualPrinterAndReadBackInOrder() {
    std::string whyNot;
    const std::unique_ptr<PrivatePrintSystem> system = PrivatePrintSystem::Start(whyNot);
    if (!system) QSKIP(qPrintable(QStringLiteral("No print system of the test's own: ") + Utf8ToQString(whyNot)));
    ::setenv("CUPS_SERVER", system->socket().c_str(), 1);

    TAppWindow window;
    window.Trigger("Clear1");
    std::vector<std::u16string> texts;
    for (int i = 1; i <= 5; ++i) texts.push_back(u"Printed " + FromUtf8(std::to_string(i)));
    window.form().ListView1->Append(texts);
    std::optional<TLabelLayout> layout;
    QString printerOffered;
    window.dialogs().choosePrinter = [&](QPrinter& printer) {
        printer.setPrinterName(QString::fromStdString(system->printerName()));
        printerOffered = printer.printerName();
        return printer.outputFormat() == QPrinter::NativeFormat;
    };
    window.dialogs().printLabels = [&](TPrintLabelsDialog& dialog) {
        dialog.SearchBox->setText(QStringLiteral("A4"));
        dialog.SheetList->setCurrentRow(0);
        dialog.ColumnsBox->setValue(2);
        dialog.RowsBox->setValue(2);
        layout = LabelPrintLayout(dialog.Choice(), InstalledLabelCatalogue());
        QTest::mouseClick(dialog.PrintButton, Qt::LeftButton);
    };
    window.Trigger("PrintLabels1");
    QCOMPARE(printerOffered, QString::fromStdString(system->printerName()));
    QVERIFY2(window.dialogs().warnings.empty(), qPrintable(window.dialogs().warnings.empty()
                                                               ? QString()
                                                               : window.dialogs().warnings[0].second));
    QVERIFY(layout);
    const std::vector<fs::path> printed = system->WaitForPrintedFiles(120);
    QVERIFY2(printed.size() == 1, system->Logs().c_str());
    std::vector<std::string> expected;
    for (const std::u16string& text : texts) expected.push_back(ToUtf8(text));
    expected.resize(8);  // two pages of four, the last three labels empty
    QCOMPARE(LabelTexts(ReadBytes(printed[0]), *layout), expected);
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::PrintCupsTest>(argc, argv); }

#include "print_cups_test.moc"
