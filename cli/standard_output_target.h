#pragma once
// -o -: the run's output on standard output, as `qrencode -o -` writes
// its picture there. One item gives its picture alone; several give a ZIP
// stream of the run (the archive writer knows every size before it writes
// a header, so nothing needs going back); a label sheet gives its PDF.
#include "batch/folder_save.h"
#include "core/byte_sink.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace plenquor {

// Whether -o names standard output.
inline bool IsStandardOutputTarget(const std::filesystem::path& target) { return target == "-"; }

// The output as the run's messages name it: "standard output" for "-".
inline std::filesystem::path OutputShownAs(const std::filesystem::path& target) {
    return IsStandardOutputTarget(target) ? "standard output" : target;
}

// Why the run may not write its pictures to standard output, or nothing:
// a terminal would be filled with binary.
std::optional<std::string> StandardOutputRefusal(bool outIsTerminal);

// Bytes into a stream; errors name it "standard output".
class TStreamSink final : public TByteSink {
public:
    explicit TStreamSink(std::ostream& out) : FOut(out) {}
    using TByteSink::Write;
    void Write(const void* data, std::size_t size) override;
    const std::filesystem::path& file() const override { return FName; }

private:
    std::ostream& FOut;
    std::filesystem::path FName = "standard output";
};

// The one picture of a run of one item: its bytes, as they are, into the stream.
class TSinglePictureOutput final : public TPictureArchive {
public:
    explicit TSinglePictureOutput(std::ostream& out) : FSink(out) {}
    void Add(const std::string& name, std::string_view bytes) override;

private:
    TStreamSink FSink;
};

// A file in a folder of its own under TMPDIR, for what can be written only
// to a path (a label sheet's PDF) but goes to standard output; removed with
// its folder when the object goes.
class TStagedOutputFile {
public:
    // Throws FileError when the folder cannot be made.
    explicit TStagedOutputFile(const std::string& name);
    ~TStagedOutputFile();
    TStagedOutputFile(const TStagedOutputFile&) = delete;
    TStagedOutputFile& operator=(const TStagedOutputFile&) = delete;

    const std::filesystem::path& path() const { return FFile; }
    // Copies the file, once written, into `out`. Throws FileError when it
    // cannot be read.
    void CopyTo(std::ostream& out) const;

private:
    std::filesystem::path FFolder;
    std::filesystem::path FFile;
};

} // namespace plenquor
