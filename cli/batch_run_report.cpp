/*
 * Gathers what a run writes to standard error. Every line first clears the progress bar, so text
 * and bar do not mix. Item outcomes advance the bar's count, and Ended turns the tallies into the
 * exit status. StartItems must come before ItemEnded for a bar to exist; Summary and Ended come
 * last.
 */
#include "cli/batch_run_report.h"

#include "cli/batch_exit_status.h"
#include "cli/batch_messages.h"

#include <ostream>

namespace plenquor {

TRunReport::TRunReport(std::ostream& err, bool errIsTerminal, bool quiet)
    : FErr(err), FShowProgress(errIsTerminal && !quiet), FQuiet(quiet), FStart(std::chrono::steady_clock::now()) {}

void TRunReport::Say(std::string_view text) {
    // Clearing first keeps the line from being drawn over a partial bar.
    if (FProgress) FProgress->Finish();
    SayError(FErr, text);
}

void TRunReport::Warning(std::string_view text) {
    if (FProgress) FProgress->Finish();
    SayWarning(FErr, text);
}

void TRunReport::Warnings(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) Warning(text);
}

int TRunReport::Refuse(std::string_view why) {
    Say(why);
    return kExitUsageError;
}

int TRunReport::Fail(std::string_view why) {
    Say(why);
    return kExitSomeNotWritten;
}

void TRunReport::StartItems(std::optional<std::size_t> count, const std::filesystem::path& target) {
    FCount = count;
    FTarget = target;
    if (FShowProgress) FProgress.emplace(FErr, count);
}

void TRunReport::ItemEnded(const TItemOutcome& item) {
    if (item.failed()) {
        // A full or read-only file system, or a folder the user may not
        // write, fails the items in flight alike: it is said once.
        if (!FRunStopped) Say(FailureLine(item));
        // Only the first item with endsRun names the target; FRunStopped then silences every later
        // failure line too.
        if (item.endsRun && !FRunStopped) {
            Say("the run stops: no file can be written into \"" + FTarget.string() + "\".");
            FRunStopped = true;
        }
    } else {
        if (item.droppedCharacters > 0) Warning(DroppedCharactersLine(item));
        if (item.logoBeyondCorrection) Warning(LogoBeyondCorrectionLine(item));
    }
    // Every ended item counts, failed or not, so the bar reaches the total.
    ++FEnded;
    if (FProgress) FProgress->Update(FEnded);
}

void TRunReport::ItemsOver() {
    if (FProgress) FProgress->Finish();
}

double TRunReport::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
}

void TRunReport::Summary(const std::string& line) {
    ItemsOver();
    // The bar is cleared first so the summary does not land on its line.
    if (!FQuiet) FErr << line << "\n";
}

int TRunReport::Ended(const TFolderSaveSummary& summary, const std::optional<std::string>& interruption) {
    // After a stopped run, the untried items are named before any interruption line.
    if (FRunStopped) Say(ItemsLeft(FCount, summary, "tried") + ".");
    if (interruption) {
        Say("interrupted: " + *interruption + ItemsLeft(FCount, summary, "taken") + ".");
        return kExitInterrupted;
    }
    // Without an interruption, a single failed item is enough to give kExitSomeNotWritten.
    return summary.failed == 0 ? kExitAllWritten : kExitSomeNotWritten;
}

} // namespace plenquor
