#pragma once
// A folder the user may not write, the two ways a system says so: without
// write permission (EACCES) or made immutable (EPERM, as `chattr +i` does).
// Root passes over permissions, so a test run as root meets EACCES only in
// a child process started without the capability to pass over them
// (AsUser); immutability holds for root too, but making a folder
// immutable needs root and a file system that knows the flag. Tests skip a
// way the machine does not offer.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace plenquor::testing {

enum class TUnwritableWay { kNoPermission, kImmutable };

class UnwritableFolder {
public:
    // Makes the existing `folder` unwritable the given way while the object
    // lives; Made() says whether it worked.
    UnwritableFolder(const std::filesystem::path& folder, TUnwritableWay way) : folder_(folder), way_(way) {
        if (way == TUnwritableWay::kNoPermission) {
            std::error_code error;
            std::filesystem::permissions(folder, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                     std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove, error);
            made_ = !error;
        } else {
            made_ = SetImmutable(true);
        }
    }
    ~UnwritableFolder() {
        if (!made_) return;
        if (way_ == TUnwritableWay::kImmutable) {
            SetImmutable(false);
        } else {
            std::error_code ignored;
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Made() const { return made_; }

    // Whether this process itself meets the refusal: root passes over
    // permissions.
    bool HoldsForThisProcess() const { return made_ && (way_ == TUnwritableWay::kImmutable || ::geteuid() != 0); }

    // The program and arguments that start `program` with `arguments` so
    // that it meets the folder as a user would: for a folder without
    // permission, run by root, through setpriv without the capabilities that
    // pass over permissions.
    std::pair<std::filesystem::path, std::vector<std::string>> AsUser(const std::filesystem::path& program,
                                                                      std::vector<std::string> arguments) const {
        if (HoldsForThisProcess()) return {program, std::move(arguments)};
        arguments.insert(arguments.begin(), {"--bounding-set", "-dac_override,-dac_read_search", program.string()});
        return {"/usr/bin/setpriv", std::move(arguments)};
    }

private:
    bool SetImmutable(bool on) const {
        const int descriptor = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) return false;
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(descriptor);
        return done;
    }

    std::filesystem::path folder_;
    TUnwritableWay way_;
    bool made_ = false;
};

} // namespace plenquor::testing
