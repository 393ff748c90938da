#include "gui/app_form.h"

#include "app/command_line_run.h"
#include "app/maker_pages.h"
#include "app/online_help.h"
#include "app/option_tables.h"
#include "app/settings_store.h"
#include "app/stored_options.h"
#include "app/translation.h"
#include "app/version_info.h"
#include "batch/file_name_preview.h"
#include "batch/file_name_template.h"
#include "batch/item_report.h"
#include "core/errors.h"
#include "core/text.h"
#include "qr/dropped_characters.h"
#include "gui/about_box.h"
#include "gui/bottom_bar_widget.h"
#include "gui/entry_box_widget.h"
#include "gui/entry_row_widget.h"
#include "gui/error_report_box.h"
#include "gui/feedback_form.h"
#include "gui/folder_save_task.h"
#include "gui/form_custom_qr.h"
#include "gui/form_filename.h"
#include "gui/image_size_box.h"
#include "gui/item_list_widget.h"
#include "gui/new_version_popup.h"
#include "gui/preview_widget.h"
#include "gui/qt_convert.h"
#include "gui/qt_messages.h"
#include "input/item_text_rules.h"
#include "input/text_file_import.h"
#include "input/vcard_csv_reader.h"
#include "input/vcard_file_import.h"
#include "render/picture_file.h"
#include "web/update_checker.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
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
constexpr int kPreviewWidth = 309;
constexpr int kSizeBandHeight = 85;
constexpr int kStatusPanelWidth = 50;
constexpr int kProgressBarWidth = 160;

// Runs `undo` when the scope ends, however it ends.
template <typename Undo>
struct TScopeExit {
    Undo undo;
    ~TScopeExit() { undo(); }
};
template <typename Undo>
TScopeExit(Undo) -> TScopeExit<Undo>;

void Beep() { QApplication::beep(); }

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TAppForm::TAppForm(TAppStartup startup, std::unique_ptr<TFormDialogs> dialogs)
    : FStartup(std::move(startup)), FDialogs(std::move(dialogs)), FLoadEncoding(kDefaultLoadEncoding) {
    setObjectName(QStringLiteral("AppForm"));
    CreateActions();
    CreateControls();
    CreateMenus();
    ConnectControls();
    SetTabOrder();
    FormCreate();
}

TAppForm::~TAppForm() = default;

// ---- Building the window ----

QAction* TAppForm::MakeAction(const char* caption, const char* name, void (TAppForm::*handler)()) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
    return action;
}

template <typename Table>
QActionGroup* TAppForm::MakeRadioGroup(const Table& table, void (TAppForm::*choose)(std::size_t)) {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto* action = new QAction(ToQString(table[i].caption), group);
        action->setObjectName(Latin1(table[i].itemName));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i, choose] { (this->*choose)(i); });
    }
    return group;
}

void TAppForm::CheckEntry(QActionGroup* group, std::string_view itemName) {
    for (QAction* action : group->actions()) {
        if (action->objectName() == Latin1(itemName)) action->setChecked(true);
    }
}

