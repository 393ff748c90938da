/*
 * Runs the main window: a list of items, an entry box and a preview of the symbol for
 * FCurrentText. Every selection, edit or option change updates FCurrentText or FRenderer and then
 * calls UpdateQR. Stored options are read in FormCreate and pushed into the controls with their
 * signals blocked. Each later change goes back through WriteSettings, which warns once per run of
 * failures and otherwise keeps going. All loading paths read a file whole before touching the list
 * and append through BulkAppend. FormShow runs once, on the first show, and only then starts the
 * command-line runner.
 */
#include "gui/app_form.h"

#include "app/installed_label_catalogue.h"
#include "app/label_print.h"
#include "app/symbol_notes.h"
#include "app/table_import.h"
#include "app/maker_pages.h"
#include "app/online_help.h"
#include "app/option_tables.h"
#include "app/program_identity.h"
#include "app/settings_store.h"
#include "app/stored_options.h"
#include "app/translation.h"
#include "app/version_info.h"
#include "batch/file_name_preview.h"
#include "batch/file_name_template.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "gui/about_box.h"
#include "gui/bottom_bar_widget.h"
#include "gui/command_line_runner.h"
#include "gui/entry_box_widget.h"
#include "gui/entry_row_widget.h"
#include "gui/error_report_box.h"
#include "gui/feedback_form.h"
#include "gui/folder_save_task.h"
#include "gui/form_custom_qr.h"
#include "gui/form_filename.h"
#include "gui/image_size_box.h"
#include "gui/item_list_widget.h"
#include "gui/preview_widget.h"
#include "gui/update_check_follower.h"
#include "gui/window_placement.h"
#include "gui/qt_convert.h"
#include "gui/qt_messages.h"
#include "input/input_kind.h"
#include "render/picture_file.h"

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


