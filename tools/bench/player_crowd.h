// A crowd of players, each with one keep-alive HTTP connection and one room socket from a loopback address of its
// own, six to a room, each doing what a player in the menu and the rooms does, at a player's pace. A crowd runs in a
// process of its own, which a bench forks and steers through two pipes; the sockets of thousands of players would
// not fit in one process beside the bench's own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

inline constexpr int kPlayersInARoom = 6;

struct CrowdPlan {
    /// The servers' ports on 127.0.0.1; room r goes to the server r % ports.size().
    std::vector<std::uint16_t> ports;
    /// Player p sits in room p / kPlayersInARoom.
    std::vector<std::string> tokens;
    std::vector<std::string> emails;
    std::string password;
    /// Of the crowds that share the plan, this is crowd `index` of `crowds`; it plays the rooms r with
    /// r % crowds == index.
    int index = 0;
    int crowds = 1;
};

/// What a crowd saw since it began to measure: delays in milliseconds.
struct CrowdReport {
    /// Of every request but a sign-in, counted from when it was due, and of every ping.
    std::vector<float> requests;
    /// Of every copy of a room message, from its sending to its arrival.
    std::vector<float> messages;
    std::vector<float> signIns;
    /// The first failure, or empty.
    std::string failure;
};

/// A crowd in a process of its own. Its players come in only through `grow`.
class Crowd {
public:
    explicit Crowd(CrowdPlan plan);
    /// Ends the process, by its id.
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Brings in this crowd's players of the first `rooms` rooms, while the bench goes on.
    void startGrowing(int rooms);
    /// Returns once they are in their rooms.
    void waitUntilGrown();
    /// Forgets what it saw so far.
    void startMeasuring();
    CrowdReport report();

private:
    pid_t process_ = -1;
    int commands_ = -1;
    int answers_ = -1;
};

}  // namespace vx
