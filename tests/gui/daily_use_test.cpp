// The main window in daily use, on the offscreen platform: long lists with
// scattered selections, the keyboard, texts that pass through the entry box,
// a settings file that cannot be written, and how a folder save ends.
#include "core/utf.h"
#include "gui/bottom_bar_widget.h"
#include "gui/entry_box_widget.h"
#include "gui/qt_convert.h"
#include "input/item_text_rules.h"
#include "tests/gui/app_window.h"
#include "tests/support/picture_readers.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelection>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QToolButton>

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

// Selects every other item, starting with the first, in one step.
void SelectEveryOtherItem(TItemListWidget& list) {
    QItemSelection selection;
    for (int row = 0; row < list.Count(); row += 2) {
        selection.select(list.model()->index(row, 0), list.model()->index(row, 0));
    }
    list.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Counts the times a widget is painted: the preview paints once per symbol made.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs a command that may throw, as the application's error report would.
template <typename Command>
void Run(Command command) {
    try {
        command();
    } catch (const std::exception& error) {
        TPlenquorApplication::ReportError(QString::fromUtf8(error.what()));
    }
}

} // namespace

class DailyUseTest : public QObject {
    Q_OBJECT

private slots:
    void deletingAScatteredSelectionRunsTheHandlerOnce_data();
    void deletingAScatteredSelectionRunsTheHandlerOnce();
    void deletingTheCurrentItemKeepsTheOthersSelected();
    void cutCopyAndPasteKeysInTheListRunTheCommands();
    void tabLeavesTheListAndVisitsEveryControlInOrder();
    void theEntryBoxGivesBackExactlyWhatItHolds_data();
    void theEntryBoxGivesBackExactlyWhatItHolds();
    void textTypedBesideAStandInKeepsBoth();
    void aLongLineWrapsAnywhereAndItsRowShowsItsStart();
    void aFailedSettingsWriteIsReportedOnceAndTheShownValueStaysInEffect();
    void aStopLeavesTheSelectionAndShowsProgressMeanwhile();
    void thePreviewSaysWhatTheEncodingLeavesOut();
    void theEntryBoxShowsWholeLines();
    void tooLongItemsAndAWriteFailureAreReportedTogether();
};

void DailyUseTest::deletingAScatteredSelectionRunsTheHandlerOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Delete") << "Delete1";
    QTest::newRow("Cut") << "Cut1";
}

void DailyUseTest::deletingAScatteredSelectionRunsTheHandlerOnce() {
    QFETCH(QString, command);
    TAppWindow window;
    TItemListWidget& list = *window.form().ListView1;
    window.Trigger("Clear1");
    std::vector<std::u16string> items;
    for (int i = 0; i < 4000; ++i) items.push_back(u"Item " + FromUtf8(std::to_string(i)));
    list.Append(items);
    SelectEveryOtherItem(list);
    QCOMPARE(list.SelectedRows().size(), size_t{2000});

    QSignalSpy handlerRuns(&list, &TItemListWidget::ItemsChanged);
    TPaintCounter preview(window.form().PaintBox1);
    window.Trigger(command.toLatin1().constData());
    QCOMPARE(handlerRuns.count(), 1);
    QVERIFY(preview.paints <= 1);
    QCOMPARE(list.Count(), 2000);
    QCOMPARE(list.Text(0), std::u16string(u"Item 1"));
    QCOMPARE(list.Text(1999), std::u16string(u"Item 3999"));
    QVERIFY(list.SelectedRows().empty());
    QVERIFY(window.form().ButtonEdit->isHidden());

    // Selecting them all again shows the first item, with one symbol made.
    handlerRuns.clear();
    preview.paints = 0;
    window.Trigger("SelectAll1");
    QCOMPARE(handlerRuns.count(), 1);
    QCOMPARE(preview.paints, 1);
    QCOMPARE(window.form().CurrentText(), std::u16string(u"Item 1"));
}

