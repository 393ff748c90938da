/*
 * Decodes bytes to UTF-16 through iconv without failing on bad content. DecodeCharset and
 * DecodeNamedCharset pick a CharsetInfo and open an IconvHandle into native-order UTF-16.
 * DecodeWith then converts in chunks, repairing each iconv error by keeping the raw unit or
 * inserting U+FFFD before resuming.
 */
#include "core/charset_decoder.h"

#include <bit>
#include <cerrno>
#include <iconv.h>

#include "core/errors.h"

namespace plenquor {
namespace {

// U+FFFD, the Unicode replacement character.
constexpr char16_t kReplacement = 0xFFFD;

struct CharsetInfo {
    const char* iconvName;
    size_t unitSize;        // bytes per code unit of the source encoding
    bool keepInvalidUnit;  // an undecodable unit passes through as its own value
    bool bigEndian;
};

// The unit size sets how many bytes are skipped for each undecodable unit. The line after the
// switch covers values outside the enum.
CharsetInfo InfoOf(TCharset charset) {
    switch (charset) {
        case TCharset::kWindows1252: return {"WINDOWS-1252", 1, true, false};
        case TCharset::kAscii: return {"ASCII", 1, false, false};
        case TCharset::kUtf16Le: return {"UTF-16LE", 2, true, false};
        case TCharset::kUtf16Be: return {"UTF-16BE", 2, true, true};
        case TCharset::kUtf7: return {"UTF-7", 1, false, false};
    }
    return {"ASCII", 1, false, false};
}

// Output in native byte order lets iconv's bytes be used as char16_t values without swapping.
const char* NativeUtf16Name() {
    return std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";
}

class IconvHandle {
public:
    // iconv_open reports failure as (iconv_t)-1, which IsOpen tests.
    explicit IconvHandle(const char* from) : FHandle(iconv_open(NativeUtf16Name(), from)) {}
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    ~IconvHandle() {
        if (IsOpen()) iconv_close(FHandle);
    }
    bool IsOpen() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return FHandle; }

private:
    iconv_t FHandle;
};

// For bytes D8 3D, big-endian gives 0xD83D and little-endian gives 0x3DD8. A single-byte unit
// passes through as its byte value.
char16_t UnitValue(const char* at, const CharsetInfo& info) {
    const auto b0 = static_cast<unsigned char>(at[0]);
    if (info.unitSize == 1) return b0;
    const auto b1 = static_cast<unsigned char>(at[1]);
    return static_cast<char16_t>(info.bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
}

std::u16string DecodeWith(const IconvHandle& converter, std::string_view bytes, const CharsetInfo& info) {
    std::u16string out;
    out.reserve(bytes.size() / info.unitSize + 1);
    char* inPtr = const_cast<char*>(bytes.data());  // iconv's signature is not const-correct
    size_t inLeft = bytes.size();
    auto skip = [&](size_t count) { inPtr += count; inLeft -= count; };

    // Converting through a small buffer keeps the output string from being
    // zero-filled in advance.
    char16_t chunk[16384];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(chunk);
        size_t outLeft = sizeof chunk;
        const size_t result = iconv(converter.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        // errno is saved before the append, which could change it.
        const int error = errno;
        // Text converted before a stop is kept even when iconv reports an error.
        out.append(chunk, static_cast<size_t>(reinterpret_cast<char16_t*>(outPtr) - chunk));
        // Any result other than -1 means all input was converted.
        if (result != static_cast<size_t>(-1)) break;

        // E2BIG only means the chunk is full: loop again with an empty chunk.
        if (error == E2BIG) continue;
        if (error == EILSEQ && inLeft >= info.unitSize) {
            out += info.keepInvalidUnit ? UnitValue(inPtr, info) : kReplacement;
            skip(info.unitSize);
            // A stateful decoder (UTF-7) may be mid-sequence; start it afresh.
            iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        // The input ends inside a sequence: a lone high surrogate, an odd
        // trailing byte, or an unfinished UTF-7 shift.
        while (info.keepInvalidUnit && inLeft >= info.unitSize) {
            out += UnitValue(inPtr, info);
            skip(info.unitSize);
        }
        // For charsets that do not keep units, the whole unfinished tail collapses into one
        // U+FFFD.
        if (inLeft > 0) out += kReplacement;
        break;
    }
    return out;
}

} // namespace

std::u16string DecodeCharset(std::string_view bytes, TCharset charset) {
    const CharsetInfo info = InfoOf(charset);
    const IconvHandle converter(info.iconvName);
    if (!converter.IsOpen()) {
        throw Error(std::string("The text decoder for ") + info.iconvName + " is not available on this system.");
    }
    return DecodeWith(converter, bytes, info);
}

std::optional<std::u16string> DecodeNamedCharset(std::string_view bytes, const std::string& name) {
    // Any named charset is treated as single-byte units without keeping, so each bad byte becomes
    // U+FFFD.
    const CharsetInfo info{name.c_str(), 1, false, false};
    const IconvHandle converter(info.iconvName);
    // An unknown name yields nothing instead of throwing, unlike DecodeCharset.
    if (!converter.IsOpen()) return std::nullopt;
    return DecodeWith(converter, bytes, info);
}

} // namespace plenquor
