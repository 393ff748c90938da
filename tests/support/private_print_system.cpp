/*
 * Runs a print system private to the test: a cupsd in the foreground whose configuration, spool,
 * logs and socket all sit in a temporary folder, with one queue printing to PDF files through the
 * cups-pdf backend. Start first checks that the programs, the backend and its PPD, root rights and
 * a writable /etc/cups are present, then calls WriteConfiguration, LaunchScheduler and AddQueue in
 * that order, each step needing the one before it. FFolder, FDeviceName, FBackendConfig and the
 * scheduler's pid FScheduler are shared by these steps and by the destructor, which stops cupsd
 * and removes the backend's configuration file.
 */
#include "tests/support/private_print_system.h"

#include "tests/support/run_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

// The process environment, handed unchanged to cupsd by posix_spawn.
extern char** environ;

namespace plenquor::testing {
namespace {

namespace fs = std::filesystem;

// Fixed installation paths; when any one is missing, Start returns null with a reason rather than
// failing the test.
constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kBackendPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr const char* kBackendConfigFolder = "/etc/cups";
// How long LaunchScheduler waits for cupsd to answer.
constexpr int kStartSeconds = 20;

// True when the file exists and may be executed.
bool Executable(const char* program) { return ::access(program, X_OK) == 0; }

// A folder of the print system that cupsd's own user (lp) and the filters
// it runs must read: only the owner writes.
void MakeFolder(const fs::path& folder) {
    // Creates the folder or throws; also used on the root, which mkdtemp made with mode 0700, so
    // widening it to 0755 here lets cupsd's lp user enter it.
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

// Polls `done` every 100 ms for at most `seconds`.
template <typename Done>
bool WaitUntil(int seconds, Done done) {
    // Uses the steady clock, so a change of wall-clock time neither ends nor extends the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One last check after the deadline, so a condition that became true during the final sleep
    // still counts, and `done` runs at least once even when `seconds` is 0.
    return done();
}

} // namespace

std::unique_ptr<PrivatePrintSystem> PrivatePrintSystem::Start(std::string& whyNot) {
    if (!Executable(kCupsd) || !Executable(kLpadmin) || !Executable(kLpstat)) {
        whyNot = "cupsd, lpadmin or lpstat is not installed (Debian packages cups, cups-client)";
        return nullptr;
    }
    if (!fs::exists(kBackend) || !fs::exists(kBackendPpd)) {
        whyNot = "the cups-pdf virtual printer is not installed (Debian package printer-driver-cups-pdf)";
        return nullptr;
    }
    if (::geteuid() != 0) {
        whyNot = "the cups-pdf backend runs only as root and reads its configuration from /etc/cups, "
                 "and this test does not run as root";
        return nullptr;
    }
    if (::access(kBackendConfigFolder, W_OK) != 0) {
        whyNot = std::string(kBackendConfigFolder) + " is not writable, where cups-pdf reads its configuration";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it; on any failure below this
    // pointer is dropped, and the destructor stops a cupsd already started and removes a
    // configuration file already written.
    std::unique_ptr<PrivatePrintSystem> system(new PrivatePrintSystem);
    // WriteConfiguration reports failure only by throwing, while the other two steps return a
    // reason, empty on success; AddQueue is skipped once the scheduler has failed.
    try {
        system->WriteConfiguration();
        whyNot = system->LaunchScheduler();
        if (whyNot.empty()) whyNot = system->AddQueue();
    } catch (const std::exception& failure) {
        whyNot = failure.what();
    }
    if (!whyNot.empty()) return nullptr;
    return system;
}

void PrivatePrintSystem::WriteConfiguration() {
    // The atomic counter keeps names distinct between systems in one process, and the pid keeps
    // them distinct between test processes sharing /etc/cups: pid 4321 yields
    // "plenquor-test-4321-0", then "plenquor-test-4321-1".
    static std::atomic<int> runs{0};
    FDeviceName = "plenquor-test-" + std::to_string(::getpid()) + "-" + std::to_string(runs++);
    const fs::path& root = FFolder.path();
    MakeFolder(root);
    // Every folder named in the configuration files below must exist and be readable by lp before
    // cupsd starts.
    for (const char* folder : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out", "backend-spool"}) {
        MakeFolder(root / folder);
    }
    // cupsd listens only on the socket in the folder, so no network port is opened; browsing and
    // the web interface are off.
    WriteBytes(root / "etc/cupsd.conf",
               "Listen " + socket().string() +
                   "\n"
                   "Browsing No\n"
                   "BrowseLocalProtocols none\n"
                   "WebInterface No\n"
                   "LogLevel warn\n"
                   "ErrorPolicy abort-job\n"
                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                   "<Policy default>\n"
                   "  JobPrivateAccess all\n  JobPrivateValues none\n"
                   "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                   "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                   "</Policy>\n");
    // Moves every path cupsd writes into the folder, while ServerBin and DataDir keep the
    // installed filters and data; cupsd runs as lp, which is why MakeFolder opens the folders for
    // reading.
    WriteBytes(root / "etc/cups-files.conf", "ServerRoot " + (root / "etc").string() +
                                                 "\nRequestRoot " + (root / "spool").string() +
                                                 "\nTempDir " + (root / "spool/tmp").string() +
                                                 "\nCacheDir " + (root / "cache").string() +
                                                 "\nStateDir " + (root / "state").string() +
                                                 "\nErrorLog " + (root / "log/error_log").string() +
                                                 "\nAccessLog " + (root / "log/access_log").string() +
                                                 "\nPageLog " + (root / "log/page_log").string() +
                                                 "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                                 "User lp\nGroup lp\nSystemGroup root\nFileDevice No\n");
    // Each file's name ends in its job's number, so none replaces another.
    FBackendConfig = fs::path(kBackendConfigFolder) / ("cups-pdf-" + FDeviceName + ".conf");
    // Out and AnonDirName both name outputFolder(), the folder WaitForPrintedFiles lists.
    WriteBytes(FBackendConfig, "Out " + outputFolder().string() + "\nAnonDirName " + outputFolder().string() +
                                   "\nSpool " + (root / "backend-spool").string() + "\nLog " +
                                   (root / "log").string() + "\nGrp root\nLabel 2\nLogType 1\n");
}

// -f keeps cupsd in the foreground, so FScheduler is cupsd's own pid and waitpid can notice it
// ending.
std::string PrivatePrintSystem::LaunchScheduler() {
    const fs::path& root = FFolder.path();
    std::vector<std::string> arguments = {kCupsd, "-f", "-c", (root / "etc/cupsd.conf").string(), "-s",
                                          (root / "etc/cups-files.conf").string()};
    // These pointers point into `arguments`, which must outlive the posix_spawn call.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string output = (root / "log/cupsd_output").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout goes to log/cupsd_output and stderr is a duplicate of it; because that file is in the
    // log folder, Logs() includes what cupsd printed.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int started = ::posix_spawn(&FScheduler, kCupsd, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than setting errno, so that number is what is
    // handed to strerror.
    if (started != 0) {
        FScheduler = -1;
        return std::string("cupsd cannot be started: ") + std::strerror(started);
    }
    bool ended = false;
    const bool ready = WaitUntil(kStartSeconds, [&] {
        int status = 0;
        // Reaps a cupsd that has already exited and stops the wait; setting FScheduler to -1 keeps
        // the destructor from signalling a pid that is gone.
        if (::waitpid(FScheduler, &status, WNOHANG) == FScheduler) {
            ended = true;
            FScheduler = -1;
            return true;
        }
        if (!fs::exists(socket())) return false;
        // Once the socket file exists, cupsd counts as ready only when an lpstat -r run against it
        // exits with 0.
        return RunProcess(kLpstat, {"-h", socket().string(), "-r"}, root, "", 10).exitStatus == 0;
    });
    // `ended` is checked first, because the wait returns true both when cupsd answers and when it
    // exits.
    if (ended) return "cupsd stopped at once: " + Logs();
    if (!ready) return "cupsd did not answer within " + std::to_string(kStartSeconds) + " s: " + Logs();
    return {};
}

std::string PrivatePrintSystem::AddQueue() {
    // -E enables the queue, and the device URI cups-pdf:/NAME makes the backend read
    // cups-pdf-NAME.conf, the file written for this run.
    const ProcessResult added =
        RunProcess(kLpadmin, {"-h", socket().string(), "-p", kPrinterName, "-E", "-v", "cups-pdf:/" + FDeviceName,
                              "-P", kBackendPpd},
                   FFolder.path(), "", 30);
    if (added.exitStatus != 0) return "lpadmin cannot add the queue: " + added.err + Logs();
    return {};
}

std::vector<fs::path> PrivatePrintSystem::WaitForPrintedFiles(int seconds) const {
    // Empty output with exit status 0 from lpstat -W not-completed means no job of the queue
    // remains; a failing lpstat counts as not idle yet.
    const bool idle = WaitUntil(seconds, [&] {
        const ProcessResult pending =
            RunProcess(kLpstat, {"-h", socket().string(), "-W", "not-completed", "-o", kPrinterName}, FFolder.path(),
                       "", 10);
        return pending.exitStatus == 0 && pending.out.empty();
    });
    if (!idle) throw std::runtime_error("the print jobs did not end within " + std::to_string(seconds) + " s: " + Logs());
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(outputFolder())) {
        if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    }
    // Directory order is unspecified, so the paths are sorted to give callers a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string PrivatePrintSystem::Logs() const {
    std::string logs;
    // Each non-empty file in the log folder is included under a "[name]" header, in directory
    // order; empty files are left out.
    for (const fs::directory_entry& entry : fs::directory_iterator(FFolder / "log")) {
        const std::string text = ReadBytes(entry.path());
        if (!text.empty()) logs += "\n[" + entry.path().filename().string() + "]\n" + text;
    }
    return logs;
}

PrivatePrintSystem::~PrivatePrintSystem() {
    // FScheduler is positive only while a started cupsd has not been reaped: after a failed spawn,
    // or once LaunchScheduler has seen cupsd exit, it is -1.
    if (FScheduler > 0) {
        ::kill(FScheduler, SIGTERM);
        int status = 0;
        const bool ended = WaitUntil(10, [&] { return ::waitpid(FScheduler, &status, WNOHANG) == FScheduler; });
        // After 10 s without exiting, cupsd is killed, and the blocking waitpid reaps it so no
        // zombie remains.
        if (!ended) {
            ::kill(FScheduler, SIGKILL);
            ::waitpid(FScheduler, &status, 0);
        }
    }
    // Errors are ignored so the destructor cannot throw; FBackendConfig is empty when
    // WriteConfiguration never got that far; FFolder's own destructor then removes the temporary
    // folder.
    std::error_code ignored;
    if (!FBackendConfig.empty()) fs::remove(FBackendConfig, ignored);
}

} // namespace plenquor::testing