void DailyUseTest::deletingTheCurrentItemKeepsTheOthersSelected() {
    TAppWindow window;
    TAppForm& form = window.form();
    form.ListView1->SelectOnly(1);
    form.ListView1->SelectAlso(3);
    form.ListView1->SelectAlso(4);
    QCOMPARE(form.CurrentText(), std::u16string(u"Product2"));
    // "Edit" with an empty entry box deletes the current item; the next
    // selected one becomes current.
    form.Memo1->clear();
    form.ButtonEditClick();
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Product1", u"Product3", u"Product4", u"Product5"}));
    QCOMPARE(form.ListView1->SelectedRows(), (std::vector<int>{2, 3}));
    QCOMPARE(form.CurrentText(), std::u16string(u"Product4"));
}

void DailyUseTest::cutCopyAndPasteKeysInTheListRunTheCommands() {
    TAppWindow window;
    TItemListWidget& list = *window.form().ListView1;
    list.Append({u"two\r\nlines"});
    list.SelectOnly(1);
    list.SelectAlso(5);
    list.setFocus();

    // The items' own texts, not the list's one-line display of them.
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("Product2\r\ntwo\r\nlines\r\n"));
    QCOMPARE(window.Items().size(), size_t{6});

    QTest::keyClick(&list, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("Product2\r\ntwo\r\nlines\r\n"));
    QCOMPARE(window.Items(),
             (std::vector<std::u16string>{u"Product1", u"Product3", u"Product4", u"Product5"}));

    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Product1", u"Product3", u"Product4", u"Product5",
                                                           u"Product2", u"two", u"lines"}));
}

void DailyUseTest::tabLeavesTheListAndVisitsEveryControlInOrder() {
    TAppWindow window;
    TAppForm& form = window.form();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const auto visit = [&](int steps) {
        QStringList names{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };

    form.Memo1->setFocus();
    QCOMPARE(visit(9), (QStringList{"Memo1", "ButtonEdit", "ButtonAdd", "ListView1", "RadioButton1", "SpinEdit2",
                                    "SpinEdit3", "ComboBox1", "Button1", "Button2"}));
    // The selection did not move on the way through the list.
    QCOMPARE(form.ListView1->SelectedRows(), std::vector<int>{0});

    // The arrow keys choose the other size mode, whose one field then takes
    // the place of the two.
    form.ListView1->setFocus();
    QTest::keyClick(form.ListView1, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(form.ImageSize->RadioButton2->isChecked());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioButton2"));
    form.ListView1->setFocus();
    QCOMPARE(visit(3), (QStringList{"ListView1", "RadioButton2", "SpinEdit1", "ComboBox1"}));
}

void DailyUseTest::theEntryBoxGivesBackExactlyWhatItHolds_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b");
    QTest::newRow("U+FDD0") << QStringLiteral("a\uFDD0b");
    QTest::newRow("U+FDD1") << QStringLiteral("a\uFDD1b");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b");
    QTest::newRow("next line") << QStringLiteral("a\u0085b");
    QTest::newRow("surrogate pair") << QString::fromUtf16(u"a\U0001F600b");
    QTest::newRow("lone surrogate") << QString::fromUtf16(u"a\xD800" u"b");
    QTest::newRow("at the ends, beside breaks") << QStringLiteral("\u2029x\r\n\uFDD0\r\n\uFDD1");
}

void DailyUseTest::theEntryBoxGivesBackExactlyWhatItHolds() {
    QFETCH(QString, text);
    const std::u16string item = ToU16String(text);
    TAppWindow window;
    window.form().ListView1->Append({item});
    window.form().ListView1->SelectOnly(5);
    // What the preview, "Save single image..." and "Copy Image" encode is
    // what the folder save encodes for the same item.
    QCOMPARE(window.form().CurrentText(), ToEntryBoxText(item));
    QCOMPARE(window.form().Memo1->Text(), ToEntryBoxText(item));
    // Added back from the entry box, the item is the same text.
    window.form().ButtonAddClick();
    QCOMPARE(window.Items().back(), ToEntryBoxText(item));
}

void DailyUseTest::textTypedBesideAStandInKeepsBoth() {
    TAppWindow window;
    TEntryBoxWidget& box = *window.form().Memo1;
    box.SetText(u"a\u2029b");
    box.setFocus();
    // Typed just after the character's stand-in, where its format carries
    // over to the new text, and at the end.
    box.moveCursor(QTextCursor::Start);
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClicks(&box, QStringLiteral("x"));
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("c"));
    QCOMPARE(box.Text(), std::u16string(u"a\u2029xbc"));
}

