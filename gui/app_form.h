#pragma once
// The main window: the entry box and the item list on the left, the preview
// on the right, the "Image Size" group and the bottom bar below, every menu
// above. Its handlers read their controls, call the core and show the
// result; what they decide lives in the core, where it is tested.
#include "gui/form_dialogs_box.h"
#include "app/settings_ini.h"
#include "render/symbol_renderer.h"

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QSplitter;
class QToolButton;

namespace plenquor {

class TBackgroundFolderSave;
class TImageSizeBox;
class TItemListWidget;
class TPreviewWidget;

// What start-up needs to know of the world outside the window.
struct TAppStartup {
    std::filesystem::path programFile;            // the running executable
    std::filesystem::path applicationDataFolder;  // the per-user configuration folder
    std::vector<std::u16string> arguments;        // after the program name
    std::uint16_t uiLanguageId = 1033;
    std::string serviceHost;                      // the maker's web host
    // No one can see the window (no display): a command-line run that
    // cannot go on ends the program instead of waiting for a person.
    bool headless = false;
};

class TAppForm : public QMainWindow {
public:
    explicit TAppForm(TAppStartup startup, std::unique_ptr<TFormDialogs> dialogs = std::make_unique<TFormDialogs>());
    ~TAppForm() override;

    // ---- Item list (Part of the window on the left) ----
    void Tiklandi();
    void ButtonAddClick();
    void ButtonEditClick();
    void Clear1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void SelectAll1Click();

    // ---- Loading ----
    void Load1Click();
    void LoadvCards1Click();
    void LoadvCardsfromCSV1Click();
    // Reads one text file and appends its non-empty lines (encoding index of
    // the "Load..." drop-down, -1 automatic).
    void DosyaEkle(const std::filesystem::path& file, int encoding);
    // Files dropped on the window: ".png" becomes the logo, others are text.
    void AllowFileDrops(bool accept);
    void DropFiles(const std::vector<std::filesystem::path>& files);

    // ---- Picture ----
    void UpdateQR();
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
    // follows the run. Esc stops it after the items in flight.
    void AddMyFolder(const std::filesystem::path& folder);
    bool FolderSaveRunning() const { return FSave != nullptr; }
    void StopFolderSave();

    // ---- Frame ----
    void StayonTop1Click();
    void ResettoDefaults1Click();
    void Help2Click();
    void Exit1Click();
    void TimerParamTimer();

    // The state a person sees, for those who look at the window from outside.
    const std::u16string& CurrentText() const { return FCurrentText; }
    const TSymbolRenderer& Renderer() const { return FRenderer; }
    const std::filesystem::path& SettingsFolder() const { return FSettingsFolder; }
    QString StatusText() const;
    int ExitCode() const { return FExitCode; }

    TItemListWidget* ListView1;
    QPlainTextEdit* Memo1;
    QPushButton* ButtonEdit;
    QToolButton* ButtonAdd;
    TPreviewWidget* PaintBox1;
    TImageSizeBox* ImageSize;
    QComboBox* ComboBox1;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void FormCreate();
    void FormShow();
    void ApplyStoredSettings();

    QAction* AddAction(QMenu* menu, const char* caption, const char* name);
    // One checkable entry per row of the table, as one radio group; a click
    // runs `choose` with the row's index.
    template <typename Table>
    void AddRadioEntries(QMenu* menu, const Table& table, void (TAppForm::*choose)(std::size_t));
    void CheckAction(std::string_view name);

    // The look commands.
    void ChooseEncoding(std::size_t entry);
    void ChooseMargin(std::size_t entry);
    void ChooseColor(std::size_t entry);
    void SetQRColor(TColor color);
    void ApplyOutputSize();
    void ComboBox1Change();

    // Appends through `append` with the change handler unbound, then selects
    // the last item; on an error the list is restored and the error goes on.
    template <typename Append>
    void BulkAppend(Append append);
    void SelectLastItem();
    void SetMemoText(const std::u16string& text);
    std::u16string MemoText() const;

    void FollowFolderSave();
    void EndFolderSave();

    void StayOnTopYap();
    void StayOnTopYapMa();
    void SetStayOnTop(bool on);
    QMessageBox::StandardButton ShowMessageDialog(const QString& message, QMessageBox::Icon kind,
                                                  QMessageBox::StandardButtons buttons, const QString& caption,
                                                  const QStringList& buttonCaptions);
    void ShowStatus(const QString& text);
    void InvalidCommandLine();
    void EndHeadlessRun(int exitCode, const QString& message);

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
    int FLoadEncoding = 4;  // the "Load..." drop-down, UTF-8 at first
    QString FOutputFolder;
    bool FShown = false;
    int FExitCode = 0;

    QTimer TimerParam;
    QTimer FSaveTimer;
    std::unique_ptr<TBackgroundFolderSave> FSave;
    QShortcut* FStopShortcut = nullptr;
    QLabel* FStatusPanel = nullptr;
    QSplitter* FUpperSplitter = nullptr;
    QAction* AddLogo1 = nullptr;
    QAction* ClearLogo1 = nullptr;
    QAction* StayonTop1 = nullptr;
    QAction* Custom1 = nullptr;
};

} // namespace plenquor
