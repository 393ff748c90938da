// The main window driven as a person would drive it, on the offscreen
// platform: menus, the entry box, the list, the clipboard, the size fields,
// the selector, and the files that the saves write, decoded with zbar.
#include "gui/qt_convert.h"
#include "core/utf.h"
#include "tests/gui/app_window.h"
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// The byte-order mark the program writes at the start of a settings file it rewrites.
const char kBom[] = "\xEF\xBB\xBF";

// Sorted bytewise so listings compare regardless of directory order; "Output 1 (2).png" then
// precedes "Output 1.png", because a space sorts before a dot.
std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The texts zbar reads from a picture file.
std::vector<std::string> Decode(const fs::path& file) { return DecodeQrBytes(ReadPictureFile(file).Gray()); }

// The clipboard's current text, read through the application's clipboard.
QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

// The first row replaces the selection and the others are added to it; {4, 1} selects rows 1 and
// 4.
void SelectRows(TAppWindow& window, std::initializer_list<int> rows) {
    bool first = true;
    for (const int row : rows) {
        if (first) {
            window.form().ListView1->SelectOnly(row);
        } else {
            window.form().ListView1->SelectAlso(row);
        }
        first = false;
    }
}

// A 64 by 64 RGB picture with every pixel (200, 40, 40), so the logo's colour can be looked for at
// the centre of a saved picture.
void WriteOpaqueLogo(const fs::path& file) {
    std::vector<uint8_t> pixels(64 * 64 * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = 200;
        pixels[i + 1] = 40;
        pixels[i + 2] = 40;
    }
    WriteTestPng(file, 64, 64, 3, pixels);
}

// A red ring on a transparent ground.
void WriteTransparentLogo(const fs::path& file) {
    // RGBA, all zero, so every pixel is fully transparent until the ring is drawn.
    std::vector<uint8_t> pixels(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 32, d = dx * dx + dy * dy;
            // The ring is the pixels whose squared distance from (32, 32) lies between 400 and
            // 900: (32, 57) gives 625 and is drawn, while the centre gives 0 and is not. Each ring
            // pixel gets red 220 and full alpha.
            if (d < 30 * 30 && d > 20 * 20) {
                uint8_t* p = &pixels[static_cast<size_t>(y * 64 + x) * 4];
                p[0] = 220;
                p[3] = 255;
            }
        }
    }
    WriteTestPng(file, 64, 64, 4, pixels);
}

} // namespace

// One slot per case; QTest runs each slot once for every row of its matching _data slot.
class AppFormTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheDefaultsAndWritesNothing();
    void startsFromStoredSettings_data();
    void startsFromStoredSettings();
    void encodingMenuSetsItsOrdinalAndStoresItsText_data();
    void encodingMenuSetsItsOrdinalAndStoresItsText();
    void marginAndColorMenusStoreTheirValues();
    void customColorCancelledKeepsTheColor();
    void addKeepsATwoLineEntryAsOneItem();
    void addWithAnEmptyEntryAddsNothing();
    void editReplacesOrDeletesTheCurrentItem();
    void theLowestSelectedItemIsCurrent();
    void copyCutAndPasteGoThroughTheClipboard();
    void deleteSelectAllAndClear();
    void theDeleteKeyDeletesTheSelectedItems();
    void loadsTextVcardAndCsvFiles();
    void aFileThatCannotBeReadAddsNothing();
    void droppedFilesBecomeItemsOrTheLogo();
    void aTextTooLongShowsAWhitePreviewAndCopiesWhite();
    void logoPercentage_data();
    void logoPercentage();
    void sizeFieldsStoreTheirValuesAndFollowTheMode();
    void saveSingleImageFollowsTheSelector();
    void savesAllItemsTwiceIntoOneFolder();
    void sameTextsUnderTheTextTemplateGetCounters();
    void theSelectorWritesItsFormat_data();
    void theSelectorWritesItsFormat();
    void anItemTooLongIsSkippedAndReported();
    void savesWithTheDefaultLogoStayReadable_data();
    void savesWithTheDefaultLogoStayReadable();
    void theWindowAndPlenquorBatchWriteTheSameFiles();
    void anUnwritableFolderReachesTheErrorReport();
    void escStopsAFolderSaveAfterTheItemsInFlight();
    void anInvalidCommandLineLeavesTheWindowOpen_data();
    void anInvalidCommandLineLeavesTheWindowOpen();
    void resetToDefaultsAnsweredNoChangesNothing();
    void stayOnTopStoresItsState();
};

