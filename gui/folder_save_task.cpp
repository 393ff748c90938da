#include "gui/folder_save_task.h"

#include "app/symbol_notes.h"
#include "app/translation.h"
#include "batch/item_report.h"
#include "core/errors.h"
#include "gui/form_dialogs_box.h"
#include "gui/qt_convert.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <initializer_list>

namespace plenquor {
namespace {

// How often, at the most, progress is told.
constexpr std::int64_t kLookIntervalMs = 40;

// The messages that are not empty, a blank line between them.
std::string Paragraphs(std::initializer_list<std::string> messages) {
    std::string joined;
    for (const std::string& message : messages) {
        if (message.empty()) continue;
        if (!joined.empty()) joined += "\n\n";
        joined += message;
    }
    return joined;
}

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TFolderSaveTask::TFolderSaveTask(TFolderSaveRequest request, std::vector<TListItem> items,
                                 TFolderSaveWindow window, QObject* parent, TMillisecondClock clock)
    : QObject(parent),
      FWindow(std::move(window)),
      FEncoding(request.look.encoding),
      FClock(clock ? std::move(clock) : SteadyMilliseconds) {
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
    ShowProgress(0, count, std::nullopt, true);
}

// The run's threads end before the object they post to goes.
TFolderSaveTask::~TFolderSaveTask() { FSave.reset(); }

void TFolderSaveTask::Look() {
    if (FEnded) return;
    const bool finished = FSave->Finished();
    // News that comes sooner waits for the time to be up; until then the
    // run posts nothing more, as a look is still due. The clock is read
    // once, so the wait left is never below 0; a clock that went back
    // counts as time up.
    const std::int64_t now = FClock();
    if (!finished && FLastLook) {
        const std::int64_t waited = now - *FLastLook;
        if (waited >= 0 && waited < kLookIntervalMs) {
            QTimer::singleShot(static_cast<int>(kLookIntervalMs - waited), this, &TFolderSaveTask::Look);
            return;
        }
    }
    FLastLook = now;
    FLookPosted->store(false);
    ShowProgress(FSave->Done(), FSave->ItemCount(), FSave->LastDoneText(), !finished);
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
    FWindow.stopButton->setVisible(running);
}

void TFolderSaveTask::ShowProgress(std::size_t done, std::size_t count,
                                   const std::optional<std::u16string>& lastDone, bool running) {
    if (lastDone && *lastDone != FShownItem) {
        FShownItem = *lastDone;
        FWindow.showItem(FShownItem);
    }
    const QString progress = QStringLiteral("%1 of %2").arg(done).arg(count);
    FWindow.showStatus(running ? progress + QStringLiteral(" (Esc stops)") : progress);
    FWindow.progressBar->setRange(0, std::max(static_cast<int>(count), 1));
    FWindow.progressBar->setValue(static_cast<int>(done));
}

void TFolderSaveTask::EndFolderSave() {
    const std::optional<TItemOutcome> failure = FSave->WriteFailure();
    const std::vector<TItemOutcome> tooLong = FSave->ItemsTooLong();
    const std::string leftOut = ItemsWithCharactersLeftOutMessage(FSave->ItemsWithDroppedCharacters(), FEncoding);
    const std::string logo = ItemsWithLogoBeyondCorrectionMessage(FSave->ItemsWithLogoBeyondCorrection());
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
        throw Error(Paragraphs({failure->error, ItemsNotMadeMessage(tooLong), leftOut, logo}));
    }
    if (const std::string warning = Paragraphs({ItemsNotMadeMessage(tooLong), leftOut, logo}); !warning.empty()) {
        FWindow.dialogs->ShowWarning(FWindow.window, ToQString(TranslateText(TUiText::kWarning)),
                                     Utf8ToQString(warning));
    } else if (!ranToItsEnd) {
        FWindow.showStatus(QStringLiteral("Stopped after %1 of %2").arg(done).arg(count));
    } else {
        QApplication::beep();
    }
}

} // namespace plenquor
