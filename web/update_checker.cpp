/*
 * Runs one update check on a worker thread: the lambda owns the setup, fills in the machine facts
 * there, and then calls CheckNow.
 */
#include "web/update_checker.h"

#include "app/platform.h"
#include "web/system_facts.h"

#include <ctime>

namespace plenquor {

TChecker::TChecker(TUpdateCheckSetup setup)
    : FWorker([setup = std::move(setup)](const std::atomic<bool>& cancelled) mutable {
          // Points at the worker's own flag, which its destructor sets, so a request in flight can
          // see it.
          setup.cancelled = &cancelled;
          setup.machineGuid = ReadMachineGuid();
          setup.osDescription = OperatingSystemDescription();
          setup.localeName = UserLocaleName();
          setup.today = ShortDateText(std::time(nullptr));
          try {
              return CheckNow(setup);
          } catch (const std::exception&) {
              // Nothing to show: the check never reports an error.
              TUpdateCheckResult failure;
              failure.failed = true;
              return failure;
          }
      }) {}

} // namespace plenquor