// A fresh window shows the defaults: five sample items with the first selected and current, and a
// preview that is not blank. It writes no settings file until something changes.
void AppFormTest::startsWithTheDefaultsAndWritesNothing() {
    TAppWindow window;
    TAppForm& form = window.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("ZANTIV - Plenquor"));
    QVERIFY(window.Action("Auto1")->isChecked());
    QVERIFY(window.Action("NarrowMargin1")->isChecked());
    QVERIFY(window.Action("Black1")->isChecked());
    QVERIFY(!window.Action("ClearLogo1")->isVisible());
    QVERIFY(window.Action("UpdateNotifications1")->isChecked());
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("PNG"));
    QCOMPARE(form.ImageSize->SpinEdit1->value(), 10);
    QCOMPARE(form.ImageSize->SpinEdit2->value(), 1000);
    QCOMPARE(form.ImageSize->SpinEdit3->value(), 1000);
    QVERIFY(form.ImageSize->RadioButton1->isChecked());
    QVERIFY(form.ImageSize->SpinEdit2->isVisible());
    QVERIFY(!form.ImageSize->SpinEdit1->isVisible());
    QCOMPARE(form.Renderer().LogoRatio(), 30);
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Product1", u"Product2", u"Product3", u"Product4",
                                                           u"Product5"}));
    QCOMPARE(form.ListView1->SelectedRows(), std::vector<int>{0});
    QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("Product1"));
    QCOMPARE(form.CurrentText(), std::u16string(u"Product1"));
    QVERIFY(!IsAllWhite(window.Preview()));
    QVERIFY(!fs::exists(window.SettingsFile()));
}

// Each row gives one stored line and what the window must show for it, and whether the file ends
// up rewritten.
void AppFormTest::startsFromStoredSettings_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checkedItem");
    QTest::addColumn<int>("pixelsPerModule");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("rewritten");
    //                                 stored                     checked        pps  width format rewritten
    QTest::newRow("width 500 written back") << "Width=500" << "Auto1" << 10 << 500 << "PNG" << true;
    QTest::newRow("PPS 0 becomes 1") << "PPS=0" << "Auto1" << 1 << 1000 << "PNG" << true;
    // Encoding and format texts match case-sensitively, so lower-case values are ignored and the
    // defaults stay.
    QTest::newRow("lower-case utf-8 ignored") << "Encoding=utf-8" << "Auto1" << 10 << 1000 << "PNG" << false;
    QTest::newRow("UTF-8") << "Encoding=UTF-8" << "UTF81" << 10 << 1000 << "PNG" << false;
    // Colours keep red in the low byte, so $FF and 255 are red. 65535 is yellow, which has no menu
    // entry, and 16777471 is 0x010000FF, red with a bit above 24 set; both show as Custom.
    QTest::newRow("colour $FF is red") << "Color=$FF" << "Red1" << 10 << 1000 << "PNG" << false;
    QTest::newRow("yellow is custom") << "Color=65535" << "Custom1" << 10 << 1000 << "PNG" << false;
    QTest::newRow("red above 24 bits is custom") << "Color=16777471" << "Custom1" << 10 << 1000 << "PNG" << false;
    QTest::newRow("wide margin") << "Margin=Wide" << "WideMargin1" << 10 << 1000 << "PNG" << false;
    QTest::newRow("lower-case jpeg ignored") << "OutputFormat=jpeg" << "Auto1" << 10 << 1000 << "PNG" << false;
    QTest::newRow("GIF") << "OutputFormat=GIF" << "Auto1" << 10 << 1000 << "GIF" << false;
}

void AppFormTest::startsFromStoredSettings() {
    QFETCH(QString, stored);
    QFETCH(QString, checkedItem);
    QFETCH(int, pixelsPerModule);
    QFETCH(int, width);
    QFETCH(QString, format);
    QFETCH(bool, rewritten);
    // Written with LF and no mark, so any rewrite by the program shows as a difference.
    const std::string original = "[Settings]\n" + stored.toStdString() + "\n";
    TAppWindow window(original);
    QVERIFY(window.Action(checkedItem.toLatin1().constData())->isChecked());
    QCOMPARE(window.form().ImageSize->SpinEdit1->value(), pixelsPerModule);
    QCOMPARE(window.form().ImageSize->SpinEdit2->value(), width);
    QCOMPARE(window.form().ComboBox1->currentText(), format);
    // A rewritten file is the program's own: a byte-order mark and CR LF.
    QCOMPARE(window.SettingsText() != original, rewritten);
    if (rewritten) {
        QVERIFY(window.SettingsText().starts_with(kBom));
        QVERIFY(window.SettingsText().find(pixelsPerModule == 1 ? "PPS=1\r\n" : "Width=500\r\n") != std::string::npos);
    }
}

// Ordinal is the value of the renderer's EncodingMode; stored is the text written after
// "Encoding=".
void AppFormTest::encodingMenuSetsItsOrdinalAndStoresItsText_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Auto") << "Auto1" << 0 << "Auto";
    QTest::newRow("Alphanumeric") << "Alphanumeric1" << 2 << "Alphanumeric";
    QTest::newRow("Numeric") << "Numeric1" << 1 << "Numeric";
    QTest::newRow("ISO 8859-1") << "ISO885911" << 3 << "ISO 8859-1";
    QTest::newRow("UTF-8 writes the mark") << "UTF81" << 4 << "UTF-8";
    QTest::newRow("UTF-8-BOM writes none") << "UTF8BOM1" << 5 << "UTF-8-BOM";
}