// Wrapping a line of a megabyte at word boundaries takes Qt minutes, as
// does eliding it in a list row at every paint: such a line wraps anywhere,
// and a row shows only the start of its text. Nothing of the text is lost.
void DailyUseTest::aLongLineWrapsAnywhereAndItsRowShowsItsStart() {
    TAppWindow window;
    TAppForm& form = window.form();
    TEntryBoxWidget& box = *form.Memo1;
    const std::u16string longLine(1'000'000, u'a');
    QCOMPARE(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.SetText(longLine);
    QCOMPARE(box.wordWrapMode(), QTextOption::WrapAnywhere);
    form.ButtonAddClick();
    QCOMPARE(window.Items().back(), longLine);
    const QString shown = form.ListView1->model()->index(5, 0).data(Qt::DisplayRole).toString();
    QVERIFY2(shown.size() <= 1001, std::to_string(shown.size()).c_str());
    QVERIFY(shown.endsWith(QChar(u'\u2026')));

    box.clear();
    QCOMPARE(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QGuiApplication::clipboard()->setText(ToQString(longLine));
    box.setFocus();
    box.paste();
    QCOMPARE(box.wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(box.Text(), longLine);
    box.SetText(u"two words");
    QCOMPARE(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void DailyUseTest::aFailedSettingsWriteIsReportedOnceAndTheShownValueStaysInEffect() {
    TAppWindow window;
    TAppForm& form = window.form();
    auto* note = form.findChild<QLabel*>(QStringLiteral("SettingsNote"));
    QVERIFY(note != nullptr);
    QVERIFY(note->isHidden());
    fs::create_directory(window.SettingsFile());  // no file can take its place now

    // Every keystroke counts: one box, and the value typed whole.
    QSpinBox* width = form.ImageSize->SpinEdit2;
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("300"));
    QCOMPARE(width->value(), 300);
    QCOMPARE(window.dialogs().warningsAside.size(), size_t{1});
    QVERIFY2(window.dialogs().warningsAside.back().second.contains(QStringLiteral("settings.ini")),
             qPrintable(window.dialogs().warningsAside.back().second));
    QVERIFY(!note->isHidden());
    QVERIFY(window.errors().isEmpty());
    window.dialogs().imageFile = PathToQString(window.folder() / "single.png");
    window.Trigger("SaveSingleImage1");
    const DecodedPicture single = ReadPngFile(window.folder() / "single.png");
    QCOMPARE(single.width, 300);
    QCOMPARE(single.height, 1000);

    window.Trigger("Red1");
    QCOMPARE(window.dialogs().warningsAside.size(), size_t{1});
    QVERIFY(window.Action("Red1")->isChecked());
    QCOMPARE(form.Renderer().QRColor(), TColor{0x0000FF});
    const QImage preview = window.Preview().convertToFormat(QImage::Format_RGB32);
    bool red = false;
    for (int y = 0; y < preview.height() && !red; ++y) {
        for (int x = 0; x < preview.width() && !red; ++x) red = (preview.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    }
    QVERIFY(red);

    // A write that succeeds ends the spell; the next failure is told again.
    fs::remove(window.SettingsFile());
    window.Trigger("WideMargin1");
    QCOMPARE(form.Renderer().MarginMode(), 2);
    QVERIFY(note->isHidden());
    QVERIFY(window.SettingsText().find("Margin=") != std::string::npos);
    fs::remove(window.SettingsFile());
    fs::create_directory(window.SettingsFile());
    window.Trigger("NarrowMargin1");
    QCOMPARE(window.dialogs().warningsAside.size(), size_t{2});
    QVERIFY(!note->isHidden());
}

void DailyUseTest::thePreviewSaysWhatTheEncodingLeavesOut() {
    TAppWindow window;
    auto* note = window.form().findChild<QLabel*>(QStringLiteral("PreviewNote"));
    QVERIFY(note != nullptr);
    window.form().AddItem(u"https://example.org/a");
    QVERIFY(note->isHidden());
    window.Trigger("Numeric1");
    QVERIFY(!note->isHidden());
    QCOMPARE(note->text(), QStringLiteral("21 characters left out by Numeric"));
    window.form().AddItem(u"0123456789");
    QVERIFY(note->isHidden());
    window.Trigger("Auto1");
    window.form().AddItem(u"https://example.org/a");
    QVERIFY(note->isHidden());
}

void DailyUseTest::theEntryBoxShowsWholeLines() {
    TAppWindow window;
    TEntryBoxWidget& box = *window.form().Memo1;
    box.SetText(u"one\ntwo\nthree\nfour");
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    const QTextBlock first = box.document()->firstBlock();
    const int line = qRound(box.document()->documentLayout()->blockBoundingRect(first).height());
    const int margin = qRound(box.document()->documentMargin());
    const int shown = box.viewport()->height() - 2 * margin;
    QVERIFY2(shown % line == 0 && shown / line >= 2,
             qPrintable(QStringLiteral("%1 pixels for lines of %2").arg(shown).arg(line)));
}

void DailyUseTest::aStopLeavesTheSelectionAndShowsProgressMeanwhile() {
    TAppWindow window;
    TAppForm& form = window.form();
    std::vector<std::u16string> items;
    for (int i = 1; i <= 20000; ++i) items.push_back(u"Item " + FromUtf8(std::to_string(i)));
    form.ListView1->Append(items);
    form.ListView1->SelectOnly(2);
    TempFolder out;
    form.AddMyFolder(out.path());
    auto* progress = form.findChild<QProgressBar*>(QStringLiteral("SaveProgress"));
    QVERIFY(progress != nullptr);
    QVERIFY(progress->isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form.FolderSaveRunning(), 60000);
    QVERIFY(!progress->isVisible());
    QVERIFY(out.EntryCount() < 20005);
    // A run cut short is no whole run: the selection stays as it was, and
    // the preview shows its item again rather than the last one written.
    QCOMPARE(form.ListView1->SelectedRows(), std::vector<int>{2});
    QCOMPARE(form.CurrentText(), std::u16string(u"Product3"));

    form.ListView1->DeleteAll();
    form.ListView1->Append({u"a", u"b", u"c"});
    form.ListView1->SelectOnly(0);
    TempFolder whole;
    window.SaveAllTo(whole.path());
    QCOMPARE(form.ListView1->SelectedRows(), (std::vector<int>{0, 2}));
    QCOMPARE(progress->value(), 3);
}

void DailyUseTest::tooLongItemsAndAWriteFailureAreReportedTogether() {
    TAppWindow window;
    window.Trigger("Clear1");
    window.form().ListView1->Append({std::u16string(8000, u'9'), u"fits"});
    const fs::path notAFolder = window.folder().Write("plain file", "x");
    window.SaveAllTo(notAFolder);
    QCOMPARE(window.errors().size(), 1);
    const QString message = window.errors().front();
    QVERIFY2(message.contains(QStringLiteral("Output 2.png")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("1 item could not be made")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("item 1 (\"9999")), qPrintable(message));
    QVERIFY(window.dialogs().warnings.empty());
}

} // namespace plenquor::testing

int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::DailyUseTest>(argc, argv); }

#include "daily_use_test.moc"
