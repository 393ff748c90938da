#include "core/charset_decoder.h"

#include <bit>
#include <cerrno>
#include <iconv.h>

#include "core/errors.h"

namespace plenquor {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct CharsetInfo {
    const char* iconv_name;
    size_t unit_size;        // bytes per code unit of the source encoding
    bool keep_invalid_unit;  // an undecodable unit passes through as its own value
    bool big_endian;
};

CharsetInfo InfoOf(Charset charset) {
    switch (charset) {
        case Charset::kWindows1252: return {"WINDOWS-1252", 1, true, false};
        case Charset::kAscii: return {"ASCII", 1, false, false};
        case Charset::kUtf16Le: return {"UTF-16LE", 2, true, false};
        case Charset::kUtf16Be: return {"UTF-16BE", 2, true, true};
        case Charset::kUtf7: return {"UTF-7", 1, false, false};
    }
    return {"ASCII", 1, false, false};
}

const char* NativeUtf16Name() {
    return std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";
}

class IconvHandle {
public:
    explicit IconvHandle(const char* from) : cd_(iconv_open(NativeUtf16Name(), from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw Error(std::string("The text decoder for ") + from + " is not available on this system.");
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    ~IconvHandle() { iconv_close(cd_); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

char16_t UnitValue(const char* at, const CharsetInfo& info) {
    const auto b0 = static_cast<unsigned char>(at[0]);
    if (info.unit_size == 1) return b0;
    const auto b1 = static_cast<unsigned char>(at[1]);
    return static_cast<char16_t>(info.big_endian ? (b0 << 8) | b1 : (b1 << 8) | b0);
}

} // namespace

std::u16string DecodeCharset(std::string_view bytes, Charset charset) {
    const CharsetInfo info = InfoOf(charset);
    const IconvHandle converter(info.iconv_name);

    std::u16string out;
    out.reserve(bytes.size() / info.unit_size + 1);
    char* in_ptr = const_cast<char*>(bytes.data());  // iconv's signature is not const-correct
    size_t in_left = bytes.size();
    auto skip = [&](size_t count) { in_ptr += count; in_left -= count; };

    // Converting through a small buffer keeps the output string from being
    // zero-filled in advance.
    char16_t chunk[16384];
    while (in_left > 0) {
        char* out_ptr = reinterpret_cast<char*>(chunk);
        size_t out_left = sizeof chunk;
        const size_t result = iconv(converter.get(), &in_ptr, &in_left, &out_ptr, &out_left);
        const int error = errno;
        out.append(chunk, static_cast<size_t>(reinterpret_cast<char16_t*>(out_ptr) - chunk));
        if (result != static_cast<size_t>(-1)) break;

        if (error == E2BIG) continue;
        if (error == EILSEQ && in_left >= info.unit_size) {
            out += info.keep_invalid_unit ? UnitValue(in_ptr, info) : kReplacement;
            skip(info.unit_size);
            // A stateful decoder (UTF-7) may be mid-sequence; start it afresh.
            iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        // The input ends inside a sequence: a lone high surrogate, an odd
        // trailing byte, or an unfinished UTF-7 shift.
        while (info.keep_invalid_unit && in_left >= info.unit_size) {
            out += UnitValue(in_ptr, info);
            skip(info.unit_size);
        }
        if (in_left > 0) out += kReplacement;
        break;
    }
    return out;
}

} // namespace plenquor