void AppFormTest::encodingMenuSetsItsOrdinalAndStoresItsText() {
    QFETCH(QString, item);
    QFETCH(int, ordinal);
    QFETCH(QString, stored);
    TAppWindow window;
    window.Trigger(item.toLatin1().constData());
    QVERIFY(window.Action(item.toLatin1().constData())->isChecked());
    QCOMPARE(static_cast<int>(window.form().Renderer().EncodingMode()), ordinal);
    QVERIFY(window.SettingsText().find("Encoding=" + stored.toStdString() + "\r\n") != std::string::npos);
}

// With red in the low byte, 0x00FFFF is red plus green, which is yellow; the preview's module
// pixel at (8, 8) must read (255, 255, 0).
void AppFormTest::marginAndColorMenusStoreTheirValues() {
    TAppWindow window;
    window.Trigger("NoMargin1");
    QCOMPARE(window.form().Renderer().MarginMode(), 0);
    window.Trigger("Green1");
    QCOMPARE(window.form().Renderer().QRColor(), TColor{0x008000});
    // The colour the stubbed colour dialog will return for Custom.
    window.dialogs().color = 0x00FFFF;
    window.Trigger("Custom1");
    QCOMPARE(window.form().Renderer().QRColor(), TColor{0x00FFFF});
    const std::string text = window.SettingsText();
    QVERIFY(text.find("Margin=No\r\n") != std::string::npos);
    QVERIFY(text.find("Color=65535\r\n") != std::string::npos);
    // The preview shows yellow modules.
    QVERIFY(window.Preview().pixelColor(8, 8) == QColor(255, 255, 0));
}

// No colour is set on the dialog stub, so Custom acts as cancelled: Custom is checked, yet the red
// chosen before stays.
void AppFormTest::customColorCancelledKeepsTheColor() {
    TAppWindow window;
    window.Trigger("Red1");
    window.Trigger("Custom1");
    QVERIFY(window.Action("Custom1")->isChecked());
    QCOMPARE(window.form().Renderer().QRColor(), TColor{0x0000FF});
}

// The entry's LF is stored as CR LF while the box keeps showing LF, and the new item, row 5,
// becomes the only selection. An entry of spaces only is still added as it is.
void AppFormTest::addKeepsATwoLineEntryAsOneItem() {
    TAppWindow window;
    TAppForm& form = window.form();
    form.Memo1->setPlainText(QStringLiteral("a\nb"));
    QTest::mouseClick(form.ButtonAdd, Qt::LeftButton);
    QCOMPARE(window.Items().back(), std::u16string(u"a\r\nb"));
    QCOMPARE(form.CurrentText(), std::u16string(u"a\r\nb"));
    QCOMPARE(form.ListView1->SelectedRows(), std::vector<int>{5});
    QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("a\nb"));
    form.Memo1->setPlainText(QStringLiteral("   "));
    form.ButtonAddClick();
    QCOMPARE(window.Items().back(), std::u16string(u"   "));
}

// An empty entry adds nothing, so the five sample items remain.
void AppFormTest::addWithAnEmptyEntryAddsNothing() {
    TAppWindow window;
    window.form().Memo1->clear();
    window.form().ButtonAddClick();
    QCOMPARE(window.Items().size(), size_t{5});
}

// Edit replaces the current item with the entry; with an empty entry it deletes that item instead,
// here Product3.
void AppFormTest::editReplacesOrDeletesTheCurrentItem() {
    TAppWindow window;
    TAppForm& form = window.form();
    SelectRows(window, {2});
    form.Memo1->setPlainText(QStringLiteral("Changed"));
    QTest::mouseClick(form.ButtonEdit, Qt::LeftButton);
    QCOMPARE(window.Items()[2], std::u16string(u"Changed"));
    QCOMPARE(form.CurrentText(), std::u16string(u"Changed"));
    form.Memo1->clear();
    form.ButtonEditClick();
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Product1", u"Product2", u"Product4", u"Product5"}));
}

void AppFormTest::theLowestSelectedItemIsCurrent() {
    TAppWindow window;
    // Rows 4 and 1 are selected; the lowest, row 1, is current whatever the order of selection.
    SelectRows(window, {4, 1});
    QCOMPARE(window.form().Memo1->toPlainText(), QStringLiteral("Product2"));
    QCOMPARE(window.form().CurrentText(), std::u16string(u"Product2"));
    // Typing, then clicking the list, brings the current item back.
    window.form().Memo1->setPlainText(QStringLiteral("typed"));
    // The click signal is emitted directly; it restores the current item's text over what was
    // typed.
    emit window.form().ListView1->Clicked();
    QCOMPARE(window.form().Memo1->toPlainText(), QStringLiteral("Product2"));
}

// Each selected item is copied followed by CR LF; with nothing selected the clipboard ends up
// empty.
void AppFormTest::copyCutAndPasteGoThroughTheClipboard() {
    TAppWindow window;
    SelectRows(window, {1, 3});
    window.Trigger("Copy1");
    QCOMPARE(ClipboardText(), QStringLiteral("Product2\r\nProduct4\r\n"));
    window.form().ListView1->clearSelection();
    window.Trigger("Copy1");
    QCOMPARE(ClipboardText(), QString());

    window.form().Memo1->setPlainText(QStringLiteral("x\ny"));
    window.form().ButtonAddClick();
    SelectRows(window, {5});
    // Cut copies the item, with its stored CR LF, and removes it, leaving five items.
    window.Trigger("Cut1");
    QCOMPARE(ClipboardText(), QStringLiteral("x\r\ny\r\n"));
    QCOMPARE(window.Items().size(), size_t{5});
    // The cut two-line item comes back as two one-line items; blank lines
    // are skipped and spaces kept.
    QGuiApplication::clipboard()->setText(QStringLiteral(" x \r\n   \r\ny\n\n"));
    window.Trigger("Paste1");
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Product1", u"Product2", u"Product3", u"Product4",
                                                           u"Product5", u" x ", u"y"}));
}

