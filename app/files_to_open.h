#pragma once
// "Open with": the desktop starts the program with the files to load
// (Exec=plenquor %F). These are the headless steps: which arguments are such
// files, and how each is read.
#include "input/input_kind.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace plenquor {

struct TFileToOpen {
    std::filesystem::path file;
    TInputKind kind = TInputKind::kText;  // by its name, InputKindFor
};

struct TOpenArguments {
    std::vector<TFileToOpen> files;    // loaded into the list, in argument order
    // Arguments meant as files that name none (missing, a folder, a
    // device): said to the user by name, while the others load.
    std::vector<std::filesystem::path> notFiles;
    std::vector<std::u16string> rest;  // left to the command-line run, in order

    // The program was started with files to open, whether or not they open.
    bool NamesFiles() const { return !files.empty() || !notFiles.empty(); }
};

// True when the name is a regular file (a link to one included): a folder,
// a device or a pipe is nothing to load.
bool IsFileToOpen(const std::filesystem::path& file);

// Splits the arguments after the program name. A command line holding
// "-input" or "-output" (as arguments of their own) is a command-line run and
// stays whole in `rest`, as it always was. Otherwise every argument is meant
// as a file: those that `isFile` accepts are files to open, the others (a
// name that is empty or holds a NUL aside, which stay in `rest`) are
// `notFiles`.
TOpenArguments SplitOpenArguments(const std::vector<std::u16string>& args,
                                  const std::function<bool(const std::filesystem::path&)>& isFile = IsFileToOpen);

// What the user is told of the arguments that name no file to open: one line
// per name, saying why (no such file, a folder, not a regular file).
std::string CannotOpenMessage(const std::vector<std::filesystem::path>& notFiles);

} // namespace plenquor
