/*
 * Runs SaveAllToFolder on a thread that the constructor starts, handing it items through a source
 * callback and gathering outcomes through a report callback. Counters are atomics that a window
 * may read at any time; the last item done, the too-long items and the first write failure are
 * kept under FMutex. The destructor stops and joins the thread, so the callbacks, which capture
 * this, never outlive the object.
 */
#include "batch/background_folder_save.h"

#include <utility>

namespace plenquor {

TBackgroundFolderSave::TBackgroundFolderSave(TFolderSaveRequest request, std::vector<TListItem> items,
                                             std::function<void(bool finished)> news)
    : FItems(std::move(items)), FNews(std::move(news)) {
    // The thread starts in the body, after every member it reads has been built.
    FThread = std::thread([this, request = std::move(request)]() mutable { Run(std::move(request)); });
}

TBackgroundFolderSave::~TBackgroundFolderSave() {
    Stop();
    if (FThread.joinable()) FThread.join();
}

void TBackgroundFolderSave::Run(TFolderSaveRequest request) {
    const TItemSource source = [this]() -> std::optional<TListItem> {
        if (FStopRequested || FNextItem >= FItems.size()) return std::nullopt;
        return FItems[FNextItem++];
    };
    const TItemReport report = [this](const TItemOutcome& outcome) {
        {
            std::lock_guard lock(FMutex);
            if (outcome.failed()) {
                if (outcome.tooLong) {
                    FItemsTooLong.push_back(outcome);
                } else if (!FWriteFailure) {
                    FWriteFailure = outcome;
                    // Only the first write failure is kept and stops the run; later failures just
                    // count as done.
                    FStopRequested = true;
                }
            } else {
                if (outcome.droppedCharacters > 0) ++FItemsWithDroppedCharacters;
                if (outcome.logoBeyondCorrection) ++FItemsWithLogoBeyondCorrection;
            }
            FLastDone = outcome.number;
            ++FDone;
        }
        // News is sent after the lock is released, so a callback that calls LastDoneText does not
        // deadlock on FMutex.
        if (FNews) FNews(false);
    };
    // Neither the source nor the report throws, so neither does the engine.
    SaveAllToFolder(request, source, report);
    // Finished is set before the last news, so that callback already sees Finished() as true.
    FFinished = true;
    if (FNews) FNews(true);
}

void TBackgroundFolderSave::Wait() {
    if (FThread.joinable()) FThread.join();
}

std::optional<std::u16string> TBackgroundFolderSave::LastDoneText() const {
    std::lock_guard lock(FMutex);
    if (FLastDone == 0) return std::nullopt;
    // The outcome number counts from 1: number 3 is FItems[2].
    return FItems[FLastDone - 1].text;
}

std::vector<TItemOutcome> TBackgroundFolderSave::ItemsTooLong() const {
    std::lock_guard lock(FMutex);
    return FItemsTooLong;
}

std::optional<TItemOutcome> TBackgroundFolderSave::WriteFailure() const {
    std::lock_guard lock(FMutex);
    return FWriteFailure;
}

} // namespace plenquor
