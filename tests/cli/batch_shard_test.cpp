// --shard values, and the job schedulers' variables behind "auto".
#include "cli/batch_shard.h"

#include <gtest/gtest.h>

#include <map>

namespace plenquor {
namespace {

using Environment = std::map<std::string, std::string>;

// A Slurm job array task's variables.
Environment Slurm(const char* id, const char* min, const char* max, const char* step, const char* count) {
    // Sets all five array variables, in the order id, min, max, step, count. Cases that leave some
    // variables out write their map by hand.
    return {{"SLURM_ARRAY_TASK_ID", id},
            {"SLURM_ARRAY_TASK_MIN", min},
            {"SLURM_ARRAY_TASK_MAX", max},
            {"SLURM_ARRAY_TASK_STEP", step},
            {"SLURM_ARRAY_TASK_COUNT", count}};
}

TEST(ResolveShard, ReadsKOfNAndTheSchedulersVariables) {
    struct Case {
        const char* reason;
        std::string text;
        Environment environment;
        int index;  // from 0; -1 when refused
        // Not checked when refused, so those cases give 0.
        int count;
        const char* message;  // part of the refusal
    };
    // K/N counts from 1 and becomes index K-1, so 1/3 is index 0. JOB_COMPLETION_INDEX already
    // counts from 0 and stays as it is, so 3 under auto/4 is index 3. Slurm indexes fit
    // (ID-MIN)/step, e.g. (5-1)/2 = 2, or (MAX-MIN)/(COUNT-1) without a step, e.g. (6-2)/2 = 2.
    // For the list 1,2,10 that gives 4.5, and step 1 would end at 3 rather than 10, so both are
    // uneven.
    const Case cases[] = {
        {"first of three", "1/3", {}, 0, 3, ""},
        {"last of seven", "7/7", {}, 6, 7, ""},
        {"one of one", "1/1", {}, 0, 1, ""},
        {"zero is no shard", "0/3", {}, -1, 0, "from 1 to 3"},
        {"past the count", "4/3", {}, -1, 0, "from 1 to 3"},
        {"no count", "1/0", {}, -1, 0, "number of shards"},
        {"Kubernetes counts from 0", "auto/4", {{"JOB_COMPLETION_INDEX", "3"}}, 3, 4, ""},
        {"Kubernetes index past the completions", "AUTO/4", {{"JOB_COMPLETION_INDEX", "4"}}, -1, 0, "JOB_COMPLETION_INDEX"},
        {"auto/N outside a job", "auto/4", {}, -1, 0, "JOB_COMPLETION_INDEX"},
        {"Slurm array 1-3", "auto", {{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_COUNT", "3"}, {"SLURM_ARRAY_TASK_MIN", "1"}}, 1, 3, ""},
        {"Slurm array 0-2", "auto", {{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "3"}, {"SLURM_ARRAY_TASK_MIN", "0"}}, 0, 3, ""},
        {"Slurm array 1-7:2, task 1", "auto", Slurm("1", "1", "7", "2", "4"), 0, 4, ""},
        {"Slurm array 1-7:2, task 5", "auto", Slurm("5", "1", "7", "2", "4"), 2, 4, ""},
        {"Slurm array 1-7:2, task 7", "auto", Slurm("7", "1", "7", "2", "4"), 3, 4, ""},
        {"Slurm array 1-8%2 (a limit of 2 at once)", "auto", Slurm("8", "1", "8", "1", "8"), 7, 8, ""},
        {"Slurm array 10-30:10", "auto", Slurm("20", "10", "30", "10", "3"), 1, 3, ""},
        {"Slurm array of one task", "auto", Slurm("4", "4", "4", "1", "1"), 0, 1, ""},
        {"Slurm list 2,4,6 without a step", "auto", {{"SLURM_ARRAY_TASK_ID", "6"}, {"SLURM_ARRAY_TASK_MIN", "2"}, {"SLURM_ARRAY_TASK_MAX", "6"}, {"SLURM_ARRAY_TASK_COUNT", "3"}}, 2, 3, ""},
        {"Slurm list 1,2,10 is uneven", "auto", {{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "10"}, {"SLURM_ARRAY_TASK_COUNT", "3"}}, -1, 0, "not evenly spaced"},
        {"Slurm list 1,2,10 with step 1 is uneven", "auto", Slurm("10", "1", "10", "1", "3"), -1, 0, "not evenly spaced"},
        {"Slurm task between the steps", "auto", Slurm("4", "1", "7", "2", "4"), -1, 0, "SLURM_ARRAY_TASK_ID 4 is not one"},
        {"Slurm task below the first", "auto", Slurm("0", "1", "7", "2", "4"), -1, 0, "SLURM_ARRAY_TASK_ID 0 is not one"},
        {"Slurm step 0", "auto", Slurm("1", "1", "1", "0", "1"), -1, 0, "not evenly spaced"},
        {"Slurm count 0", "auto", Slurm("1", "1", "7", "2", "0"), -1, 0, "number of shards"},
        {"Slurm ids past any array", "auto", Slurm("1", "1", "99999999999999999", "2", "4"), -1, 0, "from 0 to"},
        {"auto in Kubernetes asks for the count", "auto", {{"JOB_COMPLETION_INDEX", "1"}}, -1, 0, "auto/N"},
        {"auto outside a job", "auto", {}, -1, 0, "SLURM_ARRAY_TASK_ID"},
        {"not a number", "a/b", {}, -1, 0, "number of shards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Variables are read only through this callback, so each case sees its own map and none of
        // the process's environment. A name missing from the map comes back as nullopt.
        const auto share = ResolveShard(c.text, [&](const std::string& name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        });
        if (c.index < 0) {
            ASSERT_TRUE(std::holds_alternative<std::string>(share));
            // The message may lie anywhere in the refusal, so a case names just the words that
            // matter; the whole refusal is printed on failure.
            EXPECT_NE(std::get<std::string>(share).find(c.message), std::string::npos) << std::get<std::string>(share);
        } else {
            // googletest evaluates the streamed message only when the assertion fails, so std::get
            // of the string runs only on a refusal, and then shows it.
            ASSERT_TRUE(std::holds_alternative<TShard>(share)) << std::get<std::string>(share);
            EXPECT_EQ(std::get<TShard>(share).index, static_cast<unsigned>(c.index));
            EXPECT_EQ(std::get<TShard>(share).count, static_cast<unsigned>(c.count));
        }
    }
}

// Index 1 of 3 over items numbered from 1 holds those with (number-1) % 3 == 1, here 2, 5 and 8.
// CountOf(n) counts them among 1..n: 10 falls to index 0 and 11 to index 1, giving 3, 3 and 4.
TEST(TShard, HoldsEveryNthItem) {
    const TShard second{1, 3};
    std::vector<std::size_t> held;
    for (std::size_t number = 1; number <= 9; ++number) {
        if (second.Holds(number)) held.push_back(number);
    }
    EXPECT_EQ(held, (std::vector<std::size_t>{2, 5, 8}));
    EXPECT_EQ(second.CountOf(9), 3u);
    EXPECT_EQ(second.CountOf(10), 3u);
    EXPECT_EQ(second.CountOf(11), 4u);
}

} // namespace
} // namespace plenquor
