// The lock of a service: the web service has one, and the room service another. Whoever holds it runs the service's
// code, one call at a time: so each request is one transaction after another, each room has one order of events, and
// every limit and balance is counted in one place. A connection takes it on its own thread, so that a request or a
// room's frame wakes no other thread; what has to wait, such as a timer or the end of a password's hash, runs on the
// core's own thread, under the lock as well. The room service's lock may be held while the web service's is taken,
// never the other way round.
#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/post.hpp>
#include <functional>
#include <mutex>
#include <utility>

namespace vx {

class Core {
public:
    explicit Core(boost::asio::any_io_executor ownThread) : ownThread_(std::move(ownThread)) {}

    /// Runs `work` at once, on this thread.
    template <class Work>
    decltype(auto) run(Work&& work) {
        const std::lock_guard lock(mutex_);
        return std::forward<Work>(work)();
    }
    /// Runs `work` soon on the core's own thread.
    void post(std::function<void()> work) {
        boost::asio::post(ownThread_, [this, work = std::move(work)] { run(work); });
    }
    /// For timers, whose handlers run on the core's own thread and take the lock themselves.
    const boost::asio::any_io_executor& ownThread() const { return ownThread_; }

private:
    boost::asio::any_io_executor ownThread_;
    std::mutex mutex_;
};

}  // namespace vx
