#pragma once
// The workbooks the tests read, written once per test program by
// make_workbooks.py through openpyxl and odfpy, the way people's
// spreadsheets are written.
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <stdexcept>

namespace plenquor::testing {

inline const std::filesystem::path& WorkbookFixtures() {
    static const TempFolder folder;
    static const bool made = [] {
        const ProcessResult result = RunProcess("/usr/bin/python3",
                                                {PLENQUOR_SOURCE_DIR "/tests/spreadsheet/make_workbooks.py",
                                                 folder.path().string()},
                                                folder.path());
        if (result.exitStatus != 0) throw std::runtime_error("make_workbooks.py failed: " + result.err);
        return true;
    }();
    (void)made;
    return folder.path();
}

} // namespace plenquor::testing
