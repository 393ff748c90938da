#pragma once
// The main window: the entry row and the item list on the left, the preview
// on the right, the "Image Size" group and the bottom bar below, every menu
// above. Each command is one action, shared by its menu entry, its button
// and its context-menu entry. Its handlers read their controls, call the
// core and show the result; what they decide lives in the core, where it is
// tested.
#include "app/files_to_open.h"
#include "app/settings_ini.h"
#include "app/settings_keys.h"
#include "gui/form_dialogs_box.h"
#include "render/picture_file.h"
#include "render/symbol_renderer.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QShortcut;
class QToolButton;

namespace plenquor {

class TBottomBarWidget;
class TCommandLineRunner;
class TEntryBoxWidget;
class TEntryRowWidget;
class TFolderSaveTask;
class TImageSizeBox;
class TItemListWidget;
class TPreviewWidget;
class TUpdateCheckFollower;

// What start-up needs to know of the world outside the window.
struct TAppStartup {
    std::filesystem::path programFile;            // the running executable
    std::filesystem::path applicationDataFolder;  // the per-user configuration folder
    std::vector<std::u16string> arguments;        // after the program name
    std::uint16_t uiLanguageId = 1033;
    std::string serviceHost;                      // the maker's web host
    std::string serviceCertificates;              // authorities the services are checked against; empty: the system's
    // Asks the maker's update service once per run (unless "Update
    // Notifications" is off). Tests turn it off unless they serve it.
    bool checkForUpdates = true;
    // No one can see the window (no display): a command-line run that
    // cannot go on ends the program instead of waiting for a person.
    bool headless = false;
};

class TAppForm : public QMainWindow {
public:
    // Throws FileError when the settings store can be neither opened nor
    // made afresh: the program does not run without it.
    explicit TAppForm(TAppStartup startup, std::unique_ptr<TFormDialogs> dialogs = std::make_unique<TFormDialogs>());
    ~TAppForm() override;

    // ---- Item list ----
    void Tiklandi();
    void ButtonAddClick();
    // Adds the text as the last item and shows it (nothing, with a beep,
    // for an empty text).
    void AddItem(const std::u16string& text);
    void ButtonEditClick();
    void Clear1Click();
    void Delete1Click();

    // ---- Loading ----
    void Load1Click();
    void LoadvCards1Click();
    void LoadvCardsfromCSV1Click();
    void LoadTable1Click();
    void PrintLabels1Click();
    // Asks how the table `file` is laid out, then adds its rows as items
    // that keep their rows, and remembers the choices.
    void LoadTable(const std::filesystem::path& file);
    // Reads one file whole, as its kind says (text: its non-empty lines),
    // and appends its items; a file that fails adds nothing.
    void DosyaEkle(const std::filesystem::path& file, TTextEncoding encoding, TInputKind kind = TInputKind::kText);
    // Files dropped on the window: ".png" becomes the logo, others are text.
    void AllowFileDrops(bool accept);
    void DropFiles(const std::vector<std::filesystem::path>& files);
    // Files the program was started with ("Open with"), each read as "File >
    // Load..." reads its kind; a file that fails is reported, the others load.
    void OpenFiles(const std::vector<TFileToOpen>& files);

    // ---- Picture ----
    void UpdateQR();
    // Writes the item on show as a picture file in the look of the window.
    void DosyayiKaydet(const std::filesystem::path& file) { FRenderer.DosyayiKaydet(file); }
    void LogoEkle(const std::filesystem::path& file);
    void AddLogo1Click();
    void ClearLogo1Click();
    void ChangeLogoRatio1Click();
    void Custom1Click();
    void SaveSingleImage1Click();
    void CopyImage1Click();

    // ---- Folder save ----
    void Savealltofolder1Click();
    // Starts saving every item into the folder; returns at once, the window
    // follows the run. Stop (beside the progress bar) or Esc stops it after
    // the items in flight.
    void AddMyFolder(const std::filesystem::path& folder);
    bool FolderSaveRunning() const { return !FSave.isNull(); }
    void StopFolderSave();

    // ---- The other windows: each opening makes a new one, not modal ----
    void EditOutputFilename1Click();
    void WiFi1Click();
    void vCard1Click();

    // ---- Frame ----
    void StayonTop1Click();
    void ResettoDefaults1Click();
    void Help2Click();
    void SendFeedback1Click();
    void About1Click();
    void Exit1Click();

    // The state a person sees, for those who look at the window from outside.
    const std::u16string& CurrentText() const { return FCurrentText; }
    const TSymbolRenderer& Renderer() const { return FRenderer; }
    QString StatusText() const;
    void ShowStatus(const QString& text);
    const std::filesystem::path& SettingsFile() const { return FSettingsIni->FileName(); }

    TEntryBoxWidget* Memo1;
    QPushButton* ButtonEdit;
    QToolButton* ButtonAdd;
    TItemListWidget* ListView1;
    TPreviewWidget* PaintBox1;
    TImageSizeBox* ImageSize;
    QComboBox* ComboBox1;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The designed size of the window's client area, in pixels.
    static constexpr int kClientWidth = 679;
    static constexpr int kClientHeight = 459;

