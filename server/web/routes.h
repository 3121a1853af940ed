// The table of endpoints. Each group is a file of its own that adds its routes; a handler runs as one transaction.
#pragma once

#include <functional>
#include <map>

#include "server/web/context.h"
#include "server/web/password_hashing.h"
#include "server/web/replies.h"
#include "server/web/request.h"

namespace vx::backend {

/// A handler's response, or else slow work to do first.
struct Outcome {
    /// Runs on the service's thread, as a transaction of its own.
    using Step = std::function<Outcome(Context&)>;
    /// Runs on another thread, so it must not touch the context; password hashes and checks go to `hashing`.
    using SlowWork = std::function<Step(PasswordHashing& hashing)>;
    /// Runs on the service's thread, as a transaction of its own.
    using Undo = std::function<void(Context&)>;

    Outcome(HttpResponse response = {}) : response(std::move(response)) {}
    explicit Outcome(SlowWork work, Undo ifUndone = {}) : slowWork(std::move(work)), ifUndone(std::move(ifUndone)) {}

    HttpResponse response;
    SlowWork slowWork;
    /// Takes back what the handler counted against its caller for the slow work, when that work is not done: a
    /// helper that fails, or a queue that is full, is not the caller's doing.
    Undo ifUndone;
    /// The slow work goes ahead of all that is not urgent, and is not refused for being busy while only that fills the
    /// queue: an owner who signs in from an address the account knows is not kept waiting by strangers' guesses.
    bool urgent = false;
};

struct Route {
    enum class Method { Post, Get, Either };

    std::function<Outcome(Context&, const Request&)> handler;
    Method method = Method::Post;
    /// Refusals have HTTP status 200, for the screens that show a reply's message but ignore a failed request.
    bool refusesInBody = false;
    size_t mostBodyBytes = 8 << 10;
    /// The handler only reads the store, through the context's stores alone: no mail, limits, rooms or slow work.
    /// Such requests run beside each other, each on a reading connection of its own.
    bool onlyReads = false;
};

class Routes {
public:
    using Entry = std::pair<const std::string, Route>;

    /// A path that ends with "/" also takes every path below it.
    void addApi(std::string_view path, Route route);
    /// The same for a path that follows the base address itself.
    void addSite(std::string_view path, Route route);

    const Entry* find(std::string_view path) const;

private:
    std::map<std::string, Route, std::less<>> routes_;
};

void addAccountRoutes(Routes& routes);
void addPasswordResetRoutes(Routes& routes);
void addProfileRoutes(Routes& routes);
void addStatisticsRoutes(Routes& routes);
void addTrackRoutes(Routes& routes);
void addHallOfFameRoutes(Routes& routes);
void addMediaRoutes(Routes& routes);
void addPageRoutes(Routes& routes);
void addStratPartRoutes(Routes& routes);
void addVoucherRoutes(Routes& routes);
void addEventRoutes(Routes& routes);
void addGameRoutes(Routes& routes);
void addBetRoutes(Routes& routes);
void addTicketRoomRoutes(Routes& routes);
void addTournamentRoutes(Routes& routes);

Routes allRoutes();

}  // namespace vx::backend
