#pragma once
// A stream buffer whose bytes arrive a few at a time, as through a pipe.
#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>

namespace plenquor::testing {

class TTricklingBuffer : public std::streambuf {
public:
    // `bytes` arrive `chunk` at a time.
    TTricklingBuffer(std::string bytes, std::size_t chunk) : FBytes(std::move(bytes)), FChunk(chunk) {}

protected:
    int_type underflow() override {
        if (FSent >= FBytes.size()) return traits_type::eof();
        const std::size_t size = std::min(FChunk, FBytes.size() - FSent);
        char* start = FBytes.data() + FSent;
        setg(start, start, start + size);
        FSent += size;
        return traits_type::to_int_type(*start);
    }

private:
    std::string FBytes;
    std::size_t FChunk;
    std::size_t FSent = 0;
};

} // namespace plenquor::testing