// Delete empties the entry box, and Select all makes the lowest row current. Clear empties the
// list and hides Edit, but the preview keeps its last picture.
void AppFormTest::deleteSelectAllAndClear() {
    TAppWindow window;
    SelectRows(window, {0, 2});
    window.Trigger("Delete1");
    QCOMPARE(window.Items(), (std::vector<std::u16string>{u"Product2", u"Product4", u"Product5"}));
    QCOMPARE(window.form().Memo1->toPlainText(), QString());
    window.Trigger("SelectAll1");
    QCOMPARE(window.form().ListView1->SelectedRows(), (std::vector<int>{0, 1, 2}));
    QCOMPARE(window.form().CurrentText(), std::u16string(u"Product2"));
    const QImage before = window.Preview();
    window.Trigger("Clear1");
    QVERIFY(window.Items().empty());
    QCOMPARE(window.form().Memo1->toPlainText(), QString());
    QVERIFY(window.form().ButtonEdit->isHidden());
    QCOMPARE(window.Preview(), before);
}

// Delete in the list removes the two selected rows; in the entry box the same key only edits the
// text.
void AppFormTest::theDeleteKeyDeletesTheSelectedItems() {
    TAppWindow window;
    SelectRows(window, {3, 4});
    QTest::keyClick(window.form().ListView1, Qt::Key_Delete);
    QCOMPARE(window.Items().size(), size_t{3});
    // In the entry box the key edits the text.
    window.form().Memo1->setPlainText(QStringLiteral("ab"));
    window.form().Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClick(window.form().Memo1, Qt::Key_Delete);
    QCOMPARE(window.form().Memo1->toPlainText(), QStringLiteral("b"));
    QCOMPARE(window.Items().size(), size_t{3});
}

// Loading a text file adds its lines, skipping empty ones but keeping one of spaces, and selects
// the last added. The count is 5 samples plus "a", the spaces and "b", which makes 8 items.
void AppFormTest::loadsTextVcardAndCsvFiles() {
    TAppWindow window;
    const fs::path text = window.folder().Write("list.txt", "a\r\n\r\n   \r\nb\r\n");
    window.dialogs().filesToOpen = {PathToQString(text)};
    window.Trigger("Load1");
    // UTF-8 is what the open dialog offers first.
    QVERIFY(window.dialogs().encodingOffered == TTextEncoding::kUtf8);
    QCOMPARE(window.Items().size(), size_t{8});
    QCOMPARE(window.Items()[5], std::u16string(u"a"));
    QCOMPARE(window.Items()[6], std::u16string(u"   "));
    QCOMPARE(window.Items()[7], std::u16string(u"b"));
    QCOMPARE(window.form().ListView1->SelectedRows(), std::vector<int>{7});
    QCOMPARE(window.form().CurrentText(), std::u16string(u"b"));

    // The encoding chosen last is offered next time.
    window.dialogs().encoding = TTextEncoding::kAnsi;
    const fs::path ansi = window.folder().Write("ansi.txt", "caf\xE9");
    window.dialogs().filesToOpen = {PathToQString(ansi)};
    window.Trigger("Load1");
    QCOMPARE(window.Items().back(), std::u16string(u"caf\u00E9"));
    window.Trigger("Load1");
    QVERIFY(window.dialogs().encodingOffered == TTextEncoding::kAnsi);
    // Also when the dialog was cancelled with another one left in it.
    window.dialogs().filesToOpen.clear();
    window.dialogs().encoding = TTextEncoding::kUnicode;
    window.Trigger("Load1");
    window.Trigger("Load1");
    QVERIFY(window.dialogs().encodingOffered == TTextEncoding::kUnicode);
    window.dialogs().encoding = TTextEncoding::kAnsi;

    // A vCard file gives one item per card, each line ended by CR LF.
    const fs::path vcf = window.folder().Write(
        "cards.vcf", "BEGIN:VCARD\nN:Doe;John\nEND:VCARD\nBEGIN:VCARD\nN:Roe;Jane\nEND:VCARD\n");
    window.dialogs().filesToOpen = {PathToQString(vcf)};
    window.Trigger("LoadvCards1");
    QVERIFY(window.dialogs().kindOffered == TInputKind::kVCardFile);
    QCOMPARE(window.Items().back(), std::u16string(u"BEGIN:VCARD\r\nN:Roe;Jane\r\nEND:VCARD\r\n"));
    QCOMPARE(window.form().CurrentText(), window.Items().back());

    // A CSV row becomes a card whose N field puts the second column first: John,Doe gives
    // N:Doe;John.
    const fs::path csv = window.folder().Write("people.csv", "John,Doe\r\n");
    window.dialogs().filesToOpen = {PathToQString(csv)};
    window.Trigger("LoadvCardsfromCSV1");
    QVERIFY(window.dialogs().kindOffered == TInputKind::kVCardCsv);
    const std::u16string card = window.Items().back();
    // Stored, shown and encoded with CR LF, as vCard 3.0 wants.
    QVERIFY(card.starts_with(u"BEGIN:VCARD\r\n"));
    QVERIFY(card.find(u"\r\nN:Doe;John\r\n") != std::u16string::npos);
    QCOMPARE(window.form().CurrentText(), card);
    QVERIFY(window.errors().isEmpty());
}

