#include "gui/app_form.h"

#include "app/command_line_run.h"
#include "gui/image_size_box.h"
#include "gui/item_list_widget.h"
#include "app/look_menus.h"
#include "app/online_help.h"
#include "gui/preview_widget.h"
#include "gui/qt_convert.h"
#include "gui/qt_messages.h"
#include "app/settings_keys.h"
#include "app/settings_store.h"
#include "app/stored_options.h"
#include "app/translation.h"
#include "app/version_info.h"
#include "batch/background_folder_save.h"
#include "batch/file_name_template.h"
#include "batch/item_report.h"
#include "core/errors.h"
#include "core/text.h"
#include "input/item_text_rules.h"
#include "input/text_file_import.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_file_import.h"
#include "render/picture_file.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <iostream>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The designed sizes of the window's parts, in pixels.
constexpr int kClientWidth = 679;
constexpr int kClientHeight = 459;
constexpr int kEntryRowHeight = 40;
constexpr int kButtonWidth = 75;
constexpr int kPreviewWidth = 309;
constexpr int kSizeBandHeight = 85;
constexpr int kBottomBarHeight = 36;
constexpr int kStatusPanelWidth = 50;
// How often the preview follows a folder save.
constexpr int kFollowIntervalMs = 40;

// Runs `undo` when the scope ends, however it ends.
template <typename Undo>
struct TScopeExit {
    Undo undo;
    ~TScopeExit() { undo(); }
};
template <typename Undo>
TScopeExit(Undo) -> TScopeExit<Undo>;

void Beep() { QApplication::beep(); }

} // namespace

TAppForm::TAppForm(TAppStartup startup, std::unique_ptr<TFormDialogs> dialogs)
    : FStartup(std::move(startup)), FDialogs(std::move(dialogs)) {
    setObjectName(QStringLiteral("AppForm"));
    BuildControls();
    BuildMenus();
    FormCreate();
}

TAppForm::~TAppForm() = default;

// ---- Building the window ----

