#include "gui/folder_save_task.h"

#include <QTimer>

namespace plenquor {
namespace {

// How often, at the most, progress is told.
constexpr int kLookIntervalMs = 40;

} // namespace

TFolderSaveTask::TFolderSaveTask(TFolderSaveRequest request, std::vector<std::u16string> items, QObject* parent)
    : QObject(parent) {
    // Called on the run's threads; the look runs on this object's. The end
    // is told at once, not after a look that waits for its time.
    auto news = [this, posted = FLookPosted](bool finished) {
        if (!posted->exchange(true) || finished) {
            QMetaObject::invokeMethod(this, &TFolderSaveTask::Look, Qt::QueuedConnection);
        }
    };
    FSave = std::make_unique<TBackgroundFolderSave>(std::move(request), std::move(items), std::move(news));
}

// The run's threads end before the object they post to goes.
TFolderSaveTask::~TFolderSaveTask() { FSave.reset(); }

void TFolderSaveTask::Look() {
    if (FEnded) return;
    const bool finished = FSave->Finished();
    // News that comes sooner waits for the time to be up; until then the
    // run posts nothing more, as a look is still due.
    if (!finished && FLastLook.isValid() && !FLastLook.hasExpired(kLookIntervalMs)) {
        QTimer::singleShot(kLookIntervalMs - static_cast<int>(FLastLook.elapsed()), this, &TFolderSaveTask::Look);
        return;
    }
    FLastLook.start();
    FLookPosted->store(false);
    emit Progress(static_cast<int>(FSave->Done()), static_cast<int>(FSave->ItemCount()), FSave->LastDoneText());
    if (finished) {
        FSave->Wait();
        FEnded = true;
        emit Ended();
    }
}

} // namespace plenquor
