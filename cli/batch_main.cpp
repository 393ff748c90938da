// plenquor-batch: writes one QR Code picture per item of its inputs into a
// folder, without a window.
#include "cli/batch_command.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return plenquor::RunBatchCommand(argc, argv, std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