void TAppForm::BuildControls() {
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    ButtonEdit = new QPushButton(QStringLiteral("Edit"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonEdit->setFixedWidth(kButtonWidth);
    ButtonAdd = new QToolButton;
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonAdd->setText(QStringLiteral("Add"));
    ButtonAdd->setPopupMode(QToolButton::MenuButtonPopup);
    ButtonAdd->setFixedWidth(kButtonWidth);
    ButtonAdd->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    ButtonEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* entryRow = new QWidget;
    auto* entryLayout = new QHBoxLayout(entryRow);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->setSpacing(2);
    entryLayout->addWidget(Memo1, 1);
    entryLayout->addWidget(ButtonEdit);
    entryLayout->addWidget(ButtonAdd);
    entryRow->setMinimumHeight(kEntryRowHeight);

    ListView1 = new TItemListWidget;
    ListView1->Append({u"Product1", u"Product2", u"Product3", u"Product4", u"Product5"});

    auto* leftPane = new QSplitter(Qt::Vertical);
    leftPane->setObjectName(QStringLiteral("Splitter1"));
    leftPane->setHandleWidth(5);
    leftPane->setChildrenCollapsible(false);
    leftPane->addWidget(entryRow);
    leftPane->addWidget(ListView1);
    leftPane->setStretchFactor(1, 1);
    leftPane->setSizes({kEntryRowHeight, kClientHeight});

    PaintBox1 = new TPreviewWidget(FRenderer);
    FUpperSplitter = new QSplitter(Qt::Horizontal);
    FUpperSplitter->setObjectName(QStringLiteral("Splitter2"));
    FUpperSplitter->setChildrenCollapsible(false);
    FUpperSplitter->addWidget(leftPane);
    FUpperSplitter->addWidget(PaintBox1);
    FUpperSplitter->setStretchFactor(0, 1);
    FUpperSplitter->setSizes({kClientWidth - kPreviewWidth, kPreviewWidth});

    ImageSize = new TImageSizeBox;
    ImageSize->setFixedHeight(kSizeBandHeight);

    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (std::u16string_view item : kOutputFormatItems) ComboBox1->addItem(ToQString(item));
    auto* bottomBar = new QWidget;
    bottomBar->setFixedHeight(kBottomBarHeight);
    auto* bottomLayout = new QHBoxLayout(bottomBar);
    bottomLayout->setContentsMargins(6, 4, 6, 4);
    bottomLayout->addWidget(new QLabel(QStringLiteral("Output Format:")));
    bottomLayout->addWidget(ComboBox1);
    bottomLayout->addStretch(1);
    auto* button1 = new QPushButton(QStringLiteral("Save single image..."));
    button1->setObjectName(QStringLiteral("Button1"));
    auto* button2 = new QToolButton;
    button2->setObjectName(QStringLiteral("Button2"));
    button2->setText(QStringLiteral("Save all to folder..."));
    button2->setPopupMode(QToolButton::MenuButtonPopup);
    button2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    bottomLayout->addWidget(button1);
    bottomLayout->addWidget(button2);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FUpperSplitter, 1);
    layout->addWidget(ImageSize);
    layout->addWidget(bottomBar);
    setCentralWidget(central);

    FStatusPanel = new QLabel;
    FStatusPanel->setObjectName(QStringLiteral("StatusPanel1"));
    FStatusPanel->setMinimumWidth(kStatusPanelWidth);
    statusBar()->addWidget(FStatusPanel, 1);

    connect(ListView1, &TItemListWidget::ItemsChanged, this, &TAppForm::Tiklandi);
    connect(ListView1, &TItemListWidget::Clicked, this, &TAppForm::Tiklandi);
    connect(ListView1, &TItemListWidget::DeletePressed, this, &TAppForm::Delete1Click);
    connect(ButtonEdit, &QPushButton::clicked, this, &TAppForm::ButtonEditClick);
    connect(ButtonAdd, &QToolButton::clicked, this, &TAppForm::ButtonAddClick);
    connect(ComboBox1, &QComboBox::activated, this, &TAppForm::ComboBox1Change);
    connect(button1, &QPushButton::clicked, this, &TAppForm::SaveSingleImage1Click);
    connect(button2, &QToolButton::clicked, this, &TAppForm::Savealltofolder1Click);
    connect(ImageSize, &TImageSizeBox::ModeChanged, this, &TAppForm::ApplyOutputSize);
    connect(ImageSize, &TImageSizeBox::PixelsPerModuleChanged, this, [this](int value) {
        WriteSetting(*FSettingsIni, setting::kPPS, value);
        ApplyOutputSize();
    });
    connect(ImageSize, &TImageSizeBox::WidthChanged, this, [this](int value) {
        WriteSetting(*FSettingsIni, setting::kWidth, value);
        ApplyOutputSize();
    });
    connect(ImageSize, &TImageSizeBox::HeightChanged, this, [this](int value) {
        WriteSetting(*FSettingsIni, setting::kHeight, value);
        ApplyOutputSize();
    });

    FSaveTimer.setInterval(kFollowIntervalMs);
    connect(&FSaveTimer, &QTimer::timeout, this, &TAppForm::FollowFolderSave);
    FStopShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FStopShortcut->setEnabled(false);
    connect(FStopShortcut, &QShortcut::activated, this, &TAppForm::StopFolderSave);
}

QAction* TAppForm::AddAction(QMenu* menu, const char* caption, const char* name) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

template <typename Table>
void TAppForm::AddRadioEntries(QMenu* menu, const Table& table, void (TAppForm::*choose)(std::size_t)) {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (std::size_t i = 0; i < table.size(); ++i) {
        QAction* action = AddAction(menu, "", table[i].itemName.data());
        action->setText(ToQString(table[i].caption));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, i, choose] { (this->*choose)(i); });
    }
}

void TAppForm::CheckAction(std::string_view name) {
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())))) {
        action->setChecked(true);
    }
}

