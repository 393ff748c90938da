// plenquor-batch's inputs as a careless or hostile user gives them: pipes,
// devices and folders in an input's place, endless standard input, items
// of megabytes. Run as a separate process.
#include "tests/cli/batch_command_fixture.h"
#include "tests/support/run_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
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
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<std::string> words{PLENQUOR_BATCH_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        // The temporary files of the run go where the test can see them.
        const std::string temporary = "TMPDIR=" + (folder / "tmp").string();
        std::vector<char*> environment{const_cast<char*>(temporary.c_str())};
        for (char** variable = environ; *variable != nullptr; ++variable) environment.push_back(*variable);
        environment.push_back(nullptr);
        const int spawned = posix_spawn(&FPid, argv[0], &actions, nullptr, argv.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[0]);
        if (spawned != 0) throw std::runtime_error("cannot start plenquor-batch");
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

} // namespace
} // namespace plenquor
