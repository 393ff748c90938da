/*
 * Writes plenquor-batch's standard-error lines: errors lead with the command name, followed by the
 * subcommand after a space when one is given, while warnings always carry only the bare program
 * name.
 */
#include "cli/batch_messages.h"

#include <ostream>

namespace plenquor {

std::string BatchCommandName(std::string_view subcommand) {
    std::string name(kBatchProgramName);
    if (!subcommand.empty()) name.append(" ").append(subcommand);
    return name;
}

void SayError(std::ostream& err, std::string_view text, std::string_view subcommand) {
    err << BatchCommandName(subcommand) << ": " << text << "\n";
}

void SayWarning(std::ostream& err, std::string_view text) {
    err << kBatchProgramName << ": warning: " << text << "\n";
}

} // namespace plenquor