void TAppForm::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    connect(AddAction(file, "Clear", "Clear1"), &QAction::triggered, this, &TAppForm::Clear1Click);
    connect(AddAction(file, "Load...", "Load1"), &QAction::triggered, this, &TAppForm::Load1Click);
    connect(AddAction(file, "Load vCards from VCF...", "LoadvCards1"), &QAction::triggered, this,
            &TAppForm::LoadvCards1Click);
    connect(AddAction(file, "Load vCards from CSV...", "LoadvCardsfromCSV1"), &QAction::triggered, this,
            &TAppForm::LoadvCardsfromCSV1Click);
    file->addSeparator();
    connect(AddAction(file, "Save single image...", "SaveSingleImage1"), &QAction::triggered, this,
            &TAppForm::SaveSingleImage1Click);
    connect(AddAction(file, "Save all to folder...", "Savealltofolder1"), &QAction::triggered, this,
            &TAppForm::Savealltofolder1Click);
    file->addSeparator();
    connect(AddAction(file, "Exit", "Exit1"), &QAction::triggered, this, &TAppForm::Exit1Click);

    // The list's context menu runs the very same commands.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    QAction* cut = AddAction(edit, "Cut", "Cut1");
    QAction* copy = AddAction(edit, "Copy", "Copy1");
    QAction* paste = AddAction(edit, "Paste", "Paste1");
    QAction* remove = AddAction(edit, "Delete", "Delete1");
    QAction* separator = edit->addSeparator();
    QAction* selectAll = AddAction(edit, "Select All", "SelectAll1");
    connect(cut, &QAction::triggered, this, &TAppForm::Cut1Click);
    connect(copy, &QAction::triggered, this, &TAppForm::Copy1Click);
    connect(paste, &QAction::triggered, this, &TAppForm::Paste1Click);
    connect(remove, &QAction::triggered, this, &TAppForm::Delete1Click);
    connect(selectAll, &QAction::triggered, this, &TAppForm::SelectAll1Click);
    ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListView1->addActions({cut, copy, paste, remove, separator, selectAll});

    QMenu* color = menuBar()->addMenu(QStringLiteral("Color"));
    AddRadioEntries(color, kColorMenu, &TAppForm::ChooseColor);
    Custom1 = AddAction(color, "Custom", kCustomColorItemName.data());
    Custom1->setCheckable(true);
    findChild<QAction*>(QStringLiteral("Black1"))->actionGroup()->addAction(Custom1);
    connect(Custom1, &QAction::triggered, this, &TAppForm::Custom1Click);
    CheckAction(kColorMenu[0].itemName);

    AddRadioEntries(menuBar()->addMenu(QStringLiteral("Encoding")), kEncodingMenu, &TAppForm::ChooseEncoding);
    CheckAction(kEncodingMenu[0].itemName);

    QMenu* logo = menuBar()->addMenu(QStringLiteral("Logo"));
    AddLogo1 = AddAction(logo, "Add Logo...", "AddLogo1");
    ClearLogo1 = AddAction(logo, "Clear Logo", "ClearLogo1");
    ClearLogo1->setVisible(false);
    connect(AddLogo1, &QAction::triggered, this, &TAppForm::AddLogo1Click);
    connect(ClearLogo1, &QAction::triggered, this, &TAppForm::ClearLogo1Click);
    connect(AddAction(logo, "Change Logo Ratio...", "ChangeLogoRatio1"), &QAction::triggered, this,
            &TAppForm::ChangeLogoRatio1Click);

    AddRadioEntries(menuBar()->addMenu(QStringLiteral("Margin")), kMarginMenu, &TAppForm::ChooseMargin);
    CheckAction(kMarginMenu[1].itemName);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    StayonTop1 = AddAction(settings, "Stay on Top", "StayonTop1");
    StayonTop1->setCheckable(true);
    connect(StayonTop1, &QAction::triggered, this, &TAppForm::StayonTop1Click);
    settings->addSeparator();
    connect(AddAction(settings, "Reset to Defaults...", "ResettoDefaults1"), &QAction::triggered, this,
            &TAppForm::ResettoDefaults1Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    QAction* onlineHelp = AddAction(help, "Online Help", "Help2");
    onlineHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(onlineHelp, &QAction::triggered, this, &TAppForm::Help2Click);
    help->addSeparator();
    QAction* updates = AddAction(help, "Update Notifications", "UpdateNotifications1");
    updates->setCheckable(true);
    updates->setChecked(true);
    updates->setEnabled(false);
    help->addSeparator();
    AddAction(help, "Send &Feedback...", "SendFeedback1")->setEnabled(false);
    AddAction(help, "&About...", "About1")->setEnabled(false);

    // The drop-downs of the split buttons and the preview's context menu.
    auto* addMenu = new QMenu(this);
    AddAction(addMenu, "Wi-Fi...", "WiFi1")->setEnabled(false);
    AddAction(addMenu, "vCard...", "vCard1")->setEnabled(false);
    ButtonAdd->setMenu(addMenu);
    auto* saveAllMenu = new QMenu(this);
    AddAction(saveAllMenu, "Customize Output Filename...", "CustomizeOutputFilename1")->setEnabled(false);
    findChild<QToolButton*>(QStringLiteral("Button2"))->setMenu(saveAllMenu);
    auto* previewMenu = new QMenu(this);
    connect(AddAction(previewMenu, "Copy Image", "CopyImage1"), &QAction::triggered, this,
            &TAppForm::CopyImage1Click);
    PaintBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    PaintBox1->addActions(previewMenu->actions());
}

