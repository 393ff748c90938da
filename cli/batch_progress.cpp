/*
 * Draws a one-line progress bar on a terminal and builds the per-item warnings and the end-of-run
 * summary lines. Each draw starts with a carriage return and ends by erasing the rest of the line,
 * so every draw overwrites the last; Update limits redraws to one per 100 ms, and Finish wipes the
 * line once anything was drawn.
 */
#include "cli/batch_progress.h"

#include "batch/item_report.h"

#include <cstdio>
#include <ostream>

namespace plenquor {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string Printf(const char* format, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string Duration(double seconds) {
    // Rounds to the nearest second before splitting: 119.6 s becomes 120, shown as "2:00", and 65
    // s shows as "1:05".
    const long whole = static_cast<long>(seconds + 0.5);
    return std::to_string(whole / 60) + ":" + (whole % 60 < 10 ? "0" : "") + std::to_string(whole % 60);
}

} // namespace

TProgressBar::TProgressBar(std::ostream& terminal, std::optional<std::size_t> total)
    : FTerminal(terminal), FTotal(total), FStart(TClock::now()), FLastDraw(FStart) {}

void TProgressBar::Update(std::size_t done) {
    const TClock::time_point now = TClock::now();
    // With a known total, the update that reaches it is drawn even inside the interval, so the bar
    // ends full; without a total, every update is throttled.
    if ((!FTotal || done < *FTotal) && now - FLastDraw < kRedrawInterval) return;
    FLastDraw = now;
    Draw(done);
}

void TProgressBar::Draw(std::size_t done) {
    const double seconds = std::chrono::duration<double>(TClock::now() - FStart).count();
    const double rate = seconds > 0 ? done / seconds : 0;
    const std::string speed = "  " + Printf("%.0f", rate) + " items/s";
    std::string line;
    if (FTotal) {
        const std::size_t total = *FTotal;
        // Multiplies before dividing so integer division keeps precision: 45 of 120 done gives
        // 30*45/120 = 11 filled cells; a total of zero draws the bar full.
        const int filled = total > 0 ? static_cast<int>(kBarWidth * done / total) : kBarWidth;
        line = std::string("\r[") + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " + std::to_string(done) +
               "/" + std::to_string(total) + speed;
        // The time left assumes the average rate so far: 60 items remaining at 20 items/s shows
        // "0:03 left"; nothing is shown before the first item or once all are done.
        if (rate > 0 && done < total) line += "  " + Duration((total - done) / rate) + " left";
    } else {
        line = std::string("\r") + std::to_string(done) + " items" + speed;
    }
    FTerminal << line << "\x1b[K" << std::flush;
    FDrawn = true;
}

void TProgressBar::Finish() {
    if (FDrawn) FTerminal << "\r\x1b[K" << std::flush;
    FDrawn = false;
}

std::string FailureLine(const TItemOutcome& item) {
    return ItemLabel(item) + " skipped: " + item.error;
}

std::string DroppedCharactersLine(const TItemOutcome& item) {
    const std::size_t count = item.droppedCharacters;
    return ItemLabel(item) + ": the encoding leaves out " + std::to_string(count) +
           (count == 1 ? " character" : " characters") + "; its symbol goes without " + (count == 1 ? "it" : "them") +
           " (--strict makes this a failure).";
}

std::string LogoBeyondCorrectionLine(const TItemOutcome& item) {
    return ItemLabel(item) + ": the logo hides more of its symbol than error correction restores in any version; "
                             "scanners may not read it (a smaller --logo-ratio helps; --strict makes this a failure).";
}

std::string ItemsLeft(std::optional<std::size_t> total, const TFolderSaveSummary& summary, const std::string& what) {
    if (!total) return "no item was " + what + " after these";
    // Counts the items neither written nor failed: with 100 items, 70 written and 5 failed it says
    // "25 of 100 items were not" followed by `what`.
    return std::to_string(*total - summary.written - summary.failed) + " of " + std::to_string(*total) +
           " items were not " + what;
}

std::string SummaryLine(const TFolderSaveSummary& summary, const std::filesystem::path& folder, double seconds,
                        bool dryRun) {
    // The kept clause appears only when nonzero: with 3 kept it adds " (3 of them kept as an
    // earlier run wrote them)" after the written count.
    const std::string kept =
        summary.kept == 0 ? "" : " (" + std::to_string(summary.kept) + " of them kept as an earlier run wrote them)";
    const std::string counts = std::to_string(summary.written) + (dryRun ? " named" : " written") + kept + ", " +
                               std::to_string(summary.failed) + " failed, ";
    const std::string where = (dryRun ? "in \"" : "into \"") + folder.string() + "\" in " +
                              Printf("%.1f", seconds) + " s";
    return counts + where + (dryRun ? "; nothing was written" : "");
}

} // namespace plenquor
