#include "server/web/worker_pool.h"

#include <sched.h>

namespace vx::backend {
namespace {

constexpr size_t kMostWaitingJobs = 256;

}  // namespace

WorkerPool::WorkerPool(int threads, Kind kind) {
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this, kind](std::stop_token stop) {
            if (kind == Kind::Batch) {
                const sched_param none{};
                sched_setscheduler(0, SCHED_BATCH, &none);
            }
            work(stop);
        });
    }
}

bool WorkerPool::submit(Job job) {
    if (threads_.empty()) {
        job();
        return true;
    }
    const std::lock_guard lock(mutex_);
    if (jobs_.size() >= kMostWaitingJobs) return false;
    jobs_.push_back(std::move(job));
    jobWaiting_.notify_one();
    return true;
}

void WorkerPool::work(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::unique_lock lock(mutex_);
        if (!jobWaiting_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        job();
        lock.lock();
        --running_;
    }
}

bool WorkerPool::idle() {
    const std::lock_guard lock(mutex_);
    return jobs_.empty() && running_ == 0;
}

}  // namespace vx::backend