// ---- Start-up ----

void TAppForm::FormCreate() {
    const TEXEVersionData version = ReadExeVersionData(FStartup.programFile);
    FCompanyName = version.CompanyName;
    FProductName = version.ProductName;
    FAppVersion = AppVersionText(ReadExeFileVersion(FStartup.programFile));
    FAppTitle = AppTitleText(version);
    setWindowTitle(ToQString(FAppTitle));
    const fs::path programFolder = FStartup.programFile.parent_path();
    FSettingsFolder =
        ChooseSettingsFolder(FCompanyName, FProductName, programFolder, FStartup.applicationDataFolder);

    TimerParam.setInterval(1);
    TimerParam.setSingleShot(true);
    connect(&TimerParam, &QTimer::timeout, this, &TAppForm::TimerParamTimer);
    AllowFileDrops(true);

    FSettingsIni = std::make_unique<TSettingsIni>(OpenSettings(FSettingsFolder));
    ApplyStoredSettings();
    ActiveTranslation().LoadLanguage(programFolder, u"", FStartup.uiLanguageId);

    const QSize client(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    resize(client);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TAppForm::ApplyStoredSettings() {
    const TStoredOptions options = ReadStoredOptions(*FSettingsIni);
    FRenderer.SetLogoRatio(options.logoRatio);
    // A stored value that differs from the designed one writes itself back,
    // as typing it into the box would.
    ImageSize->SetPixelsPerModule(options.pixelsPerModule);
    ImageSize->SetOutputWidth(options.width);
    ImageSize->SetOutputHeight(options.height);

    CheckAction(EncodingEntryFor(options.encoding).itemName);
    FRenderer.SetEncodingMode(options.encoding);
    CheckAction(MarginEntryFor(options.margin).itemName);
    FRenderer.SetMarginMode(options.margin);
    ComboBox1->setCurrentIndex(static_cast<int>(options.outputFormat));
    const TColorMenuEntry* color = ColorEntryFor(options.color);
    CheckAction(color ? color->itemName : kCustomColorItemName);
    FRenderer.SetQRColor(options.color);
    ApplyOutputSize();
}

void TAppForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FShown) return;
    FShown = true;
    FormShow();
}

void TAppForm::FormShow() {
    if (ListView1->Count() > 0) {
        ListView1->SelectOnly(0);
        FCurrentText = ListView1->Text(0);
    }
    UpdateQR();
    Memo1->selectAll();
    TimerParam.start();
}

// ---- The item list ----

std::u16string TAppForm::MemoText() const {
    // The document keeps its lines as blocks; the entry box's text has CR LF
    // between them.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return ToU16String(text);
}

void TAppForm::SetMemoText(const std::u16string& text) {
    QString shown = ToQString(ToEntryBoxText(text));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(shown);
}

void TAppForm::Tiklandi() {
    const std::optional<int> current = ListView1->CurrentItem();
    if (!current) {
        ButtonEdit->hide();
        return;
    }
    SetMemoText(ListView1->Text(*current));
    ButtonEdit->show();
    FCurrentText = MemoText();
    UpdateQR();
}