// The missing file is reported once, and the good file read twice adds one line each time: 5 + 2 =
// 6 items.
void AppFormTest::aFileThatCannotBeReadAddsNothing() {
    TAppWindow window;
    const fs::path good = window.folder().Write("good.txt", "one\n");
    window.dialogs().filesToOpen = {PathToQString(good), PathToQString(window.folder() / "missing.txt"),
                                    PathToQString(good)};
    window.Trigger("Load1");
    QCOMPARE(window.Items().size(), size_t{6});
    QCOMPARE(window.errors().size(), 1);
    QVERIFY(window.errors().front().contains(QStringLiteral("missing.txt")));
    // "UTF-8" does not fall back to ANSI.
    window.dialogs().filesToOpen = {PathToQString(window.folder().Write("ansi.txt", "caf\xE9"))};
    window.Trigger("Load1");
    QCOMPARE(window.Items().size(), size_t{6});
    QCOMPARE(window.errors().size(), 2);
    // After a failed load the list's signals must not be left blocked.
    QVERIFY(!window.form().ListView1->signalsBlocked());
}

void AppFormTest::droppedFilesBecomeItemsOrTheLogo() {
    TAppWindow window;
    const fs::path text = window.folder().Write("drop.png.txt", "caf\xE9\n");
    const fs::path logo = window.folder() / "LOGO.PNG";
    WriteOpaqueLogo(logo);
    window.form().DropFiles({text, logo});
    QCOMPARE(window.Items().back(), std::u16string(u"caf\u00E9"));
    QVERIFY(window.form().Renderer().HasLogo());
    QVERIFY(window.Action("ClearLogo1")->isVisible());
    QVERIFY(!window.Action("AddLogo1")->isVisible());
    // The logo sits in the middle of the preview's square.
    const QImage preview = window.Preview();
    // The preview's square is its shorter side, and its centre must show the logo's (200, 40, 40).
    const int side = std::min(preview.width(), preview.height());
    QCOMPARE(preview.pixelColor(side / 2, side / 2), QColor(200, 40, 40));
}

// 8000 digits are too long for a code, so the preview and the copied image are all white, the copy
// at the paint box's size. Selecting a short item brings both back.
void AppFormTest::aTextTooLongShowsAWhitePreviewAndCopiesWhite() {
    TAppWindow window;
    window.form().Memo1->setPlainText(QString(8000, QChar(u'9')));
    window.form().ButtonAddClick();
    QVERIFY(IsAllWhite(window.Preview()));
    window.Trigger("CopyImage1");
    QVERIFY(IsAllWhite(QGuiApplication::clipboard()->image()));
    QCOMPARE(QGuiApplication::clipboard()->image().size(), window.form().PaintBox1->size());
    SelectRows(window, {0});
    QVERIFY(!IsAllWhite(window.Preview()));
    window.Trigger("CopyImage1");
    QVERIFY(!IsAllWhite(QGuiApplication::clipboard()->image()));
}

// Letters count as 30 and are accepted. Numbers outside 1 to 50 are refused with a warning and
// leave the stored 20.
void AppFormTest::logoPercentage_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<bool>("warned");
    QTest::newRow("25") << "25" << 25 << false;
    QTest::newRow("letters count as 30") << "abc" << 30 << false;
    QTest::newRow("50") << "50" << 50 << false;
    QTest::newRow("0 refused") << "0" << 20 << true;
    QTest::newRow("51 refused") << "51" << 20 << true;
    QTest::newRow("-5 refused") << "-5" << 20 << true;
}

void AppFormTest::logoPercentage() {
    QFETCH(QString, typed);
    QFETCH(int, ratio);
    QFETCH(bool, warned);
    // Starts from a stored 20, so a refusal shows as no change.
    TAppWindow window("[Settings]\r\nLogoRatio=20\r\n");
    window.dialogs().percentage = typed;
    window.Trigger("ChangeLogoRatio1");
    QCOMPARE(window.form().Renderer().LogoRatio(), ratio);
    QCOMPARE(window.dialogs().warnings.size(), size_t{warned ? 1u : 0u});
    if (warned) {
        QCOMPARE(window.dialogs().warnings.front().second, QStringLiteral("Please enter a percentage between 1 and 50!"));
        QCOMPARE(window.dialogs().warnings.front().first, QStringLiteral("WARNING"));
    } else {
        QVERIFY(window.SettingsText().find("LogoRatio=" + std::to_string(ratio) + "\r\n") != std::string::npos);
    }
}

