#pragma once
// plenquor-batch run as a separate process in a folder of its own.
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace plenquor {

// A folder to run in, with an empty settings file so the machine's own
// settings.ini plays no part.
class BatchCommand : public ::testing::Test {
protected:
    BatchCommand() { folder.Write("empty.ini", ""); }

    testing::ProcessResult Run(std::vector<std::string> arguments, const std::string& input = "") {
        arguments.insert(arguments.begin(), {"--settings", "empty.ini"});
        return RunUnsettled(arguments, input);
    }

    testing::ProcessResult RunUnsettled(const std::vector<std::string>& arguments, const std::string& input = "") {
        return testing::RunProcess(PLENQUOR_BATCH_PROGRAM, arguments, folder.path(), input);
    }

    std::set<std::string> Listing(const std::string& name) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / name)) names.insert(entry.path().filename().string());
        return names;
    }

    std::string Decode(const std::string& file) const {
        const std::vector<std::string> decoded =
            testing::DecodeQrBytes(testing::ReadPictureFile(folder / file).Gray());
        return decoded.size() == 1 ? decoded[0] : "(" + std::to_string(decoded.size()) + " symbols in " + file + ")";
    }

    testing::TempFolder folder;
};

} // namespace plenquor
