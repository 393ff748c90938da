#pragma once
// Runs a program as a separate process, as a shell would, and collects what
// it wrote and how it ended.
#include <filesystem>
#include <string>
#include <vector>

namespace plenquor::testing {

struct ProcessResult {
    int exitStatus = -1;  // -1 when it did not exit normally
    bool timedOut = false;  // it was killed for running past the time allowed
    std::string out;
    std::string err;
};

// Starts `program` with `arguments` in `workingFolder`, feeds `input` to its
// standard input and waits for it to end, or kills it after `timeoutSeconds`
// so that a program that hangs fails its test instead of stalling the suite.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder, const std::string& input = "",
                         int timeoutSeconds = 120);

} // namespace plenquor::testing
