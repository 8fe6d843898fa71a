/*
 * Runs a job on a new QThread and, back on the owner's thread, clears the pointer before calling
 * `done`, so that running() is already false there.
 */
#include "platform/WorkerThread.h"

#include <QThread>

namespace starloom {

WorkerThread::~WorkerThread() {
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

void WorkerThread::start(QObject* owner, std::function<void()> job, std::function<void()> done) {
    thread_ = QThread::create(std::move(job));
    thread_->setParent(owner);
    QObject::connect(thread_, &QThread::finished, owner, [this, done = std::move(done)] {
        thread_->deleteLater();
        thread_ = nullptr;
        done();
    });
    thread_->start();
}

} // namespace starloom
