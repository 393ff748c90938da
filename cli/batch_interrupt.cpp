#include "cli/batch_interrupt.h"

#include <atomic>
#include <csignal>

namespace plenquor {
namespace {

// Set by the handler, read by the threads that take items: lock-free, so
// both sides may touch it.
std::atomic<bool> gInterruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int kWatchedSignals[] = {SIGINT, SIGTERM};
struct sigaction gPreviousActions[std::size(kWatchedSignals)];

void SetAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// Only async-signal-safe work: note the request, and let the next signal
// take its default course.
void OnInterrupt(int) {
    gInterruptRequested.store(true);
    for (const int signal : kWatchedSignals) SetAction(signal, SIG_DFL);
}

} // namespace

TInterruptWatch::TInterruptWatch() {
    gInterruptRequested.store(false);
    for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kWatchedSignals[i], &action, &gPreviousActions[i]);
    }
}

TInterruptWatch::~TInterruptWatch() {
    for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        sigaction(kWatchedSignals[i], &gPreviousActions[i], nullptr);
    }
}

bool TInterruptWatch::Requested() const { return gInterruptRequested.load(); }

} // namespace plenquor
