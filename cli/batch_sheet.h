#pragma once
// plenquor-batch --sheet: every item's symbol laid on label paper, into one
// PDF, written whole or not at all.
#include "cli/batch_inputs.h"
#include "cli/batch_options.h"
#include "cli/batch_run_report.h"
#include "render/symbol_look.h"

#include <iosfwd>
#include <string>

namespace plenquor {

// Lays the items of `inputs` in list order on the sheets options.sheet
// names, from options.firstLabel on, each symbol made with `look`, and
// writes the PDF to options.folder, or, for "-", to `out` once it is whole. An item whose symbol cannot be made
// leaves its label empty and is said in `report`. `fileNameTemplate`
// names the items for --caption name. Returns the exit status: a usage
// error (kExitUsageError) before anything is drawn; kExitSomeNotWritten when
// an item failed or the PDF could not be written; kExitInterrupted after
// Ctrl+C or SIGTERM, with nothing written.
int RunLabelSheet(const TBatchOptions& options, const TSymbolLook& look, const std::u16string& fileNameTemplate,
                  TBatchInputs& inputs, std::ostream& out, TRunReport& report);

} // namespace plenquor
