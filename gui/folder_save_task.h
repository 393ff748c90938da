#pragma once
// A folder save run for a window: the engine on threads of its own, with
// signals on the window's thread saying how far it has come and that it has
// ended. Progress comes at most every 40 ms however fast the items go, so
// following the run never takes the run's own time; Stop is a flag the run
// reads between items.
#include "batch/background_folder_save.h"

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

class TFolderSaveTask : public QObject {
    Q_OBJECT
public:
    // Starts the run at once.
    TFolderSaveTask(TFolderSaveRequest request, std::vector<std::u16string> items, QObject* parent = nullptr);
    ~TFolderSaveTask() override;

    // No item is taken after this; the items in flight finish.
    void Stop() { FSave->Stop(); }
    // The run itself: its results are final once Ended has been sent.
    const TBackgroundFolderSave& Run() const { return *FSave; }

signals:
    // Items done so far, of all; the text of the last one done, if any.
    void Progress(int done, int count, std::optional<std::u16string> lastDone);
    // The run's threads have ended.
    void Ended();

private:
    void Look();

    // Set by the run's threads when they post a look, cleared when it is
    // taken: at most one look waits at a time.
    std::shared_ptr<std::atomic<bool>> FLookPosted = std::make_shared<std::atomic<bool>>(false);
    QElapsedTimer FLastLook;
    bool FEnded = false;
    std::unique_ptr<TBackgroundFolderSave> FSave;
};

} // namespace plenquor
