// "Customize Output Filename" and the Wi-Fi and vCard composer, driven as a
// person drives them, over the main window.
#include "core/utf.h"
#include "gui/form_custom_qr.h"
#include "gui/form_filename.h"
#include "gui/qt_convert.h"
#include "tests/gui/app_window.h"
#include "tests/support/picture_readers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace plenquor::testing {

namespace fs = std::filesystem;

// The newest window of that kind that the main window opened: its children
// keep the order in which they were made.
template <typename Window>
Window* Newest(TAppWindow& window) {
    const QList<Window*> windows = window.form().findChildren<Window*>(Qt::FindDirectChildrenOnly);
    return windows.isEmpty() ? nullptr : windows.last();
}

class OtherWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void theTemplateDialogPreviewsTheFirstHundredNames();
    void aDoubleClickedKeywordReplacesTheSelection();
    void okStoresEvenAnEmptyTemplateAndCancelStoresNothing();
    void eachOpeningMakesANewWindow();
    void theComposerAddsWifiPayloads_data();
    void theComposerAddsWifiPayloads();
    void aCardTypedOnceIsAddedTwiceAndSavedAsCsv();
};

void OtherWindowsTest::theTemplateDialogPreviewsTheFirstHundredNames() {
    TAppWindow window;
    std::vector<std::u16string> items;
    for (int i = 0; i < 245; ++i) items.push_back(u"item");
    window.form().ListView1->Append(items);  // 250 with the five of a new window
    window.ChooseOutputFormat(QStringLiteral("JPEG"));
    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* form = Newest<TFormFilename>(window);
    QVERIFY(form);
    QCOMPARE(form->Edit1->text(), QStringLiteral("Output <number>"));
    const QStringList lines = form->Memo1->toPlainText().split(QChar(u'\n'));
    QCOMPARE(lines.size(), 100);
    QCOMPARE(lines.front(), QStringLiteral("Output 1.jpeg"));
    QCOMPARE(lines.back(), QStringLiteral("Output 100.jpeg"));
    QTest::keyClicks(form->Edit1, QStringLiteral(" <text>"));
    QCOMPARE(form->Memo1->toPlainText().section(QChar(u'\n'), 0, 0), QStringLiteral("Output 1 Product1.jpeg"));
    form->close();
}

