#pragma once
// Ctrl+C (SIGINT) and SIGTERM during a folder save. The first asks the run
// to take no further item: the pictures in flight are finished, and the
// manifest and the summary tell what was done. The handler then restores
// the default action, so a second signal ends the program at once.
namespace plenquor {

class TInterruptWatch {
public:
    // Installs the handlers; the flag starts clear.
    TInterruptWatch();
    // Restores the actions that were in place before.
    ~TInterruptWatch();
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

    // Whether a signal came; any thread may ask.
    bool Requested() const;
};

} // namespace plenquor
