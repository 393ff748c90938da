#pragma once
// What a plenquor-batch run tells on standard error, from its first warning
// to its exit status: the progress bar while items are made, a line for
// each item that failed or lost characters, the summary, and what a failure
// that ended the run or an interrupt left undone. The folder save (and its
// ZIP archive) and the label sheet report through one of these, alike.
#include "batch/folder_save.h"
#include "cli/batch_progress.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

class TRunReport {
public:
    // The bar is drawn only when `errIsTerminal` and not `quiet`; `quiet`
    // also leaves the summary out. The summary's clock starts here.
    TRunReport(std::ostream& err, bool errIsTerminal, bool quiet);

    void Warning(std::string_view text);
    void Warnings(const std::vector<std::string>& texts);

    // What stops the run before anything was written. Returns
    // kExitUsageError.
    int Refuse(std::string_view why);
    // What ended the run after items were made: the output could not be
    // written whole. Returns kExitSomeNotWritten.
    int Fail(std::string_view why);

    // The items begin: `count` of them, when it is known, made into `target`
    // (the folder, archive or PDF, named when a failure ends the run).
    void StartItems(std::optional<std::size_t> count, const std::filesystem::path& target);
    // One more item ended. A failure is said, or characters the encoding left
    // out; the first failure that ends the run (TItemOutcome::endsRun) says
    // so, once, and the items failing after it say nothing more.
    void ItemEnded(const TItemOutcome& item);
    // No item follows: the bar is cleared.
    void ItemsOver();

    // Seconds since the report began.
    double Seconds() const;
    // The summary line, unless quiet.
    void Summary(const std::string& line);
    // The last lines: the items a failure that ended the run left untried,
    // and, with `interruption`, the items an interrupt left untaken, after
    // what it says became of the output (such as "nothing was written; ").
    // Returns the exit status.
    int Ended(const TFolderSaveSummary& summary, const std::optional<std::string>& interruption = std::nullopt);

private:
    // A line behind the program's name, on a cleared bar.
    void Say(std::string_view text);

    std::ostream& FErr;
    bool FShowProgress;
    bool FQuiet;
    std::chrono::steady_clock::time_point FStart;
    std::optional<TProgressBar> FProgress;
    std::optional<std::size_t> FCount;
    std::filesystem::path FTarget;
    std::size_t FEnded = 0;
    bool FRunStopped = false;
};

} // namespace plenquor