void TAppForm::ButtonAddClick() {
    const std::u16string text = MemoText();
    if (text.empty()) {
        Beep();
        return;
    }
    ListView1->SetChangeHandlerBound(false);
    TScopeExit rebind{[this] { ListView1->SetChangeHandlerBound(true); }};
    ListView1->Append({text});
    FCurrentText = text;
    UpdateQR();
    ListView1->SelectOnly(ListView1->Count() - 1);
    Memo1->setFocus();
    Memo1->moveCursor(QTextCursor::End);
}

void TAppForm::ButtonEditClick() {
    const std::optional<int> current = ListView1->CurrentItem();
    if (!current) return;
    const std::u16string text = MemoText();
    if (text.empty()) {
        ListView1->Delete({*current});
        return;
    }
    ListView1->SetText(*current, text);
    FCurrentText = text;
    UpdateQR();
    Memo1->setFocus();
    Memo1->moveCursor(QTextCursor::End);
}

void TAppForm::Clear1Click() {
    Memo1->clear();
    ListView1->DeleteAll();
}

void TAppForm::Copy1Click() {
    std::vector<std::u16string> texts;
    for (const int row : ListView1->SelectedRows()) texts.push_back(ListView1->Text(row));
    QGuiApplication::clipboard()->setText(ToQString(JoinCopiedItems(texts)));
}

void TAppForm::Cut1Click() {
    const std::vector<int> rows = ListView1->SelectedRows();
    std::vector<std::u16string> texts;
    for (const int row : rows) texts.push_back(ListView1->Text(row));
    ListView1->Delete(rows);
    QGuiApplication::clipboard()->setText(ToQString(JoinCopiedItems(texts)));
}

void TAppForm::Paste1Click() {
    ListView1->Append(PastedItems(ToU16String(QGuiApplication::clipboard()->text())));
}

void TAppForm::Delete1Click() {
    ListView1->Delete(ListView1->SelectedRows());
    Memo1->clear();
}

void TAppForm::SelectAll1Click() { ListView1->selectAll(); }

template <typename Append>
void TAppForm::BulkAppend(Append append) {
    ListView1->SetChangeHandlerBound(false);
    {
        TScopeExit rebind{[this] { ListView1->SetChangeHandlerBound(true); }};
        append();
    }
    if (ListView1->Count() > 0) SelectLastItem();
}

void TAppForm::SelectLastItem() { ListView1->SelectOnly(ListView1->Count() - 1); }

// ---- Loading ----

void TAppForm::DosyaEkle(const fs::path& file, int encoding) {
    // Read whole before the list is touched: a file that fails adds nothing.
    std::vector<std::u16string> lines = plenquor::DosyaEkle(file, encoding);
    BulkAppend([&] { ListView1->Append(std::move(lines)); });
}

void TAppForm::Load1Click() {
    const std::optional<TFormDialogs::TTextFiles> chosen = FDialogs->OpenTextFiles(this, FLoadEncoding);
    if (!chosen) return;
    FLoadEncoding = chosen->encoding;
    for (const QString& file : chosen->files) DosyaEkle(ToPath(file), chosen->encoding);
}

void TAppForm::LoadvCards1Click() {
    const QStringList files = FDialogs->OpenVcfFiles(this);
    if (files.isEmpty()) return;
    BulkAppend([&] {
        for (const QString& file : files) ListView1->Append(VcardVcfEkle(ToPath(file)));
    });
}

void TAppForm::LoadvCardsfromCSV1Click() {
    const QStringList files = FDialogs->OpenCsvFiles(this);
    if (files.isEmpty()) return;
    BulkAppend([&] {
        for (const QString& file : files) ListView1->Append(VcardCsvEkle(ToPath(file)));
    });
}

void TAppForm::DropFiles(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        if (PictureFormatForFile(file) == TPictureFormat::kPng) {
            LogoEkle(file);
        } else {
            DosyaEkle(file, -1);
        }
    }
}

