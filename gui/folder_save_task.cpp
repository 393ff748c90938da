#include "gui/folder_save_task.h"

#include "app/translation.h"
#include "batch/item_report.h"
#include "core/errors.h"
#include "gui/form_dialogs_box.h"
#include "gui/qt_convert.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace plenquor {
namespace {

// How often, at the most, progress is told.
constexpr int kLookIntervalMs = 40;

} // namespace

TFolderSaveTask::TFolderSaveTask(TFolderSaveRequest request, std::vector<std::u16string> items,
                                 TFolderSaveWindow window, QObject* parent)
    : QObject(parent), FWindow(std::move(window)) {
    const std::size_t count = items.size();
    // Called on the run's threads; the look runs on this object's. The end
    // is told at once, not after a look that waits for its time.
    auto news = [this, posted = FLookPosted](bool finished) {
        if (!posted->exchange(true) || finished) {
            QMetaObject::invokeMethod(this, &TFolderSaveTask::Look, Qt::QueuedConnection);
        }
    };
    FSave = std::make_unique<TBackgroundFolderSave>(std::move(request), std::move(items), std::move(news));
    SetRunning(true);
    ShowProgress(0, count, std::nullopt);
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
    ShowProgress(FSave->Done(), FSave->ItemCount(), FSave->LastDoneText());
    if (finished) {
        FSave->Wait();
        FEnded = true;
        EndFolderSave();
    }
}

void TFolderSaveTask::SetRunning(bool running) {
    // The window stays responsive but takes no command while a run goes on.
    if (running) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    FWindow.window->centralWidget()->setEnabled(!running);
    FWindow.window->menuBar()->setEnabled(!running);
    FWindow.stopKey->setEnabled(running);
    FWindow.progressBar->setVisible(running);
}

void TFolderSaveTask::ShowProgress(std::size_t done, std::size_t count,
                                   const std::optional<std::u16string>& lastDone) {
    if (lastDone && *lastDone != FShownItem) {
        FShownItem = *lastDone;
        FWindow.showItem(FShownItem);
    }
    FWindow.showStatus(QStringLiteral("%1 of %2").arg(done).arg(count));
    FWindow.progressBar->setRange(0, std::max(static_cast<int>(count), 1));
    FWindow.progressBar->setValue(static_cast<int>(done));
}

void TFolderSaveTask::EndFolderSave() {
    const std::optional<TItemOutcome> failure = FSave->WriteFailure();
    const std::vector<TItemOutcome> tooLong = FSave->ItemsTooLong();
    const std::size_t done = FSave->Done();
    const std::size_t count = FSave->ItemCount();
    // The task goes once the call that came here has returned; the window
    // knows the run as over from now on.
    deleteLater();
    SetRunning(false);

    const bool ranToItsEnd = !failure && done == count;
    FWindow.showEnd(ranToItsEnd);
    if (failure) {
        FWindow.showStatus(QStringLiteral("Stopped at %1").arg(Utf8ToQString(ItemLabel(*failure))));
        // Items passed over before the failure are told in the same report.
        std::string message = failure->error;
        if (!tooLong.empty()) message += "\n\n" + ItemsNotMadeMessage(tooLong);
        throw Error(message);
    }
    if (!tooLong.empty()) {
        FWindow.dialogs->ShowWarning(FWindow.window, ToQString(TranslateText(TUiText::kWarning)),
                                     Utf8ToQString(ItemsNotMadeMessage(tooLong)));
    } else if (!ranToItsEnd) {
        FWindow.showStatus(QStringLiteral("Stopped after %1 of %2").arg(done).arg(count));
    } else {
        QApplication::beep();
    }
}

} // namespace plenquor
