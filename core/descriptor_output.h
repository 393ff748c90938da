#pragma once
// A stream buffer over an output descriptor (standard output) that keeps
// the first write error, so that a program can say its output was lost and
// end with a failure, as GNU tools do, instead of exiting 0 after writing
// into a full disk or a closed pipe.
#include <array>
#include <streambuf>

namespace plenquor {

class TDescriptorOutputBuffer : public std::streambuf {
public:
    explicit TDescriptorOutputBuffer(int descriptor) : FDescriptor(descriptor) { ResetPut(); }
    ~TDescriptorOutputBuffer() override;
    TDescriptorOutputBuffer(const TDescriptorOutputBuffer&) = delete;
    TDescriptorOutputBuffer& operator=(const TDescriptorOutputBuffer&) = delete;

    // Writes out what is buffered and closes the descriptor. The system's
    // error number of the first write that failed, or of the close (whose
    // EBADF counts only when something was written), or 0.
    int Close();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();
    void ResetPut() { setp(FBuffer.data(), FBuffer.data() + FBuffer.size()); }

    int FDescriptor;
    int FError = 0;
    bool FWrote = false;
    std::array<char, 64 * 1024> FBuffer;
};

} // namespace plenquor
