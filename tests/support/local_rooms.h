// The room service with its clients in one process and no socket. Nothing moves between two calls of `step`, and its
// clock advances only there, so a test steps this once for each frame of its games and a seed reproduces a run.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/net/room_transport.h"
#include "server/rooms/room_service.h"

namespace vx {

class LocalRooms {
public:
    /// The network between one game and the server, for a test to disturb. It lasts across connections.
    class Line {
    public:
        /// Delays each frame, either way, by a seeded 0 to `mostFrames` steps. Their order is kept.
        void setDelay(int mostFrames) { mostDelay_ = mostFrames; }
        /// Breaks the connection and loses what is under way. Both ends notice in the next step.
        void cut() { cut_ = true; }
        /// While it is dead nothing passes, and each end has to find that out by its time-out.
        void setDead(bool dead) { dead_ = dead; }

    private:
        friend class LocalRooms;
        int mostDelay_ = 0;
        bool cut_ = false;
        bool dead_ = false;
    };

    explicit LocalRooms(RoomService::UserOfToken userOfToken, std::uint64_t seed = 1);
    ~LocalRooms();

    /// Installs a room client, joined to this service, in the current runtime. Either may outlive the other.
    Line& attach();
    /// For every line, later ones included.
    void setDelay(int mostFrames);
    /// As if the server had gone.
    void cutAll();

    /// One frame's time passes. Without a delay, a request is answered within the step.
    void step();

    RoomService& service() { return service_; }
    /// Starts at 0 and advances a frame with each step.
    RoomService::Time now() const;

private:
    struct Port;
    class Connection;
    class Transport;

    std::uint64_t frame_ = 0;
    int mostDelay_ = 0;
    std::mt19937_64 random_;
    std::vector<std::shared_ptr<Port>> ports_;
    RoomService service_;
};

}  // namespace vx
