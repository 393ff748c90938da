/*
 * Runs one program through fork and execv, with three pipes for its standard input, output and
 * error. The parent polls all three: it writes `input` as the child accepts it and gathers output
 * until both output pipes reach end of file or the deadline passes, then kills the child on a
 * timeout and always reaps it.
 */
#include "tests/support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>

namespace plenquor::testing {
namespace {

// O_CLOEXEC closes the child's copies of unused ends at exec; dup2 clears the flag on the
// duplicates, so descriptors 0, 1 and 2 survive.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        read = ends[0];
        write = ends[1];
    }
};

// Setting -1 makes a second call harmless, and poll skips entries with a negative descriptor, so
// closed ends drop out of the loop.
void CloseEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder, const std::string& input,
                         int timeoutSeconds) {
    // A child that stops reading must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    // argv is built before fork, so the child does nothing but dup2, chdir, execv and _exit.
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot start " + program.string());
    if (child == 0) {
        ::dup2(in.read, STDIN_FILENO);
        ::dup2(out.write, STDOUT_FILENO);
        ::dup2(err.write, STDERR_FILENO);
        // 126 for a failed chdir and 127 for a failed execv, as a shell reports them; both reach
        // the caller as exitStatus.
        if (::chdir(workingFolder.c_str()) != 0) ::_exit(126);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    // The parent closes the child's ends; otherwise its own write ends would keep the output pipes
    // open and no read would ever see end of file.
    CloseEnd(in.read);
    CloseEnd(out.write);
    CloseEnd(err.write);

    ProcessResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    size_t written = 0;
    // With no input, standard input closes at once, so a child that reads it sees end of file
    // immediately.
    if (input.empty()) CloseEnd(in.write);
    // Only the output pipes keep the loop going; a child that never reads its input does not hold
    // it open past the point where it exits.
    while (out.read >= 0 || err.read >= 0) {
        pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            result.timedOut = true;
            break;
        }
        // An interrupted poll goes round again with a fresh timeout; any other poll error ends the
        // collection.
        if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        if (in.write >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            // Writes only what the pipe accepts: with 100000 bytes of input and a pipe taking
            // 65536, the next round resumes at offset 65536; a closed reader makes write fail
            // (SIGPIPE is ignored) and the end closes.
            const ssize_t n = ::write(in.write, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n < 0 || written == input.size()) CloseEnd(in.write);
        }
        for (auto [fd, text] : {std::pair{&out.read, &result.out}, std::pair{&err.read, &result.err}}) {
            const pollfd& polled = fd == &out.read ? fds[0] : fds[1];
            if (*fd < 0 || !(polled.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = ::read(*fd, buffer, sizeof buffer);
            // A read of 0 (end of file) or an error closes that pipe.
            if (n > 0) {
                text->append(buffer, static_cast<size_t>(n));
            } else {
                CloseEnd(*fd);
            }
        }
    }
    CloseEnd(in.write);
    CloseEnd(out.read);
    CloseEnd(err.read);
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 when a signal ended the child, including the SIGKILL sent on a timeout.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace plenquor::testing
