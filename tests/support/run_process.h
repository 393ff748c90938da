#pragma once
// Runs a program as a separate process, as a shell would, and collects what
// it wrote and how it ended.
#include <filesystem>
#include <string>
#include <vector>

namespace plenquor::testing {

struct ProcessResult {
    int exitStatus = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Starts `program` with `arguments` in `workingFolder`, feeds `input` to its
// standard input and waits for it to end.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder, const std::string& input = "");

} // namespace plenquor::testing
