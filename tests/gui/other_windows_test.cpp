// "Customize Output Filename" and the Wi-Fi and vCard composer, driven as a
// person drives them, over the main window.
#include "app/translation.h"
#include "core/utf.h"
#include "gui/form_custom_qr.h"
#include "gui/form_filename.h"
#include "gui/qt_convert.h"
#include "gui/window_placement.h"
#include "tests/gui/app_window.h"
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace plenquor::testing {

namespace fs = std::filesystem;

// The newest window of that kind that the main window opened: its children
// keep the order in which they were made.
template <typename Window>
Window* Newest(TAppWindow& window) {
    // Direct children come back in creation order, so the last is the newest. Returns null if none
    // was opened.
    const QList<Window*> windows = window.form().findChildren<Window*>(Qt::FindDirectChildrenOnly);
    return windows.isEmpty() ? nullptr : windows.last();
}

// Each slot ending in _data supplies rows to the slot of the same name, which reads them with
// QFETCH.
class OtherWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void theTemplateDialogPreviewsTheFirstHundredNames();
    void aDoubleClickedKeywordReplacesTheSelection();
    void theKeywordsStandInTheirOrderUnderTheirNames();
    void okStoresEvenAnEmptyTemplateAndCancelStoresNothing();
    void eachOpeningMakesANewWindow();
    void theComposerAddsWifiPayloads_data();
    void theComposerAddsWifiPayloads();
    void aCardTypedOnceIsAddedTwiceAndSavedAsCsv();
    void theComposerStartsOnWpaNotHiddenAndAddsThePageShowing();
    void aNetworkWithoutANameIsRefused();
    void aCardFromCsvIsTheSameSymbolInEverySave();
    void aCsvFileThatFailsKeepsTheEarlierFilesAndStops();
    void theVCardPageFitsItsWindowWithWideFields_data();
    void theVCardPageFitsItsWindowWithWideFields();
    void theComposerOpensBesideTheMainWindowWhereThereIsRoom();
};

// The preview stops at 100 names although 250 items are listed.
void OtherWindowsTest::theTemplateDialogPreviewsTheFirstHundredNames() {
    TAppWindow window;
    std::vector<std::u16string> items;
    for (int i = 0; i < 245; ++i) items.push_back(u"item");
    window.form().ListView1->Append(items);  // 250 with the five of a new window
    // JPEG makes the previewed names end in .jpg.
    window.ChooseOutputFormat(QStringLiteral("JPEG"));
    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* form = Newest<TFormFilename>(window);
    QVERIFY(form);
    QCOMPARE(form->Edit1->text(), QStringLiteral("Output <number>"));
    const QStringList lines = form->Memo1->toPlainText().split(QChar(u'\n'));
    QCOMPARE(lines.size(), 100);
    QCOMPARE(lines.front(), QStringLiteral("Output 1.jpg"));
    QCOMPARE(lines.back(), QStringLiteral("Output 100.jpg"));
    // Keys are typed at the cursor, which is at the end, so the template becomes "Output <number>
    // <text>". The first item's text, Product1, follows the number.
    QTest::keyClicks(form->Edit1, QStringLiteral(" <text>"));
    QCOMPARE(form->Memo1->toPlainText().section(QChar(u'\n'), 0, 0), QStringLiteral("Output 1 Product1.jpg"));
    form->close();
}

