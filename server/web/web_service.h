// The web service without sockets: a request goes in and its response comes out. It keeps accounts, the ledger, race
// results, shops, games and tournaments in one SQLite file. Calls come one at a time: the server makes them under the
// web service's lock, which the room service takes too when it asks or tells something. Only requests that
// `onlyReads` may be handled beside each other, under that lock held shared.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/address.h"
#include "contract/http_message.h"
#include "server/log.h"
#include "server/store/ledger_entry.h"
#include "server/web/mailer.h"
#include "server/web/room_directory.h"

namespace vx {

namespace backend {
struct Context;
}

/// What one client may ask of the web service, each a setting. An "address" is the client's network address.
struct WebLimits {
    /// Wrong passwords for one account, and from one address, that cost no wait. Each one more doubles the wait
    /// before the next attempt is heard, from `signInDelay` up to `longestSignInDelay`.
    int freeSignInFailures = 5;
    int freeSignInFailuresPerAddress = 20;
    std::chrono::milliseconds signInDelay{1000};
    std::chrono::seconds longestSignInDelay{15 * 60};
    /// Password-reset and invitation mails in any hour: to one mail address, and asked for from one address.
    int mailsPerRecipientPerHour = 5;
    int mailsPerAddressPerHour = 20;
    /// Accounts made from one address in any hour.
    int signUpsPerAddressPerHour = 10;
    /// Stored for one account; the oldest give way to a new one.
    std::size_t trackBytesPerAccount = 32 << 20;
    std::size_t recordingBytesPerAccount = 32 << 20;
};

struct WebServiceOptions {
    /// Holds the database and the outbox. When empty the database lives in memory and mail is dropped.
    std::filesystem::path dataFolder;
    /// Where the database is, when not in the data folder: `sqlite:PATH` or `postgresql://...`. Several servers may
    /// share one PostgreSQL database.
    std::string database;
    /// Pictures and videos; "../share/server", seen from the program's folder, when empty.
    std::filesystem::path assetFolder;
    /// The base address under which players reach the server: links in replies and mail begin with it.
    std::string publicUrl = defaultServerUrl();
    SmtpSettings smtp;
    ServerLog log;
    std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
    /// Runs a job on the service's thread. With it, password hashing, mail and the wait for the disk get threads of
    /// their own; without it they run inline, and `handle` has replied when it returns.
    std::function<void(std::function<void()>)> post;
    /// For tests: the cheapest password hashes, and a database that does not wait for the disk.
    bool quick = false;
    WebLimits limits;
    /// Runs a password's hash once it is its turn among the hashes of every process of the server, so that they
    /// never take more memory together than one process's would; without it, at once.
    std::function<void(int mostAtOnce, const std::function<void()>& hash)> hashingTurn;
    /// With `post`, password hashes run in helper processes of this program, started with
    /// `backend::kHashingHelperArgument`; without one, on the service's threads.
    std::filesystem::path hashingProgram;
};

class WebService {
public:
    using Reply = std::function<void(HttpResponse)>;

    /// No endpoint takes more; a race recording is the largest upload.
    static constexpr size_t kMostBodyBytes = 16 << 20;

    explicit WebService(WebServiceOptions options);
    ~WebService();

    /// `request.url` is a path or a whole address. `reply` is called once, on the service's thread or on the thread
    /// that waits for the disk, once the request's changes, and all that it saw, are on the disk.
    void handle(HttpRequest request, Reply reply);
    /// Whether the request would only read the store, on a connection of its own, and touch nothing else that the
    /// service keeps: then `handleBesideOthers` may take it, beside other such calls. Any thread may ask.
    bool onlyReads(const HttpRequest& request) const;
    /// The same as `handle`, for a request that `onlyReads`, beside other such calls but never beside another call.
    void handleBesideOthers(HttpRequest request, Reply reply);
    /// Whether every mail that the requests handled so far asked for is out of the service's hands: handed over,
    /// or failed. A mail still waiting is dropped with the service. Any thread may ask.
    bool mailOut() const;

    /// `rooms` must outlive the service's last request. Without one, nobody is in a room.
    void setRoomDirectory(const RoomDirectory* rooms);
    /// Told of a spectator at the door of a room, by the room's serial, once its ticket has been taken.
    void onSpectatorAdmitted(std::function<void(std::int64_t roomSerial, UserId user)> observer);

    std::optional<UserId> userOfToken(std::string_view token);
    /// Whether a room by that name may stand for it when the user makes it, or, with the room's serial, when the user
    /// is a member: false only where the name is a tournament room's title and the user may not race there.
    bool mayHoldRoomName(UserId user, std::string_view name, std::optional<std::int64_t> roomSerial);
    /// False for a member of a ticket room whose pot is paid who is none of its payers.
    bool mayRaceIn(std::int64_t roomSerial, UserId user);
    /// Keeps the races that the room service saw change, and settles what they decide, in one transaction: a payer
    /// who left before its race began is refunded, and a race that is over pays what waited for it and closes its pot.
    void settleRooms(const RoomChanges& changes);
    /// The highest room serial and race number that the store holds: the room service numbers on from them.
    std::pair<std::int64_t, std::uint64_t> highestRaceNumbers();
    /// Runs `work` in one transaction of the store, with all that a request sees: for the record of the rooms that
    /// the servers sharing the store hold (server/web/room_hosting.h). When it throws, nothing of it is kept.
    void inTransaction(const std::function<void(backend::Context& context)>& work);
    /// The same for `work` that only reads, and may see the store a moment old: it never conflicts with a write.
    void inSnapshot(const std::function<void(backend::Context& context)>& work);

    /// Adds credits to an account from outside the game, as an entry of its ledger. A negative amount takes them.
    void grantCredits(UserId user, double credits);
    /// Counts the driving school's levels up to `level` as won, from outside the game, which opens the next.
    void markLevelsWon(UserId user, int level);
    double balance(UserId user);
    /// Oldest first.
    std::vector<LedgerEntry> ledger(UserId user);

private:
    void handle(HttpRequest request, Reply reply, bool besideOthers);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vx
