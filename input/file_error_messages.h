#pragma once
// The sentences of the file errors raised by the readers and writers.
#include <filesystem>
#include <string>

namespace plenquor {

// "The file "<path>" <what>: <system reason>." for the errno value `error`.
std::string FileErrorMessage(const std::filesystem::path& file, const std::string& what, int error);

// The path in double quotes, as messages name it.
std::string QuotedFileName(const std::filesystem::path& file);

} // namespace plenquor
