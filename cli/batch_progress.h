#pragma once
// What plenquor-batch tells the person at the terminal while it runs and
// when it ends.
#include "batch/folder_save.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace plenquor {

// A one-line bar on a terminal: items done of the total, items per second
// and the time left, redrawn at most ten times a second. Without a total
// (standard input, read as it comes) only the items done and the rate.
class TProgressBar {
public:
    TProgressBar(std::ostream& terminal, std::optional<std::size_t> total);
    void Update(std::size_t done);
    // Clears the bar, so the next line starts clean.
    void Finish();

private:
    using TClock = std::chrono::steady_clock;
    void Draw(std::size_t done);

    std::ostream& FTerminal;
    std::optional<std::size_t> FTotal;
    TClock::time_point FStart;
    TClock::time_point FLastDraw;
    bool FDrawn = false;
};

// item 7 ("Start of its text…") skipped: why.
std::string FailureLine(const TItemOutcome& item);

// item 7 ("Start of its text…"): how many characters the encoding leaves
// out of its symbol (item.droppedCharacters, at least 1).
std::string DroppedCharactersLine(const TItemOutcome& item);

// The warning for an item whose logo hides more of its symbol than the
// symbol restores (item.logoBeyondCorrection).
std::string LogoBeyondCorrectionLine(const TItemOutcome& item);

// "2 of 5 items were not taken" for `what` "taken", of the `total` items;
// without a total, "no item was taken after these".
std::string ItemsLeft(std::optional<std::size_t> total, const TFolderSaveSummary& summary, const std::string& what);

// "2000 written, 0 failed, into "out" in 3.2 s" (with "2000 written (5 of
// them kept as an earlier run wrote them), ..." after a retried shard), or for a dry run
// "2000 named, 0 failed, in "out" in 0.4 s; nothing was written".
std::string SummaryLine(const TFolderSaveSummary& summary, const std::filesystem::path& folder, double seconds,
                        bool dryRun);

} // namespace plenquor
