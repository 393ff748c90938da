#pragma once
// plenquor-batch from its arguments to its exit status.
#include "cli/batch_exit_status.h"

#include <iosfwd>

namespace plenquor {

// Runs the command: reads the inputs and the settings, saves every item into
// the folder and reports on `err` (the progress bar only when
// `errIsTerminal`); a dry run lists the names on `out`. While items are
// saved, Ctrl+C or SIGTERM stops the run after the pictures in flight
// (batch_interrupt.h). With -o -, the pictures go to `out`, which may not
// be a terminal (`outIsTerminal`).
int RunBatchCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                    bool errIsTerminal, bool outIsTerminal = false);

} // namespace plenquor
