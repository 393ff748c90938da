#pragma once
// TWorker: one job on a thread of its own, so that a slow or absent network
// never blocks a window. The window polls Result(); the thread hands the
// result over whole, through one atomic, and never touches a window.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace plenquor {

template <typename TResult>
class TWorker {
public:
    // Runs job(cancelled) at once. A job that raises ends with TResult{}.
    explicit TWorker(std::function<TResult(const std::atomic<bool>& cancelled)> job)
        : FThread([this, job = std::move(job)] {
              auto result = std::make_shared<TResult>();
              try {
                  *result = job(FCancelled);
              } catch (...) {
                  *result = TResult{};
              }
              FResult.store(std::move(result), std::memory_order_release);
          }) {}
    // Sets the job's cancel flag and waits for the thread; a request in
    // flight gives up at once (PostForm watches the flag).
    ~TWorker() {
        FCancelled.store(true, std::memory_order_relaxed);
        if (FThread.joinable()) FThread.join();
    }
    TWorker(const TWorker&) = delete;
    TWorker& operator=(const TWorker&) = delete;

    // The result once the job has ended, null before.
    std::shared_ptr<const TResult> Result() const { return FResult.load(std::memory_order_acquire); }

private:
    // Declared before the thread, which uses them from its first moment.
    std::atomic<std::shared_ptr<const TResult>> FResult;
    std::atomic<bool> FCancelled{false};
    std::thread FThread;
};

} // namespace plenquor