void OtherWindowsTest::aDoubleClickedKeywordReplacesTheSelection() {
    TAppWindow window;
    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* form = Newest<TFormFilename>(window);
    QVERIFY(form);
    // With everything selected, the double-clicked keyword replaces the whole template.
    form->Edit1->selectAll();
    QTest::mouseDClick(form->findChild<QLabel*>(QStringLiteral("Label7")), Qt::LeftButton);
    QCOMPARE(form->Edit1->text(), QStringLiteral("<fullname>"));
    form->Edit1->setCursorPosition(0);
    // With the cursor moved to the start, the second keyword is inserted before the first.
    QTest::mouseDClick(form->findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
    QCOMPARE(form->Edit1->text(), QStringLiteral("<number><fullname>"));
    // The first item gives an empty <fullname>, so only the number remains before the extension.
    QCOMPARE(form->Memo1->toPlainText().section(QChar(u'\n'), 0, 0), QStringLiteral("1.png"));
    form->close();
}

// The keyword labels read, from the top, as the dialog has always shown
// them, each under the object name it has always had.
void OtherWindowsTest::theKeywordsStandInTheirOrderUnderTheirNames() {
    TAppWindow window;
    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* form = Newest<TFormFilename>(window);
    QVERIFY(form);
    // The window must be exposed so the layout has placed the labels before their y positions are
    // read.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QList<TKeywordLabel*> labels = form->findChildren<TKeywordLabel*>();
    // Sorted by y so the list follows the screen from top to bottom, not the order of
    // findChildren.
    std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    QStringList shown;
    for (const QLabel* label : labels) shown << label->objectName() + QStringLiteral(" ") + label->text();
    QCOMPARE(shown, (QStringList{"Label2 <number>", "Label3 <text>", "Label7 <fullname>", "Label4 <firstname>",
                                 "Label5 <middlename>", "Label6 <lastname>"}));
    form->close();
}

void OtherWindowsTest::okStoresEvenAnEmptyTemplateAndCancelStoresNothing() {
    TAppWindow window;
    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* cancelled = Newest<TFormFilename>(window);
    cancelled->Edit1->setText(QStringLiteral("Never <number>"));
    // Escape closes the dialog without storing, so the settings never contain the typed text.
    QTest::keyClick(cancelled, Qt::Key_Escape);
    QVERIFY(window.SettingsText().find("Never") == std::string::npos);

    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* confirmed = Newest<TFormFilename>(window);
    confirmed->Edit1->setText(QStringLiteral("Label <number>"));
    confirmed->Button1->click();
    // The template is stored with a CR LF line end in the settings text.
    QVERIFY(window.SettingsText().find("OutputFilename=Label <number>\r\n") != std::string::npos);
    TempFolder labels;
    window.SaveAllTo(labels.path());
    // The window's five startup items make the last file "Label 5".
    QVERIFY(fs::exists(labels / "Label 5.png"));

    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* emptied = Newest<TFormFilename>(window);
    // The dialog reopens showing the stored template.
    QCOMPARE(emptied->Edit1->text(), QStringLiteral("Label <number>"));
    emptied->Edit1->clear();
    // The preview names the files as the save below will.
    QVERIFY2(emptied->Memo1->toPlainText().startsWith(QStringLiteral("Output 1.png\nOutput 2.png")),
             qPrintable(emptied->Memo1->toPlainText()));
    emptied->Button1->click();
    // The empty value is stored as it is, yet the save and the next opening below both fall back
    // to "Output <number>".
    QVERIFY(window.SettingsText().find("OutputFilename=\r\n") != std::string::npos);
    TempFolder outputs;
    window.SaveAllTo(outputs.path());
    QVERIFY(fs::exists(outputs / "Output 5.png"));
    window.Trigger("CustomizeOutputFilename1");
    QCOMPARE(Newest<TFormFilename>(window)->Edit1->text(), QStringLiteral("Output <number>"));
}

void OtherWindowsTest::eachOpeningMakesANewWindow() {
    TAppWindow window;
    window.Trigger("vCard1");
    TFormCustomQR* first = Newest<TFormCustomQR>(window);
    window.Trigger("WiFi1");
    TFormCustomQR* second = Newest<TFormCustomQR>(window);
    // Each trigger makes a new window, so the two pointers differ.
    QVERIFY(first && second && first != second);
    QVERIFY(first->isVisible());
    // The vCard trigger opens on page 1 and the Wi-Fi trigger on page 0.
    QCOMPARE(first->PageControl1->currentIndex(), 1);
    QCOMPARE(second->PageControl1->currentIndex(), 0);
    // Not modal, so the main window stays usable beside it. Escape hides it, and so does Button2.
    QVERIFY(!second->isModal());
    QTest::keyClick(second, Qt::Key_Escape);
    QVERIFY(!second->isVisible());
    first->Button2->click();
    QVERIFY(!first->isVisible());
}

// The encryption column names the radio button to click.
void OtherWindowsTest::theComposerAddsWifiPayloads_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("encryption");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("payload");
    QTest::newRow("WPA, shown") << "Home" << "secret" << "RadioButton2" << false
                                << "WIFI:T:WPA;S:Home;P:secret;H:false;;";
    QTest::newRow("WEP, hidden") << "Lab" << "12345" << "RadioButton3" << true << "WIFI:T:WEP;S:Lab;P:\"12345\";H:true;;";
    // As the rows show, a value made only of hex digits, here 12345 and Cafe, comes out in double
    // quotes, while an empty password stays bare.
    QTest::newRow("none, no password") << "Cafe" << "" << "RadioButton1" << false << "WIFI:T:nopass;S:\"Cafe\";P:;H:false;;";
    QTest::newRow("special characters") << "a;b,c" << "p:\"q\\" << "RadioButton2" << false
                                        << "WIFI:T:WPA;S:a\\;b\\,c;P:p\\:\\\"q\\\\;H:false;;";
}

