#pragma once
// How many CPUs this process may keep busy: the default of --jobs. A
// container given 2 CPUs on a 64-core node must not start 64 threads, so
// the affinity mask (taskset, cpusets) and the CPU quota of the cgroup (v2
// cpu.max, v1 cpu.cfs_quota_us) count besides the machine's cores.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// What limits the CPUs, as the system gives it.
struct TCpuLimits {
    unsigned cores = 1;                       // the machine's (hardware_concurrency), at least 1
    std::optional<unsigned> affinity;         // CPUs in the process's affinity mask
    std::vector<std::string> cpuMax;          // the text of cpu.max of the cgroup and each above it (v2)
    std::optional<std::string> cfsQuota;      // cpu.cfs_quota_us (v1): microseconds, -1 for none
    std::optional<std::string> cfsPeriod;     // cpu.cfs_period_us (v1)
};

// The CPUs a quota of `quota` microseconds per `period` gives, rounded up
// (1.5 CPUs keep 2 threads busy half the time each); nothing for no quota
// ("max", -1) or a text that is not one.
std::optional<unsigned> QuotaCpus(std::string_view quota, std::string_view period);

// The smallest of the cores, the affinity mask and every quota; at least 1.
// Texts that cannot be read limit nothing.
unsigned UsableCpus(const TCpuLimits& limits);

// The limits of this process, read from sched_getaffinity, /proc/self/cgroup
// and the cgroup file systems under /sys/fs/cgroup.
TCpuLimits ProcessCpuLimits();

} // namespace plenquor