void OtherWindowsTest::aDoubleClickedKeywordReplacesTheSelection() {
    TAppWindow window;
    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* form = Newest<TFormFilename>(window);
    QVERIFY(form);
    form->Edit1->selectAll();
    QTest::mouseDClick(form->findChild<QLabel*>(QStringLiteral("Label7")), Qt::LeftButton);
    QCOMPARE(form->Edit1->text(), QStringLiteral("<fullname>"));
    form->Edit1->setCursorPosition(0);
    QTest::mouseDClick(form->findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
    QCOMPARE(form->Edit1->text(), QStringLiteral("<number><fullname>"));
    QCOMPARE(form->Memo1->toPlainText().section(QChar(u'\n'), 0, 0), QStringLiteral("1.png"));
    form->close();
}

void OtherWindowsTest::okStoresEvenAnEmptyTemplateAndCancelStoresNothing() {
    TAppWindow window;
    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* cancelled = Newest<TFormFilename>(window);
    cancelled->Edit1->setText(QStringLiteral("Never <number>"));
    QTest::keyClick(cancelled, Qt::Key_Escape);
    QVERIFY(window.SettingsText().find("Never") == std::string::npos);

    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* confirmed = Newest<TFormFilename>(window);
    confirmed->Edit1->setText(QStringLiteral("Label <number>"));
    confirmed->Button1->click();
    QVERIFY(window.SettingsText().find("OutputFilename=Label <number>\r\n") != std::string::npos);
    TempFolder labels;
    window.SaveAllTo(labels.path());
    QVERIFY(fs::exists(labels / "Label 5.png"));

    window.Trigger("CustomizeOutputFilename1");
    TFormFilename* emptied = Newest<TFormFilename>(window);
    QCOMPARE(emptied->Edit1->text(), QStringLiteral("Label <number>"));
    emptied->Edit1->clear();
    emptied->Button1->click();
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
    QVERIFY(first && second && first != second);
    QVERIFY(first->isVisible());
    QCOMPARE(first->PageControl1->currentIndex(), 1);
    QCOMPARE(second->PageControl1->currentIndex(), 0);
    QVERIFY(!second->isModal());
    QTest::keyClick(second, Qt::Key_Escape);
    QVERIFY(!second->isVisible());
    first->Button2->click();
    QVERIFY(!first->isVisible());
}

void OtherWindowsTest::theComposerAddsWifiPayloads_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("encryption");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("payload");
    QTest::newRow("WPA, shown") << "Home" << "secret" << "RadioButton2" << false
                                << "WIFI:T:WPA;S:Home;P:secret;H:false;;";
    QTest::newRow("WEP, hidden") << "Lab" << "12345" << "RadioButton3" << true << "WIFI:T:WEP;S:Lab;P:12345;H:true;;";
    QTest::newRow("none, no password") << "Cafe" << "" << "RadioButton1" << false << "WIFI:T:nopass;S:Cafe;P:;H:false;;";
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
    composer->findChild<QRadioButton*>(encryption)->click();
    composer->CheckBox1->setChecked(hidden);
    composer->Button1->click();
    QVERIFY(composer->isVisible());  // it stays open for the next one
    QCOMPARE(ToQString(window.Items().back()), payload);
    QCOMPARE(ToQString(window.form().CurrentText()), payload);
    // The symbol saved holds the same bytes.
    window.dialogs().imageFile = PathToQString(window.folder() / "wifi.png");
    window.Trigger("SaveSingleImage1");
    QCOMPARE(DecodeQrBytes(ReadPictureFile(window.folder() / "wifi.png").Gray()),
             std::vector<std::string>{payload.toStdString()});
    composer->close();
}

void OtherWindowsTest::aCardTypedOnceIsAddedTwiceAndSavedAsCsv() {
    TAppWindow window;
    window.Trigger("vCard1");
    TFormCustomQR* composer = Newest<TFormCustomQR>(window);
    QTest::keyClicks(composer->FieldEdits[TVCardColumn::kFirstName], QStringLiteral("Jane"));
    QTest::keyClicks(composer->FieldEdits[TVCardColumn::kLastName], QStringLiteral("Doe"));
    composer->FieldEdits[TVCardColumn::kCity]->insert(QStringLiteral("K\u00F6ln"));
    composer->Button1->click();
    composer->Button1->click();
    const std::u16string added =
        u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nFN:Jane Doe\r\nORG:\r\nTITLE:\r\nADR:;;;K\u00F6ln;;;\r\n"
        u"TEL;WORK;VOICE:\r\nTEL;CELL:\r\nTEL;FAX:\r\nEMAIL;WORK;INTERNET:\r\nURL:\r\nEND:VCARD";
    const std::vector<std::u16string> items = window.Items();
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
    QCOMPARE(QString::fromStdString(ReadBytes(csv)), QStringLiteral("Jane,Doe,,,,,,,,,K\u00F6ln,,,\r\n"));
    window.dialogs().filesToOpen = {PathToQString(csv)};
    window.Trigger("LoadvCardsfromCSV1");
    std::u16string withLoneCr = added;
    for (std::size_t at = withLoneCr.find(u"\r\n"); at != std::u16string::npos; at = withLoneCr.find(u"\r\n", at)) {
        withLoneCr.erase(at + 1, 1);
    }
    QVERIFY(window.Items().back() == withLoneCr);
    QVERIFY(window.errors().isEmpty());
    composer->close();
}

} // namespace plenquor::testing

int main(int argc, char** argv) {
    return plenquor::testing::RunWindowTests<plenquor::testing::OtherWindowsTest>(argc, argv);
}

#include "other_windows_test.moc"
