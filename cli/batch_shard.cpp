/*
 * Turns a --shard value into a shard built from a zero-based index and a count, or into an error
 * sentence. "K/N" is read directly, "auto/N" takes its index from JOB_COMPLETION_INDEX, and "auto"
 * derives both values from the Slurm array variables through SlurmShare. Every path ends in Share,
 * which checks the ranges. The environment is passed in as a function, so ProcessEnvironment
 * serves the real run and any other lookup can be passed instead.
 */
#include "cli/batch_shard.h"

#include "core/text.h"

#include <charconv>
#include <cstdlib>

namespace plenquor {
namespace {

// from_chars accepts a leading minus but no plus sign or spaces. A trailing character, as in "3x",
// or an overflow gives nothing.
std::optional<long long> Whole(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Shard `number` (from 1) of `count`, or why not.
std::variant<TShard, std::string> Share(std::optional<long long> number, std::optional<long long> count,
                                        const std::string& from) {
    // The count is checked first, since the shard's upper bound depends on it.
    if (!count || *count < 1 || *count > kMaxShards) {
        return "the number of shards " + from + " must be a whole number from 1 to " + std::to_string(kMaxShards) + ".";
    }
    if (!number || *number < 1 || *number > *count) {
        return "the shard " + from + " must be a whole number from 1 to " + std::to_string(*count) + ".";
    }
    // The index is stored from 0: "3/5" gives {2, 5}.
    return TShard{static_cast<unsigned>(*number - 1), static_cast<unsigned>(*count)};
}

std::optional<long long> Variable(const TEnvironment& environment, const std::string& name) {
    const std::optional<std::string> value = environment(name);
    // A variable that is set but not a whole number, such as "abc", is treated like an unset one.
    return value ? Whole(*value) : std::nullopt;
}

// The task's position among the array's task ids, counted from 1, when
// they run evenly from SLURM_ARRAY_TASK_MIN to _MAX by _STEP (--array=1-7:2
// gives 1, 3, 5, 7; a % limit changes nothing); or why it cannot be told.
std::variant<TShard, std::string> SlurmShare(long long id, long long count, const TEnvironment& environment) {
    const std::string from =
        "of the Slurm job array ((SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN) / SLURM_ARRAY_TASK_STEP + 1)";
    // A count out of range is reported through Share, worded like any other shard count; the 1 is
    // a valid shard, so only the count is faulted.
    if (count < 1 || count > kMaxShards) return Share(1, count, from);
    // A missing MIN is taken as 0 and a missing STEP as 1; a missing MAX skips the check that the
    // ids end at MAX.
    const long long first = Variable(environment, "SLURM_ARRAY_TASK_MIN").value_or(0);
    const std::optional<long long> last = Variable(environment, "SLURM_ARRAY_TASK_MAX");
    std::optional<long long> step = Variable(environment, "SLURM_ARRAY_TASK_STEP");
    // Slurm's task ids are far below this; the bound keeps the sums below exact.
    constexpr long long kLargestTaskId = 1'000'000'000;
    // A missing MAX or STEP is checked here as 0 or 1, which always passes.
    for (const long long value : {id, first, last.value_or(0), step.value_or(1)}) {
        if (value < 0 || value > kLargestTaskId) {
            return "the Slurm job array's SLURM_ARRAY_TASK_ID, _MIN, _MAX and _STEP must be whole numbers from 0 to " +
                   std::to_string(kLargestTaskId) + ".";
        }
    }
    // A list of ids such as --array=1,3,5 may come without a step: it is
    // the spacing of the ids, when they are evenly spaced at all.
    if (!step && last && count > 1 && (*last - first) % (count - 1) == 0) step = (*last - first) / (count - 1);
    // An inferred step for --array=1,3,5 (MIN 1, MAX 5, COUNT 3) is (5-1)/(3-1) = 2. With no step
    // given and none inferred, the spacing is 1.
    const long long spacing = step.value_or(1);
    // The values as read go into the messages below, so the user sees what the array reported.
    const std::string array = "SLURM_ARRAY_TASK_MIN " + std::to_string(first) +
                              (last ? ", _MAX " + std::to_string(*last) : std::string()) +
                              (step ? ", _STEP " + std::to_string(*step) : std::string()) + ", _COUNT " +
                              std::to_string(count);
    // The ids must run exactly from first to last in count-1 steps. MIN 1, MAX 7, STEP 2 and COUNT
    // 4 give 1 + 3*2 = 7 and pass; COUNT 5 would fail.
    if (spacing < 1 || (last && *last - first != (count - 1) * spacing)) {
        return "the task ids of this Slurm job array (" + array + ") are not evenly spaced from the first to the "
               "last, so a task's share cannot be told; give --shard K/N instead.";
    }
    // The task id must lie on the grid of ids: with MIN 1 and STEP 2, id 4 gives (4-1)%2 = 1 and
    // is refused.
    if (id < first || (id - first) % spacing != 0) {
        return "SLURM_ARRAY_TASK_ID " + std::to_string(id) + " is not one of the task ids of this Slurm job array (" +
               array + ").";
    }
    // Id 5 with MIN 1 and STEP 2 is position (5-1)/2+1 = 3. Share still refuses a position past
    // the count, which catches an id beyond the array when MAX is missing.
    return Share((id - first) / spacing + 1, count, from);
}

} // namespace

// Only the form is checked, case-insensitively: numbers are not range-checked, so "0/0" passes
// here and fails later in ResolveShard.
bool IsShardText(const std::string& text) {
    const std::string lower = AsciiLowerCase(text);
    const std::size_t slash = lower.find('/');
    if (lower == "auto") return true;
    if (slash == std::string::npos) return false;
    const std::string_view left = std::string_view(lower).substr(0, slash);
    return (left == "auto" || Whole(left)) && Whole(std::string_view(lower).substr(slash + 1));
}

std::variant<TShard, std::string> ResolveShard(const std::string& text, const TEnvironment& environment) {
    const std::string lower = AsciiLowerCase(text);
    if (lower == "auto") {
        const std::optional<long long> id = Variable(environment, "SLURM_ARRAY_TASK_ID");
        const std::optional<long long> count = Variable(environment, "SLURM_ARRAY_TASK_COUNT");
        // When Slurm's variables are missing but a Kubernetes index is set, the message points to
        // auto/N instead.
        if (!id || !count) {
            if (environment("JOB_COMPLETION_INDEX")) {
                return std::string("--shard auto reads a Slurm job array; in a Kubernetes Indexed Job give the "
                                   "job's completions as --shard auto/N.");
            }
            return std::string("--shard auto needs SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT (a Slurm job "
                               "array), or --shard auto/N with JOB_COMPLETION_INDEX (a Kubernetes Indexed Job).");
        }
        return SlurmShare(*id, *count, environment);
    }
    const std::size_t slash = lower.find('/');
    if (slash == std::string::npos) return std::string("--shard takes K/N, auto/N or auto.");
    const std::string_view left = std::string_view(lower).substr(0, slash);
    const std::optional<long long> count = Whole(std::string_view(lower).substr(slash + 1));
    if (left == "auto") {
        // Presence is tested separately from its value, so a JOB_COMPLETION_INDEX that is set but
        // not a number is reported by Share as a bad shard.
        if (!environment("JOB_COMPLETION_INDEX")) {
            return std::string("--shard auto/N needs JOB_COMPLETION_INDEX (a Kubernetes Indexed Job).");
        }
        const std::optional<long long> index = Variable(environment, "JOB_COMPLETION_INDEX");
        // The index counts from 0, so index 0 of N becomes shard 1; N is checked in Share.
        return Share(index ? std::optional<long long>(*index + 1) : std::nullopt, count,
                     "of the Kubernetes Indexed Job (JOB_COMPLETION_INDEX + 1)");
    }
    // A left side that is not a whole number, or a missing count, gets the matching range message
    // from Share.
    return Share(Whole(left), count, "in --shard K/N");
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // An unset variable gives nothing. An empty one gives an empty string, which Whole then
    // rejects.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

} // namespace plenquor
