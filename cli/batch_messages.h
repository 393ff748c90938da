#pragma once
// How plenquor-batch speaks on standard error: every line behind its name,
// as command-line tools do, so that a line in a script's log tells whose it
// is.
#include "core/text.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace plenquor {

inline constexpr std::string_view kBatchProgramName = "plenquor-batch";

// "plenquor-batch", or with a subcommand "plenquor-batch merge-manifests".
std::string BatchCommandName(std::string_view subcommand = {});

// "plenquor-batch: TEXT" as a line of `err`, or behind the subcommand's name
// when one is given.
void SayError(std::ostream& err, std::string_view text, std::string_view subcommand = {});

// "plenquor-batch: warning: TEXT" as a line of `err`.
void SayWarning(std::ostream& err, std::string_view text);

} // namespace plenquor
