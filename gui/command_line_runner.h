#pragma once
// The desktop program's command line, run once the window is up: the files
// to open are loaded, and anything else is a run that makes one picture
// (-input ... -output ... [-width N [-height N]]) and ends the program. Names
// that open no file are told in one message. The
// run works the window as a person would, through its list, its size fields
// and its status bar; without a display a command line that cannot run ends
// the program with a message on standard error.
#include "app/files_to_open.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

namespace plenquor {

class TAppForm;

class TCommandLineRunner : public QObject {
public:
    TCommandLineRunner(TAppForm& form, TOpenArguments arguments, bool headless);

    // Runs the command line as soon as the event loop turns.
    void Start() { TimerParam.start(); }

private:
    void TimerParamTimer();
    // Says that the command line cannot be run, and why when `why` is given.
    void InvalidCommandLine(const QString& why = {});
    void EndHeadlessRun(int exitCode, const QString& message);

    TAppForm& FForm;
    TOpenArguments FArguments;
    bool FHeadless;
    QTimer TimerParam;
};

} // namespace plenquor
