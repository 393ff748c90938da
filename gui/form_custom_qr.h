#pragma once
// The composer: the details of a wireless network or of a contact, turned
// into the text of a Wi-Fi payload or a vCard and handed to the main window
// as a new item. Not modal; every opening makes a window of its own, which
// stays open across "Add"s and frees itself when closed.
#include "input/vcard_fields.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QRadioButton;
class QTabWidget;

namespace plenquor {

class TFormDialogs;

class TFormCustomQR : public QDialog {
    Q_OBJECT
public:
    enum TPage { kWifiPage = 0, kVCardPage = 1 };

    // `dialogs` asks where "Save vCard as CSV..." writes; it must outlive
    // the window.
    TFormCustomQR(TPage page, TFormDialogs& dialogs, QWidget* parent = nullptr);

    // The text of the page showing.
    std::u16string Payload() const;
    // The vCard page's fields in the column order of the CSV table.
    TVCardFields VCardFields() const;

    QTabWidget* PageControl1;
    QLineEdit* Edit1;           // SSID
    QCheckBox* CheckBox1;       // "Hidden"
    QLineEdit* Edit2;           // password
    QRadioButton* RadioButton1;  // "None"
    QRadioButton* RadioButton2;  // "WPA/WPA2"
    QRadioButton* RadioButton3;  // "WEP"
    std::array<QLineEdit*, TVCardColumn::kCount> FieldEdits;  // Edit3 ... Edit16, by column
    QPushButton* Button1;  // "Add"
    QPushButton* Button2;  // "Close"
    QToolButton* Button3;  // "Save vCard as CSV..."

signals:
    // "Add": the payload to add as an item.
    void PayloadAdded(const std::u16string& payload);

private:
    QWidget* MakeWifiPage();
    QWidget* MakeVCardPage();
    void Button1Click();
    void Button3Click();

    TFormDialogs& FDialogs;
};

} // namespace plenquor
