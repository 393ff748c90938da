// plenquor-batch: writes one QR Code picture per item of its inputs into a
// folder, without a window.
#include "cli/batch_command.h"
#include "cli/batch_messages.h"
#include "core/descriptor_output.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    plenquor::TDescriptorOutputBuffer standardOutputBuffer(STDOUT_FILENO);
    std::ostream standardOutput(&standardOutputBuffer);
    const int status = plenquor::RunBatchCommand(argc, argv, std::cin, standardOutput, std::cerr,
                                                 ::isatty(STDERR_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1);
    // Names, manifest rows or the help that did not arrive are a failure,
    // not a success: said once, at the end, as GNU tools do.
    if (const int error = standardOutputBuffer.Close(); error != 0) {
        plenquor::SayError(std::cerr, std::string("cannot write to the standard output: ") + std::strerror(error) + ".");
        return status == plenquor::kExitAllWritten ? plenquor::kExitSomeNotWritten : status;
    }
    return status;
}
