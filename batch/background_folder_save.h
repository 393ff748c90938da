#pragma once
// A folder save that runs on threads of its own, so a window stays
// responsive: it shows the progress, can stop the run, and learns at the
// end which items could not be made and whether a file could not be
// written.
#include "batch/folder_save.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plenquor {

class TBackgroundFolderSave {
public:
    // Starts saving `items` as the request says. The first item whose file
    // cannot be written stops the run: no item is taken after it, and the
    // items already in flight finish. An item too long for a symbol is
    // skipped and the run goes on. `news` (may be empty) is called on the
    // run's threads after each item is done, with false, and once more with
    // true when Finished() has become true, so a window can follow the run
    // without polling and learn of its end at once.
    TBackgroundFolderSave(TFolderSaveRequest request, std::vector<TListItem> items,
                          std::function<void(bool finished)> news = {});
    // Stops the run and waits for its threads.
    ~TBackgroundFolderSave();
    TBackgroundFolderSave(const TBackgroundFolderSave&) = delete;
    TBackgroundFolderSave& operator=(const TBackgroundFolderSave&) = delete;

    // No item is taken after this; the items in flight finish.
    void Stop() { FStopRequested = true; }

    // True once every thread has ended; the results below are final then.
    bool Finished() const { return FFinished; }
    // Waits until Finished().
    void Wait();

    std::size_t ItemCount() const { return FItems.size(); }
    // Items done (written or failed) so far, in item order.
    std::size_t Done() const { return FDone; }
    // The text of the last item done, or nothing before the first.
    std::optional<std::u16string> LastDoneText() const;

    // After Finished(): what the run did.
    std::vector<TItemOutcome> ItemsTooLong() const;
    // Items written without some characters their encoding cannot hold.
    std::size_t ItemsWithDroppedCharacters() const { return FItemsWithDroppedCharacters; }
    // Items written with a logo that hides more than their symbols restore.
    std::size_t ItemsWithLogoBeyondCorrection() const { return FItemsWithLogoBeyondCorrection; }
    // The first item whose file could not be written, with the reason.
    std::optional<TItemOutcome> WriteFailure() const;

private:
    void Run(TFolderSaveRequest request);

    std::vector<TListItem> FItems;
    std::function<void(bool finished)> FNews;
    std::size_t FNextItem = 0;  // used by the engine's source, one call at a time
    std::atomic<bool> FStopRequested{false};
    std::atomic<bool> FFinished{false};
    std::atomic<std::size_t> FDone{0};
    std::atomic<std::size_t> FItemsWithDroppedCharacters{0};
    std::atomic<std::size_t> FItemsWithLogoBeyondCorrection{0};

    mutable std::mutex FMutex;  // guards the fields below
    std::size_t FLastDone = 0;  // number of the last item done
    std::vector<TItemOutcome> FItemsTooLong;
    std::optional<TItemOutcome> FWriteFailure;

    std::thread FThread;
};

} // namespace plenquor