void TAppForm::CreateActions() {
    // The plain commands of the File and Edit menus.
    struct TCommand {
        QAction* TAppForm::*action;
        const char* caption;
        const char* name;
        void (TAppForm::*handler)();
    };
    static constexpr TCommand kCommands[] = {
        // action             caption                    item name             handler
        {&TAppForm::FClearAct, "Clear", "Clear1", &TAppForm::Clear1Click},
        {&TAppForm::FLoadAct, "Load...", "Load1", &TAppForm::Load1Click},
        {&TAppForm::FLoadVcfAct, "Load vCards from VCF...", "LoadvCards1", &TAppForm::LoadvCards1Click},
        {&TAppForm::FLoadCsvAct, "Load vCards from CSV...", "LoadvCardsfromCSV1", &TAppForm::LoadvCardsfromCSV1Click},
        {&TAppForm::FSaveSingleAct, "Save single image...", "SaveSingleImage1", &TAppForm::SaveSingleImage1Click},
        {&TAppForm::FSaveAllAct, "Save all to folder...", "Savealltofolder1", &TAppForm::Savealltofolder1Click},
        {&TAppForm::FExitAct, "Exit", "Exit1", &TAppForm::Exit1Click},
        {&TAppForm::FCutAct, "Cut", "Cut1", &TAppForm::Cut1Click},
        {&TAppForm::FCopyAct, "Copy", "Copy1", &TAppForm::Copy1Click},
        {&TAppForm::FPasteAct, "Paste", "Paste1", &TAppForm::Paste1Click},
        {&TAppForm::FDeleteAct, "Delete", "Delete1", &TAppForm::Delete1Click},
        {&TAppForm::FSelectAllAct, "Select All", "SelectAll1", &TAppForm::SelectAll1Click},
    };
    for (const TCommand& command : kCommands) {
        this->*command.action = MakeAction(command.caption, command.name, command.handler);
    }

    FColorGroup = MakeRadioGroup(kColorChoices, &TAppForm::ChooseColor);
    FCustomColorAct = MakeAction("Custom", kCustomColorItemName.data(), &TAppForm::Custom1Click);
    FCustomColorAct->setCheckable(true);
    FColorGroup->addAction(FCustomColorAct);
    FEncodingGroup = MakeRadioGroup(kQREncodingChoices, &TAppForm::ChooseEncoding);
    FMarginGroup = MakeRadioGroup(kMarginChoices, &TAppForm::ChooseMargin);
    CheckEntry(FColorGroup, ChoiceByValue(kColorChoices, look::kColor)->itemName);
    CheckEntry(FEncodingGroup, ChoiceByValue(kQREncodingChoices, look::kEncoding)->itemName);
    CheckEntry(FMarginGroup, ChoiceByValue(kMarginChoices, look::kMargin)->itemName);

    FAddLogoAct = MakeAction("Add Logo...", "AddLogo1", &TAppForm::AddLogo1Click);
    FClearLogoAct = MakeAction("Clear Logo", "ClearLogo1", &TAppForm::ClearLogo1Click);
    FClearLogoAct->setVisible(false);
    FChangeLogoRatioAct = MakeAction("Change Logo Ratio...", "ChangeLogoRatio1", &TAppForm::ChangeLogoRatio1Click);

    FStayOnTopAct = MakeAction("Stay on Top", "StayonTop1", &TAppForm::StayonTop1Click);
    FStayOnTopAct->setCheckable(true);
    FResetAct = MakeAction("Reset to Defaults...", "ResettoDefaults1", &TAppForm::ResettoDefaults1Click);
    FHelpAct = MakeAction("Online Help", "Help2", &TAppForm::Help2Click);
    FHelpAct->setShortcut(QKeySequence(Qt::Key_F1));
    FUpdatesAct = MakeAction("Update Notifications", "UpdateNotifications1", &TAppForm::UpdateNotifications1Click);
    FUpdatesAct->setCheckable(true);
    FUpdatesAct->setChecked(true);
    FUpdatesAct->setEnabled(false);
    FFeedbackAct = MakeAction("Send &Feedback...", "SendFeedback1", &TAppForm::SendFeedback1Click);
    FAboutAct = MakeAction("&About...", "About1", &TAppForm::About1Click);

    FWiFiAct = MakeAction("Wi-Fi...", "WiFi1", &TAppForm::WiFi1Click);
    FVCardAct = MakeAction("vCard...", "vCard1", &TAppForm::vCard1Click);
    FCustomizeFilenameAct = MakeAction("Customize Output Filename...", "CustomizeOutputFilename1",
                                       &TAppForm::EditOutputFilename1Click);
    FCopyImageAct = MakeAction("Copy Image", "CopyImage1", &TAppForm::CopyImage1Click);
}

