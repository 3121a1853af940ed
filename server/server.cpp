#include "server/server.h"

#include <boost/asio/post.hpp>
#include <thread>

#include "server/rooms/room_service.h"
#include "server/rooms/room_sockets.h"
#include "server/transport/listener.h"
#include "server/web/web_service.h"

namespace vx {

// The port is taken before the database is opened: of two games that start together, only one becomes the host.
struct Server::State {
    explicit State(const ServerOptions& options)
        : log(options.log),
          listener(io, options),
          url(listener.url()),
          web({.dataFolder = options.dataFolder,
               .publicUrl = options.publicUrl.empty() ? url : options.publicUrl,
               .smtp = options.smtp,
               .log = log,
               .post = [this](std::function<void()> job) { boost::asio::post(io, std::move(job)); },
               .quick = options.quick}) {
        web.setRoomDirectory(&rooms);
        rooms.onRaceEnded([this](std::int64_t roomSerial) { web.settleRace(roomSerial); });
        listener.serve(web, roomSockets);
        thread = std::jthread([this] { run(); });
    }

    // A failure costs the connection that it happened on, not the server.
    void run() {
        while (!io.stopped()) {
            try {
                io.run();
            } catch (const std::exception& error) {
                log.error(error.what());
            }
        }
    }

    ServerLog log;
    boost::asio::io_context io{1};
    Listener listener;
    std::string url;
    WebService web;
    RoomService rooms{[this](std::string_view token) { return web.userOfToken(token); }};
    RoomSockets roomSockets{io, rooms};
    std::jthread thread;
};

Server::Server(ServerOptions options) : state_(std::make_unique<State>(options)) {
    state_->log.info("Serving at " + url());
}

Server::~Server() { state_->io.stop(); }

const std::string& Server::url() const { return state_->url; }

}  // namespace vx
