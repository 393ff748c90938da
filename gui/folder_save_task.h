#pragma once
// A folder save run for the main window: the engine on threads of its own,
// followed on the window's thread. While it runs the window takes no command
// and shows a busy pointer, the preview follows the items, and the status bar
// counts them beside a progress bar and a Stop button; Stop, or Esc, stops it
// after the items in flight.
// At the end the task says how it went (a beep, a status, a warning, or the
// error through the general error report) and frees itself. Progress is
// looked at no more than every 40 ms however fast the items go, so following
// the run never takes the run's own time.
#include "batch/background_folder_save.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace plenquor {

class TFormDialogs;

// The parts of the window that a run drives.
struct TFolderSaveWindow {
    QMainWindow* window;         // takes no command while the run goes on
    QProgressBar* progressBar;   // shown while the run goes on
    QPushButton* stopButton;     // shown while the run goes on; stops it
    QShortcut* stopKey;          // Esc: enabled while the run goes on
    TFormDialogs* dialogs;       // the warning at the end
    std::function<void(const QString&)> showStatus;
    // Shows an item the run has just made, as the preview follows the run.
    std::function<void(const std::u16string&)> showItem;
    // Shows the list's item once the run has ended: after a whole run the
    // last item joins the selection; a run cut short shows its current item.
    std::function<void(bool wholeRun)> showEnd;
};

// Milliseconds on a clock that should only go forward.
using TMillisecondClock = std::function<std::int64_t()>;

class TFolderSaveTask : public QObject {
    Q_OBJECT
public:
    // Starts the run at once; the task frees itself once the run has ended
    // and the end is told. `clock` (empty: the system's steady clock) times
    // the looks at the progress.
    TFolderSaveTask(TFolderSaveRequest request, std::vector<TListItem> items, TFolderSaveWindow window,
                    QObject* parent = nullptr, TMillisecondClock clock = {});
    ~TFolderSaveTask() override;

    // No item is taken after this; the items in flight finish.
    void Stop() { FSave->Stop(); }

private:
    void Look();
    void SetRunning(bool running);
    void ShowProgress(std::size_t done, std::size_t count, const std::optional<std::u16string>& lastDone,
                      bool running);
    void EndFolderSave();

    TFolderSaveWindow FWindow;
    // Set by the run's threads when they post a look, cleared when it is
    // taken: at most one look waits at a time.
    std::shared_ptr<std::atomic<bool>> FLookPosted = std::make_shared<std::atomic<bool>>(false);
    TQRCodeEncoding FEncoding;  // of the run's look
    TMillisecondClock FClock;
    std::optional<std::int64_t> FLastLook;  // when progress was last looked at
    std::u16string FShownItem;
    bool FEnded = false;
    std::unique_ptr<TBackgroundFolderSave> FSave;
};

} // namespace plenquor
