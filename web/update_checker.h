#pragma once
// TChecker: runs CheckNow once on a worker thread, so that a slow or absent
// network never blocks the window, which polls Result().
#include "web/update_check.h"
#include "web/worker.h"

#include <memory>

namespace plenquor {

class TChecker {
public:
    // Starts the check at once. The machine's facts (system, locale,
    // identifier, today's date) are read on the thread into the setup.
    explicit TChecker(TUpdateCheckSetup setup);

    // The result once the check has ended, null before. Destroying the
    // checker abandons a request in flight.
    std::shared_ptr<const TUpdateCheckResult> Result() const { return FWorker.Result(); }

private:
    TWorker<TUpdateCheckResult> FWorker;
};

} // namespace plenquor
