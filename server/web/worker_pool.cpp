/*
 * Worker threads share two bounded queues under one mutex. `submit` appends a job and wakes one
 * thread; `work` takes from the urgent queue first and runs the job with the mutex free, so that
 * others can submit and work meanwhile.
 */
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
                // Called from inside the new thread, because 0 stands for the calling thread.
                sched_setscheduler(0, SCHED_BATCH, &none);
            }
            work(stop);
        });
    }
}

bool WorkerPool::submit(Job job, bool urgent) {
    if (threads_.empty()) {
        job();
        return true;
    }
    const std::lock_guard lock(mutex_);
    std::deque<Job>& queue = urgent ? urgentJobs_ : jobs_;
    if (queue.size() >= kMostWaitingJobs) return false;
    queue.push_back(std::move(job));
    jobWaiting_.notify_one();
    return true;
}

void WorkerPool::work(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::unique_lock lock(mutex_);
        if (!jobWaiting_.wait(lock, stop, [this] { return !urgentJobs_.empty() || !jobs_.empty(); })) return;
        std::deque<Job>& queue = urgentJobs_.empty() ? jobs_ : urgentJobs_;
        const Job job = std::move(queue.front());
        queue.pop_front();
        // Counted before the lock is let go, so that `idle` never finds a taken job neither
        // waiting nor running.
        ++running_;
        lock.unlock();
        job();
        lock.lock();
        --running_;
    }
}

bool WorkerPool::idle() {
    const std::lock_guard lock(mutex_);
    return urgentJobs_.empty() && jobs_.empty() && running_ == 0;
}

}  // namespace vx::backend
