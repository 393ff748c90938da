#pragma once
// Choosing a path that does not overwrite an existing file.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>

namespace plenquor {

// The largest counter UniqueFileName tries; past it the folder is taken to
// be full of such names rather than searched for ever.
inline constexpr unsigned kMaxNameCounter = 1'000'000;

// " (n)", the counter as it goes into a file name.
std::string UniqueNameCounterSuffix(unsigned counter);

// The length of the longest such suffix, " (1000000)".
constexpr std::size_t LongestCounterSuffixLength() {
    std::size_t digits = 1;
    for (unsigned rest = kMaxNameCounter; rest >= 10; rest /= 10) ++digits;
    return digits + 3;
}

// Whether an entry on disk keeps a file from being written at `path`: only
// a folder does not; a file, a link (even a broken one) or any other entry
// does, so nothing is ever overwritten through it. An entry that cannot be
// examined counts as free; the write then reports the fault.
bool IsTakenOnDisk(const std::filesystem::path& path);

// `path` itself when it is not taken; otherwise the first of
// "<base> (2)<ext>", "<base> (3)<ext>", ... up to kMaxNameCounter in the
// same folder that is not taken, where <ext> is the last extension of the
// file name with its dot (possibly empty) and <base> the rest. `isTaken`
// says what is taken: IsTakenOnDisk, or more, such as the names a run has
// already given. Throws FileError naming the path when every counter is
// taken. The name is not reserved: it is free only at the moment of the
// check.
std::filesystem::path UniqueFileName(const std::filesystem::path& path,
                                     const std::function<bool(const std::filesystem::path&)>& isTaken);

// UniqueFileName against the disk alone.
std::filesystem::path UniqueFileName(const std::filesystem::path& path);

// UniqueFileName for a run that may give many items the same name: it
// remembers, per wanted path, the last counter it gave, and searches on
// from there instead of from 2, so naming n equal items takes time in
// proportion to n. The names are those UniqueFileName gives, unless a lower
// counter became free during the run. Memory stays bounded: past a number
// of remembered names they are forgotten, which costs time only.
class TRunNameCounters {
public:
    // Throws as UniqueFileName does.
    std::filesystem::path Give(const std::filesystem::path& path,
                               const std::function<bool(const std::filesystem::path&)>& isTaken);

private:
    std::unordered_map<std::filesystem::path::string_type, unsigned> FLastCounter;
};

} // namespace plenquor
