#pragma once
// The exceptions every part of the program raises. Messages are complete
// sentences meant for the user: they name the file or item they concern.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace plenquor {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text does not fit into the largest symbol; the caller may shorten it
// or choose an encoding that packs it more densely.
class DataTooLongError : public Error {
public:
    using Error::Error;
};

// An encoding broke one of the encoder's own consistency checks; the symbol
// is not used. Cannot happen with correct tables, so it means a fault here.
class SymbolConsistencyError : public Error {
public:
    using Error::Error;
};

// A file or folder could not be read or written.
class FileError : public Error {
public:
    FileError(const std::string& message, std::filesystem::path path, int systemError = 0)
        : Error(message), FPath(std::move(path)), FSystemError(systemError) {}
    const std::filesystem::path& path() const noexcept { return FPath; }
    // The system's error number behind it (errno), or 0.
    int systemError() const noexcept { return FSystemError; }

private:
    std::filesystem::path FPath;
    int FSystemError;
};

// A file was to be written only where nothing stood, and something does.
class FileExistsError : public FileError {
public:
    using FileError::FileError;
};

// A file that is not read or written on purpose: a symbolic link where
// none is followed, or a file larger than its kind ever is. It is left as
// it is.
class FileRefusedError : public FileError {
public:
    using FileError::FileError;
};

// Bytes that are not valid in the encoding they were read with.
class DecodingError : public Error {
public:
    using Error::Error;
};

} // namespace plenquor
