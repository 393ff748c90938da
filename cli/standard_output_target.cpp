/*
 * Supports -o -. It refuses to write to a terminal. TStreamSink and TSinglePictureOutput put bytes
 * on a stream. TStagedOutputFile makes a file in a fresh temporary folder for writers that need a
 * path, copies it to a stream afterwards, and removes the folder when destroyed.
 */
#include "cli/standard_output_target.h"

#include "core/errors.h"
#include "core/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <vector>

namespace plenquor {

namespace fs = std::filesystem;

std::optional<std::string> StandardOutputRefusal(bool outIsTerminal) {
    if (!outIsTerminal) return std::nullopt;
    return "-o - writes pictures to the standard output, which is a terminal here; send it to a file or a pipe, "
           "such as: -o - > code.png";
}

void TStreamSink::Write(const void* data, std::size_t size) {
    FOut.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The picture's name is ignored: the bytes go out as they are, with no archive around them.
void TSinglePictureOutput::Add(const std::string&, std::string_view bytes) { FSink.Write(bytes); }

TStagedOutputFile::TStagedOutputFile(const std::string& name) {
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    // The pattern falls back to /tmp when the temporary directory cannot be found; mkdtemp
    // replaces the XXXXXX.
    std::string pattern = ((ec ? fs::path("/tmp") : temporary) / "plenquor-batch.XXXXXX").string();
    // mkdtemp rewrites its argument in place, so it is given a writable, NUL-terminated copy of
    // the pattern rather than the string.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        // errno is saved at once, before building the message can change it.
        const int error = errno;
        throw FileError("Cannot make a temporary folder in " + pattern.substr(0, pattern.rfind('/')) + ": " +
                            std::strerror(error) + ".",
                        pattern, error);
    }
    FFolder = buffer.data();
    FFile = FFolder / name;
}

TStagedOutputFile::~TStagedOutputFile() {
    std::error_code ec;
    // The error_code overload is used so the destructor never throws, even when the folder is
    // already gone.
    fs::remove_all(FFolder, ec);
}

void TStagedOutputFile::CopyTo(std::ostream& out) const {
    std::ifstream in(FFile, std::ios::binary);
    if (!in) ThrowReadError(FFile, errno);
    // The whole file is streamed through its buffer into `out`.
    out << in.rdbuf();
}

} // namespace plenquor
