#pragma once
// The real main window for a benchmark: the offscreen platform, and the
// program seen from a temporary folder of its own, so its settings.ini (the
// defaults) belongs to this run alone. The folder goes when the window does.
#include "gui/app_form.h"
#include "gui/error_report_box.h"
#include "gui/qt_messages.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace plenquor::bench {

class TBenchWindow {
public:
    explicit TBenchWindow(char** argv) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ShowOnlyCriticalQtMessages();
        FApplication = std::make_unique<TPlenquorApplication>(FArgc, argv);
        std::string pattern = (std::filesystem::temp_directory_path() / "plenquor-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        FWork = pattern;
        std::filesystem::create_directories(FWork / "program");
        std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"), FWork / "program" / "plenquor");
        std::ofstream(FWork / "program" / "settings.ini").close();
        TAppStartup startup;
        startup.programFile = FWork / "program" / "plenquor";
        startup.applicationDataFolder = FWork / "config";
        FForm = std::make_unique<TAppForm>(std::move(startup));
        FForm->show();
        QApplication::processEvents();
    }
    ~TBenchWindow() {
        FForm.reset();
        std::error_code ec;
        std::filesystem::remove_all(FWork, ec);
    }

    TAppForm& Form() { return *FForm; }
    const std::filesystem::path& Work() const { return FWork; }
    std::filesystem::path SettingsFile() const { return FWork / "program" / "settings.ini"; }

private:
    int FArgc = 1;
    std::unique_ptr<TPlenquorApplication> FApplication;
    std::filesystem::path FWork;
    std::unique_ptr<TAppForm> FForm;
};

} // namespace plenquor::bench