void OtherWindowsTest::theComposerAddsWifiPayloads() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, encryption);
    QFETCH(bool, hidden);
    QFETCH(QString, payload);
    TAppWindow window;
    window.Trigger("WiFi1");
    TFormCustomQR* composer = Newest<TFormCustomQR>(window);
    QTest::keyClicks(composer->Edit1, ssid);
    QTest::keyClicks(composer->Edit2, password);
    // The radio button is found by the object name from the row.
    composer->findChild<QRadioButton*>(encryption)->click();
    composer->CheckBox1->setChecked(hidden);
    composer->Button1->click();
    // The composer stays open after Add, and the new item becomes the current one.
    QVERIFY(composer->isVisible());  // it stays open for the next one
    QCOMPARE(ToQString(window.Items().back()), payload);
    QCOMPARE(ToQString(window.form().CurrentText()), payload);
    // The symbol saved holds the same bytes.
    window.dialogs().imageFile = PathToQString(window.folder() / "wifi.png");
    window.Trigger("SaveSingleImage1");
    // Every row is ASCII, so the UTF-8 from toStdString is the same bytes the symbol holds.
    QCOMPARE(DecodeQrBytes(ReadPictureFile(window.folder() / "wifi.png").Gray()),
             std::vector<std::string>{payload.toStdString()});
    composer->close();
}

