#pragma once
// A picture that a run before this one left under its name: a shard that
// a job scheduler runs again (a pod retried, a task requeued) finds the
// files of its first attempt where it would write them.
#include <filesystem>
#include <string_view>

namespace plenquor {

// Whether `file` is a regular file (not a link to one) holding exactly
// `bytes`. Anything that cannot be read counts as other bytes.
bool HoldsExactly(const std::filesystem::path& file, std::string_view bytes);

} // namespace plenquor
