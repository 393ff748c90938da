/*
 * Reports the memory still available as the smaller of two figures: MemAvailable of /proc/meminfo
 * and, for a version-2 control group, memory.max minus memory.current. Either figure may be
 * missing, and AvailableMemory then falls back to whichever one answered.
 */
#include "core/memory_info.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace plenquor {
namespace {

// "MemAvailable:  123456 kB" of /proc/meminfo, in bytes.
std::optional<std::uint64_t> SystemAvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:") return kibibytes * 1024;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ReadNumber(const std::string& file) {
    std::ifstream in(file);
    std::uint64_t value = 0;
    if (in >> value) return value;
    return std::nullopt;  // missing, or "max" for no limit
}

// What the control group (version 2) of this process still allows.
std::optional<std::uint64_t> ControlGroupAvailableMemory() {
    std::ifstream cgroups("/proc/self/cgroup");
    std::string line;
    while (std::getline(cgroups, line)) {
        // The version-2 entry has hierarchy id 0 and no controller list; the path after "0::" is
        // relative to the cgroup mount.
        if (!line.starts_with("0::")) continue;
        const std::string folder = "/sys/fs/cgroup" + line.substr(3);
        const std::optional<std::uint64_t> limit = ReadNumber(folder + "/memory.max");
        const std::optional<std::uint64_t> used = ReadNumber(folder + "/memory.current");
        // A group whose limit reads "max" gives nothing here, so the system figure alone counts.
        if (!limit || !used) return std::nullopt;
        // Usage above the limit yields 0 instead of wrapping the unsigned difference.
        return *limit > *used ? *limit - *used : 0;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::uint64_t> AvailableMemory() {
    const std::optional<std::uint64_t> system = SystemAvailableMemory();
    const std::optional<std::uint64_t> group = ControlGroupAvailableMemory();
    if (system && group) return std::min(*system, *group);
    return system ? system : group;
}

} // namespace plenquor
