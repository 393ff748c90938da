/*
 * Builds the composer window and turns its fields into item text. The constructor makes a tab for
 * each page: a Wi-Fi page of name, hidden flag, password and encryption choice, and a vCard page
 * of fourteen fields that FieldEdits holds by CSV column. Payload reads whichever tab is showing.
 * "Add" checks it and emits PayloadAdded, and the window stays open for the next entry. The vCard
 * page's save button asks TFormDialogs for a file and writes the same fields as CSV.
 */
#include "gui/form_custom_qr.h"

#include "core/errors.h"
#include "gui/error_report_box.h"
#include "gui/form_dialogs_box.h"
#include "gui/qt_convert.h"
#include "gui/ui_text.h"
#include "input/vcard_csv_writer.h"
#include "input/vcard_payload.h"
#include "input/wifi_payload.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace plenquor {
namespace {

// The caption on two lines, broken at the blank nearest its middle.
QString TwoLineCaption(QString caption) {
    // Example: for "ab cdef gh" (size 10) the middle is 5, the blank before it is at 2 and the
    // blank after it is at 7. The blank at 7 is nearer, so the result is "ab cdef\ngh".
    const qsizetype middle = caption.size() / 2;
    const qsizetype before = caption.lastIndexOf(QLatin1Char(' '), middle);
    const qsizetype after = caption.indexOf(QLatin1Char(' '), middle);
    // When both blanks are equally far the one before wins. With no blank at all, the caption
    // comes back unchanged.
    qsizetype blank = before;
    if (blank < 0 || (after >= 0 && after - middle < middle - before)) blank = after;
    if (blank >= 0) caption[blank] = QLatin1Char('\n');
    return caption;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    // Each edit is named so it can be looked up by its object name.
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TFormCustomQR::TFormCustomQR(TPage page, TFormDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Tool), FDialogs(dialogs) {
    setObjectName(QStringLiteral("FormCustomQR"));
    // Closing with "Close", Esc or the close box deletes the window, so every opening is a new
    // object.
    setAttribute(Qt::WA_DeleteOnClose);
    // No title text; an empty title would be shown as the program's name.
    setWindowTitle(QStringLiteral(" "));
    resize(408, 452);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(MakeWifiPage(), Tr(TUiText::kWifi));
    PageControl1->addTab(MakeVCardPage(), Tr(TUiText::kVCard));
    // The page values match the tab order: Wi-Fi is added first (index 0) and vCard second (1).
    PageControl1->setCurrentIndex(page);
    (page == kWifiPage ? Edit1 : FieldEdits[TVCardColumn::kFirstName])->setFocus();

    Button1 = new QPushButton(Tr(TUiText::kAdd), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(Tr(TUiText::kClose), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    // The composer stays open and keeps its fields for the next entry.
    connect(Button1, &QPushButton::clicked, this, &TFormCustomQR::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Button3 already exists at this point, because MakeVCardPage created it during addTab above.
    connect(Button3, &QToolButton::clicked, this, &TFormCustomQR::Button3Click);
}

QWidget* TFormCustomQR::MakeWifiPage() {
    auto* wifiPage = new QWidget;
    Edit1 = MakeEdit(wifiPage, "Edit1");
    CheckBox1 = new QCheckBox(Tr(TUiText::kHidden), wifiPage);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Edit2 = MakeEdit(wifiPage, "Edit2");  // shown as typed
    RadioButton1 = new QRadioButton(Tr(TUiText::kNoEncryption), wifiPage);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("WPA/WPA2"), wifiPage);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // WPA/WPA2 is checked at start, so one of the three choices is always checked.
    RadioButton2->setChecked(true);
    RadioButton3 = new QRadioButton(QStringLiteral("WEP"), wifiPage);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));

    auto* ssidRow = new QHBoxLayout;
    ssidRow->addWidget(Edit1, 1);
    ssidRow->addWidget(CheckBox1);
    auto* encryption = new QVBoxLayout;
    for (QRadioButton* choice : {RadioButton1, RadioButton2, RadioButton3}) encryption->addWidget(choice);
    auto* form = new QFormLayout(wifiPage);
    form->addRow(Tr(TUiText::kSsid), ssidRow);
    form->addRow(Tr(TUiText::kPassword), Edit2);
    form->addRow(Tr(TUiText::kEncryption), encryption);
    return wifiPage;
}

QWidget* TFormCustomQR::MakeVCardPage() {
    auto* vcardPage = new QWidget;
    // Screen order, with the object names the fields have always had.
    const struct {
        std::size_t column;
        TUiText label;
        const char* name;
    } rows[] = {
        {TVCardColumn::kFirstName, TUiText::kFirstName, "Edit3"}, {TVCardColumn::kLastName, TUiText::kLastName, "Edit4"},
        {TVCardColumn::kMobile, TUiText::kMobile, "Edit5"},       {TVCardColumn::kPhone, TUiText::kPhone, "Edit6"},
        {TVCardColumn::kFax, TUiText::kFax, "Edit7"},             {TVCardColumn::kEmail, TUiText::kEmail, "Edit8"},
        {TVCardColumn::kWebsite, TUiText::kWebsite, "Edit9"},     {TVCardColumn::kCompany, TUiText::kCompany, "Edit10"},
        {TVCardColumn::kTitle, TUiText::kJobTitle, "Edit16"},     {TVCardColumn::kStreet, TUiText::kStreet, "Edit11"},
        {TVCardColumn::kCity, TUiText::kCity, "Edit12"},          {TVCardColumn::kState, TUiText::kState, "Edit13"},
        {TVCardColumn::kCountry, TUiText::kCountry, "Edit14"},    {TVCardColumn::kZip, TUiText::kZip, "Edit15"},
    };
    auto* form = new QFormLayout;
    // Fourteen rows fit the window without crowding.
    form->setVerticalSpacing(2);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& row : rows) {
        // FieldEdits is indexed by CSV column, not by screen order, so VCardFields can read it
        // column by column whatever the rows' order.
        FieldEdits[row.column] = MakeEdit(vcardPage, row.name);
        form->addRow(Tr(row.label), FieldEdits[row.column]);
    }
    // Icon above a caption on two lines: narrow, so the fields take the width.
    Button3 = new QToolButton(vcardPage);
    Button3->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // TwoLineCaption keeps the button narrow even when the caption is long.
    Button3->setText(TwoLineCaption(Tr(TUiText::kSaveVCardAsCsv)));
    Button3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto* saveColumn = new QVBoxLayout;
    saveColumn->addWidget(Button3);
    saveColumn->addStretch();
    auto* layout = new QHBoxLayout(vcardPage);
    layout->addLayout(form, 1);
    layout->addLayout(saveColumn);
    return vcardPage;
}

TVCardFields TFormCustomQR::VCardFields() const {
    TVCardFields fields;
    // This reads FieldEdits at each column index from 0 up, so every index must have been filled
    // by the rows table in MakeVCardPage.
    for (std::size_t column = 0; column < fields.size(); ++column) fields[column] = ToU16String(FieldEdits[column]->text());
    return fields;
}

std::u16string TFormCustomQR::Payload() const {
    // Any tab that is not the vCard page counts as Wi-Fi.
    if (PageControl1->currentIndex() == kVCardPage) return VCardPayload(VCardFields());
    // If neither None nor WEP is checked, the choice falls through to WPA.
    const TWifiEncryption encryption = RadioButton1->isChecked()   ? TWifiEncryption::kNone
                                       : RadioButton3->isChecked() ? TWifiEncryption::kWep
                                                                   : TWifiEncryption::kWpa;
    return WifiPayload(ToU16String(Edit1->text()), ToU16String(Edit2->text()), encryption, CheckBox1->isChecked());
}

void TFormCustomQR::Button1Click() {
    // A network without a name gives a code that no phone can join.
    if (PageControl1->currentIndex() == kWifiPage && Edit1->text().isEmpty()) {
        TPlenquorApplication::ReportError(Tr(TUiText::kNetworkNameNeeded));
        Edit1->setFocus();
        return;
    }
    emit PayloadAdded(Payload());
}

void TFormCustomQR::Button3Click() {
    const QString file = FDialogs.SaveCsvFile(this);
    // An empty name means the save dialog was cancelled, and nothing is written.
    if (file.isEmpty()) return;
    try {
        WriteVCardCsv(ToPath(file), VCardFields());
    } catch (const Error& error) {
        TPlenquorApplication::ReportError(Utf8ToQString(error.what()));
    }
}

} // namespace plenquor