void TAppForm::AllowFileDrops(bool accept) {
    // Qt delivers drops from the file manager to a window that accepts them;
    // nothing else has to be let through.
    setAcceptDrops(accept);
}

void TAppForm::dragEnterEvent(QDragEnterEvent* event) {
    // While a folder save runs the window takes no command, dropped files included.
    if (event->mimeData()->hasUrls() && !FolderSaveRunning()) event->acceptProposedAction();
}

void TAppForm::dropEvent(QDropEvent* event) {
    std::vector<fs::path> files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) files.push_back(ToPath(url.toLocalFile()));
    }
    event->acceptProposedAction();
    DropFiles(files);
}

// ---- The picture ----

void TAppForm::UpdateQR() {
    if (FRenderer.UpdateQR(FCurrentText)) {
        PaintBox1->ShowSymbol();
    } else {
        PaintBox1->ShowWhite();
    }
}

void TAppForm::ChooseEncoding(std::size_t entry) {
    const TEncodingMenuEntry& chosen = kEncodingMenu[entry];
    WriteSetting(*FSettingsIni, setting::kEncoding, chosen.caption);
    CheckAction(chosen.itemName);
    FRenderer.SetEncodingMode(chosen.encoding);
    UpdateQR();
}

void TAppForm::ChooseMargin(std::size_t entry) {
    const TMarginMenuEntry& chosen = kMarginMenu[entry];
    WriteSetting(*FSettingsIni, setting::kMargin, chosen.stored);
    CheckAction(chosen.itemName);
    FRenderer.SetMarginMode(chosen.margin);
    UpdateQR();
}

void TAppForm::ChooseColor(std::size_t entry) {
    const TColorMenuEntry& chosen = kColorMenu[entry];
    WriteSetting(*FSettingsIni, setting::kColor, static_cast<std::int32_t>(chosen.color));
    CheckAction(chosen.itemName);
    SetQRColor(chosen.color);
}

void TAppForm::Custom1Click() {
    Custom1->setChecked(true);
    const std::optional<TColor> chosen = FDialogs->ChooseColor(this, FRenderer.QRColor());
    if (!chosen) return;
    WriteSetting(*FSettingsIni, setting::kColor, static_cast<std::int32_t>(*chosen));
    SetQRColor(*chosen);
}

void TAppForm::SetQRColor(TColor color) {
    FRenderer.SetQRColor(color);
    UpdateQR();
}

void TAppForm::ApplyOutputSize() {
    FRenderer.SetOutputSize(ImageSize->Mode(), ImageSize->OutputWidth(), ImageSize->OutputHeight(),
                            ImageSize->PixelsPerModule());
}

void TAppForm::ComboBox1Change() {
    WriteSetting(*FSettingsIni, setting::kOutputFormat, ToU16String(ComboBox1->currentText()));
}

void TAppForm::LogoEkle(const fs::path& file) {
    FRenderer.LogoEkle(file);
    UpdateQR();
    AddLogo1->setVisible(false);
    ClearLogo1->setVisible(true);
}

void TAppForm::AddLogo1Click() {
    const QString file = FDialogs->OpenLogoFile(this);
    if (!file.isEmpty()) LogoEkle(ToPath(file));
}

void TAppForm::ClearLogo1Click() {
    FRenderer.ClearLogo();
    UpdateQR();
    AddLogo1->setVisible(true);
    ClearLogo1->setVisible(false);
}

void TAppForm::ChangeLogoRatio1Click() {
    const std::optional<QString> text =
        FDialogs->AskLogoPercentage(this, ToQString(DecimalText(FRenderer.LogoRatio())));
    if (!text) return;
    const std::optional<int> ratio = AcceptedLogoRatio(ToU16String(*text));
    if (!ratio) {
        FDialogs->ShowWarning(this, ToQString(TranslateText(TUiText::kWarning)),
                              QStringLiteral("Please enter a percentage between 1 and 50!"));
        return;
    }
    WriteSetting(*FSettingsIni, setting::kLogoRatio, *ratio);
    // Clears the logo, then reads the last logo file again at the new ratio.
    TScopeExit showLogoMenu{[this] {
        AddLogo1->setVisible(!FRenderer.HasLogo());
        ClearLogo1->setVisible(FRenderer.HasLogo());
    }};
    FRenderer.ChangeLogoRatio(*ratio);
    UpdateQR();
}

