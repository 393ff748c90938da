#pragma once
// How much memory this process may still take, so that work on many threads
// can be sized to it instead of failing for want of it.
#include <cstdint>
#include <optional>

namespace plenquor {

// The memory that can still be had, in bytes: the system's available
// memory, or less where the process's control group sets a lower limit.
// Nothing when the system does not say.
std::optional<std::uint64_t> AvailableMemory();

} // namespace plenquor
