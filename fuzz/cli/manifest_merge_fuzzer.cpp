// Fuzzes merge-manifests with the bytes of two manifest files: the first
// byte says where the rest is cut in two. Properties: it ends with a known
// exit status and never writes a half answer; a merge that succeeds begins
// with the header, and merging its answer alone gives the same answer.
#include "cli/batch_exit_status.h"
#include "cli/manifest_merge.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <stdlib.h>
#include <utility>
#include <vector>

namespace {

using namespace plenquor;
namespace fs = std::filesystem;

// A folder of the run's own for the files, removed at exit.
struct TScratchFolder {
    fs::path path;
    TScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "plenquor-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& Folder() {
    static const TScratchFolder folder;
    return folder.path;
}

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fuzz::Require(static_cast<bool>(out));
}

// The exit status and standard output of a merge of the files.
std::pair<int, std::string> Merge(std::initializer_list<std::string> files) {
    std::vector<const char*> argv{"merge-manifests"};
    for (const std::string& file : files) argv.push_back(file.c_str());
    std::ostringstream out, err;
    const int status = RunMergeManifests(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t cut = bytes.size() * data[0] / 255;
    const std::string first = (Folder() / "s1.csv").string(), second = (Folder() / "s2.csv").string();
    Write(first, bytes.substr(0, cut));
    Write(second, bytes.substr(cut));

    const auto [status, answer] = Merge({first, second});
    fuzz::Require(status == kExitAllWritten || status == kExitSomeNotWritten || status == kExitUsageError);
    if (status != kExitAllWritten) {
        fuzz::Require(answer.empty());
        return 0;
    }
    fuzz::Require(answer.starts_with("Number,File,Text\r\n"));
    const std::string merged = (Folder() / "merged.csv").string();
    Write(merged, answer);
    const auto [againStatus, again] = Merge({merged});
    fuzz::Require(againStatus == kExitAllWritten && again == answer);
    return 0;
}
