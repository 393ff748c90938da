// Building the main window: its actions, controls and menus, and how they
// are wired to the handlers of app_form.cpp.
#include "app/option_tables.h"
#include "gui/app_form.h"
#include "gui/bottom_bar_widget.h"
#include "gui/entry_box_widget.h"
#include "gui/entry_row_widget.h"
#include "gui/image_size_box.h"
#include "gui/item_list_widget.h"
#include "gui/preview_widget.h"
#include "gui/qt_convert.h"
#include "render/look_defaults.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace plenquor {
namespace {

// The designed sizes of the window's parts, in pixels.
constexpr int kPreviewWidth = 309;
// Fixed height of the "Image Size" group. The bottom bar also has a fixed height, so when the
// window is resized only the upper panes change height.
constexpr int kSizeBandHeight = 85;
constexpr int kStatusPanelWidth = 50;
constexpr int kProgressBarWidth = 160;

// Uses the view's explicit length, so an item name need not end in a null. Object names made this
// way are what CheckEntry compares.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// ---- Building the window ----

QAction* TAppForm::MakeAction(const char* caption, const char* name, void (TAppForm::*handler)()) {
    // The action's parent is the form, so it lives as long as the window. Captions are read as
    // UTF-8, while object names are read as Latin-1.
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    // A null handler leaves the action unconnected here. Cut, Copy, Paste and Select All get their
    // only connection in ConnectControls.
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
        // Captures the row index by value, so each action passes its own row to `choose`. Rows are
        // numbered in table order, so the chooser's index must be read against the same table.
        connect(action, &QAction::triggered, this, [this, i, choose] { (this->*choose)(i); });
    }
    return group;
}

// Looks entries up by object name, not by position. A name that no action carries leaves the group
// as it is. Because the group is exclusive, checking one entry unchecks the one checked before.
void TAppForm::CheckEntry(QActionGroup* group, std::string_view itemName) {
    for (QAction* action : group->actions()) {
        if (action->objectName() == Latin1(itemName)) action->setChecked(true);
    }
}

// Must run before CreateMenus and ConnectControls, which use every action pointer made here.
void TAppForm::CreateActions() {
    // The plain commands of the File and Edit menus.
    struct TCommand {
        // A pointer to a field of the form. Each row of kCommands says which field receives the
        // action that row makes.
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
        {&TAppForm::FLoadTableAct, "Load Table...", "LoadTable1", &TAppForm::LoadTable1Click},
        {&TAppForm::FSaveSingleAct, "Save single image...", "SaveSingleImage1", &TAppForm::SaveSingleImage1Click},
        {&TAppForm::FSaveAllAct, "Save all to folder...", "Savealltofolder1", &TAppForm::Savealltofolder1Click},
        {&TAppForm::FPrintLabelsAct, "Print Labels...", "PrintLabels1", &TAppForm::PrintLabels1Click},
        {&TAppForm::FExitAct, "Exit", "Exit1", &TAppForm::Exit1Click},
        {&TAppForm::FCutAct, "Cut", "Cut1", nullptr},
        {&TAppForm::FCopyAct, "Copy", "Copy1", nullptr},
        {&TAppForm::FPasteAct, "Paste", "Paste1", nullptr},
        {&TAppForm::FDeleteAct, "Delete", "Delete1", &TAppForm::Delete1Click},
        {&TAppForm::FSelectAllAct, "Select All", "SelectAll1", nullptr},
    };
    for (const TCommand& command : kCommands) {
        this->*command.action = MakeAction(command.caption, command.name, command.handler);
    }

    FPrintLabelsAct->setShortcut(QKeySequence::Print);

    // Custom joins the color group after the table rows, so it excludes the preset colors. It is
    // not a row of kColorChoices, so clicking it runs Custom1Click instead of ChooseColor.
    FColorGroup = MakeRadioGroup(kColorChoices, &TAppForm::ChooseColor);
    FCustomColorAct = MakeAction("Custom", kCustomColorItemName.data(), &TAppForm::Custom1Click);
    FCustomColorAct->setCheckable(true);
    FColorGroup->addAction(FCustomColorAct);
    FEncodingGroup = MakeRadioGroup(kQREncodingChoices, &TAppForm::ChooseEncoding);
    FMarginGroup = MakeRadioGroup(kMarginChoices, &TAppForm::ChooseMargin);
    // The first checked entry of each group is the default look value, found by value in its
    // table.
    CheckEntry(FColorGroup, ChoiceByValue(kColorChoices, look::kColor)->itemName);
    CheckEntry(FEncodingGroup, ChoiceByValue(kQREncodingChoices, look::kEncoding)->itemName);
    CheckEntry(FMarginGroup, ChoiceByValue(kMarginChoices, look::kMargin)->itemName);

    FAddLogoAct = MakeAction("Add Logo...", "AddLogo1", &TAppForm::AddLogo1Click);
    FClearLogoAct = MakeAction("Clear Logo", "ClearLogo1", &TAppForm::ClearLogo1Click);
    // Starts hidden: the window opens without a logo.
    FClearLogoAct->setVisible(false);
    FChangeLogoRatioAct = MakeAction("Change Logo Ratio...", "ChangeLogoRatio1", &TAppForm::ChangeLogoRatio1Click);

    FStayOnTopAct = MakeAction("Stay on Top", "StayonTop1", &TAppForm::StayonTop1Click);
    FStayOnTopAct->setCheckable(true);
    FResetAct = MakeAction("Reset to Defaults...", "ResettoDefaults1", &TAppForm::ResettoDefaults1Click);
    FHelpAct = MakeAction("Online Help", "Help2", &TAppForm::Help2Click);
    FHelpAct->setShortcut(QKeySequence(Qt::Key_F1));
    // Followed by the update check (TUpdateCheckFollower).
    FUpdatesAct = MakeAction("Update Notifications", "UpdateNotifications1", nullptr);
    // Starts checked but disabled, and has no handler of its own.
    FUpdatesAct->setCheckable(true);
    FUpdatesAct->setChecked(true);
    FUpdatesAct->setEnabled(false);
    // The "&" marks the Alt-key letter of the entry.
    FFeedbackAct = MakeAction("Send &Feedback...", "SendFeedback1", &TAppForm::SendFeedback1Click);
    FAboutAct = MakeAction("&About...", "About1", &TAppForm::About1Click);

    // These actions are not in any menu-bar menu. CreateMenus puts them in the split buttons'
    // drop-downs and in the preview's context menu.
    FWiFiAct = MakeAction("Wi-Fi...", "WiFi1", &TAppForm::WiFi1Click);
    FVCardAct = MakeAction("vCard...", "vCard1", &TAppForm::vCard1Click);
    FCustomizeFilenameAct = MakeAction("Customize Output Filename...", "CustomizeOutputFilename1",
                                       &TAppForm::EditOutputFilename1Click);
    FCopyImageAct = MakeAction("Copy Image", "CopyImage1", &TAppForm::CopyImage1Click);
}

