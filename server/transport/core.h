// The lock of a service: the web service has one, and the room service another. Whoever holds it alone runs the
// service's code, one call at a time: so each request is one transaction after another, each room has one order of
// events, and every limit and balance is counted in one place. A connection takes it on its own thread, so that a
// request or a room's frame wakes no other thread; what has to wait, such as a timer or the end of a password's hash,
// runs on the core's own thread, under the lock as well. The room service's lock may be held while the web service's
// is taken, never the other way round.
// The room service also relays the frames that change nothing but the sender's own allowance while holding the lock
// shared with other such frames (`runShared`), and the web service so answers the requests that only read the store.
// A call that holds it alone comes before any shared one that asks after it, so a crowd of frames or reads cannot keep
// a newcomer, a leaver or a purchase waiting.
#pragma once

#include <pthread.h>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/post.hpp>
#include <functional>
#include <system_error>
#include <utility>

namespace vx {

class Core {
public:
    explicit Core(boost::asio::any_io_executor ownThread) : ownThread_(std::move(ownThread)) {
        pthread_rwlockattr_t attributes;
        pthread_rwlockattr_init(&attributes);
        pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
        const int failure = pthread_rwlock_init(&lock_, &attributes);
        pthread_rwlockattr_destroy(&attributes);
        if (failure) throw std::system_error(failure, std::generic_category(), "cannot make a lock");
    }
    ~Core() { pthread_rwlock_destroy(&lock_); }
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    /// Runs `work` at once, on this thread, alone.
    template <class Work>
    decltype(auto) run(Work&& work) {
        const Held held(lock_, pthread_rwlock_wrlock);
        return std::forward<Work>(work)();
    }
    /// Runs `work` at once, on this thread, beside other shared work but no lone work.
    template <class Work>
    decltype(auto) runShared(Work&& work) {
        const Held held(lock_, pthread_rwlock_rdlock);
        return std::forward<Work>(work)();
    }
    /// Runs `work` soon on the core's own thread, alone.
    void post(std::function<void()> work) {
        boost::asio::post(ownThread_, [this, work = std::move(work)] { run(work); });
    }
    /// For timers, whose handlers run on the core's own thread and take the lock themselves.
    const boost::asio::any_io_executor& ownThread() const { return ownThread_; }

private:
    struct Held {
        Held(pthread_rwlock_t& lock, int (*take)(pthread_rwlock_t*)) : lock(lock) { take(&lock); }
        ~Held() { pthread_rwlock_unlock(&lock); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        pthread_rwlock_t& lock;
    };

    boost::asio::any_io_executor ownThread_;
    pthread_rwlock_t lock_;
};

}  // namespace vx