// The second radio button switches to pixels per module, showing that field and hiding width. With
// PPS 3 the output is three pixels per module, so a 29-module bitmap would give 87.
void AppFormTest::sizeFieldsStoreTheirValuesAndFollowTheMode() {
    TAppWindow window;
    TImageSizeBox& size = *window.form().ImageSize;
    size.SpinEdit2->setValue(640);
    size.SpinEdit3->setValue(480);
    QTest::mouseClick(size.RadioButton2, Qt::LeftButton);
    QVERIFY(size.SpinEdit1->isVisible());
    QVERIFY(!size.SpinEdit2->isVisible());
    size.SpinEdit1->setValue(3);
    const std::string text = window.SettingsText();
    QVERIFY(text.find("Width=640\r\n") != std::string::npos);
    QVERIFY(text.find("Height=480\r\n") != std::string::npos);
    QVERIFY(text.find("PPS=3\r\n") != std::string::npos);
    const TPictureSize output = window.form().Renderer().OutputSize();
    QCOMPARE(output.width, 3 * window.form().Renderer().QRCodeBitmap().width);
}

// JPEG in the selector decides what the dialog offers, but a file name ending in .png still writes
// PNG.
void AppFormTest::saveSingleImageFollowsTheSelector() {
    TAppWindow window;
    window.ChooseOutputFormat(QStringLiteral("JPEG"));
    QVERIFY(window.SettingsText().find("OutputFormat=JPEG\r\n") != std::string::npos);
    const fs::path file = window.folder() / "single.png";
    window.dialogs().imageFile = PathToQString(file);
    window.Trigger("SaveSingleImage1");
    QVERIFY(window.dialogs().imageFormatOffered == TPictureFormat::kJpeg);
    // The name decides the format.
    QVERIFY(ReadBytes(file).starts_with("\x89PNG"));
    QCOMPARE(Decode(file), std::vector<std::string>{"Product1"});
}

// The folder is saved twice; names taken by the first round get " (2)" in the second.
void AppFormTest::savesAllItemsTwiceIntoOneFolder() {
    TAppWindow window;
    window.Trigger("Clear1");
    for (const char* text : {"alpha", "beta", "gamma"}) {
        window.form().Memo1->setPlainText(QString::fromLatin1(text));
        window.form().ButtonAddClick();
    }
    SelectRows(window, {0});
    TempFolder out;
    window.SaveAllTo(out.path());
    // The last item joins the selection; the first stays current.
    QCOMPARE(window.form().ListView1->SelectedRows(), (std::vector<int>{0, 2}));
    QCOMPARE(window.form().CurrentText(), std::u16string(u"alpha"));
    // The status gives items written of items in the list.
    QCOMPARE(window.form().StatusText(), QStringLiteral("3 of 3"));
    // Now the last item was selected already: nothing changes the
    // selection, and the preview keeps the last item saved.
    window.SaveAllTo(out.path());
    QCOMPARE(window.form().CurrentText(), std::u16string(u"gamma"));
    QCOMPARE(FolderListing(out.path()),
             (std::vector<std::string>{"Output 1 (2).png", "Output 1.png", "Output 2 (2).png", "Output 2.png",
                                       "Output 3 (2).png", "Output 3.png"}));
    QCOMPARE(Decode(out / "Output 1.png"), std::vector<std::string>{"alpha"});
    QCOMPARE(Decode(out / "Output 2 (2).png"), std::vector<std::string>{"beta"});
    QCOMPARE(Decode(out / "Output 3.png"), std::vector<std::string>{"gamma"});
    QVERIFY(window.errors().isEmpty());
    QVERIFY(window.dialogs().warnings.empty());
}

// Under the template <text>, both items would be named Shop, so the second gets " (2)".
void AppFormTest::sameTextsUnderTheTextTemplateGetCounters() {
    TAppWindow window("[Settings]\r\nOutputFilename=<text>\r\n");
    window.Trigger("Clear1");
    QGuiApplication::clipboard()->setText(QStringLiteral("Shop\r\nShop\r\n"));
    window.Trigger("Paste1");
    TempFolder out;
    window.SaveAllTo(out.path());
    QCOMPARE(FolderListing(out.path()), (std::vector<std::string>{"Shop (2).png", "Shop.png"}));
    // With nothing selected before, the last item is shown at the end.
    QCOMPARE(window.form().CurrentText(), std::u16string(u"Shop"));
    QCOMPARE(window.form().ListView1->SelectedRows(), std::vector<int>{1});
}

void AppFormTest::theSelectorWritesItsFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("JPEG") << "JPEG" << "jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("SVG") << "SVG" << "svg" << QByteArray("<svg xmlns=");
    QTest::newRow("PDF") << "PDF" << "pdf" << QByteArray("%PDF-");
}

