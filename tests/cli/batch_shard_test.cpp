// --shard values, and the job schedulers' variables behind "auto".
#include "cli/batch_shard.h"

#include <gtest/gtest.h>

#include <map>

namespace plenquor {
namespace {

TEST(ResolveShard, ReadsKOfNAndTheSchedulersVariables) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        const char* reason;
        std::string text;
        Environment environment;
        int index;  // from 0; -1 when refused
        int count;
        const char* message;  // part of the refusal
    };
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
        {"auto in Kubernetes asks for the count", "auto", {{"JOB_COMPLETION_INDEX", "1"}}, -1, 0, "auto/N"},
        {"auto outside a job", "auto", {}, -1, 0, "SLURM_ARRAY_TASK_ID"},
        {"not a number", "a/b", {}, -1, 0, "number of shards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto share = ResolveShard(c.text, [&](const std::string& name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        });
        if (c.index < 0) {
            ASSERT_TRUE(std::holds_alternative<std::string>(share));
            EXPECT_NE(std::get<std::string>(share).find(c.message), std::string::npos) << std::get<std::string>(share);
        } else {
            ASSERT_TRUE(std::holds_alternative<TShard>(share)) << std::get<std::string>(share);
            EXPECT_EQ(std::get<TShard>(share).index, static_cast<unsigned>(c.index));
            EXPECT_EQ(std::get<TShard>(share).count, static_cast<unsigned>(c.count));
        }
    }
}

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