void TAppForm::SaveSingleImage1Click() {
    const int item = std::max(0, ComboBox1->currentIndex());
    // The extension a folder save gives the format, without its dot.
    const char* suffix = FileExtensionFor(static_cast<TPictureFormat>(item)) + 1;
    const QString file = FDialogs->SaveImageFile(this, QString::fromLatin1(suffix), item + 1);
    if (file.isEmpty()) return;
    FRenderer.DosyayiKaydet(ToPath(file));
    Beep();
}

void TAppForm::CopyImage1Click() { QGuiApplication::clipboard()->setImage(PaintBox1->grab().toImage()); }

// ---- Save all to folder ----

void TAppForm::Savealltofolder1Click() {
    if (FolderSaveRunning()) return;
    const QString folder = FDialogs->ChooseFolder(this, FOutputFolder);
    if (folder.isEmpty()) return;
    FOutputFolder = folder;
    AddMyFolder(ToPath(folder));
}

void TAppForm::AddMyFolder(const fs::path& folder) {
    if (FolderSaveRunning()) return;
    TFolderSaveRequest request;
    request.look = FRenderer.Look();
    request.fileNameTemplate = OutputFilenameTemplate(ReadSetting(*FSettingsIni, setting::kOutputFilename));
    const std::optional<TPictureFormat> format = FormatForSelectorText(ToU16String(ComboBox1->currentText()));
    request.extension = FileExtensionFor(format.value_or(TPictureFormat::kBmp));
    request.folder = folder;
    request.jobs = 0;
    FSave = std::make_unique<TBackgroundFolderSave>(std::move(request), ListView1->Texts(), [this] {
        QMetaObject::invokeMethod(this, &TAppForm::FollowFolderSave, Qt::QueuedConnection);
    });

    // The window stays responsive but takes no command until the run ends;
    // Esc stops it.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);
    FStopShortcut->setEnabled(true);
    FSaveTimer.start();
    FollowFolderSave();
}

void TAppForm::StopFolderSave() {
    if (FSave) FSave->Stop();
}

void TAppForm::FollowFolderSave() {
    if (!FSave) return;
    const bool finished = FSave->Finished();
    if (const std::optional<std::u16string> text = FSave->LastDoneText(); text && *text != FCurrentText) {
        FCurrentText = *text;
        UpdateQR();
    }
    ShowStatus(QStringLiteral("%1 of %2").arg(FSave->Done()).arg(FSave->ItemCount()));
    if (finished) EndFolderSave();
}

void TAppForm::EndFolderSave() {
    FSaveTimer.stop();
    FSave->Wait();
    const std::unique_ptr<TBackgroundFolderSave> save = std::move(FSave);
    FStopShortcut->setEnabled(false);
    centralWidget()->setEnabled(true);
    menuBar()->setEnabled(true);
    QApplication::restoreOverrideCursor();

    // The last item joins the selection; the lowest selected item is shown.
    if (ListView1->Count() > 0) ListView1->SelectAlso(ListView1->Count() - 1);

    if (const std::optional<TItemOutcome> failure = save->WriteFailure()) {
        ShowStatus(QStringLiteral("Stopped at %1").arg(Utf8ToQString(ItemLabel(*failure))));
        throw Error(failure->error);
    }
    const std::vector<TItemOutcome> tooLong = save->ItemsTooLong();
    if (!tooLong.empty()) {
        FDialogs->ShowWarning(this, ToQString(TranslateText(TUiText::kWarning)),
                              Utf8ToQString(ItemsNotMadeMessage(tooLong)));
    } else if (save->StopRequested()) {
        ShowStatus(QStringLiteral("Stopped after %1 of %2").arg(save->Done()).arg(save->ItemCount()));
    } else {
        Beep();
    }
}

// ---- The frame ----

void TAppForm::StayonTop1Click() {
    // The action has toggled itself already; the command goes by its state before.
    if (!StayonTop1->isChecked()) {
        StayOnTopYapMa();
    } else {
        StayOnTopYap();
    }
}