// Every file saved to the folder, and the single save, must carry the chosen extension and begin
// with that format's signature.
void AppFormTest::theSelectorWritesItsFormat() {
    QFETCH(QString, format);
    QFETCH(QString, extension);
    QFETCH(QByteArray, start);
    TAppWindow window;
    window.ChooseOutputFormat(format);
    QVERIFY(window.SettingsText().find("OutputFormat=" + format.toStdString() + "\r\n") != std::string::npos);
    TempFolder out;
    window.SaveAllTo(out.path());
    const std::vector<std::string> names = FolderListing(out.path());
    QCOMPARE(names.size(), size_t{5});
    for (const std::string& name : names) {
        QVERIFY(name.ends_with("." + extension.toStdString()));
        QVERIFY(ReadBytes(out / name).starts_with(start.toStdString()));
    }
    // Only the JPEG output is read back with zbar here.
    if (format == QStringLiteral("JPEG")) QCOMPARE(Decode(out / "Output 4.jpg"), std::vector<std::string>{"Product4"});
    // "Save single image..." offers the same format.
    window.dialogs().imageFile = PathToQString(out / ("single." + extension.toStdString()));
    window.Trigger("SaveSingleImage1");
    // The offered format is optional; it must be set, and its extension must match the selector's.
    QVERIFY(window.dialogs().imageFormatOffered);
    QCOMPARE(QString::fromLatin1(PictureFormatInfo(*window.dialogs().imageFormatOffered).extension), "." + extension);
    QVERIFY(ReadBytes(out / ("single." + extension.toStdString())).starts_with(start.toStdString()));
}

// Of three items, the long second one is skipped, so Output 1 and Output 3 exist and Output 2 does
// not. One warning names item 2 by its position and the start of its text.
void AppFormTest::anItemTooLongIsSkippedAndReported() {
    TAppWindow window;
    window.Trigger("Clear1");
    const QString tooLong(8000, QChar(u'9'));
    QGuiApplication::clipboard()->setText(QStringLiteral("first\n") + tooLong + QStringLiteral("\nlast\n"));
    window.Trigger("Paste1");
    TempFolder out;
    window.SaveAllTo(out.path());
    QCOMPARE(FolderListing(out.path()), (std::vector<std::string>{"Output 1.png", "Output 3.png"}));
    QCOMPARE(Decode(out / "Output 3.png"), std::vector<std::string>{"last"});
    QCOMPARE(window.dialogs().warnings.size(), size_t{1});
    const QString message = window.dialogs().warnings.front().second;
    QVERIFY2(message.startsWith(QStringLiteral("1 item could not be made")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("item 2 (\"9999")), qPrintable(message));
    QVERIFY(window.errors().isEmpty());
}

void AppFormTest::savesWithTheDefaultLogoStayReadable_data() {
    QTest::addColumn<bool>("transparent");
    QTest::newRow("opaque logo") << false;
    QTest::newRow("logo with transparent parts") << true;
}

void AppFormTest::savesWithTheDefaultLogoStayReadable() {
    QFETCH(bool, transparent);
    TAppWindow window;
    const fs::path logo = window.folder() / "logo.png";
    transparent ? WriteTransparentLogo(logo) : WriteOpaqueLogo(logo);
    window.dialogs().filesToOpen = {PathToQString(logo)};
    window.Trigger("AddLogo1");
    QVERIFY(window.form().Renderer().HasLogo());
    // Adding a logo raises error correction to H; clearing it at the end sets L again.
    QCOMPARE(window.form().Renderer().ECLevel(), TQRECLevel::H);
    window.Trigger("Clear1");
    QGuiApplication::clipboard()->setText(
        QStringLiteral("https://example.com/p/1\nWIFI:S:Cafe;T:WPA;P:secret;;\nBEGIN:VCARD\nShort"));
    window.Trigger("Paste1");
    TempFolder out;
    window.SaveAllTo(out.path());
    const std::vector<std::u16string> items = window.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const fs::path file = out / ("Output " + std::to_string(i + 1) + ".png");
        QCOMPARE(Decode(file), std::vector<std::string>{ToUtf8(items[i])});
        // The logo covers the centre of the picture.
        const DecodedPicture picture = ReadPngFile(file);
        // With the default width of 1000, pixel (500, 500) is the centre, at byte (500 × width +
        // 500) × 3 of the RGB data; for the opaque logo its red must be 200.
        if (!transparent) QCOMPARE(int(picture.rgb[(500 * static_cast<size_t>(picture.width) + 500) * 3]), 200);
    }
    window.Trigger("ClearLogo1");
    QCOMPARE(window.form().Renderer().ECLevel(), TQRECLevel::L);
}

