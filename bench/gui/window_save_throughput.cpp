// "Save all to folder..." of the real window, on the offscreen platform,
// beside plenquor-batch saving the same items with the same settings:
// items per second of each, best of several alternating rounds, and what
// the window adds.
//
// Usage: window_save_throughput PATH/TO/plenquor-batch [ITEMS] [ROUNDS]
#include "bench/gui/bench_window.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

// Counts every entry directly in the folder, without recursing; it throws when the folder does not
// exist.
std::size_t CountFiles(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// Runs the program and returns the seconds it took, or a negative number
// when it failed.
double TimeProcess(const std::vector<std::string>& command) {
    // The pointers point into command's strings; execv takes char* but does not change them.
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    const TClock::time_point start = TClock::now();
    const pid_t child = fork();
    if (child == 0) {
        // execv does no PATH search, so the batch program must be given as a path; exit code 127
        // marks a failed exec as a failure.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    // A nonzero exit or a signal gives -1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace plenquor;
    if (argc < 2) {
        std::cerr << "usage: window_save_throughput PATH/TO/plenquor-batch [ITEMS] [ROUNDS]\n";
        return 2;
    }
    const std::string batch = argv[1];
    const int items = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    bench::TBenchWindow window(argv);
    TAppForm& form = window.Form();
    const fs::path work = window.Work();
    // One line per item, "Product 1" up to "Product N".
    const fs::path list = work / "items.txt";
    {
        std::ofstream out(list);
        for (int i = 1; i <= items; ++i) out << "Product " << i << "\n";
    }
    // The list is emptied first so the window holds exactly these items, read as UTF-8.
    form.Clear1Click();
    form.DosyaEkle(list, TTextEncoding::kUtf8);

    double bestWindow = 1e9, bestBatch = 1e9;
    for (int round = 0; round < rounds; ++round) {
        // Each round saves into a fresh folder, so the count below sees only this round's files.
        const fs::path windowOut = work / ("window" + std::to_string(round));
        fs::create_directory(windowOut);
        const TClock::time_point start = TClock::now();
        form.AddMyFolder(windowOut);
        while (form.FolderSaveRunning()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double windowSeconds = std::chrono::duration<double>(TClock::now() - start).count();
        if (CountFiles(windowOut) != static_cast<std::size_t>(items)) {
            std::cerr << "the window wrote " << CountFiles(windowOut) << " files, not " << items << "\n";
            return 1;
        }
        bestWindow = std::min(bestWindow, windowSeconds);

        const fs::path batchOut = work / ("batch" + std::to_string(round));
        // The batch program reads the same settings.ini as the window, so both save with the same
        // settings.
        const double batchSeconds = TimeProcess({batch, "--settings", window.SettingsFile().string(),
                                                 "-q", "-o", batchOut.string(), list.string()});
        // A failed run is tested first, so CountFiles never looks at a folder that may not have
        // been made.
        if (batchSeconds < 0 || CountFiles(batchOut) != static_cast<std::size_t>(items)) {
            std::cerr << "plenquor-batch failed\n";
            return 1;
        }
        bestBatch = std::min(bestBatch, batchSeconds);
        // The folders go after each round so the disk does not fill across rounds.
        fs::remove_all(windowOut);
        fs::remove_all(batchOut);
    }

    const double windowRate = items / bestWindow, batchRate = items / bestBatch;
    // Both times are the best of their rounds: for example, a window at 1.05 s and a batch at 1.00
    // s gives +5.0 %.
    const double added = (bestWindow / bestBatch - 1) * 100;
    std::printf("%d items of \"Product N\", 1000 x 1000 PNG, all cores, best of %d rounds\n", items, rounds);
    std::printf("  %-34s %8.0f items/s\n", "window \"Save all to folder...\"", windowRate);
    std::printf("  %-34s %8.0f items/s\n", "plenquor-batch (process)", batchRate);
    std::printf("  the window adds %+.1f %% to the time of plenquor-batch (target: at most +10 %%)%s\n", added,
                added <= 10 ? "" : "  NOT MET");
    return 0;
}