void TAppForm::CreateControls() {
    FEntryRow = new TEntryRowWidget;
    Memo1 = FEntryRow->Memo1;
    ButtonEdit = FEntryRow->ButtonEdit;
    ButtonAdd = FEntryRow->ButtonAdd;

    ListView1 = new TItemListWidget;
    ListView1->Append({u"Product1", u"Product2", u"Product3", u"Product4", u"Product5"});

    auto* leftPane = new QSplitter(Qt::Vertical);
    leftPane->setObjectName(QStringLiteral("Splitter1"));
    leftPane->setHandleWidth(5);
    leftPane->setChildrenCollapsible(false);
    leftPane->addWidget(FEntryRow);
    leftPane->addWidget(ListView1);
    leftPane->setStretchFactor(1, 1);
    leftPane->setSizes({FEntryRow->minimumHeight(), kClientHeight});

    PaintBox1 = new TPreviewWidget(FRenderer);
    auto* upperPane = new QSplitter(Qt::Horizontal);
    upperPane->setObjectName(QStringLiteral("Splitter2"));
    upperPane->setChildrenCollapsible(false);
    upperPane->addWidget(leftPane);
    upperPane->addWidget(PaintBox1);
    upperPane->setStretchFactor(0, 1);
    upperPane->setSizes({kClientWidth - kPreviewWidth, kPreviewWidth});

    ImageSize = new TImageSizeBox;
    ImageSize->setFixedHeight(kSizeBandHeight);
    // The group's frame and title keep clear of the window's edges.
    auto* sizeBand = new QWidget;
    auto* sizeLayout = new QVBoxLayout(sizeBand);
    sizeLayout->setContentsMargins(6, 4, 6, 0);
    sizeLayout->addWidget(ImageSize);

    FBottomBar = new TBottomBarWidget;
    ComboBox1 = FBottomBar->ComboBox1;

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(upperPane, 1);
    layout->addWidget(sizeBand);
    layout->addWidget(FBottomBar);
    setCentralWidget(central);

    FStatusPanel = new QLabel;
    FStatusPanel->setObjectName(QStringLiteral("StatusPanel1"));
    FStatusPanel->setMinimumWidth(kStatusPanelWidth);
    statusBar()->addWidget(FStatusPanel, 1);
    FSaveProgress = new QProgressBar;
    FSaveProgress->setObjectName(QStringLiteral("SaveProgress"));
    FSaveProgress->setMaximumWidth(kProgressBarWidth);
    FSaveProgress->setTextVisible(false);
    FSaveProgress->hide();
    statusBar()->addPermanentWidget(FSaveProgress);

    FStopShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FStopShortcut->setEnabled(false);
}

void TAppForm::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addActions({FClearAct, FLoadAct, FLoadVcfAct, FLoadCsvAct});
    file->addSeparator();
    file->addActions({FSaveSingleAct, FSaveAllAct});
    file->addSeparator();
    file->addAction(FExitAct);

    // The list's context menu runs the very same commands.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->addActions({FCutAct, FCopyAct, FPasteAct, FDeleteAct});
    QAction* separator = edit->addSeparator();
    edit->addAction(FSelectAllAct);
    ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListView1->addActions({FCutAct, FCopyAct, FPasteAct, FDeleteAct, separator, FSelectAllAct});

    menuBar()->addMenu(QStringLiteral("Color"))->addActions(FColorGroup->actions());
    menuBar()->addMenu(QStringLiteral("Encoding"))->addActions(FEncodingGroup->actions());
    menuBar()->addMenu(QStringLiteral("Logo"))->addActions({FAddLogoAct, FClearLogoAct, FChangeLogoRatioAct});
    menuBar()->addMenu(QStringLiteral("Margin"))->addActions(FMarginGroup->actions());

    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    settings->addAction(FStayOnTopAct);
    settings->addSeparator();
    settings->addAction(FResetAct);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(FHelpAct);
    help->addSeparator();
    help->addAction(FUpdatesAct);
    help->addSeparator();
    help->addActions({FFeedbackAct, FAboutAct});

    auto* addMenu = new QMenu(this);
    addMenu->addActions({FWiFiAct, FVCardAct});
    ButtonAdd->setMenu(addMenu);
    auto* saveAllMenu = new QMenu(this);
    saveAllMenu->addAction(FCustomizeFilenameAct);
    FBottomBar->Button2->setMenu(saveAllMenu);
    PaintBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    PaintBox1->addAction(FCopyImageAct);
}

