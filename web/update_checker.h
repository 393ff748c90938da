#pragma once
// TChecker: runs CheckNow once on a thread of its own, so that a slow or
// absent network never blocks the window. The window polls Result(); the
// thread hands the result over whole, through one atomic, and never touches
// a window.
#include "web/update_check.h"

#include <atomic>
#include <memory>
#include <thread>

namespace plenquor {

class TChecker {
public:
    // Starts the check at once. The machine's facts (system, locale,
    // identifier, today's date) are read on the thread into the setup.
    explicit TChecker(TUpdateCheckSetup setup);
    // Abandons a request in flight and waits for the thread.
    ~TChecker();
    TChecker(const TChecker&) = delete;
    TChecker& operator=(const TChecker&) = delete;

    // The result once the check has ended, null before.
    std::shared_ptr<const TUpdateCheckResult> Result() const { return FResult.load(std::memory_order_acquire); }

private:
    void Run();

    TUpdateCheckSetup FSetup;
    std::atomic<std::shared_ptr<const TUpdateCheckResult>> FResult;
    std::atomic<bool> FCancelled{false};
    std::thread FThread;
};

} // namespace plenquor
