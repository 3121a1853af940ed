#include "server/server.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <future>
#include <thread>

#include "server/room_record.h"
#include "server/rooms/room_service.h"
#include "server/rooms/room_sockets.h"
#include "server/store/database.h"
#include "server/transport/core.h"
#include "server/transport/io_pool.h"
#include "server/transport/listener.h"
#include "server/transport/tally.h"
#include "server/web/web_service.h"

namespace vx {
namespace {

constexpr char kDatabaseFile[] = "vorlix.sqlite";

/// The connections' threads: one for each core but the core's own.
int connectionThreads() { return static_cast<int>(std::max(2U, std::thread::hardware_concurrency()) - 1); }

/// The data folder, with the former folder's database copied in if it has none of its own. Once the port is taken, so
/// that of two servers that start together only one copies.
std::filesystem::path withFormerDatabase(const ServerOptions& options) {
    const auto own = options.dataFolder / kDatabaseFile;
    const auto former = options.formerFolder / kDatabaseFile;
    if (!options.database.empty() || options.formerFolder.empty() || options.dataFolder.empty() ||
        std::filesystem::exists(own) || !std::filesystem::exists(former)) {
        return options.dataFolder;
    }
    std::filesystem::create_directories(options.dataFolder);
    std::filesystem::permissions(options.dataFolder, std::filesystem::perms::owner_all);
    backend::Database::copy(former, own);
    options.log.info("Took over the accounts and results in " + options.formerFolder.string());
    return options.dataFolder;
}

/// Where the other servers on the store send the members of this one's rooms: the public address, on this process's
/// own port where the server is several processes, since a connection to the shared port may reach any of them. Behind
/// a public address that players reach, only while other processes serve beside this one: alone, the shared port
/// reaches it.
RoomRecord::Address roomAddress(const ServerOptions& options, const std::string& url, std::uint16_t ownPort) {
    std::string base = options.publicUrl.empty() ? url : options.publicUrl;
    const auto parsed = parseUrl(base);
    if (!options.place || !parsed) return [base] { return base; };
    std::string own = baseUrl({parsed->host, ownPort}, parsed->secure);
    if (options.publicUrl.empty()) return [own] { return own; };
    return [base, own, tally = options.place->tally] { return tally->othersThere() ? own : base; };
}

/// Where the server is several processes, their hashes take turns.
std::function<void(int, const std::function<void()>&)> hashingTurns(const ServerOptions& options) {
    if (!options.place) return nullptr;
    return [tally = options.place->tally](int mostAtOnce, const std::function<void()>& hash) {
        tally->withHashingTurn(mostAtOnce, hash);
    };
}

}  // namespace

// The port is taken before the database is opened: of two games that start together, only one becomes the host.
// Connections read, parse and write on the pool's threads, and run the web service and the room service there, each
// under its own lock; the cores' own thread accepts connections and runs the timers and the ends of password hashes.
// The room service asks the web service, and tells it what its rooms changed, under the web service's lock while it
// holds its own. The web service never waits for the rooms: it reads what they last published, and a spectator whose
// ticket it took is let in soon after, under the rooms' lock.
struct Server::State {
    explicit State(const ServerOptions& options)
        : log(options.log),
          listener(io, options),
          url(listener.url()),
          web({.dataFolder = withFormerDatabase(options),
               .database = options.database,
               .publicUrl = options.publicUrl.empty() ? url : options.publicUrl,
               .smtp = options.smtp,
               .log = log,
               .post = [this](std::function<void()> job) { webCore.post(std::move(job)); },
               .quick = options.quick,
               .limits = options.limits.web,
               .hashingTurn = hashingTurns(options),
               .hashingProgram = options.hashingProgram}),
          roomSockets(roomCore, rooms, options.limits.listingInterval) {
        web.setRoomDirectory(&rooms);
        rooms.setLeastLap(options.limits.leastLap);
        rooms.setGameSpeed(options.limits.gameSpeed);
        const auto [lastRoom, lastRace] = web.highestRaceNumbers();
        rooms.continueAfter(static_cast<std::uint32_t>(lastRoom), lastRace);
        rooms.publishWith([this](const std::function<void()>& publish) { webCore.run(publish); });
        rooms.onChanges([this](const RoomChanges& changes) { web.settleRooms(changes); });
        rooms.keepNames([this](UserId user, std::string_view name, std::optional<std::int64_t> roomSerial) {
            return webCore.run([&] { return web.mayHoldRoomName(user, name, roomSerial); });
        });
        rooms.keepRacers([this](UserId user, std::int64_t roomSerial) {
            return webCore.run([&] { return web.mayRaceIn(roomSerial, user); });
        });
        web.onSpectatorAdmitted([this](std::int64_t roomSerial, UserId user) {
            roomCore.post([this, roomSerial, user] { rooms.letInSpectator(roomSerial, user); });
        });
        record.emplace(
            RoomRecord::Services{.web = web,
                                 .rooms = rooms,
                                 .underWebLock = [this](const std::function<void()>& work) { webCore.run(work); },
                                 .underRoomLock = [this](const std::function<void()>& work) { roomCore.run(work); }},
            options.dataFolder, roomAddress(options, url, listener.ownPort()), log);
        if (options.place) options.place->tally->countAs(options.place->index);
        listener.serve(web, roomSockets, webCore, pool);
        watchRooms();
        thread = std::jthread([this] { run(); });
    }

    void watchRooms() {
        if (roomCore.run([this] { return rooms.hasConnections(); })) lastRoomMember = std::chrono::steady_clock::now();
        record->tick();
        roomWatch.expires_after(std::chrono::seconds(1));
        roomWatch.async_wait([this](boost::system::error_code error) {
            if (!error) watchRooms();
        });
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
    /// Before the core, whose jobs hold connections of the pool.
    IoPool pool{connectionThreads(), log};
    boost::asio::io_context io{1};
    Core webCore{io.get_executor()};
    Core roomCore{io.get_executor()};
    Listener listener;
    std::string url;
    WebService web;
    RoomService rooms{[this](std::string_view token) { return webCore.run([&] { return web.userOfToken(token); }); }};
    RoomSockets roomSockets;
    std::optional<RoomRecord> record;
    boost::asio::steady_timer roomWatch{io};
    std::atomic<std::chrono::steady_clock::time_point> lastRoomMember{std::chrono::steady_clock::now()};
    std::jthread thread;
};

Server::Server(ServerOptions options) : state_(std::make_unique<State>(options)) {
    state_->log.info("Serving at " + url());
}

// Nothing runs once both have stopped, and what they hold goes with the rest.
Server::~Server() {
    state_->io.stop();
    state_->thread.join();
    state_->pool.stop();
}

const std::string& Server::url() const { return state_->url; }

// On the thread that accepts, which it waits for so that the port has been let go when it returns.
void Server::stop() {
    std::promise<void> stopped;
    boost::asio::post(state_->io, [this, &stopped] {
        state_->listener.stop();
        stopped.set_value();
    });
    stopped.get_future().wait();
}

// A request hands its mail over before it is answered.
bool Server::answeredAll() const { return state_->listener.answeredAll() && state_->web.mailOut(); }

std::chrono::steady_clock::duration Server::quietFor() const {
    return std::chrono::steady_clock::now() - std::max(state_->listener.lastHeard(), state_->lastRoomMember.load());
}

}  // namespace vx