void TAppForm::ConnectControls() {
    connect(ListView1, &TItemListWidget::ItemsChanged, this, &TAppForm::Tiklandi);
    connect(ListView1, &TItemListWidget::Clicked, this, &TAppForm::Tiklandi);
    connect(ListView1, &TItemListWidget::DeletePressed, FDeleteAct, &QAction::trigger);
    connect(ListView1, &TItemListWidget::CutPressed, FCutAct, &QAction::trigger);
    connect(ListView1, &TItemListWidget::CopyPressed, FCopyAct, &QAction::trigger);
    connect(ListView1, &TItemListWidget::PastePressed, FPasteAct, &QAction::trigger);
    connect(ButtonEdit, &QPushButton::clicked, this, &TAppForm::ButtonEditClick);
    connect(ButtonAdd, &QToolButton::clicked, this, &TAppForm::ButtonAddClick);
    connect(ComboBox1, &QComboBox::activated, this, &TAppForm::ComboBox1Change);
    connect(FBottomBar->Button1, &QPushButton::clicked, FSaveSingleAct, &QAction::trigger);
    connect(FBottomBar->Button2, &QToolButton::clicked, FSaveAllAct, &QAction::trigger);
    connect(ImageSize, &TImageSizeBox::ModeChanged, this, &TAppForm::ApplyOutputSize);
    connect(ImageSize, &TImageSizeBox::PixelsPerModuleChanged, this, [this](int value) {
        ApplyOutputSize();
        StoreSetting(setting::kPPS, value);
    });
    connect(ImageSize, &TImageSizeBox::WidthChanged, this, [this](int value) {
        ApplyOutputSize();
        StoreSetting(setting::kWidth, value);
    });
    connect(ImageSize, &TImageSizeBox::HeightChanged, this, [this](int value) {
        ApplyOutputSize();
        StoreSetting(setting::kHeight, value);
    });
    connect(FStopShortcut, &QShortcut::activated, this, &TAppForm::StopFolderSave);
}

void TAppForm::SetTabOrder() {
    // Entry row, list, size group, bottom bar; hidden fields are passed over.
    const std::vector<QWidget*> order = {Memo1,
                                         ButtonEdit,
                                         ButtonAdd,
                                         ListView1,
                                         ImageSize->RadioButton1,
                                         ImageSize->RadioButton2,
                                         ImageSize->SpinEdit2,
                                         ImageSize->SpinEdit3,
                                         ImageSize->SpinEdit1,
                                         ComboBox1,
                                         FBottomBar->Button1,
                                         FBottomBar->Button2};
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- Settings ----

void TAppForm::StoreSetting(const TIntegerSetting& key, std::int32_t value) { WriteSetting(*FSettingsIni, key, value); }

void TAppForm::StoreSetting(const TTextSetting& key, std::u16string_view value) {
    WriteSetting(*FSettingsIni, key, value);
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
    // Nobody could see the popup of a run without a screen.
    FUpdateStoreFile = UpdateStoreFile(FStartup.applicationDataFolder, FCompanyName, FProductName);
    TimerChecker.setInterval(1000);
    connect(&TimerChecker, &QTimer::timeout, this, &TAppForm::TimerCheckerTimer);
    if (FStartup.checkForUpdates && !FStartup.headless) TimerChecker.start();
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
    {
        const QSignalBlocker quiet(ImageSize);
        ImageSize->SetPixelsPerModule(options.pixelsPerModule);
        ImageSize->SetOutputWidth(options.width);
        ImageSize->SetOutputHeight(options.height);
    }
    ApplyOutputSize();

    const TOptionChoice<TQRCodeEncoding>* encoding = ChoiceByValue(kQREncodingChoices, options.encoding);
    CheckEntry(FEncodingGroup, encoding->itemName);
    FRenderer.SetEncodingMode(options.encoding);
    CheckEntry(FMarginGroup, ChoiceByValue(kMarginChoices, options.margin)->itemName);
    FRenderer.SetMarginMode(options.margin);
    ComboBox1->setCurrentIndex(static_cast<int>(options.outputFormat));
    const TOptionChoice<TColor>* color = ChoiceByValue(kColorChoices, static_cast<TColor>(options.storedColor));
    CheckEntry(FColorGroup, color ? color->itemName : kCustomColorItemName);
    FRenderer.SetQRColor(options.color);

    // A stored size that differs from the designed one writes itself back,
    // as typing it into its box would. A store that cannot be written is
    // reported; the window starts all the same.
    try {
        if (options.pixelsPerModule != look::kPixelsPerModule) StoreSetting(setting::kPPS, options.pixelsPerModule);
        if (options.width != look::kWidth) StoreSetting(setting::kWidth, options.width);
        if (options.height != look::kHeight) StoreSetting(setting::kHeight, options.height);
    } catch (const Error& error) {
        TPlenquorApplication::ReportError(Utf8ToQString(error.what()));
    }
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

void TAppForm::Tiklandi() {
    const std::optional<int> current = ListView1->CurrentItem();
    if (!current) {
        ButtonEdit->hide();
        return;
    }
    Memo1->SetText(ListView1->Text(*current));
    ButtonEdit->show();
    FCurrentText = Memo1->Text();
    UpdateQR();
}

void TAppForm::ButtonAddClick() { AddItem(Memo1->Text()); }

void TAppForm::AddItem(const std::u16string& text) {
    if (text.empty()) {
        Beep();
        return;
    }
    const QSignalBlocker unbound(ListView1);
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
    const std::u16string text = Memo1->Text();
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
    {
        const QSignalBlocker unbound(ListView1);
        append();
    }
    if (ListView1->Count() > 0) SelectLastItem();
}

void TAppForm::SelectLastItem() { ListView1->SelectOnly(ListView1->Count() - 1); }

// ---- Loading ----

void TAppForm::DosyaEkle(const fs::path& file, TTextEncoding encoding) {
    // Read whole before the list is touched: a file that fails adds nothing.
    std::vector<std::u16string> lines = plenquor::DosyaEkle(file, encoding);
    BulkAppend([&] { ListView1->Append(std::move(lines)); });
}

void TAppForm::Load1Click() {
    const TFormDialogs::TTextFiles chosen = FDialogs->OpenTextFiles(this, FLoadEncoding);
    // The drop-down keeps what was left in it, also after Cancel.
    FLoadEncoding = chosen.encoding;
    for (const QString& file : chosen.files) DosyaEkle(ToPath(file), chosen.encoding);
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
            DosyaEkle(file, TTextEncoding::kAutomatic);
        }
    }
}