void TAppForm::StayOnTopYap() {
    WriteSetting(*FSettingsIni, setting::kStayOnTop, 1);
    StayonTop1->setChecked(true);
    SetStayOnTop(true);
}

void TAppForm::StayOnTopYapMa() {
    WriteSetting(*FSettingsIni, setting::kStayOnTop, 0);
    StayonTop1->setChecked(false);
    SetStayOnTop(false);
}

void TAppForm::SetStayOnTop(bool on) {
    // Changing the flags hides the window; show it again where it was.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) show();
    ProcessPendingMessages();
}

QMessageBox::StandardButton TAppForm::ShowMessageDialog(const QString& message, QMessageBox::Icon kind,
                                                        QMessageBox::StandardButtons buttons,
                                                        const QString& caption,
                                                        const QStringList& buttonCaptions) {
    // A window that stays on top would hide the dialog.
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (onTop) SetStayOnTop(false);
    TScopeExit restore{[&] {
        if (onTop) SetStayOnTop(true);
    }};
    return FDialogs->ShowMessageDialog(this, message, kind, buttons, caption, buttonCaptions);
}

void TAppForm::ResettoDefaults1Click() {
    const QMessageBox::StandardButton answer = ShowMessageDialog(
        ToQString(TranslateText(TUiText::kRestartApplication)), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No, ToQString(TranslateText(TUiText::kConfirmation)),
        {ToQString(TranslateText(TUiText::kYes)), ToQString(TranslateText(TUiText::kNo))});
    if (answer != QMessageBox::Yes) return;
    DeleteSettingsFile(FSettingsFolder);
    ProcessPendingMessages();
    QProcess::startDetached(PathToQString(FStartup.programFile), {});
    QCoreApplication::exit(0);
}

void TAppForm::Help2Click() {
    QDesktopServices::openUrl(QUrl(Utf8ToQString(OnlineHelpAddress(FProductName, FStartup.serviceHost))));
}

void TAppForm::Exit1Click() { QCoreApplication::exit(0); }

QString TAppForm::StatusText() const { return FStatusPanel->text(); }

void TAppForm::ShowStatus(const QString& text) { FStatusPanel->setText(text); }

// ---- The command line ----

void TAppForm::TimerParamTimer() {
    TimerParam.stop();
    if (FStartup.arguments.empty()) return;
    const TCommandLineRun run = ParseCommandLineRun(FStartup.arguments);
    if (run.height) ImageSize->SetOutputHeight(*run.height);
    if (run.width) ImageSize->SetOutputWidth(*run.width);
    if (!run.IsValid()) return InvalidCommandLine();
    const std::u16string text = CommandLineText(run.input);
    if (text.empty()) return InvalidCommandLine();

    ShowStatus(QStringLiteral("Loading Command Line Arguments..."));
    Clear1Click();
    ProcessPendingMessages();
    SetMemoText(text);
    ProcessPendingMessages();
    ButtonAddClick();
    ProcessPendingMessages();
    const fs::path output = ToPath(ToQString(run.output));
    FRenderer.DosyayiKaydet(output);

    std::error_code error;
    if (fs::exists(output, error)) {
        ShowStatus(QStringLiteral("Saved: ") + ToQString(run.output));
    } else {
        ShowStatus(QStringLiteral("Save Failed!"));
        FExitCode = 1;
        ProcessPendingMessages();
        if (!FStartup.headless) WaitProcessingMessages(3000);
    }
    close();
    QCoreApplication::exit(FExitCode);
}

void TAppForm::InvalidCommandLine() {
    Beep();
    ShowStatus(QStringLiteral("Invalid Command Line Arguments!"));
    ProcessPendingMessages();
    // Without a display no one could use the window that stays open.
    if (FStartup.headless) EndHeadlessRun(2, StatusText());
}

void TAppForm::EndHeadlessRun(int exitCode, const QString& message) {
    std::cerr << "plenquor: " << message.toStdString() << '\n';
    FExitCode = exitCode;
    QCoreApplication::exit(exitCode);
}

} // namespace plenquor
