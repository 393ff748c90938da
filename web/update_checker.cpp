#include "web/update_checker.h"

#include "app/platform.h"
#include "web/system_facts.h"

#include <ctime>

namespace plenquor {

TChecker::TChecker(TUpdateCheckSetup setup) : FSetup(std::move(setup)) {
    FSetup.cancelled = &FCancelled;
    FThread = std::thread([this] { Run(); });
}

TChecker::~TChecker() {
    FCancelled.store(true, std::memory_order_relaxed);
    if (FThread.joinable()) FThread.join();
}

void TChecker::Run() {
    FSetup.machineGuid = ReadMachineGuid();
    FSetup.osDescription = OperatingSystemDescription();
    FSetup.localeName = UserLocaleName();
    FSetup.today = ShortDateText(std::time(nullptr));
    auto result = std::make_shared<TUpdateCheckResult>();
    try {
        *result = CheckNow(FSetup);
    } catch (const std::exception&) {
        // Nothing to show: the check never reports an error.
    }
    FResult.store(std::move(result), std::memory_order_release);
}

} // namespace plenquor