void TAppForm::OpenFiles(const std::vector<TFileToOpen>& files) {
    for (const TFileToOpen& open : files) {
        try {
            switch (open.import) {
            case TFileImport::kText:
                DosyaEkle(open.file, TTextEncoding::kAutomatic);
                break;
            case TFileImport::kVCardFile:
                BulkAppend([&] { ListView1->Append(VcardVcfEkle(open.file)); });
                break;
            case TFileImport::kVCardCsv:
                BulkAppend([&] { ListView1->Append(VcardCsvEkle(open.file)); });
                break;
            }
        } catch (const Error& error) {
            TPlenquorApplication::ReportError(Utf8ToQString(error.what()));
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

// The chosen entry of a radio group is checked by the group itself.
void TAppForm::ChooseEncoding(std::size_t entry) {
    const TOptionChoice<TQRCodeEncoding>& chosen = kQREncodingChoices[entry];
    FRenderer.SetEncodingMode(chosen.value);
    UpdateQR();
    StoreSetting(setting::kEncoding, chosen.stored);
}

void TAppForm::ChooseMargin(std::size_t entry) {
    const TOptionChoice<int>& chosen = kMarginChoices[entry];
    FRenderer.SetMarginMode(chosen.value);
    UpdateQR();
    StoreSetting(setting::kMargin, chosen.stored);
}

void TAppForm::ChooseColor(std::size_t entry) {
    const TOptionChoice<TColor>& chosen = kColorChoices[entry];
    SetQRColor(chosen.value);
    StoreSetting(setting::kColor, static_cast<std::int32_t>(chosen.value));
}

void TAppForm::Custom1Click() {
    FCustomColorAct->setChecked(true);
    const std::optional<TColor> chosen = FDialogs->ChooseColor(this, FRenderer.QRColor());
    if (!chosen) return;
    SetQRColor(*chosen);
    StoreSetting(setting::kColor, static_cast<std::int32_t>(*chosen));
}

void TAppForm::SetQRColor(TColor color) {
    FRenderer.SetQRColor(color);
    UpdateQR();
}

void TAppForm::ApplyOutputSize() {
    FRenderer.SetOutputSize(ImageSize->Mode(), ImageSize->OutputWidth(), ImageSize->OutputHeight(),
                            ImageSize->PixelsPerModule());
}

void TAppForm::ComboBox1Change() { StoreSetting(setting::kOutputFormat, ToU16String(ComboBox1->currentText())); }

void TAppForm::ShowLogoState() {
    FAddLogoAct->setVisible(!FRenderer.HasLogo());
    FClearLogoAct->setVisible(FRenderer.HasLogo());
}

void TAppForm::LogoEkle(const fs::path& file) {
    FRenderer.LogoEkle(file);
    UpdateQR();
    ShowLogoState();
}

void TAppForm::AddLogo1Click() {
    const QString file = FDialogs->OpenLogoFile(this);
    if (!file.isEmpty()) LogoEkle(ToPath(file));
}

void TAppForm::ClearLogo1Click() {
    FRenderer.ClearLogo();
    UpdateQR();
    ShowLogoState();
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
    {
        // Clears the logo, then reads the last logo file again at the new ratio.
        TScopeExit showLogoMenu{[this] { ShowLogoState(); }};
        FRenderer.ChangeLogoRatio(*ratio);
        UpdateQR();
    }
    StoreSetting(setting::kLogoRatio, *ratio);
}

TPictureFormat TAppForm::SelectedFormat() const {
    return kPictureFormatChoices[static_cast<std::size_t>(std::max(0, ComboBox1->currentIndex()))].value;
}

void TAppForm::SaveSingleImage1Click() {
    const TPictureFormat format = SelectedFormat();
    // The extension a folder save gives the format, without its dot.
    const char* suffix = FileExtensionFor(format) + 1;
    const QString file = FDialogs->SaveImageFile(this, QString::fromLatin1(suffix), static_cast<int>(format) + 1);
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
    request.extension = FileExtensionFor(SelectedFormat());
    request.folder = folder;
    request.jobs = 0;
    FSave = std::make_unique<TFolderSaveTask>(std::move(request), ListView1->Texts());
    connect(FSave.get(), &TFolderSaveTask::Progress, this, &TAppForm::FollowFolderSave);
    connect(FSave.get(), &TFolderSaveTask::Ended, this, &TAppForm::EndFolderSave);
    SetFolderSaveRunning(true);
    FollowFolderSave(0, ListView1->Count(), std::nullopt);
}

void TAppForm::SetFolderSaveRunning(bool running) {
    // The window stays responsive but takes no command while a run goes on;
    // Esc stops it.
    if (running) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    centralWidget()->setEnabled(!running);
    menuBar()->setEnabled(!running);
    FStopShortcut->setEnabled(running);
    FSaveProgress->setVisible(running);
}

void TAppForm::StopFolderSave() {
    if (FSave) FSave->Stop();
}

void TAppForm::FollowFolderSave(int done, int count, const std::optional<std::u16string>& lastDone) {
    if (lastDone && *lastDone != FCurrentText) {
        FCurrentText = *lastDone;
        UpdateQR();
    }
    ShowStatus(QStringLiteral("%1 of %2").arg(done).arg(count));
    FSaveProgress->setRange(0, std::max(count, 1));
    FSaveProgress->setValue(done);
}

void TAppForm::EndFolderSave() {
    const TBackgroundFolderSave& run = FSave->Run();
    const std::optional<TItemOutcome> failure = run.WriteFailure();
    const std::vector<TItemOutcome> tooLong = run.ItemsTooLong();
    const std::size_t done = run.Done();
    const std::size_t count = run.ItemCount();
    // The task goes once the signal that called here has returned.
    FSave.release()->deleteLater();
    SetFolderSaveRunning(false);

    const bool ranToItsEnd = !failure && done == count;
    // After a whole run the last item joins the selection and the lowest
    // selected item is shown; a run cut short leaves the selection alone and
    // shows its current item again.
    if (ranToItsEnd && ListView1->Count() > 0) {
        ListView1->SelectAlso(ListView1->Count() - 1);
    } else {
        Tiklandi();
    }

    if (failure) {
        ShowStatus(QStringLiteral("Stopped at %1").arg(Utf8ToQString(ItemLabel(*failure))));
        // Items passed over before the failure are told in the same report.
        std::string message = failure->error;
        if (!tooLong.empty()) message += "\n\n" + ItemsNotMadeMessage(tooLong);
        throw Error(message);
    }
    if (!tooLong.empty()) {
        FDialogs->ShowWarning(this, ToQString(TranslateText(TUiText::kWarning)),
                              Utf8ToQString(ItemsNotMadeMessage(tooLong)));
    } else if (!ranToItsEnd) {
        ShowStatus(QStringLiteral("Stopped after %1 of %2").arg(done).arg(count));
    } else {
        Beep();
    }
}

// ---- The frame ----

void TAppForm::StayonTop1Click() {
    // The action has toggled itself already; the command goes by its state before.
    if (!FStayOnTopAct->isChecked()) {
        StayOnTopYapMa();
    } else {
        StayOnTopYap();
    }
}

void TAppForm::StayOnTopYap() {
    FStayOnTopAct->setChecked(true);
    SetStayOnTop(true);
    StoreSetting(setting::kStayOnTop, 1);
}

void TAppForm::StayOnTopYapMa() {
    FStayOnTopAct->setChecked(false);
    SetStayOnTop(false);
    StoreSetting(setting::kStayOnTop, 0);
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

void TAppForm::TimerCheckerTimer() {
    if (!FChecker) {
        // The machine's facts are read on the checker's thread.
        TUpdateCheckSetup setup;
        setup.storeFile = FUpdateStoreFile;
        setup.checkAddress = CheckAddress(FStartup.serviceHost);
        setup.appTitle = FAppTitle;
        setup.appVersion = FAppVersion;
        setup.certificateAuthorities = FStartup.serviceCertificates;
        FChecker = std::make_unique<TChecker>(std::move(setup));
        return;
    }
    const std::shared_ptr<const TUpdateCheckResult> result = FChecker->Result();
    if (!result) return;
    TimerChecker.stop();
    FUpdatesAct->setEnabled(true);
    if (!result->showUpdate) FUpdatesAct->setChecked(false);
    if (result->updateAvailable) {
        // It frees itself when closed.
        new TNewVer({.productName = FProductName,
                     .serverVersion = result->serverVersion,
                     .downloadUrl = result->downloadUrl,
                     .serviceHost = FStartup.serviceHost,
                     .owner = this});
    }
}

void TAppForm::UpdateNotifications1Click() {
    // The action has already changed its check mark; the store follows it,
    // and keeps the mark honest when it cannot be written.
    try {
        StoreShowUpdate(FUpdateStoreFile, FUpdatesAct->isChecked());
    } catch (const Error&) {
        FUpdatesAct->setChecked(!FUpdatesAct->isChecked());
        throw;
    }
}

void TAppForm::SendFeedback1Click() {
    auto* form = new TFeedbackForm({.productName = FProductName,
                                    .appTitle = FAppTitle,
                                    .appVersion = FAppVersion,
                                    .serviceHost = FStartup.serviceHost,
                                    .dialogs = FDialogs.get(),
                                    .beep = {},
                                    .certificateAuthorities = FStartup.serviceCertificates},
                                   this);
    form->exec();
}

void TAppForm::About1Click() {
    // A fresh box each time; it frees itself when closed.
    auto* box = new TAboutBox({.productName = FProductName,
                               .appVersion = FAppVersion,
                               .serviceHost = FStartup.serviceHost,
                               .licenseFolder = {},
                               .dialogs = FDialogs.get(),
                               .clock = {}},
                              this);
    box->exec();
}

void TAppForm::Exit1Click() { QCoreApplication::exit(0); }

QString TAppForm::StatusText() const { return FStatusPanel->text(); }

void TAppForm::ShowStatus(const QString& text) { FStatusPanel->setText(text); }

// ---- The other windows ----

void TAppForm::EditOutputFilename1Click() {
    TFormFilename::TSources sources;
    sources.items = [this] {
        const std::vector<std::u16string>& texts = ListView1->Texts();
        return std::vector<std::u16string>(texts.begin(),
                                           texts.begin() + static_cast<std::ptrdiff_t>(
                                                               std::min(texts.size(), kPreviewedNames)));
    };
    sources.format = [this] { return SelectedFormat(); };
    auto* form = new TFormFilename(ReadSetting(*FSettingsIni, setting::kOutputFilename), std::move(sources), this);
    connect(form, &TFormFilename::Confirmed, this,
            [this](const std::u16string& fileNameTemplate) { StoreSetting(setting::kOutputFilename, fileNameTemplate); });
    form->show();
    form->activateWindow();
}

void TAppForm::WiFi1Click() { OpenComposer(TFormCustomQR::kWifiPage); }

void TAppForm::vCard1Click() { OpenComposer(TFormCustomQR::kVCardPage); }

void TAppForm::OpenComposer(int page) {
    auto* composer = new TFormCustomQR(static_cast<TFormCustomQR::TPage>(page), *FDialogs, this);
    // As if typed into the entry box and added: lone CRs become CR LF.
    connect(composer, &TFormCustomQR::PayloadAdded, this, [this](const std::u16string& payload) {
        Memo1->SetText(payload);
        ButtonAddClick();
    });
    composer->show();
    composer->activateWindow();
}

// ---- The command line ----

void TAppForm::TimerParamTimer() {
    TimerParam.stop();
    // Files to open are loaded; whatever else was given is a command line,
    // as it always was.
    const TOpenArguments arguments = SplitOpenArguments(FStartup.arguments);
    OpenFiles(arguments.files);
    if (arguments.rest.empty()) return;
    const TCommandLineRun run = ParseCommandLineRun(arguments.rest);
    // A size that cannot be made is refused before it is stored, so that it
    // does not break every later run.
    try {
        CommandLinePictureSize(run, {ImageSize->OutputWidth(), ImageSize->OutputHeight()}, FSettingsIni->FileName());
    } catch (const Error& error) {
        return InvalidCommandLine(Utf8ToQString(error.what()));
    }
    if (run.height) ImageSize->SetOutputHeight(*run.height);
    if (run.width) ImageSize->SetOutputWidth(*run.width);
    if (!run.IsValid()) return InvalidCommandLine();
    const std::u16string text = CommandLineText(run.input, LongestTextToRead(FRenderer.EncodingMode()));
    if (text.empty()) return InvalidCommandLine();

    ShowStatus(QStringLiteral("Loading Command Line Arguments..."));
    Clear1Click();
    ProcessPendingMessages();
    // Added as "Add" adds the entry box's text, without laying the text
    // out in the box: no one reads it there before the program ends, and a
    // text of megabytes would take long to lay out only to be refused.
    AddItem(text);
    ProcessPendingMessages();
    const fs::path output = ToPath(ToQString(run.output));

    int exitCode = 0;
    try {
        FRenderer.DosyayiKaydet(output);
        ShowStatus(QStringLiteral("Saved: ") + ToQString(run.output));
    } catch (const std::exception& error) {
        // Said here, so that the run still ends with its status, also with
        // a display, once the message has been read.
        TPlenquorApplication::ReportError(Utf8ToQString(error.what()));
        ShowStatus(QStringLiteral("Save Failed!"));
        exitCode = 1;
        ProcessPendingMessages();
        if (!FStartup.headless) WaitProcessingMessages(3000);
    }
    close();
    QCoreApplication::exit(exitCode);
}

void TAppForm::InvalidCommandLine(const QString& why) {
    Beep();
    ShowStatus(QStringLiteral("Invalid Command Line Arguments!"));
    ProcessPendingMessages();
    // Without a display no one could use the window that stays open.
    if (FStartup.headless) return EndHeadlessRun(2, why.isEmpty() ? StatusText() : why);
    if (!why.isEmpty()) TPlenquorApplication::ReportError(why);
}

void TAppForm::EndHeadlessRun(int exitCode, const QString& message) {
    std::cerr << "plenquor: " << message.toStdString() << '\n';
    QCoreApplication::exit(exitCode);
}

} // namespace plenquor
