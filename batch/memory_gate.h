#pragma once
// Lets the items of a folder save be made side by side, and one item that
// found no memory for its picture be made again alone, once the items in
// flight beside it are done and have given their memory back.
#include <condition_variable>
#include <mutex>

namespace plenquor {

class TMemoryGate {
public:
    // Held while an item is made beside others.
    class Beside {
    public:
        explicit Beside(TMemoryGate& gate) : FGate(gate) {
            std::unique_lock lock(FGate.FMutex);
            FGate.FChanged.wait(lock, [this] { return !FGate.FAloneWanted; });
            ++FGate.FInFlight;
        }
        ~Beside() {
            {
                std::lock_guard lock(FGate.FMutex);
                --FGate.FInFlight;
            }
            FGate.FChanged.notify_all();
        }
        Beside(const Beside&) = delete;
        Beside& operator=(const Beside&) = delete;

    private:
        TMemoryGate& FGate;
    };

    // Held while an item is made alone: waits until no item is in flight,
    // and lets none start meanwhile.
    class Alone {
    public:
        explicit Alone(TMemoryGate& gate) : FGate(gate) {
            std::unique_lock lock(FGate.FMutex);
            FGate.FChanged.wait(lock, [this] { return !FGate.FAloneWanted; });
            FGate.FAloneWanted = true;
            FGate.FChanged.wait(lock, [this] { return FGate.FInFlight == 0; });
        }
        ~Alone() {
            {
                std::lock_guard lock(FGate.FMutex);
                FGate.FAloneWanted = false;
            }
            FGate.FChanged.notify_all();
        }
        Alone(const Alone&) = delete;
        Alone& operator=(const Alone&) = delete;

    private:
        TMemoryGate& FGate;
    };

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    unsigned FInFlight = 0;
    bool FAloneWanted = false;
};

} // namespace plenquor
