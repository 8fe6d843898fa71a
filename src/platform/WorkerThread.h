// One job at a time on a thread of its own, for a window: the job works on
// its own copies of what it reads, and its end is told on the window's thread.
#pragma once

#include <functional>

class QObject;
class QThread;

namespace starloom {

class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Gone with its window: a job still running is waited for first.
    ~WorkerThread();

    bool running() const { return thread_ != nullptr; }
    // Runs `job`, then `done` on `owner`'s thread unless `owner` is gone by
    // then. `owner` holds the thread as its child; `done` may start again.
    void start(QObject* owner, std::function<void()> job, std::function<void()> done);

private:
    QThread* thread_ = nullptr;
};

} // namespace starloom
