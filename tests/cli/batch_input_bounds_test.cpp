// plenquor-batch's inputs as a careless or hostile user gives them: pipes,
// devices and folders in an input's place, endless standard input, items
// of megabytes. Run as a separate process.
#include "tests/cli/batch_command_fixture.h"
#include "tests/support/run_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

// Long enough for a run that blocks to show, short beside the suite's limit.
constexpr int kSecondsToRefuse = 30;

struct TNotAFileCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;  // part of what stderr says
};

// An input that is a pipe no one writes to, a device or a folder is
// refused at once, before anything is made; it is never waited on.
TEST_F(BatchCommand, RefusesAPipeADeviceOrAFolderAsAnInputAtOnce) {
    for (const char* pipe : {"pipe.txt", "pipe.vcf", "pipe.csv"}) {
        ASSERT_EQ(::mkfifo((folder / pipe).c_str(), 0600), 0);
    }
    fs::create_directory(folder / "sub");
    const TNotAFileCase cases[] = {
        {"a text input that is a pipe", {"pipe.txt"}, "\"pipe.txt\": it is not a regular file"},
        {"a vCard input that is a pipe", {"pipe.vcf"}, "\"pipe.vcf\": it is not a regular file"},
        {"a contact table that is a pipe", {"pipe.csv"}, "\"pipe.csv\": it is not a regular file"},
        {"a table that is a pipe", {"--column", "1", "pipe.txt"}, "\"pipe.txt\": it is not a regular file"},
        {"a device without end", {"/dev/zero"}, "\"/dev/zero\": it is not a regular file"},
        {"a folder", {"sub"}, "\"sub\""},
    };
    for (const TNotAFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"--settings", "empty.ini", "-o", "out", "--size", "100x100"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result =
            testing::RunProcess(PLENQUOR_BATCH_PROGRAM, arguments, folder.path(), "", kSecondsToRefuse);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitStatus, 2) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

// A line longer than any manifest row is not read to its end: the file is
// no manifest. Rows of every length a run writes still merge.
TEST_F(BatchCommand, MergeManifestsRefusesALineLongerThanAnyRow) {
    const std::string header = "Number,File,Text\r\n";
    folder.Write("huge.csv", header + "1,Output 1.png," + std::string(8 << 20, 'a') + "\r\n");
    folder.Write("long.csv", header + "1,Output 1.png," + std::string(7089, '7') + "\r\n");
    const ProcessResult huge = RunUnsettled({"merge-manifests", "huge.csv"});
    EXPECT_EQ(huge.exitStatus, 2);
    EXPECT_NE(huge.err.find("\"huge.csv\" is no manifest: its line 2 is longer than any manifest row"),
              std::string::npos)
        << huge.err;
    const ProcessResult longest = RunUnsettled({"merge-manifests", "long.csv"});
    EXPECT_EQ(longest.exitStatus, 0) << longest.err;
    EXPECT_EQ(longest.out, folder.Read("long.csv"));
}

// Starts plenquor-batch on `arguments` in `folder`, its standard streams
// set by `actions`, with `variable` ("NAME=value") in its environment in
// place of any of that name. Throws when it cannot be started.
pid_t SpawnBatch(const fs::path& folder, posix_spawn_file_actions_t& actions, const std::vector<std::string>& arguments,
                 const std::string& variable) {
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> words{PLENQUOR_BATCH_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string name = variable.substr(0, variable.find('=') + 1);
    std::vector<char*> environment{const_cast<char*>(variable.c_str())};
    for (char** other = environ; *other != nullptr; ++other) {
        if (!std::string_view(*other).starts_with(name)) environment.push_back(*other);
    }
    environment.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start plenquor-batch");
    return pid;
}

// plenquor-batch reading standard input from a pipe that a writer keeps
// full of "x" lines for as long as it is open, as `yes x |` does.
class TEndlessPipeRun {
public:
    TEndlessPipeRun(const fs::path& folder, const std::vector<std::string>& arguments) {
        std::signal(SIGPIPE, SIG_IGN);  // the writer learns of the end from its write
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        FWriteEnd = ends[1];
        const std::string errors = (folder / "errors.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The temporary files of the run go where the test can see them.
        try {
            FPid = SpawnBatch(folder, actions, arguments, "TMPDIR=" + (folder / "tmp").string());
        } catch (...) {
            ::close(ends[0]);
            throw;
        }
        ::close(ends[0]);
        FWriter = std::thread([this] {
            std::string chunk;
            for (int line = 0; line < (1 << 15); ++line) chunk += "x\n";
            while (!FStop && ::write(FWriteEnd, chunk.data(), chunk.size()) > 0) {
            }
        });
    }
    ~TEndlessPipeRun() {
        if (FPid > 0 && !FEnded) ::kill(FPid, SIGKILL), Wait();
        FStop = true;
        ::close(FWriteEnd);
        FWriter.join();
        std::signal(SIGPIPE, SIG_DFL);
    }

    pid_t pid() const { return FPid; }

    // Bytes of the files without a name that the run holds open outside
    // `pictures`: a spool of its input would be one of them.
    std::uintmax_t UnnamedFileBytes(const fs::path& pictures) const {
        std::uintmax_t bytes = 0;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(FPid) + "/fd", error)) {
            const std::string target = fs::read_symlink(entry.path(), error).string();
            if (error || !target.ends_with(" (deleted)") || target.starts_with(pictures.string())) continue;
            struct stat status {};
            if (::stat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode)) bytes += status.st_size;
        }
        return bytes;
    }

    // The exit status, once it ended; -1 for a death by a signal.
    int Wait() {
        int status = 0;
        ::waitpid(FPid, &status, 0);
        FEnded = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t FPid = -1;
    bool FEnded = false;
    int FWriteEnd = -1;
    std::atomic<bool> FStop = false;
    std::thread FWriter;
};

std::size_t EntriesIn(const fs::path& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) ++count;
    return count;
}

