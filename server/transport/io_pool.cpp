/*
 * Keeps each thread running its own context, even when idle or after a handler throws, until the
 * pool stops.
 */
#include "server/transport/io_pool.h"

namespace vx {

IoPool::IoPool(int threads, ServerLog log) : log_(std::move(log)) {
    for (int i = 0; i < threads; ++i) {
        auto& context = *contexts_.emplace_back(std::make_unique<boost::asio::io_context>(1));
        // Without a guard, run() would return whenever its context ran out of work.
        guards_.emplace_back(context.get_executor());
    }
    for (auto& context : contexts_) {
        // A failure costs the connection that it happened on, not the server.
        threads_.emplace_back([this, &context = *context] {
            while (!context.stopped()) {
                try {
                    context.run();
                } catch (const std::exception& error) {
                    log_.error(error.what());
                }
            }
        });
    }
}

IoPool::~IoPool() { stop(); }

boost::asio::any_io_executor IoPool::next() {
    return contexts_[next_.fetch_add(1, std::memory_order_relaxed) % contexts_.size()]->get_executor();
}

void IoPool::stop() {
    // Stopped first, because clearing joins the threads, and each leaves its loop only once its
    // context has stopped.
    for (auto& context : contexts_) context->stop();
    threads_.clear();
}

}  // namespace vx
