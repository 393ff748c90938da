#pragma once
// --shard: which share of the list this run makes, given as K/N or read
// from the job scheduler that started it.
#include "batch/folder_save.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace plenquor {

// The most shards a list may be cut into.
inline constexpr unsigned kMaxShards = 100000;

// Reads an environment variable; nothing when it is not set.
using TEnvironment = std::function<std::optional<std::string>(const std::string& name)>;

// The share "K/N" names (K from 1 to N), or, for "auto/N", shard
// JOB_COMPLETION_INDEX + 1 of N (a Kubernetes Indexed Job, whose index
// counts from 0), or, for "auto", the task's position among the ids of a
// Slurm job array, (SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN) /
// SLURM_ARRAY_TASK_STEP + 1 of SLURM_ARRAY_TASK_COUNT, for ids evenly spaced
// up to SLURM_ARRAY_TASK_MAX. Otherwise what is wrong, as a sentence.
std::variant<TShard, std::string> ResolveShard(const std::string& text, const TEnvironment& environment);

// Whether `text` has the form of a --shard value, before the environment is read.
bool IsShardText(const std::string& text);

// The process's own environment.
std::optional<std::string> ProcessEnvironment(const std::string& name);

} // namespace plenquor
