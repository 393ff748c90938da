/*
 * Works out how many CPUs this process may keep busy. ProcessCpuLimits gathers the raw limits: the
 * core count, the affinity mask, and the cgroup quota texts read from /proc and /sys/fs/cgroup.
 * UsableCpus then takes the smallest of them, using QuotaCpus to turn each quota and period pair
 * into a CPU count. A file that is missing or unreadable leaves its limit empty rather than
 * failing.
 */
#include "cli/usable_cpus.h"

#include "core/file_io.h"
#include "core/text.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <thread>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// The whole text must be one signed integer. Empty text, trailing characters ("12x") or a value
// out of range give nothing.
std::optional<long long> Whole(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Strips blanks and line ends. Text that is all blank becomes an empty view, which Whole rejects.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A small file of the kernel's (cgroup, proc), or nothing.
std::optional<std::string> KernelText(const fs::path& file) {
    // Any exception from the read, such as a refused, oversized or unreadable file, becomes
    // nothing, so an odd cgroup layout limits nothing instead of stopping the run.
    try {
        TReadLimits limits;
        limits.maxBytes = 64 * 1024;
        return ReadFileIfExists(file, limits);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The cgroup paths of this process: the v2 one ("0::/path") and the v1 one
// of the cpu controller ("N:cpu,cpuacct:/path").
struct TCgroupPaths {
    std::optional<std::string> unified;
    std::optional<std::string> cpu;
};

// Each line reads "id:controllers:path", and lines with fewer than two colons are skipped. The
// path is everything after the second colon, so colons inside it survive. When several lines name
// the cpu controller, the last one wins.
TCgroupPaths CgroupPaths(const std::string& procSelfCgroup) {
    TCgroupPaths paths;
    std::istringstream lines(procSelfCgroup);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':');
        // When there is no first colon, second stays npos and the line is skipped.
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        // Compares only the id field before the first colon, so "0::/a" counts as unified, while
        // "10::/a" and "0:cpu:/a" do not.
        if (line.compare(0, first, "0") == 0 && controllers.empty()) paths.unified = path;
        std::istringstream names(controllers);
        std::string name;
        while (std::getline(names, name, ',')) {
            if (name == "cpu") paths.cpu = path;
        }
    }
    return paths;
}

// The cgroup's folder under `mount`; in a container, whose cgroup is
// mounted as its root, the mount itself.
fs::path CgroupFolder(const fs::path& mount, const std::string& path, const std::string& file) {
    // relative_path drops the leading "/" of "/a/b". Joining an absolute path with / would replace
    // the mount instead of nesting under it.
    const fs::path nested = mount / fs::path(path).relative_path();
    std::error_code error;
    // The error_code overload makes an unreadable entry count as absent, which falls back to the
    // mount.
    return fs::exists(nested / file, error) ? nested : mount;
}

} // namespace

std::optional<unsigned> QuotaCpus(std::string_view quota, std::string_view period) {
    const std::optional<long long> microseconds = Whole(Trimmed(quota));
    const std::optional<long long> per = Whole(Trimmed(period));
    // "max" is not a number and -1 is not positive, so both mean no quota.
    if (!microseconds || !per || *microseconds <= 0 || *per <= 0) return std::nullopt;
    // Rounds up: 150000 per 100000 gives 1 + 1 = 2, 200000 per 100000 gives exactly 2, and 50000
    // per 100000 gives 0 + 1 = 1.
    const long long cpus = *microseconds / *per + (*microseconds % *per != 0 ? 1 : 0);
    // The clamp keeps the cast to unsigned in range for huge quotas.
    return static_cast<unsigned>(std::clamp<long long>(cpus, 1, 1 << 20));
}

unsigned UsableCpus(const TCpuLimits& limits) {
    unsigned cpus = std::max(1u, limits.cores);
    // An affinity count of 0 is ignored rather than allowed to lower the result.
    if (limits.affinity && *limits.affinity > 0) cpus = std::min(cpus, *limits.affinity);
    for (const std::string& text : limits.cpuMax) {
        // "max 100000", or "200000 100000" for two CPUs.
        const std::string_view line = Trimmed(text);
        const std::size_t blank = line.find(' ');
        const std::string_view quota = line.substr(0, blank);
        // With no blank, the period defaults to 100000. For "max 100000" the quota is "max", which
        // limits nothing.
        const std::string_view period = blank == std::string_view::npos ? "100000" : line.substr(blank + 1);
        // A quota can only lower the count, so the tightest cgroup on the way up wins.
        if (const auto quotaCpus = QuotaCpus(quota, period)) cpus = std::min(cpus, *quotaCpus);
    }
    if (limits.cfsQuota && limits.cfsPeriod) {
        if (const auto quotaCpus = QuotaCpus(*limits.cfsQuota, *limits.cfsPeriod)) cpus = std::min(cpus, *quotaCpus);
    }
    return cpus;
}

TCpuLimits ProcessCpuLimits() {
    TCpuLimits limits;
    // hardware_concurrency may report 0 when it cannot tell, which becomes 1.
    limits.cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // When the call fails, affinity stays empty and limits nothing.
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) limits.affinity = static_cast<unsigned>(CPU_COUNT(&mask));

    // Without /proc/self/cgroup the text is empty, no paths are found and only cores and affinity
    // count.
    const TCgroupPaths paths = CgroupPaths(KernelText("/proc/self/cgroup").value_or(""));
    const fs::path root = "/sys/fs/cgroup";
    if (paths.unified) {
        // A quota of any cgroup above this one limits it too.
        fs::path folder = CgroupFolder(root, *paths.unified, "cpu.max");
        // When cpu.max is not found directly under /sys/fs/cgroup, the v2 hierarchy may be mounted
        // at /sys/fs/cgroup/unified instead, so that is tried next.
        if (!fs::exists(folder / "cpu.max") && fs::exists(root / "unified")) {
            folder = CgroupFolder(root / "unified", *paths.unified, "cpu.max");
        }
        // Walks upward one folder at a time. For example, /sys/fs/cgroup/a/b reads cpu.max in b,
        // then a, then /sys/fs/cgroup itself, where it stops. The parent_path check ends the loop
        // at "/" when the folder lies outside root.
        for (fs::path at = folder;; at = at.parent_path()) {
            if (const auto text = KernelText(at / "cpu.max")) limits.cpuMax.push_back(*text);
            if (at == root || !at.has_relative_path() || at.parent_path() == at) break;
        }
    }
    if (paths.cpu) {
        // Tries both usual v1 mount names and stops at the first that has a quota file. Otherwise
        // the last attempt's (empty) texts remain.
        for (const char* mount : {"cpu,cpuacct", "cpu"}) {
            const fs::path folder = CgroupFolder(root / mount, *paths.cpu, "cpu.cfs_quota_us");
            limits.cfsQuota = KernelText(folder / "cpu.cfs_quota_us");
            limits.cfsPeriod = KernelText(folder / "cpu.cfs_period_us");
            if (limits.cfsQuota) break;
        }
    }
    return limits;
}

} // namespace plenquor
