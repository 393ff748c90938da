/*
 * Buffers output in a 64 KiB put area and writes it to the descriptor on overflow, sync, Close and
 * destruction. The first write or close error is kept in FError, and every later Drain reports it.
 */
#include "core/descriptor_output.h"

#include "core/file_io.h"

#include <cerrno>
#include <string_view>
#include <unistd.h>

namespace plenquor {

// Flushes, but leaves the descriptor open; only Close closes it.
TDescriptorOutputBuffer::~TDescriptorOutputBuffer() { Drain(); }

bool TDescriptorOutputBuffer::Drain() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The put area is reset before writing, so the buffer is reusable even when the write fails.
    ResetPut();
    if (pending.empty()) return FError == 0;
    FWrote = true;
    // After the first failure nothing more goes out: the output is lost
    // already, and the error is what counts.
    if (FError == 0 && !WriteAll(FDescriptor, pending)) FError = errno;
    return FError == 0;
}

TDescriptorOutputBuffer::int_type TDescriptorOutputBuffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    // overflow(eof) is only a request to flush, answered with a non-eof value.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int TDescriptorOutputBuffer::sync() { return Drain() ? 0 : -1; }

int TDescriptorOutputBuffer::Close() {
    Drain();
    // An EBADF from close counts only when something was written, so closing an already closed
    // descriptor that received no output is not an error.
    if (FDescriptor >= 0 && ::close(FDescriptor) != 0 && FError == 0 && (errno != EBADF || FWrote)) FError = errno;
    FDescriptor = -1;
    return FError;
}

} // namespace plenquor