// Standard input without end: pictures are made from its first lines on,
// nothing of it is kept aside on disk, and Ctrl+C ends the run as for any
// input, with status 130.
TEST_F(BatchCommand, MakesPicturesFromAnEndlessStandardInputUntilCtrlC) {
    fs::create_directory(folder / "tmp");
    TEndlessPipeRun run(folder.path(), {"--settings", "empty.ini", "-o", "out", "--size", "50x50", "-"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    constexpr std::size_t kPicturesFirst = 20;
    while (EntriesIn(folder / "out") < kPicturesFirst && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GE(EntriesIn(folder / "out"), kPicturesFirst) << folder.Read("errors.txt");
    // A picture or two on their way, and no spool of the input.
    EXPECT_LT(run.UnnamedFileBytes(folder / "out"), std::uintmax_t{1} << 20);
    EXPECT_EQ(EntriesIn(folder / "tmp"), 0u);

    ::kill(run.pid(), SIGINT);
    EXPECT_EQ(run.Wait(), 130) << folder.Read("errors.txt");
    const std::string errors = folder.Read("errors.txt");
    EXPECT_NE(errors.find("interrupted: no item was taken after these."), std::string::npos) << errors;
    EXPECT_NE(errors.find(" written, 0 failed"), std::string::npos) << errors;
}

// plenquor-batch run in `folder` on `arguments`, its standard input read
// from `input`: how it ended and its peak resident memory.
struct TPeakRun {
    int exitStatus = -1;
    std::size_t peakBytes = 0;
};

TPeakRun RunForPeak(const fs::path& folder, const std::vector<std::string>& arguments, const fs::path& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "errors.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Under AddressSanitizer, memory freed is held a while before it is
    // given back; what the run holds at once is what counts here.
    std::string sanitizer = "ASAN_OPTIONS=quarantine_size_mb=1";
    if (const char* options = std::getenv("ASAN_OPTIONS")) sanitizer += std::string(":") + options;
    const pid_t pid = SpawnBatch(folder, actions, arguments, sanitizer);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    TPeakRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    return run;
}

// A table with one field far larger than any symbol holds is read in
// pieces, from a file as from standard input: the run holds no more of it
// than the start of the field, so it takes little more memory than the run
// on the same table with a short field (read whole, the field took three
// times its size).
TEST_F(BatchCommand, ReadsATableWithAHugeFieldInLittleMemory) {
    constexpr std::size_t kFieldBytes = std::size_t{128} << 20;
    const auto writeTable = [&](const std::string& name, std::size_t fieldBytes) {
        std::ofstream table(folder / name, std::ios::binary);
        table << "sku,text\na,first\nb,\"";
        const std::string sevens(std::min<std::size_t>(fieldBytes, 1 << 20), '7');
        for (std::size_t written = 0; written < fieldBytes; written += sevens.size()) table << sevens;
        table << "\"\nc,third\n";
    };
    writeTable("short.csv", 8000);
    writeTable("huge.csv", kFieldBytes);
    const auto run = [&](const std::string& table, bool fromStandardInput) {
        fs::remove_all(folder / "out");
        const TPeakRun peakRun = RunForPeak(folder.path(),
                                            {"--settings", "empty.ini", "-o", "out", "--size", "50x50", "--column",
                                             "text", "--template", "<column:sku>", fromStandardInput ? "-" : table},
                                            folder / table);
        const std::string errors = folder.Read("errors.txt");
        EXPECT_EQ(peakRun.exitStatus, 1) << errors;  // the long item is skipped
        EXPECT_NE(errors.find("item 2 (\"7777"), std::string::npos) << errors;
        EXPECT_EQ(Listing("out"), (std::set<std::string>{"a.png", "c.png"}));
        return peakRun.peakBytes;
    };
    for (const bool fromStandardInput : {false, true}) {
        SCOPED_TRACE(fromStandardInput ? "standard input" : "a file");
        const std::size_t shortPeak = run("short.csv", fromStandardInput);
        const std::size_t hugePeak = run("huge.csv", fromStandardInput);
        EXPECT_LT(hugePeak, shortPeak + kFieldBytes / 8)
            << "peak " << (hugePeak >> 20) << " MB, " << (shortPeak >> 20) << " MB with a short field";
    }
}

} // namespace
} // namespace plenquor