    // Building the window, in this order (app_form_build.cpp).
    void CreateActions();
    void CreateControls();
    void CreateMenus();
    void ConnectControls();
    void SetTabOrder();
    void FormCreate();
    void FormShow();
    void ApplyStoredSettings();

    QAction* MakeAction(const char* caption, const char* name, void (TAppForm::*handler)());
    // One checkable action per row of the table, as one radio group; a
    // click runs `choose` with the row's index.
    template <typename Table>
    QActionGroup* MakeRadioGroup(const Table& table, void (TAppForm::*choose)(std::size_t));
    static void CheckEntry(QActionGroup* group, std::string_view itemName);

    // Settings are written here only. The value has taken effect before: a
    // write that fails leaves it in effect and is told once, in a box that
    // does not take the keyboard and a note that stays in the status bar,
    // until a write succeeds again.
    void StoreSetting(const TIntegerSetting& setting, std::int32_t value);
    void StoreSetting(const TTextSetting& setting, std::u16string_view value);
    template <typename Write>
    void WriteSettings(Write write);

    // The look commands.
    void ChooseEncoding(std::size_t entry);
    void ChooseMargin(std::size_t entry);
    void ChooseColor(std::size_t entry);
    void SetQRColor(TColor color);
    void ApplyOutputSize();
    void ComboBox1Change();
    // The format of the "Output Format:" selector.
    TPictureFormat SelectedFormat() const;
    void ShowLogoState();

    // Appends through `append` with the change handler unbound, then selects
    // the last item; on an error the list is restored and the error goes on.
    template <typename Append>
    void BulkAppend(Append append);
    void SelectLastItem();

    void StayOnTopYap();
    void StayOnTopYapMa();
    void SetStayOnTop(bool on);
    QMessageBox::StandardButton ShowMessageDialog(const QString& message, QMessageBox::Icon kind,
                                                  QMessageBox::StandardButtons buttons, const QString& caption,
                                                  const QStringList& buttonCaptions);
    // A new composer on the page (TFormCustomQR::TPage).
    void OpenComposer(int page);

    TAppStartup FStartup;
    std::unique_ptr<TFormDialogs> FDialogs;
    std::u16string FCompanyName;
    std::u16string FProductName;
    std::u16string FAppVersion;
    std::u16string FAppTitle;
    std::filesystem::path FSettingsFolder;
    std::unique_ptr<TSettingsIni> FSettingsIni;

    TSymbolRenderer FRenderer;
    std::u16string FCurrentText;
    TTextEncoding FLoadEncoding;  // the "Load..." drop-down, as last left
    QString FOutputFolder;
    bool FShown = false;

    TCommandLineRunner* FCommandLine = nullptr;
    TUpdateCheckFollower* FUpdateCheck = nullptr;
    QPointer<TFolderSaveTask> FSave;  // the run under way; it frees itself at its end

    TEntryRowWidget* FEntryRow = nullptr;
    TBottomBarWidget* FBottomBar = nullptr;
    QShortcut* FStopShortcut = nullptr;
    QLabel* FPreviewNote = nullptr;  // under the preview: what the symbol on show leaves out
    QLabel* FStatusPanel = nullptr;
    QLabel* FSettingsNote = nullptr;  // shown while settings cannot be written
    QProgressBar* FSaveProgress = nullptr;
    QPushButton* FStopButton = nullptr;

    // File.
    QAction* FClearAct = nullptr;
    QAction* FLoadAct = nullptr;
    QAction* FLoadVcfAct = nullptr;
    QAction* FLoadCsvAct = nullptr;
    QAction* FLoadTableAct = nullptr;
    QAction* FPrintLabelsAct = nullptr;
    QAction* FSaveSingleAct = nullptr;
    QAction* FSaveAllAct = nullptr;
    QAction* FExitAct = nullptr;
    // Edit, and the list's context menu.
    QAction* FCutAct = nullptr;
    QAction* FCopyAct = nullptr;
    QAction* FPasteAct = nullptr;
    QAction* FDeleteAct = nullptr;
    QAction* FSelectAllAct = nullptr;
    // The look.
    QActionGroup* FColorGroup = nullptr;
    QAction* FCustomColorAct = nullptr;
    QActionGroup* FEncodingGroup = nullptr;
    QActionGroup* FMarginGroup = nullptr;
    QAction* FAddLogoAct = nullptr;
    QAction* FClearLogoAct = nullptr;
    QAction* FChangeLogoRatioAct = nullptr;
    // Settings and Help.
    QAction* FStayOnTopAct = nullptr;
    QAction* FResetAct = nullptr;
    QAction* FHelpAct = nullptr;
    QAction* FUpdatesAct = nullptr;
    QAction* FFeedbackAct = nullptr;
    QAction* FAboutAct = nullptr;
    // The drop-downs of the split buttons and the preview's context menu.
    QAction* FWiFiAct = nullptr;
    QAction* FVCardAct = nullptr;
    QAction* FCustomizeFilenameAct = nullptr;
    QAction* FCopyImageAct = nullptr;
};

} // namespace plenquor
