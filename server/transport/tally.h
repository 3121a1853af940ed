// The counts by which the transport keeps its limits: open connections and bytes of bodies under way, from each
// address and in all. A server of several processes keeps them in memory that its processes share, each process in
// a column of its own: so a limit holds over all of them, and a process that dies takes nothing of the others' with
// it, since the one that takes its place starts its column afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace vx {

class Tally {
public:
    static constexpr int kMostProcesses = 16;

    /// For the processes that are yet to be forked, or, with `shared` false, for this process alone.
    explicit Tally(bool shared);
    ~Tally();
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;

    /// From now on this process counts in column `process`, which starts empty.
    void countAs(int process);

    /// Adds a connection from `address`, or only to the whole when the address holds `mostFromAddress` already;
    /// false then.
    bool addConnection(std::string_view address, int mostFromAddress);
    void removeConnection(std::string_view address, bool fromAddress);
    /// Of every process.
    int connections() const;
    /// Of this process.
    int ownConnections() const;

    /// Adds the bytes unless the whole would pass `mostInAll`, or the address's `mostFromAddress`.
    enum class Added { Yes, NotInAll, NotFromAddress };
    Added addBodyBytes(std::string_view address, std::size_t bytes, std::size_t mostInAll, std::size_t mostFromAddress);
    void removeBodyBytes(std::string_view address, std::size_t bytes);

    /// Whether this process has few descriptors left, for the others to take new connections first.
    void setCrowded(bool crowded);
    /// Whether another live process is not crowded.
    bool othersHaveRoom() const;
    /// Runs `work` once fewer than `mostAtOnce` hashes run in all the processes together; they take much memory each.
    void withHashingTurn(int mostAtOnce, const std::function<void()>& work);

    /// Said by the process that starts `process`, just before it does; and, from the process that started it, once
    /// it has ended.
    void starting(int process);
    void ended(int process);
    /// Whether another process has been started and has not ended.
    bool othersThere() const;

private:
    struct Shared;
    struct Slot;
    class Locked;

    Slot* find(std::string_view address, bool add);
    void forget(Slot& slot);

    Shared* shared_;
    std::size_t bytes_;
    int own_ = 0;
};

}  // namespace vx
