#pragma once
// Choosing a path that does not overwrite an existing file.
#include <filesystem>

namespace plenquor {

// `path` itself when nothing but a folder (or nothing at all) is there;
// otherwise the first of "<base> (2)<ext>", "<base> (3)<ext>", ... in the
// same folder that is free, where <ext> is the last extension of the file
// name with its dot (possibly empty) and <base> the rest. Only folders do
// not make a name taken: a file, a link (even a broken one) or any other
// entry does, so nothing is ever overwritten through it. An entry that
// cannot be examined counts as free; the write then reports the fault.
// The name is not reserved: it is free only at the moment of the check.
std::filesystem::path UniqueFileName(const std::filesystem::path& path);

} // namespace plenquor
