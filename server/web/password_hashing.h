// Password hashes and their checks, in this process or in helper processes of their own.
//
// A hash maps 64 MiB for the quarter of a second that it runs and unmaps it after. Inside the server's process, each
// map, page fault and unmap takes the lock of the process's memory, and an unmap interrupts every core that runs one
// of its threads: a crowd signing in stalls every request and room message. A helper process has memory of its own.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/log.h"

namespace vx::backend {

/// The argument that makes `vorlix-server` a hashing helper, which answers on descriptor 3 until it is closed; the
/// next is the number of the server's process.
inline constexpr char kHashingHelperArgument[] = "--hash-passwords";

/// The helper's whole life: the exit status.
int servePasswordHashes(int socket, pid_t server);

class PasswordHashing {
public:
    virtual ~PasswordHashing() = default;
    /// Throw when they could not be done.
    virtual std::string hash(std::string_view password, bool cheap) = 0;
    virtual bool matches(std::string_view password, const std::string& hash) = 0;
    /// Fails the calls under way at once, and every call after: the service is ending.
    virtual void endAll() {}
};

/// On the calling thread.
class HashingHere final : public PasswordHashing {
public:
    std::string hash(std::string_view password, bool cheap) override;
    bool matches(std::string_view password, const std::string& hash) override;
};

/// In `count` helpers, each one hash at a time; a caller waits for one that is free. A helper that ends, or does not
/// answer in time, fails the call that it was on and is started again; a free one that has ended, or that does not
/// answer a ping at once, is started again before it is used.
class HashingHelpers final : public PasswordHashing {
public:
    /// Throws when a helper cannot be started.
    HashingHelpers(std::filesystem::path program, int count, ServerLog log);
    /// Ends the helpers.
    ~HashingHelpers() override;
    HashingHelpers(const HashingHelpers&) = delete;
    HashingHelpers& operator=(const HashingHelpers&) = delete;

    std::string hash(std::string_view password, bool cheap) override;
    bool matches(std::string_view password, const std::string& hash) override;
    /// Kills every helper, those at work too, even one that has been stopped.
    void endAll() override;

private:
    struct Helper {
        pid_t id = -1;
        int socket = -1;
    };

    /// The helper's reply to `request`.
    std::string ask(const std::string& request);
    /// Lets the free helpers that have ended go, so that none is left a zombie; under `mutex_`.
    void reapEnded();
    void start(Helper& helper) const;
    static void end(Helper& helper);

    const std::filesystem::path program_;
    const ServerLog log_;
    std::mutex mutex_;
    std::condition_variable freed_;
    /// The helpers that no call holds, every one of them once no call is under way, taken in turn. A helper that
    /// could not be started again leaves a slot without a process, which the next call that takes it starts.
    std::deque<Helper> free_;
    /// Those at work, which their calls end or start again.
    std::vector<pid_t> atWork_;
    bool ending_ = false;
};

}  // namespace vx::backend
