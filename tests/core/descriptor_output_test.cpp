#include "core/descriptor_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace plenquor {
namespace {

// What was written arrives whole, and a clean close reports nothing.
TEST(TDescriptorOutputBuffer, WritesEverythingAndClosesCleanly) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string line(1000, 'x');
    {
        TDescriptorOutputBuffer buffer(pipeEnds[1]);
        std::ostream out(&buffer);
        for (int i = 0; i < 10; ++i) out << line << '\n';  // more than one buffer's worth
        EXPECT_EQ(buffer.Close(), 0);
    }
    std::string arrived;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) arrived.append(chunk, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    EXPECT_EQ(arrived.size(), 10 * (line.size() + 1));
}

// A write that fails is kept, whenever it happened, and the stream says so;
// a descriptor that was closed before only counts when something was
// written to it.
TEST(TDescriptorOutputBuffer, KeepsTheFirstWriteError) {
    const struct {
        const char* what;
        const char* text;  // written before the close
        bool closedBefore;
        int error;
    } cases[] = {
        {"a full disk", "names\n", false, ENOSPC},
        {"a full disk, nothing written", "", false, 0},
        {"a closed descriptor written to", "names\n", true, EBADF},
        {"a closed descriptor left alone", "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int descriptor = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        if (c.closedBefore) ::close(descriptor);
        TDescriptorOutputBuffer buffer(descriptor);
        std::ostream out(&buffer);
        out << c.text << std::flush;
        EXPECT_EQ(out.good(), c.error == 0);
        EXPECT_EQ(buffer.Close(), c.error);
    }
}

} // namespace
} // namespace plenquor
