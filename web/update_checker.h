#pragma once
// TChecker: runs CheckNow once on a thread of its own, so that a slow or
// absent network never blocks the window. The window polls Done() and then
// reads Result(); the thread never touches a window.
#include "web/update_check.h"

#include <atomic>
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

    bool Done() const { return FDone.load(std::memory_order_acquire); }
    // Valid once Done() is true.
    const TUpdateCheckResult& Result() const { return FResult; }

private:
    void Run();

    TUpdateCheckSetup FSetup;
    TUpdateCheckResult FResult;  // written by the thread before FDone
    std::atomic<bool> FDone{false};
    std::atomic<bool> FCancelled{false};
    std::thread FThread;
};

} // namespace plenquor
