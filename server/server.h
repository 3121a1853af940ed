// The Vorlix server on a port: it listens on a thread of its own from construction to destruction.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contract/address.h"
#include "contract/room_races.h"
#include "server/log.h"
#include "server/web/mailer.h"
#include "server/web/web_service.h"

namespace vx {

class Tally;

/// How long a server that is told to stop has to answer the requests that it has taken; what is still unanswered then
/// is cut.
inline constexpr std::chrono::seconds kStopPatience{10};

/// What the server allows its clients, each a setting; the defaults suit a public server. A request past a limit gets
/// a refusal that says so, and changes nothing.
struct ServerLimits {
    /// Bytes of request bodies on their way in at once, over all connections. A request whose body would pass it is
    /// refused (503) before the body is read.
    std::size_t bodyBytesInFlight = 256 << 20;
    /// The same from one address, so that one cannot hold all of it.
    std::size_t bodyBytesPerAddress = 64 << 20;
    /// A body up to this size counts against neither: it costs no more than the head that every connection may send,
    /// so large bodies held open can never crowd out a sign-in or another small request.
    std::size_t smallBodyBytes = 8 << 10;
    /// A TLS handshake and the head of a request have to be whole within this time of their first byte, and a body
    /// has to come at `leastBodyRate` bytes a second over each period of this length, or the request is cut (408).
    std::chrono::seconds bodyPatience{20};
    std::size_t leastBodyRate = 256;
    /// A body has to be whole within this time of its head, however steadily it comes (408).
    std::chrono::seconds longestBody{600};
    /// Open connections from one address, rooms' included. One more gets a refusal (503) and is closed.
    int connectionsPerAddress = 128;
    /// Open connections in all; 0 for the descriptor limit of the process, less a reserve. At the limit, a new
    /// connection takes the place of the one that has waited longest for a request.
    int mostConnections = 0;
    /// A lobby's clients hear of its changed rooms at most once in this time, all changes folded together.
    std::chrono::milliseconds listingInterval{250};
    /// No lap of a room's race is driven faster, nor faster than the least lap of the room's track where the server
    /// has seen it: a race that ends sooner counts for nothing, and a racer's time is never less than the server saw
    /// pass.
    std::chrono::milliseconds leastLap{roomRaces::kLeastLapSeconds * 1000};
    /// For tests whose games run this many times faster than the wall's clock: a track's least lap is that much
    /// shorter. `leastLap` stays as it is.
    int gameSpeed = 1;
    WebLimits web;
};

/// One process of a server of several, which share its port and take its connections in turn. Each is a server of
/// its own among those on one store: its rooms live with it, and a player who asks another for one of them is sent
/// to the port of its own.
struct ServerProcessPlace {
    /// The shared port's socket, listening already.
    int listeningSocket = -1;
    /// Its place among the processes, from 0.
    int index = 0;
    /// The counts of the transport's limits, in memory that the processes share.
    std::shared_ptr<Tally> tally;
    /// Hears, from any thread, when this process comes near the end of its descriptors, and when it has room again.
    std::function<void(bool crowded)> crowded;
};

struct ServerOptions {
    std::filesystem::path dataFolder;
    /// A data folder whose database this server starts from, when its own folder holds none yet. It is copied, and
    /// stays as it was.
    std::filesystem::path formerFolder;
    /// The database, when not the SQLite file in the data folder: `sqlite:PATH` or `postgresql://...`.
    std::string database;
    /// Port 0 takes any free port.
    HostPort listen{kDefaultHost, kDefaultPort};
    /// PEM files. Without them the server speaks clear text, which it does on loopback only.
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
    /// The base address in links and mail; `url()` when empty.
    std::string publicUrl;
    SmtpSettings smtp;
    ServerLog log;
    ServerLimits limits;
    /// For tests: the cheapest password hashes, and a database that does not wait for the disk.
    bool quick = false;
    /// Where the server is one of several processes.
    std::optional<ServerProcessPlace> place;
    /// Hashes passwords in helper processes: see `WebServiceOptions::hashingProgram`.
    std::filesystem::path hashingProgram;
};

class Server {
public:
    /// Throws when it cannot start: the port is taken, a file is unreadable, or clear text would leave the machine.
    explicit Server(ServerOptions options);
    /// Closes every connection and the database.
    ~Server();

    /// The base address, which ends with "/".
    const std::string& url() const;
    /// How long it has been without a client: no connection came, and no room had a member. Any thread may ask.
    std::chrono::steady_clock::duration quietFor() const;
    /// Takes no more connections or requests from now on: lets the port go, and closes the connections that wait for
    /// a request. Those with a request under way answer it, and close. Rooms stay until destruction. Any thread but
    /// the server's own may call it.
    void stop();
    /// Whether a server that stops has answered every request that it took, and sent the mail that they asked for.
    /// Any thread may ask.
    bool answeredAll() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vx
