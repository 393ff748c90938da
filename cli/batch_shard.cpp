#include "cli/batch_shard.h"

#include "core/text.h"

#include <charconv>
#include <cstdlib>

namespace plenquor {
namespace {

std::optional<long long> Whole(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Shard `number` (from 1) of `count`, or why not.
std::variant<TShard, std::string> Share(std::optional<long long> number, std::optional<long long> count,
                                        const std::string& from) {
    if (!count || *count < 1 || *count > kMaxShards) {
        return "the number of shards " + from + " must be a whole number from 1 to " + std::to_string(kMaxShards) + ".";
    }
    if (!number || *number < 1 || *number > *count) {
        return "the shard " + from + " must be a whole number from 1 to " + std::to_string(*count) + ".";
    }
    return TShard{static_cast<unsigned>(*number - 1), static_cast<unsigned>(*count)};
}

std::optional<long long> Variable(const TEnvironment& environment, const std::string& name) {
    const std::optional<std::string> value = environment(name);
    return value ? Whole(*value) : std::nullopt;
}

} // namespace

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
        if (!id || !count) {
            if (environment("JOB_COMPLETION_INDEX")) {
                return std::string("--shard auto reads a Slurm job array; in a Kubernetes Indexed Job give the "
                                   "job's completions as --shard auto/N.");
            }
            return std::string("--shard auto needs SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT (a Slurm job "
                               "array), or --shard auto/N with JOB_COMPLETION_INDEX (a Kubernetes Indexed Job).");
        }
        const long long first = Variable(environment, "SLURM_ARRAY_TASK_MIN").value_or(0);
        return Share(*id - first + 1, count, "of the Slurm job array (SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1)");
    }
    const std::size_t slash = lower.find('/');
    if (slash == std::string::npos) return std::string("--shard takes K/N, auto/N or auto.");
    const std::string_view left = std::string_view(lower).substr(0, slash);
    const std::optional<long long> count = Whole(std::string_view(lower).substr(slash + 1));
    if (left == "auto") {
        if (!environment("JOB_COMPLETION_INDEX")) {
            return std::string("--shard auto/N needs JOB_COMPLETION_INDEX (a Kubernetes Indexed Job).");
        }
        const std::optional<long long> index = Variable(environment, "JOB_COMPLETION_INDEX");
        return Share(index ? std::optional<long long>(*index + 1) : std::nullopt, count,
                     "of the Kubernetes Indexed Job (JOB_COMPLETION_INDEX + 1)");
    }
    return Share(Whole(left), count, "in --shard K/N");
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

} // namespace plenquor