// Widgets are made without a parent. Adding them to splitters and layouts, and finally
// setCentralWidget, hands them to the window. FRenderer is a member, so it is already built when
// the preview takes it by reference.
void TAppForm::CreateControls() {
    FEntryRow = new TEntryRowWidget;
    // The form's public pointers alias children that the entry row owns.
    Memo1 = FEntryRow->Memo1;
    ButtonEdit = FEntryRow->ButtonEdit;
    ButtonAdd = FEntryRow->ButtonAdd;

    ListView1 = new TItemListWidget;

    auto* leftPane = new QSplitter(Qt::Vertical);
    leftPane->setObjectName(QStringLiteral("Splitter1"));
    leftPane->setHandleWidth(5);
    leftPane->setChildrenCollapsible(false);
    leftPane->addWidget(FEntryRow);
    leftPane->addWidget(ListView1);
    // Only the list (index 1) takes extra height.
    leftPane->setStretchFactor(1, 1);
    // The splitter spreads its real height in proportion to these two numbers. For instance, a
    // minimum of 60 against 459 gives the entry row about 60/519 of the height, so it starts near
    // its minimum.
    leftPane->setSizes({FEntryRow->minimumHeight(), kClientHeight});

    PaintBox1 = new TPreviewWidget(FRenderer);
    FPreviewNote = new QLabel;
    FPreviewNote->setObjectName(QStringLiteral("PreviewNote"));
    FPreviewNote->setWordWrap(true);
    FPreviewNote->setAlignment(Qt::AlignCenter);
    FPreviewNote->hide();
    auto* previewPane = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(2);
    // The preview takes all spare height; the note below it is only as tall as its text.
    previewLayout->addWidget(PaintBox1, 1);
    previewLayout->addWidget(FPreviewNote);
    auto* upperPane = new QSplitter(Qt::Horizontal);
    upperPane->setObjectName(QStringLiteral("Splitter2"));
    upperPane->setChildrenCollapsible(false);
    upperPane->addWidget(leftPane);
    upperPane->addWidget(previewPane);
    // Only the left pane takes extra width, so the preview keeps its width.
    upperPane->setStretchFactor(0, 1);
    // With 679 and 309 the left pane asks for 370 pixels and the preview for 309.
    upperPane->setSizes({kClientWidth - kPreviewWidth, kPreviewWidth});

    ImageSize = new TImageSizeBox;
    ImageSize->setFixedHeight(kSizeBandHeight);
    // The group's frame and title keep clear of the window's edges.
    auto* sizeBand = new QWidget;
    auto* sizeLayout = new QVBoxLayout(sizeBand);
    // There is no bottom margin, because the bottom bar follows directly below.
    sizeLayout->setContentsMargins(6, 4, 6, 0);
    sizeLayout->addWidget(ImageSize);

    FBottomBar = new TBottomBarWidget;
    ComboBox1 = FBottomBar->ComboBox1;

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the upper pane stretches; the size band and the bottom bar keep their heights.
    layout->addWidget(upperPane, 1);
    layout->addWidget(sizeBand);
    layout->addWidget(FBottomBar);
    setCentralWidget(central);

    FStatusPanel = new QLabel;
    FStatusPanel->setObjectName(QStringLiteral("StatusPanel1"));
    FStatusPanel->setMinimumWidth(kStatusPanelWidth);
    // A normal status-bar widget with stretch 1, so it takes the free width to the left of the
    // permanent widgets.
    statusBar()->addWidget(FStatusPanel, 1);
    // Hidden until a settings write fails.
    FSettingsNote = new QLabel(QStringLiteral("Settings are not saved"));
    FSettingsNote->setObjectName(QStringLiteral("SettingsNote"));
    FSettingsNote->hide();
    statusBar()->addWidget(FSettingsNote);
    FSaveProgress = new QProgressBar;
    FSaveProgress->setObjectName(QStringLiteral("SaveProgress"));
    FSaveProgress->setMaximumWidth(kProgressBarWidth);
    FSaveProgress->setTextVisible(false);
    FSaveProgress->hide();
    // Permanent widgets sit at the right end, and a temporary status-bar message does not cover
    // them.
    statusBar()->addPermanentWidget(FSaveProgress);
    FStopButton = new QPushButton(QStringLiteral("Stop"));
    FStopButton->setObjectName(QStringLiteral("StopButton"));
    FStopButton->setToolTip(QStringLiteral("Stops saving after the pictures in hand (Esc)"));
    // The progress bar and Stop both start hidden; they belong to a folder save under way.
    FStopButton->hide();
    statusBar()->addPermanentWidget(FStopButton);

    // Disabled at start, so Esc does nothing until something enables the shortcut.
    FStopShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FStopShortcut->setEnabled(false);
}