void OtherWindowsTest::aCardTypedOnceIsAddedTwiceAndSavedAsCsv() {
    TAppWindow window;
    window.Trigger("vCard1");
    TFormCustomQR* composer = Newest<TFormCustomQR>(window);
    // The field edits are indexed by vCard column, so each value lands in the field of that name.
    QTest::keyClicks(composer->FieldEdits[TVCardColumn::kFirstName], QStringLiteral("Jane"));
    QTest::keyClicks(composer->FieldEdits[TVCardColumn::kLastName], QStringLiteral("Doe"));
    // insert puts the text into the field directly, not as typed keys.
    composer->FieldEdits[TVCardColumn::kCity]->insert(QStringLiteral("K\u00F6ln"));
    composer->Button1->click();
    composer->Button1->click();
    const std::u16string added =
        u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nFN:Jane Doe\r\nORG:\r\nTITLE:\r\nADR:;;;K\u00F6ln;;;\r\n"
        u"TEL;WORK;VOICE:\r\nTEL;CELL:\r\nTEL;FAX:\r\nEMAIL;WORK;INTERNET:\r\nURL:\r\nEND:VCARD";
    const std::vector<std::u16string> items = window.Items();
    // 5 startup items plus the two Adds make 7, at indices 5 and 6.
    QCOMPARE(items.size(), size_t{7});
    QVERIFY(items[5] == added && items[6] == added);
    window.dialogs().imageFile = PathToQString(window.folder() / "card.png");
    window.Trigger("SaveSingleImage1");
    // Automatic encoding: every character fits ISO 8859-1, one byte each.
    const std::string latin1(added.begin(), added.end());
    QCOMPARE(DecodeQrBytes(ReadPictureFile(window.folder() / "card.png").Gray()), std::vector<std::string>{latin1});

    const fs::path csv = window.folder() / "jane.csv";
    window.dialogs().csvFile = PathToQString(csv);
    composer->Button3->click();
    // fromStdString reads UTF-8, so the file holds Köln in UTF-8. Köln sits in the eleventh of
    // fourteen comma-separated fields.
    QCOMPARE(QString::fromStdString(ReadBytes(csv)), QStringLiteral("Jane,Doe,,,,,,,,,K\u00F6ln,,,\r\n"));
    window.dialogs().filesToOpen = {PathToQString(csv)};
    // Loading the saved CSV rebuilds exactly the card added by the composer.
    window.Trigger("LoadvCardsfromCSV1");
    QVERIFY(window.Items().back() == added);
    QVERIFY(window.errors().isEmpty());
    composer->close();
}

void OtherWindowsTest::theComposerStartsOnWpaNotHiddenAndAddsThePageShowing() {
    TAppWindow window;
    window.Trigger("WiFi1");
    TFormCustomQR* composer = Newest<TFormCustomQR>(window);
    // Starts on WPA with no network marked hidden and every field empty.
    QVERIFY(composer->RadioButton2->isChecked());
    QVERIFY(!composer->RadioButton1->isChecked() && !composer->RadioButton3->isChecked());
    QVERIFY(!composer->CheckBox1->isChecked());
    QVERIFY(composer->Edit1->text().isEmpty() && composer->Edit2->text().isEmpty());
    for (QLineEdit* edit : composer->FieldEdits) QVERIFY(edit->text().isEmpty());

    // Both pages filled: only the one showing at "Add" counts.
    QTest::keyClicks(composer->Edit1, QStringLiteral("Home"));
    QTest::keyClicks(composer->FieldEdits[TVCardColumn::kFirstName], QStringLiteral("Jane"));
    // Both pages hold text, but only the page showing when Add is clicked makes the item.
    composer->PageControl1->setCurrentIndex(TFormCustomQR::kVCardPage);
    composer->Button1->click();
    QVERIFY(window.Items().back().starts_with(u"BEGIN:VCARD\r\n"));
    composer->PageControl1->setCurrentIndex(TFormCustomQR::kWifiPage);
    composer->Button1->click();
    // The Wi-Fi item uses the defaults: WPA, an empty password, not hidden.
    QCOMPARE(ToQString(window.Items().back()), QStringLiteral("WIFI:T:WPA;S:Home;P:;H:false;;"));
    composer->close();
}

void OtherWindowsTest::aNetworkWithoutANameIsRefused() {
    TAppWindow window;
    window.Trigger("WiFi1");
    TFormCustomQR* composer = Newest<TFormCustomQR>(window);
    QTest::keyClicks(composer->Edit2, QStringLiteral("secret"));
    const std::size_t before = window.Items().size();
    // Without an SSID, Add adds nothing, shows one error and leaves the typed password in place.
    composer->Button1->click();
    QCOMPARE(window.Items().size(), before);
    QCOMPARE(window.errors(), QStringList{QStringLiteral("Enter the name of the network (SSID).")});
    QVERIFY(composer->isVisible());
    QCOMPARE(composer->Edit2->text(), QStringLiteral("secret"));
    composer->close();
}

