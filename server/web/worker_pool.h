// Threads for the slow jobs that must not hold up the event loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vx::backend {

class WorkerPool {
public:
    using Job = std::function<void()>;

    /// A batch of long jobs, such as password hashes, takes its share of the cores but never cuts short a thread that
    /// answers a request, or holds a lock that such a thread waits for.
    enum class Kind { Plain, Batch };

    /// With no threads, a job runs inside `submit`. Destruction waits for the running jobs and drops the others.
    explicit WorkerPool(int threads, Kind kind = Kind::Plain);

    /// False when too many jobs of its kind are waiting already. An urgent job runs before every ordinary one that
    /// waits, and has a queue of its own, so that no number of ordinary ones keeps it out. The job must not throw.
    [[nodiscard]] bool submit(Job job, bool urgent = false);
    /// Whether no job waits or runs. Any thread may ask.
    bool idle();

private:
    void work(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any jobWaiting_;
    std::deque<Job> urgentJobs_;
    std::deque<Job> jobs_;
    int running_ = 0;
    std::vector<std::jthread> threads_;
};

}  // namespace vx::backend
