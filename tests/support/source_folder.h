#pragma once
// The project's source folder, fixed when the test program is built, so a
// test finds its data files however it is started (CTest or by hand).
#include <filesystem>

namespace plenquor::testing {

inline std::filesystem::path SourceFolder() { return PLENQUOR_SOURCE_DIR; }

} // namespace plenquor::testing
