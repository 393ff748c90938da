/*
 * Turns an EPS document into a gray picture by running Ghostscript on it in a child process.
 * RasteriseEps refuses a document with no closing %%EOF or no usable bounding box, then picks a
 * resolution from that box. It writes the bytes to one temporary file and asks Ghostscript for a
 * raw 8-bit PGM in a second, with its messages going to a third. The child is killed after two
 * minutes, and a failed run reports up to 300 characters of what it said. The PGM is parsed into
 * the picture, and all three files are removed when they go out of scope.
 */
#include "verify/eps_rasteriser.h"

#include "core/file_io.h"
#include "verify/picture_decode_error.h"
#include "verify/vector_canvas.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// environ is handed to posix_spawn, so Ghostscript runs with the program's environment.
extern char** environ;

namespace plenquor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFormat = "EPS";
constexpr int kTimeoutMilliseconds = 120'000;
// Screen pixels per point, as PDF pages are drawn for reading back.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

[[noreturn]] void Fail(const std::string& reason) { FailDecoding(kFormat, reason); }

// A file of our own in the temporary folder, removed with the object.
class TTempFile {
public:
    explicit TTempFile(const char* suffix) {
        std::error_code error;
        fs::path folder = fs::temp_directory_path(error);
        // /tmp is used when the system's temporary folder cannot be found.
        if (error) folder = "/tmp";
        std::string name = (folder / (std::string("plenquor-verify-XXXXXX") + suffix)).string();
        // mkstemps replaces the six X's with a unique name and creates the file, keeping the
        // suffix, whose length it is told, after them.
        FDescriptor = ::mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
        if (FDescriptor < 0) Fail("no temporary file can be made for Ghostscript: " + std::string(std::strerror(errno)));
        FPath = name;
    }
    ~TTempFile() {
        // A constructor that threw never reaches here, so only a file that was really made is
        // closed and removed.
        if (FDescriptor >= 0) ::close(FDescriptor);
        std::error_code ignored;
        fs::remove(FPath, ignored);
    }
    // Writes the bytes into the file, the only writer of it.
    void WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = ::write(FDescriptor, bytes.data(), bytes.size());
            // A write interrupted by a signal is retried, and a short write carries on from where
            // it stopped.
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) Fail("it cannot be handed to Ghostscript: " + std::string(std::strerror(errno)));
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    const fs::path& path() const { return FPath; }

private:
    fs::path FPath;
    int FDescriptor = -1;
};

// A file name as Ghostscript's -sOutputFile reads it, where % starts a page
// number.
std::string OutputFileArgument(const fs::path& file) {
    std::string argument = "-sOutputFile=";
    for (const char c : file.string()) {
        argument += c;
        // Doubling % keeps Ghostscript from reading a % in the temporary path as a page-number
        // format.
        if (c == '%') argument += '%';
    }
    return argument;
}

// The page's longer side in points from "%%HiResBoundingBox:" or else
// "%%BoundingBox:" in the header comments; 0 when neither is there.
double LongerSidePoints(std::string_view bytes) {
    // Only the first 4096 bytes are searched.
    const std::string_view header = bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096));
    // The high-resolution box is tried first; if its four numbers cannot all be read, the result
    // is 0 and the other box is not tried.
    for (const std::string_view name : {"%%HiResBoundingBox:", "%%BoundingBox:"}) {
        std::size_t at = header.find(name);
        if (at == std::string_view::npos) continue;
        at += name.size();
        double box[4];
        for (double& value : box) {
            while (at < header.size() && header[at] == ' ') ++at;
            const auto [end, error] = std::from_chars(header.data() + at, header.data() + header.size(), value);
            if (error != std::errc()) return 0;
            at = static_cast<std::size_t>(end - header.data());
        }
        // For example, a box of 0 0 200 100 gives 200 points.
        return std::max(box[2] - box[0], box[3] - box[1]);
    }
    return 0;
}

// Dots per inch that give the page's longer side a size the scanner reads
// well, as TVectorCanvas gives SVG and PDF pictures.
double ResolutionFor(std::string_view bytes) {
    const double points = LongerSidePoints(bytes);
    // Written negated, the test also refuses NaN.
    if (!(points > 0 && points < 1e7)) Fail("it states no usable bounding box");
    const double pixels = points * kPixelsPerPoint;
    double scale = 1;
    // At 96 dots per inch, 72 points is 96 pixels; too small a page is scaled up by the first
    // whole factor that reaches kMinSide, and too large a page is scaled down to exactly kMaxSide.
    if (pixels < TVectorCanvas::kMinSide) scale = std::ceil(TVectorCanvas::kMinSide / pixels);
    if (pixels > TVectorCanvas::kMaxSide) scale = TVectorCanvas::kMaxSide / pixels;
    return 96.0 * scale;
}