namespace plenquor {
namespace {

namespace fs = std::filesystem;

// Runs `undo` when the scope ends, however it ends.
template <typename Undo>
struct TScopeExit {
    Undo undo;
    ~TScopeExit() { undo(); }
};
// The deduction guide lets a brace-initialised TScopeExit take a lambda's unnamed type, as
// ChangeLogoRatio1Click and ShowMessageDialog do.
template <typename Undo>
TScopeExit(Undo) -> TScopeExit<Undo>;

void Beep() { QApplication::beep(); }

} // namespace

// FormCreate runs last, when the controls already exist and are connected. That is why
// ApplyStoredSettings has to block the size box's signals while it fills it.
TAppForm::TAppForm(TAppStartup startup, std::unique_ptr<TFormDialogs> dialogs)
    : FStartup(std::move(startup)), FDialogs(std::move(dialogs)), FLoadEncoding(kDefaultLoadEncoding) {
    setObjectName(QStringLiteral("AppForm"));
    FRenderer.SetCreator(kCreatorName);
    CreateActions();
    CreateControls();
    CreateMenus();
    ConnectControls();
    SetTabOrder();
    FormCreate();
}

TAppForm::~TAppForm() = default;

// ---- Settings ----

template <typename Write>
void TAppForm::WriteSettings(Write write) {
    try {
        write();
        // Any success ends a run of failures: hiding the note lets the next failure show the
        // warning box again.
        FSettingsNote->hide();
    } catch (const Error& error) {
        // Once per spell of failures: a box on every keystroke would take
        // the keys typed while it is up.
        if (!FSettingsNote->isHidden()) return;
        // The tooltip is only set when a run of failures begins, so it keeps that first error's
        // text.
        FSettingsNote->setToolTip(Utf8ToQString(error.what()));
        FSettingsNote->show();
        FDialogs->ShowWarningAside(this, ToQString(TranslateText(TUiText::kWarning)),
                                   Utf8ToQString(error.what()) +
                                       QStringLiteral("\n\nThe options stay in effect until the program ends. "
                                                      "They are saved again once the file can be written."));
    }
}

void TAppForm::StoreSetting(const TIntegerSetting& key, std::int32_t value) {
    WriteSettings([&] { WriteSetting(*FSettingsIni, key, value); });
}

void TAppForm::StoreSetting(const TTextSetting& key, std::u16string_view value) {
    WriteSettings([&] { WriteSetting(*FSettingsIni, key, value); });
}

// ---- Start-up ----

void TAppForm::FormCreate() {
    const TEXEVersionData version = ReadExeVersionData(FStartup.programFile);
    FCompanyName = version.CompanyName;
    FProductName = version.ProductName;
    FAppVersion = AppVersionText(ReadExeFileVersion(FStartup.programFile));
    FAppTitle = AppTitleText(version);
    setWindowTitle(ToQString(FAppTitle));
    // The settings folder depends on the company and product names just read, so the version data
    // must be read before this step.
    const fs::path programFolder = FStartup.programFile.parent_path();
    FSettingsFolder =
        ChooseSettingsFolder(FCompanyName, FProductName, programFolder, FStartup.applicationDataFolder);

    TOpenArguments arguments = SplitOpenArguments(FStartup.arguments);
    // The sample items show a first start what a list is; files the program
    // was started with are the list instead.
    if (!arguments.NamesFiles()) {
        ListView1->Append({u"Product1", u"Product2", u"Product3", u"Product4", u"Product5"});
    }
    // The runner is built here but does nothing until FormShow calls Start, after the first
    // picture.
    FCommandLine = new TCommandLineRunner(*this, std::move(arguments), FStartup.headless);
    // Nobody could see the popup of a run without a screen.
    FUpdateCheck = new TUpdateCheckFollower(
        {.productName = FProductName,
         .appTitle = FAppTitle,
         .appVersion = FAppVersion,
         .serviceHost = FStartup.serviceHost,
         .serviceCertificates = FStartup.serviceCertificates,
         .storeFile = UpdateStoreFile(FStartup.applicationDataFolder, FCompanyName, FProductName),
         .notificationsAction = FUpdatesAct,
         .owner = this},
        FStartup.checkForUpdates && !FStartup.headless, this);
    AllowFileDrops(true);

    FSettingsIni = std::make_unique<TSettingsIni>(OpenSettings(FSettingsFolder));
    // A refused settings file does not stop the start-up. Without a screen the notice goes to
    // standard error instead of a dialog.
    if (const std::optional<std::string>& refusal = FSettingsIni->Refusal()) {
        const std::string notice = *refusal + " The program starts with the default options and saves no change to them.";
        if (FStartup.headless) std::cerr << "plenquor: warning: " << notice << '\n';
        else TPlenquorApplication::ReportError(Utf8ToQString(notice));
    }
    ApplyStoredSettings();
    ActiveTranslation().LoadLanguage(programFolder, u"", FStartup.uiLanguageId);

    // The menu bar's height is added so the client area below it keeps its designed size. For
    // example, a 22 px bar makes the window kClientHeight + 22 tall.
    const QSize client(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    resize(client);
    // There may be no primary screen. In that case the window stays where Qt put it; otherwise its
    // centre moves onto the centre of the available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TAppForm::ApplyStoredSettings() {
    const TStoredOptions options = ReadStoredOptions(*FSettingsIni);
    FRenderer.SetLogoRatio(options.logoRatio);
    {
        // With the box's signals blocked, the three setters trigger no change handler.
        // ApplyOutputSize then hands all three values to the renderer at once.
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
    // The combo index is set directly from the stored format's enum value.
    ComboBox1->setCurrentIndex(static_cast<int>(options.outputFormat));
    const TOptionChoice<TColor>* color = ChoiceByValue(kColorChoices, static_cast<TColor>(options.storedColor));
    // A stored colour that matches none of the listed choices checks the Custom item instead.
    CheckEntry(FColorGroup, color ? color->itemName : kCustomColorItemName);
    FRenderer.SetQRColor(options.color);

    // A stored size that differs from the designed one writes itself back,
    // as typing it into its box would.
    if (options.pixelsPerModule != look::kPixelsPerModule) StoreSetting(setting::kPPS, options.pixelsPerModule);
    if (options.width != look::kWidth) StoreSetting(setting::kWidth, options.width);
    if (options.height != look::kHeight) StoreSetting(setting::kHeight, options.height);
}

void TAppForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // SetStayOnTop calls show() again, and each call brings another showEvent. This flag keeps
    // FormShow to the first one.
    if (FShown) return;
    FShown = true;
    FormShow();
}

void TAppForm::FormShow() {
    if (ListView1->Count() > 0) {
        // Making the first item current before UpdateQR means the first picture shows that item
        // rather than an empty symbol.
        ListView1->SelectOnly(0);
        FCurrentText = ListView1->Text(0);
    }
    UpdateQR();
    // Selecting all the text lets the first keystroke replace it.
    Memo1->selectAll();
    FCommandLine->Start();
}

// ---- The item list ----

void TAppForm::Tiklandi() {
    const std::optional<int> current = ListView1->CurrentItem();
    // With no current item, only the Edit button hides; the entry box and the picture keep what
    // they had.
    if (!current) {
        ButtonEdit->hide();
        return;
    }
    Memo1->SetText(ListView1->Text(*current));
    ButtonEdit->show();
    // FCurrentText is read back from the box rather than from the item, so the picture matches
    // what the box holds.
    FCurrentText = Memo1->Text();
    UpdateQR();
}

void TAppForm::ButtonAddClick() { AddItem(Memo1->Text()); }

void TAppForm::AddItem(const std::u16string& text) {
    // An empty entry adds nothing and only beeps.
    if (text.empty()) {
        Beep();
        return;
    }
    // The blocker lasts to the end of the function, so neither the append nor the selection below
    // notifies the list's handlers. The picture is updated here directly instead.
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
    // Clearing the box and pressing Edit deletes the current item rather than storing an empty
    // one.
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

void TAppForm::Delete1Click() {
    ListView1->Delete(ListView1->SelectedRows());
    Memo1->clear();
}

template <typename Append>
void TAppForm::BulkAppend(Append append) {
    {
        const QSignalBlocker unbound(ListView1);
        append();
    }
    // The blocker has already been released, so this one selection notifies the handlers as usual.
    // An empty list selects nothing.
    if (ListView1->Count() > 0) SelectLastItem();
}

void TAppForm::SelectLastItem() { ListView1->SelectOnly(ListView1->Count() - 1); }

// ---- Loading ----

void TAppForm::DosyaEkle(const fs::path& file, TTextEncoding encoding, TInputKind kind) {
    // Read whole before the list is touched: a file that fails adds nothing.
    std::vector<std::u16string> items = ReadInputItems(file, kind, encoding);
    BulkAppend([&] { ListView1->Append(std::move(items)); });
}

void TAppForm::Load1Click() {
    const TFormDialogs::TTextFiles chosen = FDialogs->OpenTextFiles(this, FLoadEncoding);
    // The drop-down keeps what was left in it, also after Cancel.
    FLoadEncoding = chosen.encoding;
    // If reading a file throws, the error leaves this loop: files already read stay in the list,
    // and the rest are not read.
    for (const QString& file : chosen.files) DosyaEkle(ToPath(file), chosen.encoding);
}

void TAppForm::LoadvCards1Click() {
    for (const QString& file : FDialogs->OpenItemFiles(this, TInputKind::kVCardFile)) {
        DosyaEkle(ToPath(file), TTextEncoding::kAutomatic, TInputKind::kVCardFile);
    }
}

void TAppForm::LoadvCardsfromCSV1Click() {
    for (const QString& file : FDialogs->OpenItemFiles(this, TInputKind::kVCardCsv)) {
        DosyaEkle(ToPath(file), TTextEncoding::kAutomatic, TInputKind::kVCardCsv);
    }
}

void TAppForm::LoadTable1Click() {
    const QString file = FDialogs->OpenTableFile(this);
    if (!file.isEmpty()) LoadTable(ToPath(file));
}

void TAppForm::LoadTable(const fs::path& file) {
    TTableImport proposed;
    proposed.file = file;
    // The proposed layout comes from the stored choices, with the delimiter also depending on the
    // file itself.
    proposed.layout.delimiter = DelimiterFor(file, StoredDelimiter(ReadSetting(*FSettingsIni, setting::kTableDelimiter)));
    proposed.layout.hasHeader = ReadSetting(*FSettingsIni, setting::kTableHeader) != 0;
    proposed.layout.textColumn = ReadSetting(*FSettingsIni, setting::kTableTextColumn);
    proposed.layout.worksheet = ReadSetting(*FSettingsIni, setting::kTableWorksheet);
    proposed.nameColumn = ReadSetting(*FSettingsIni, setting::kTableNameColumn);
    const std::optional<TTableImport> chosen = FDialogs->ChooseTableLayout(this, proposed);
    // Cancelling the layout dialog reads nothing and stores nothing.
    if (!chosen) return;
    // Read whole before the list is touched: a table that fails adds nothing.
    std::vector<TListItem> items = ReadTableImport(*chosen);
    // The count is taken here because the items are moved into the list on the next line.
    const std::size_t count = items.size();
    BulkAppend([&] { ListView1->AppendItems(std::move(items)); });
    // The choices are stored only after the table has been read, so a table that fails to read
    // leaves the stored layout unchanged.
    StoreSetting(setting::kTableDelimiter, DelimiterToStore(chosen->layout.delimiter));
    StoreSetting(setting::kTableHeader, chosen->layout.hasHeader ? 1 : 0);
    StoreSetting(setting::kTableTextColumn, chosen->layout.textColumn);
    StoreSetting(setting::kTableNameColumn, chosen->nameColumn);
    // An empty worksheet name does not overwrite the stored one.
    if (!chosen->layout.worksheet.empty()) StoreSetting(setting::kTableWorksheet, chosen->layout.worksheet);
    // Files named by a column: the folder save's template says so.
    if (!chosen->nameColumn.empty()) StoreSetting(setting::kOutputFilename, ColumnKeyword(chosen->nameColumn));
    ShowStatus(QStringLiteral("%1 items added from %2").arg(count).arg(PathToQString(file.filename())));
}

void TAppForm::DropFiles(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        // A dropped file is read as text lines whatever its name, a PNG
        // and a workbook aside.
        if (PictureFormatForFile(file) == TPictureFormat::kPng) {
            LogoEkle(file);
        } else if (InputKindInfo(InputKindFor(file)).workbook) {
            LoadTable(file);
        } else {
            DosyaEkle(file, TTextEncoding::kAutomatic);
        }
    }
}

void TAppForm::OpenFiles(const std::vector<TFileToOpen>& files) {
    for (const TFileToOpen& open : files) {
        // Each file's Error is reported separately and the loop goes on, so one bad file does not
        // stop the files after it.
        try {
            if (InputKindInfo(open.kind).workbook) {
                LoadTable(open.file);
            } else {
                DosyaEkle(open.file, TTextEncoding::kAutomatic, open.kind);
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
        // Links that are not local files are skipped. If none are left, DropFiles receives an
        // empty list and does nothing.
        if (url.isLocalFile()) files.push_back(ToPath(url.toLocalFile()));
    }
    event->acceptProposedAction();
    DropFiles(files);
}

// ---- The picture ----

void TAppForm::UpdateQR() {
    // When the renderer cannot make a symbol, the preview shows white instead.
    if (FRenderer.UpdateQR(FCurrentText)) {
        PaintBox1->ShowSymbol();
    } else {
        PaintBox1->ShowWhite();
    }
    QStringList notes;
    if (const std::optional<std::string> leftOut = LeftOutCharactersNote(FCurrentText, FRenderer.EncodingMode())) {
        notes << Utf8ToQString(*leftOut);
    }
    if (!FRenderer.LogoWithinCorrection()) notes << QString::fromLatin1(kLogoBeyondCorrectionNote);
    // Each note takes its own line. With no notes the label is hidden, so an empty label takes no
    // room.
    FPreviewNote->setText(notes.join(QChar(u'\n')));
    FPreviewNote->setVisible(!notes.isEmpty());
}

// The chosen entry of a radio group is checked by the group itself.
void TAppForm::ChooseEncoding(std::size_t entry) {
    const TOptionChoice<TQRCodeEncoding>& chosen = kQREncodingChoices[entry];
    FRenderer.SetEncodingMode(chosen.value);
    UpdateQR();
    // The setting is stored last. A write that fails only warns, so the new choice is already in
    // effect in the renderer and the picture.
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
    // Unlike encoding and margin, the colour value itself is stored. ApplyStoredSettings matches
    // it against the listed choices, or falls back to the Custom item.
    StoreSetting(setting::kColor, static_cast<std::int32_t>(chosen.value));
}

void TAppForm::Custom1Click() {
    // The Custom item is checked before the dialog opens. Cancelling returns without changing the
    // colour or the stored setting.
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

// The format is stored as the combo's visible text, not as its index.
void TAppForm::ComboBox1Change() { StoreSetting(setting::kOutputFormat, ToU16String(ComboBox1->currentText())); }

void TAppForm::ShowLogoState() {
    // Exactly one of Add Logo and Clear Logo is visible, depending on whether the renderer has a
    // logo.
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
    // An entry the check rejects only warns: the ratio, the logo and the stored setting are all
    // left as they were.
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
    // An empty combo has index −1, which is clamped to 0 so the first format is used.
    return kPictureFormatChoices[static_cast<std::size_t>(std::max(0, ComboBox1->currentIndex()))].value;
}

void TAppForm::SaveSingleImage1Click() {
    const QString file = FDialogs->SaveImageFile(this, SelectedFormat());
    if (file.isEmpty()) return;
    FRenderer.DosyayiKaydet(ToPath(file));
    // The beep tells the user the file has been written.
    Beep();
}

// Copies the preview widget as it is drawn on screen, at the widget's size.
void TAppForm::CopyImage1Click() { QGuiApplication::clipboard()->setImage(PaintBox1->grab().toImage()); }

// ---- Save all to folder ----

void TAppForm::Savealltofolder1Click() {
    // Only one folder save runs at a time; asking again while one runs does nothing.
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
    TFolderSaveWindow window{.window = this,
                             .progressBar = FSaveProgress,
                             .stopButton = FStopButton,
                             .stopKey = FStopShortcut,
                             .dialogs = FDialogs.get(),
                             .showStatus = [this](const QString& text) { ShowStatus(text); },
                             .showItem =
                                 [this](const std::u16string& text) {
                                     // Each item is shown in the preview as it is saved.
                                     FCurrentText = text;
                                     UpdateQR();
                                 },
                             .showEnd =
                                 [this](bool wholeRun) {
                                     // After a whole run the last item is added to the selection.
                                     // Otherwise Tiklandi shows the current item again.
                                     if (wholeRun && ListView1->Count() > 0) {
                                         ListView1->SelectAlso(ListView1->Count() - 1);
                                     } else {
                                         Tiklandi();
                                     }
                                 }};
    // The task is parented to the window, and FSave is how StopFolderSave reaches it.
    FSave = new TFolderSaveTask(std::move(request), ListView1->Items(), std::move(window), this);
}

// ---- Label sheets ----

void TAppForm::PrintLabels1Click() {
    TLabelSheetSource source;
    source.items = ListView1->Items();
    // The sheet gets its own symbol size, separate from the output size chosen in the image size
    // box.
    source.look = FRenderer.LookForSize({kSheetSymbolPixels, kSheetSymbolPixels});
    source.fileNameTemplate = OutputFilenameTemplate(ReadSetting(*FSettingsIni, setting::kOutputFilename));
    const TLabelPrintChoice proposed = ReadLabelPrintChoice(*FSettingsIni);
    const TLabelPrintChoice chosen = FDialogs->PrintLabels(this, proposed, std::move(source), InstalledLabelCatalogue());
    // An unchanged choice writes nothing to the settings.
    if (chosen == proposed) return;
    StoreSetting(setting::kLabelSheet, FromUtf8(chosen.sheet));
    StoreSetting(setting::kLabelGrid, GridToStore(chosen));
    StoreSetting(setting::kLabelCaption, CaptionToStore(chosen));
    StoreSetting(setting::kLabelFirst, chosen.firstLabel);
    StoreSetting(setting::kLabelCopies, chosen.copies);
    StoreSetting(setting::kLabelCropMarks, chosen.cropMarks ? 1 : 0);
    StoreSetting(setting::kLabelOutlines, chosen.outlines ? 1 : 0);
}

void TAppForm::StopFolderSave() {
    // FSave is null until the first folder save starts, so Stop before then does nothing.
    if (FSave) FSave->Stop();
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
    // Runs the pending events after the flag change and the re-show, before returning to the
    // caller.
    ProcessPendingMessages();
}

QMessageBox::StandardButton TAppForm::ShowMessageDialog(const QString& message, QMessageBox::Icon kind,
                                                        QMessageBox::StandardButtons buttons,
                                                        const QString& caption,
                                                        const QStringList& buttonCaptions) {
    // A window that stays on top would hide the dialog.
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (onTop) SetStayOnTop(false);
    // The guard puts the flag back when the dialog returns or throws.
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
    // The settings file is deleted before the new instance starts, so it comes up with the default
    // options.
    DeleteSettingsFile(FSettingsFolder);
    ProcessPendingMessages();
    QProcess::startDetached(PathToQString(FStartup.programFile), {});
    QCoreApplication::exit(0);
}

void TAppForm::Help2Click() {
    QDesktopServices::openUrl(QUrl(Utf8ToQString(OnlineHelpAddress(FProductName, FStartup.serviceHost))));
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
    // The feedback form is modal and parented to this window.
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
    // Items and format are given as functions, so the form reads the current list and format each
    // time it previews, not once at opening.
    sources.items = [this] { return ListView1->Items(kPreviewedNames); };
    sources.columns = ListView1->TableColumns();
    sources.format = [this] { return SelectedFormat(); };
    auto* form = new TFormFilename(ReadSetting(*FSettingsIni, setting::kOutputFilename), std::move(sources), this);
    // Only a confirmed template is stored; closing the form any other way stores nothing.
    connect(form, &TFormFilename::Confirmed, this,
            [this](const std::u16string& fileNameTemplate) { StoreSetting(setting::kOutputFilename, fileNameTemplate); });
    form->show();
    form->activateWindow();
}

void TAppForm::WiFi1Click() { OpenComposer(TFormCustomQR::kWifiPage); }

void TAppForm::vCard1Click() { OpenComposer(TFormCustomQR::kVCardPage); }

void TAppForm::OpenComposer(int page) {
    // The int page is cast to the composer's page type.
    auto* composer = new TFormCustomQR(static_cast<TFormCustomQR::TPage>(page), *FDialogs, this);
    // As if typed into the entry box and added: lone CRs become CR LF.
    connect(composer, &TFormCustomQR::PayloadAdded, this, [this](const std::u16string& payload) {
        Memo1->SetText(payload);
        ButtonAddClick();
    });
    // Beside the main window where the screen has room, off its Add and Save buttons.
    if (const QScreen* screen = this->screen()) {
        // If PlaceBeside finds no room, the composer keeps the place Qt gives it.
        if (const std::optional<QPoint> place =
                PlaceBeside(frameGeometry(), composer->frameGeometry().size(), screen->availableGeometry())) {
            composer->move(*place);
        }
    }
    composer->show();
    composer->activateWindow();
}

} // namespace plenquor
