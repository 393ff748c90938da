#pragma once
// A print system of the test's own: cupsd in the foreground on a Unix socket
// in a temporary folder, with one queue, "PlenquorTest", that prints into
// PDF files through the cups-pdf virtual printer. Clients reach it with
// CUPS_SERVER set to socket() (lp and lpstat also take -h socket()); the
// machine's own print system, if any, is left alone.
//
// The cups-pdf backend reads its configuration from /etc/cups, fixed when it
// was built: cups-pdf-NAME.conf for a device URI cups-pdf:/NAME, else
// cups-pdf.conf. The queue's URI names this run, and its file (which sends
// the PDFs into the temporary folder) is removed with the print system.
#include "tests/support/temp_folder.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plenquor::testing {

class PrivatePrintSystem {
public:
    // The print system running and its queue ready, or null with `whyNot`
    // saying why it cannot run here (no cupsd, no cups-pdf, not root, cupsd
    // refusing to start), so a test can skip with that reason.
    static std::unique_ptr<PrivatePrintSystem> Start(std::string& whyNot);
    // Stops cupsd and removes its folder and the cups-pdf configuration.
    ~PrivatePrintSystem();
    PrivatePrintSystem(const PrivatePrintSystem&) = delete;
    PrivatePrintSystem& operator=(const PrivatePrintSystem&) = delete;

    static constexpr const char* kPrinterName = "PlenquorTest";

    // The scheduler's socket: the value for CUPS_SERVER and for -h.
    std::filesystem::path socket() const { return FFolder / "cups.sock"; }
    std::string printerName() const { return kPrinterName; }
    // Where the virtual printer writes its PDF files.
    std::filesystem::path outputFolder() const { return FFolder / "out"; }

    // Waits until no job is pending or printing, for at most `seconds`;
    // then the PDF files in outputFolder(), sorted by name. Throws when
    // the time runs out, saying what the scheduler's log holds.
    std::vector<std::filesystem::path> WaitForPrintedFiles(int seconds) const;

    // The scheduler's error log and the backend's, for a failure message.
    std::string Logs() const;

private:
    PrivatePrintSystem() = default;
    void WriteConfiguration();
    std::string LaunchScheduler();
    std::string AddQueue();

    TempFolder FFolder;
    std::string FDeviceName;              // NAME of cups-pdf:/NAME
    std::filesystem::path FBackendConfig;  // /etc/cups/cups-pdf-NAME.conf
    pid_t FScheduler = -1;
};

} // namespace plenquor::testing