// Waits for the child, killing it when it runs past the time allowed.
// Returns its wait status, or nothing when it was killed.
std::optional<int> WaitFor(pid_t child) {
    // A pidfd becomes readable when the child exits, so poll can wait with a time limit; when none
    // can be opened, the wait has no limit.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    bool timedOut = false;
    if (pidfd >= 0) {
        pollfd polled{pidfd, POLLIN, 0};
        int ready;
        do {
            ready = ::poll(&polled, 1, kTimeoutMilliseconds);
        } while (ready < 0 && errno == EINTR);
        ::close(pidfd);
        // poll returning 0 means the time ran out while the child was still running.
        if (ready == 0) {
            ::kill(child, SIGKILL);
            timedOut = true;
        }
    }
    int status = 0;
    // The child is reaped whether or not it was killed, so it leaves no zombie behind.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) return std::nullopt;
    return status;
}

// Runs Ghostscript with `arguments`, its messages into `messages`.
void RunGhostscript(const fs::path& program, std::vector<std::string> arguments, const fs::path& messages) {
    std::vector<char*> argv;
    // argv points into `arguments`, with the program path as argv[0], so `arguments` must live
    // until the spawn returns.
    arguments.insert(arguments.begin(), program.string());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdin reads /dev/null, and stdout and stderr both go to the messages file.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, messages.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int started = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself rather than setting errno.
    if (started != 0) Fail("Ghostscript cannot be started: " + std::string(std::strerror(started)));
    const std::optional<int> status = WaitFor(child);
    if (!status) Fail("Ghostscript ran for more than " + std::to_string(kTimeoutMilliseconds / 1000) + " seconds");
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        std::string said;
        try {
            // Messages that cannot be read are left out rather than hiding Ghostscript's failure.
            said = ReadFileBytes(messages);
        } catch (const std::exception&) {
        }
        while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back()))) said.pop_back();
        if (said.size() > 300) said = said.substr(0, 300) + "...";
        Fail("Ghostscript failed" + (said.empty() ? std::string() : " (" + said + ")"));
    }
}

// A binary PGM picture ("P5", 8 bits), comments allowed in the header.
TGrayPicture ReadPgm(std::string_view bytes) {
    std::size_t at = 0;
    const auto skipBlanksAndComments = [&] {
        for (;;) {
            while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
            if (at >= bytes.size() || bytes[at] != '#') return;
            while (at < bytes.size() && bytes[at] != '\n') ++at;
        }
    };
    const auto number = [&] {
        skipBlanksAndComments();
        long long value = -1;
        const auto [end, error] = std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), value);
        if (error != std::errc()) Fail("Ghostscript wrote no picture a reader knows");
        at = static_cast<std::size_t>(end - bytes.data());
        return value;
    };
    // Only P5 with a maximum value of 255 is read, one byte per pixel.
    if (bytes.substr(0, 2) != "P5") Fail("Ghostscript wrote no picture a reader knows");
    at = 2;
    const long long width = number();
    const long long height = number();
    const long long maxValue = number();
    if (maxValue != 255) Fail("Ghostscript wrote no picture a reader knows");
    // Exactly one whitespace byte ends the header; skipping more could eat pixel bytes that look
    // like blanks.
    ++at;  // the one blank before the pixels
    RequireDecodableSize(width, height, kFormat);
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Checking bytes.size() < at first keeps the subtraction from wrapping.
    if (bytes.size() < at || bytes.size() - at < size) Fail("Ghostscript's picture is cut short");
    TGrayPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return picture;
}

// Whether the document reaches its closing "%%EOF" comment: Ghostscript
// draws what it has of a file cut short without complaint.
bool EndsWhole(std::string_view bytes) {
    while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.back()))) bytes.remove_suffix(1);
    // Trailing whitespace is dropped before the ending is checked.
    return bytes.ends_with("%%EOF");
}

} // namespace

TGrayPicture RasteriseEps(std::string_view bytes) {
    const std::optional<fs::path> ghostscript = FindGhostscript();
    if (!ghostscript) Fail(std::string(kNoGhostscript));
    if (!EndsWhole(bytes)) Fail("it is cut short before its closing %%EOF comment");
    const double dotsPerInch = ResolutionFor(bytes);
    // The three files are declared together, so all are removed when the call ends, even when it
    // throws.
    const TTempFile eps(".eps"), pgm(".pgm"), messages(".txt");
    eps.WriteAll(bytes);
    char resolution[32];
    std::snprintf(resolution, sizeof resolution, "-r%.3f", dotsPerInch);
    RunGhostscript(*ghostscript,
                   {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=pgmraw", resolution,
                    OutputFileArgument(pgm.path()), eps.path().string()},
                   messages.path());
    std::string raster;
    try {
        raster = ReadFileBytes(pgm.path());
    } catch (const std::exception& error) {
        Fail(std::string("Ghostscript's picture cannot be read: ") + error.what());
    }
    return ReadPgm(raster);
}

} // namespace plenquor