// The window and the batch program get the same settings and list, and must write byte-identical
// files under the same names.
void AppFormTest::theWindowAndPlenquorBatchWriteTheSameFiles() {
    const std::string settings =
        "[Settings]\r\nWidth=420\r\nHeight=380\r\nColor=16711680\r\nMargin=Wide\r\nEncoding=UTF-8\r\n"
        "OutputFilename=<number> <text>\r\n";
    TAppWindow window(settings);
    // Tea appears twice; the <number> prefix keeps the two names apart.
    const fs::path list = window.folder().Write("items.txt", "Tea\nCaf\xC3\xA9 au lait\n12345\nTea\n");
    window.Trigger("Clear1");
    window.dialogs().filesToOpen = {PathToQString(list)};
    window.Trigger("Load1");
    TempFolder fromWindow, fromBatch;
    window.SaveAllTo(fromWindow.path());
    // The batch program reads the window's own settings file, so both use the same stored values.
    const ProcessResult batch =
        RunProcess(PLENQUOR_BATCH_PROGRAM,
                   {"--settings", window.SettingsFile().string(), "-o", fromBatch.path().string(), list.string()},
                   window.folder().path());
    QCOMPARE(batch.exitStatus, 0);
    const std::vector<std::string> names = FolderListing(fromWindow.path());
    QCOMPARE(names, FolderListing(fromBatch.path()));
    QCOMPARE(names.size(), size_t{4});
    for (const std::string& name : names) {
        QVERIFY2(ReadBytes(fromWindow / name) == ReadBytes(fromBatch / name), name.c_str());
    }
    // "UTF-8" of the menu writes the byte-order mark before the text.
    QCOMPARE(Decode(fromWindow / "2 Café au lait.png"), std::vector<std::string>{"\xEF\xBB\xBF" "Caf\xC3\xA9 au lait"});
}

// Saving into a plain file fails at the first picture. One error naming Output 1.png is reported,
// and the window is usable again.
void AppFormTest::anUnwritableFolderReachesTheErrorReport() {
    TAppWindow window;
    const fs::path notAFolder = window.folder().Write("plain file", "x");
    window.SaveAllTo(notAFolder);
    QCOMPARE(window.errors().size(), 1);
    QVERIFY2(window.errors().front().contains(QStringLiteral("Output 1.png")), qPrintable(window.errors().front()));
    QVERIFY(window.form().centralWidget()->isEnabled());
}

// 20000 lines plus the five samples make 20005 items. Esc must stop the background save after the
// items already under way, and the status gives how many were written.
void AppFormTest::escStopsAFolderSaveAfterTheItemsInFlight() {
    TAppWindow window;
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += "Item " + std::to_string(i) + "\n";
    window.form().DosyaEkle(window.folder().Write("many.txt", lines), TTextEncoding::kUtf8);
    TempFolder out;
    window.form().AddMyFolder(out.path());
    // The menu bar is disabled while the folder save runs.
    QVERIFY(window.form().FolderSaveRunning());
    QVERIFY(!window.form().menuBar()->isEnabled());
    QTest::keyClick(&window.form(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!window.form().FolderSaveRunning(), 60000);
    const size_t written = out.EntryCount();
    QVERIFY2(written < 20000, std::to_string(written).c_str());
    QCOMPARE(window.form().StatusText(), QStringLiteral("Stopped after %1 of 20005").arg(written));
    QVERIFY(window.form().menuBar()->isEnabled());
    QVERIFY(window.errors().isEmpty());
    QVERIFY(window.dialogs().warnings.empty());
}

// Each command line lacks a usable input or output. The window must stay open with its five
// samples and report the problem in the status bar.
void AppFormTest::anInvalidCommandLineLeavesTheWindowOpen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no -output") << QStringList{"-input", "abc"};
    QTest::newRow("empty output") << QStringList{"-input", "abc", "-output"};
    QTest::newRow("no input") << QStringList{"-input", "-output", "x.png"};
}

void AppFormTest::anInvalidCommandLineLeavesTheWindowOpen() {
    QFETCH(QStringList, arguments);
    std::vector<std::u16string> args;
    for (const QString& argument : arguments) args.push_back(ToU16String(argument));
    TAppWindow window(std::nullopt, args);
    // QTRY waits, processing events, until the status text appears.
    QTRY_COMPARE(window.form().StatusText(), QStringLiteral("Invalid Command Line Arguments!"));
    QVERIFY(window.form().isVisible());
    QCOMPARE(window.Items().size(), size_t{5});
}

// The question is asked once; with no yes given, the settings text stays exactly as it was.
void AppFormTest::resetToDefaultsAnsweredNoChangesNothing() {
    TAppWindow window;
    window.Trigger("Red1");
    const std::string before = window.SettingsText();
    window.Trigger("ResettoDefaults1");
    QCOMPARE(window.dialogs().questions, QStringList{QStringLiteral("Restart Application?")});
    QCOMPARE(window.SettingsText(), before);
}

// Stay on top toggles the window flag and stores 1 or 0 at each change.
void AppFormTest::stayOnTopStoresItsState() {
    TAppWindow window;
    window.Trigger("StayonTop1");
    QVERIFY(window.Action("StayonTop1")->isChecked());
    QVERIFY(window.form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.SettingsText().find("StayOnTop=1\r\n") != std::string::npos);
    window.Trigger("StayonTop1");
    QVERIFY(!window.Action("StayonTop1")->isChecked());
    QVERIFY(!window.form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.SettingsText().find("StayOnTop=0\r\n") != std::string::npos);
}

} // namespace plenquor::testing

// Runs the slots of AppFormTest with the given arguments and returns the result as the exit
// status.
int main(int argc, char** argv) { return plenquor::testing::RunWindowTests<plenquor::testing::AppFormTest>(argc, argv); }

#include "app_form_test.moc"
