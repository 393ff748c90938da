// The default of --jobs: the CPUs the process may use.
#include "cli/usable_cpus.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace plenquor {
namespace {

// The answer is the smallest of cores, affinity and every readable quota, rounding a quota up to
// whole CPUs. For example, "150000 100000" gives 1.5, so 2. A quota alone, "300000", gives 3. The
// parent's "100000 50000" gives 2. Unreadable entries are ignored, so 64 remains. In the last
// case, 4 from cpu.max beats affinity 8, the v1 quota of 5 and 64 cores. A core count of 0 still
// gives 1.
TEST(UsableCpus, TheSmallestOfCoresAffinityAndQuotas) {
    struct Case {
        const char* what;
        TCpuLimits limits;
        unsigned cpus;
    };
    // Builds limits with the cores and a list of cpu.max contents.
    const auto v2 = [](unsigned cores, std::vector<std::string> cpuMax) {
        TCpuLimits limits;
        limits.cores = cores;
        limits.cpuMax = std::move(cpuMax);
        return limits;
    };
    // Builds limits with the cores and a cfs quota and period as read text; a quota of "-1" gives
    // no limit.
    const auto v1 = [](unsigned cores, const char* quota, const char* period) {
        TCpuLimits limits;
        limits.cores = cores;
        limits.cfsQuota = quota;
        limits.cfsPeriod = period;
        return limits;
    };
    TCpuLimits pinned;
    pinned.cores = 64;
    pinned.affinity = 3;
    TCpuLimits all = v2(64, {"max 100000\n", "400000 100000\n"});
    all.affinity = 8;
    all.cfsQuota = "500000";
    all.cfsPeriod = "100000";
    const Case cases[] = {
        {"nothing but the cores", v2(64, {}), 64},
        {"no core count", v2(0, {}), 1},
        {"cpu.max without a quota", v2(64, {"max 100000\n"}), 64},
        {"a pod given 2 CPUs", v2(64, {"200000 100000\n"}), 2},
        {"one and a half CPUs keep two threads busy", v2(64, {"150000 100000\n"}), 2},
        {"a tenth of a CPU is still one thread", v2(64, {"10000 100000"}), 1},
        {"a quota above the cores", v2(4, {"800000 100000"}), 4},
        {"cpu.max with the quota alone", v2(64, {"300000"}), 3},
        {"a parent's quota is tighter", v2(64, {"max 100000", "100000 50000"}), 2},
        {"an unreadable cpu.max", v2(64, {"lots 100000", "", "-5 100000", "200000 0"}), 64},
        {"v1 without a quota", v1(64, "-1\n", "100000\n"), 64},
        {"v1 quota of 3 CPUs", v1(64, "300000\n", "100000\n"), 3},
        {"v1 quota with an unreadable period", v1(64, "300000", "x"), 64},
        {"the affinity mask (taskset -c 0-2)", pinned, 3},
        {"everything at once", all, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UsableCpus(c.limits), c.cpus);
    }
}

// As `taskset -c 0` starts it: one CPU, whatever the machine has.
TEST(UsableCpus, OneUnderTasksetC0) {
    // The process's own mask is saved so it can be restored after pinning to CPU 0.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t first;
    CPU_ZERO(&first);
    CPU_SET(0, &first);
    // The test is skipped if CPU 0 is not in the mask or pinning fails.
    if (!CPU_ISSET(0, &before) || sched_setaffinity(0, sizeof first, &first) != 0) {
        GTEST_SKIP() << "CPU 0 cannot be chosen here";
    }
    const unsigned pinned = UsableCpus(ProcessCpuLimits());
    // The mask is restored before the checks, so the next call sees the process's real CPUs.
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(pinned, 1u);
    EXPECT_GE(UsableCpus(ProcessCpuLimits()), 1u);
}

} // namespace
} // namespace plenquor
