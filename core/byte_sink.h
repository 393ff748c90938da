#pragma once
// Where an encoder's bytes go: a file written whole or not at all, or
// memory (a picture bound for an archive, or to be read back at once).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace plenquor {

class TByteSink {
public:
    virtual ~TByteSink() = default;
    virtual void Write(const void* data, std::size_t size) = 0;
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
    // The file the bytes are for, as errors name it.
    virtual const std::filesystem::path& file() const = 0;
};

// Bytes kept in memory.
class TByteString : public TByteSink {
public:
    // `file`: the name the bytes will have, for errors.
    explicit TByteString(std::filesystem::path file) : FFile(std::move(file)) {}

    using TByteSink::Write;
    void Write(const void* data, std::size_t size) override { FBytes.append(static_cast<const char*>(data), size); }
    const std::string& bytes() const { return FBytes; }
    std::string Take() { return std::move(FBytes); }
    const std::filesystem::path& file() const override { return FFile; }

private:
    std::filesystem::path FFile;
    std::string FBytes;
};

} // namespace plenquor
