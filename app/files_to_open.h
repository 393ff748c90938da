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
    std::vector<std::u16string> rest;  // left to the command-line run, in order
};

// True when the name is a regular file (a link to one included): a folder,
// a device or a pipe is nothing to load.
bool IsFileToOpen(const std::filesystem::path& file);

// Splits the arguments after the program name. A command line holding
// "-input" or "-output" (as arguments of their own) is a command-line run and
// stays whole in `rest`, as it always was. Otherwise every argument that
// `isFile` accepts is a file to open and the others stay in `rest`.
TOpenArguments SplitOpenArguments(const std::vector<std::u16string>& args,
                                  const std::function<bool(const std::filesystem::path&)>& isFile = IsFileToOpen);

} // namespace plenquor
