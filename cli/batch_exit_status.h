#pragma once
// plenquor-batch's exit statuses, for every command it runs.

namespace plenquor {

inline constexpr int kExitAllWritten = 0;
inline constexpr int kExitSomeNotWritten = 1;
inline constexpr int kExitUsageError = 2;
inline constexpr int kExitInterrupted = 130;  // Ctrl+C or SIGTERM, as a shell reports Ctrl+C

} // namespace plenquor
