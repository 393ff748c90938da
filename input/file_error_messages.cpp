#include "input/file_error_messages.h"

#include <system_error>

namespace plenquor {

// Built with += rather than "literal" + string, which trips a false
// -Wrestrict warning of GCC 12 in optimised builds.
std::string QuotedFileName(const std::filesystem::path& file) {
    std::string quoted = "\"";
    quoted += file.string();
    quoted += '"';
    return quoted;
}

std::string FileErrorMessage(const std::filesystem::path& file, const std::string& what, int error) {
    std::string message = "The file ";
    message += QuotedFileName(file);
    message += ' ';
    message += what;
    message += ": ";
    message += std::generic_category().message(error);
    message += '.';
    return message;
}

} // namespace plenquor