void OtherWindowsTest::aCardFromCsvIsTheSameSymbolInEverySave() {
    // The settings text names files after <lastname>, so this card is saved as O'Brien.png.
    TAppWindow window("[Settings]\r\nOutputFilename=<lastname>\r\n");
    // Quoted fields carry a comma and a semicolon. They reach the card as "Acme\, Ltd" and "Flat
    // 3\; 12 High St", as the checks below show.
    const fs::path csv = window.folder().Write("contacts.csv", "Pat,O'Brien,+44 1,,,,,\"Acme, Ltd\",,\"Flat 3; 12 High St\",Leeds\r\n");
    window.Trigger("Clear1");
    window.dialogs().filesToOpen = {PathToQString(csv)};
    window.Trigger("LoadvCardsfromCSV1");
    QCOMPARE(window.Items().size(), size_t{1});
    const std::u16string card = window.Items().front();

    TempFolder fromWindow, fromBatch;
    window.SaveAllTo(fromWindow.path());
    window.dialogs().imageFile = PathToQString(window.folder() / "single.png");
    window.Trigger("SaveSingleImage1");
    // The batch program reads the same settings file and CSV. Its PNG must match the folder save
    // and the single save byte for byte.
    const ProcessResult batch =
        RunProcess(PLENQUOR_BATCH_PROGRAM,
                   {"--settings", window.SettingsFile().string(), "-o", fromBatch.path().string(), csv.string()},
                   window.folder().path());
    QCOMPARE(batch.exitStatus, 0);
    const std::string folderSave = ReadBytes(fromWindow / "O'Brien.png");
    QVERIFY(folderSave == ReadBytes(window.folder() / "single.png"));
    QVERIFY(folderSave == ReadBytes(fromBatch / "O'Brien.png"));
    // What a reader gets: CR LF between the lines, the escaped values in place.
    const std::vector<std::string> decoded = DecodeQrBytes(ReadPictureFile(fromWindow / "O'Brien.png").Gray());
    QCOMPARE(decoded, std::vector<std::string>{ToUtf8(card)});
    QVERIFY(decoded.front().find("\r\nORG:Acme\\, Ltd\r\n") != std::string::npos);
    QVERIFY(decoded.front().find("\r\nADR:;;Flat 3\\; 12 High St;Leeds;;;\r\n") != std::string::npos);
    // No doubled CR: each line ends in a single CR LF.
    QVERIFY(decoded.front().find("\r\r") == std::string::npos);
}

void OtherWindowsTest::aCsvFileThatFailsKeepsTheEarlierFilesAndStops() {
    TAppWindow window;
    // samples counts the startup items, so the indices below point past them.
    const std::size_t samples = window.Items().size();
    const fs::path first = window.folder().Write("first.csv", "Ann,Lee\r\nBob,Ray\r\n");
    const fs::path later = window.folder().Write("later.csv", "Cy,Fox\r\n");
    window.dialogs().filesToOpen = {PathToQString(first), PathToQString(window.folder() / "missing.csv"),
                                    PathToQString(later)};
    window.Trigger("LoadvCardsfromCSV1");
    const std::vector<std::u16string> items = window.Items();
    // first.csv gives two cards. The missing file stops the load, so later.csv adds none.
    QCOMPARE(items.size(), samples + 2);
    QVERIFY(items[samples].find(u"N:Lee;Ann") != std::u16string::npos);
    QVERIFY(items.back().find(u"N:Ray;Bob") != std::u16string::npos);
    // One error, naming the missing file.
    QCOMPARE(window.errors().size(), 1);
    QVERIFY2(window.errors().front().contains(QStringLiteral("missing.csv")), qPrintable(window.errors().front()));
}

void OtherWindowsTest::theVCardPageFitsItsWindowWithWideFields_data() {
    QTest::addColumn<QString>("language");
    // An empty language keeps the default English texts.
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("German.lang.txt");
}