// Needs the actions and controls made before: the list, ButtonAdd, the bottom bar and the preview.
void TAppForm::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addActions({FClearAct, FLoadAct, FLoadVcfAct, FLoadCsvAct, FLoadTableAct});
    file->addSeparator();
    file->addActions({FSaveSingleAct, FSaveAllAct});
    file->addSeparator();
    file->addAction(FPrintLabelsAct);
    file->addSeparator();
    file->addAction(FExitAct);

    // The list's context menu runs the very same commands.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->addActions({FCutAct, FCopyAct, FPasteAct, FDeleteAct});
    // Keeps the separator's action, so the same separator can also go into the list's context
    // menu.
    QAction* separator = edit->addSeparator();
    edit->addAction(FSelectAllAct);
    // Right-clicking the list shows these same action objects, so their enabled state is shared
    // with the Edit menu.
    ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListView1->addActions({FCutAct, FCopyAct, FPasteAct, FDeleteAct, separator, FSelectAllAct});

    // The group's actions include Custom, which was added last.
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

    // Each drop-down menu has the form as its parent.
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
    // A change of the list's items and a click on the list both run Tiklandi.
    connect(ListView1, &TItemListWidget::ItemsChanged, this, &TAppForm::Tiklandi);
    connect(ListView1, &TItemListWidget::Clicked, this, &TAppForm::Tiklandi);
    // Keys pressed in the list trigger the shared actions, so a key and its menu entry take one
    // path.
    connect(ListView1, &TItemListWidget::DeletePressed, FDeleteAct, &QAction::trigger);
    connect(ListView1, &TItemListWidget::CutPressed, FCutAct, &QAction::trigger);
    connect(ListView1, &TItemListWidget::CopyPressed, FCopyAct, &QAction::trigger);
    connect(ListView1, &TItemListWidget::PastePressed, FPasteAct, &QAction::trigger);
    // The clipboard commands are the list's own.
    connect(FCutAct, &QAction::triggered, ListView1, &TItemListWidget::CutSelected);
    connect(FCopyAct, &QAction::triggered, ListView1, &TItemListWidget::CopySelected);
    connect(FPasteAct, &QAction::triggered, ListView1, &TItemListWidget::PasteItems);
    connect(FSelectAllAct, &QAction::triggered, ListView1, &QAbstractItemView::selectAll);
    connect(ButtonEdit, &QPushButton::clicked, this, &TAppForm::ButtonEditClick);
    connect(ButtonAdd, &QToolButton::clicked, this, &TAppForm::ButtonAddClick);
    // activated fires only on a choice made by the user, not when code sets the current index.
    connect(ComboBox1, &QComboBox::activated, this, &TAppForm::ComboBox1Change);
    // The buttons trigger the actions instead of calling handlers, so the button and the menu
    // entry run the same command.
    connect(FBottomBar->Button1, &QPushButton::clicked, FSaveSingleAct, &QAction::trigger);
    connect(FBottomBar->Button2, &QToolButton::clicked, FSaveAllAct, &QAction::trigger);
    // A mode change only reapplies the size. A numeric change is applied first and then stored, so
    // a failed write leaves it in effect.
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
    // Esc and the Stop button both end the run through StopFolderSave.
    connect(FStopShortcut, &QShortcut::activated, this, &TAppForm::StopFolderSave);
    connect(FStopButton, &QPushButton::clicked, this, &TAppForm::StopFolderSave);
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
    // Each step links a widget to the one before it; for example, i = 1 makes Tab go from Memo1 to
    // ButtonEdit. Twelve widgets need eleven links.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace plenquor
