// Threads that each run an I/O context of their own, among which new connections are dealt out in turn. A connection
// stays on its thread for good, so that its work never waits for a lock of another's.
#pragma once

#include <atomic>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "server/log.h"

namespace vx {

class IoPool {
public:
    IoPool(int threads, ServerLog log);
    /// Stops, and then destroys what the contexts still hold.
    ~IoPool();
    IoPool(const IoPool&) = delete;
    IoPool& operator=(const IoPool&) = delete;

    /// The context of the next connection. Any thread may ask.
    boost::asio::any_io_executor next();
    /// Stops every context and waits for the threads, but keeps the contexts, so that what they hold can still be
    /// destroyed in its own time.
    void stop();

private:
    using Guard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    ServerLog log_;
    std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
    std::vector<Guard> guards_;
    std::vector<std::jthread> threads_;
    std::atomic<std::size_t> next_{0};
};

}  // namespace vx