void OtherWindowsTest::theVCardPageFitsItsWindowWithWideFields() {
    QFETCH(QString, language);
    TAppWindow window;
    if (!language.isEmpty()) {
        // German is loaded before the composer is built, so the composer is laid out with its
        // texts.
        ActiveTranslation().LoadLanguage(fs::path(PLENQUOR_SOURCE_DIR) / "data", ToU16String(language), 1033);
    }
    window.Trigger("vCard1");
    // The translation is shared by everything, so it is reset right after the composer is built,
    // before any check below can fail and return early.
    ActiveTranslation().LoadLanguage(window.folder().path(), u"", 1033);
    TFormCustomQR* composer = Newest<TFormCustomQR>(window);
    QVERIFY(QTest::qWaitForWindowExposed(composer));
    // Both languages must give this exact size.
    QCOMPARE(composer->size(), QSize(408, 452));
    // Nothing is squeezed below the size it asks for.
    QVERIFY2(composer->minimumSizeHint().height() <= 452, std::to_string(composer->minimumSizeHint().height()).c_str());
    QVERIFY2(composer->minimumSizeHint().width() <= 408, std::to_string(composer->minimumSizeHint().width()).c_str());
    const QWidget* page = composer->PageControl1->widget(TFormCustomQR::kVCardPage);
    // The fields take the width up to the save button: no empty column
    // beside them (they were a third of the page, beside 150 empty pixels).
    for (const QLineEdit* field : composer->FieldEdits) {
        // Space left right of the field, less the save button's width. For a 400-pixel page, a
        // field ending at x 219 and a 150-pixel button leave 400-220-150 = 30, the most allowed.
        // The field must also fill at least 4/10 of the page: 160 of 400.
        const int unused = page->width() - (field->geometry().right() + 1) - composer->Button3->width();
        QVERIFY2(unused <= 30 && field->width() * 10 >= page->width() * 4,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels, %4 unused")
                                .arg(field->objectName())
                                .arg(field->width())
                                .arg(page->width())
                                .arg(unused)));
    }
    // The save button lies wholly inside the page.
    QVERIFY(page->rect().contains(composer->Button3->geometry()));
}

void OtherWindowsTest::theComposerOpensBesideTheMainWindowWhereThereIsRoom() {
    // Example: right of (10,100,680,500) lands at 698, 8 past the owner's edge at 690, and 698+410
    // = 1108 fits in 1280. On the left, 600-8-410 = 182. From x 300 the right needs 988+410 = 1398
    // and the left 300-8-410 = -118, so there is no place. At y 700, 700+480 > 900 moves it up to
    // 900-480 = 420.
    const QRect screen(0, 0, 1280, 900);
    const QSize composer(410, 480);
    const struct {
        const char* what;
        QRect owner;
        std::optional<QPoint> place;
    } cases[] = {
        {"to the right", QRect(10, 100, 680, 500), QPoint(698, 100)},
        {"to the left when the right has no room", QRect(600, 100, 680, 500), QPoint(182, 100)},
        {"nowhere on a narrow screen", QRect(300, 100, 680, 500), std::nullopt},
        {"moved up to stay on the screen", QRect(10, 700, 680, 150), QPoint(698, 420)},
    };
    for (const auto& c : cases) {
        QCOMPARE(PlaceBeside(c.owner, composer, screen), c.place);
    }
    // A window 1000 high cannot fit a 900-high screen, so there is no place on either side.
    QCOMPARE(PlaceBeside(QRect(10, 10, 100, 100), QSize(300, 1000), screen), std::nullopt);
}

} // namespace plenquor::testing

int main(int argc, char** argv) {
    return plenquor::testing::RunWindowTests<plenquor::testing::OtherWindowsTest>(argc, argv);
}

#include "other_windows_test.moc"
