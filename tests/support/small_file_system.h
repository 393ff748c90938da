#pragma once
// A small file system of a test's own, to see how the program meets a full
// or a read-only one. It is mounted in a mount namespace of this process,
// so nothing outside the test sees it and it goes when the process ends;
// making one needs root, so tests skip where it cannot be had.
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>

namespace plenquor::testing {

// Moves this process into a mount namespace of its own, once. False where
// that is not allowed.
inline bool HaveOwnMounts() {
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

// A memory file system of 64 KiB over `folder` (which must exist) while the
// object lives; read-only when asked. Mounted() says whether it worked.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& folder, bool readOnly) : folder_(folder) {
        mounted_ = HaveOwnMounts() && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (mounted_ && readOnly) {
            mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
        }
    }
    ~SmallFileSystem() { ::umount2(folder_.c_str(), MNT_DETACH); }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

} // namespace plenquor::testing
