#include "server/web/web_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "server/web/game_life.h"
#include "server/web/password_hashing.h"
#include "server/web/routes.h"
#include "server/web/secrets.h"
#include "server/web/settlement.h"
#include "server/web/worker_pool.h"

namespace vx {

using namespace backend;

namespace {

constexpr Seconds kTidyingInterval = 60;
// A sign-in costs a core for a tenth of a second, and a crowd signs in by the tens each second: 20,000 players who
// each sign in every five minutes keep 6.7 cores hashing. So two thirds of the cores, and ten at most, since each
// hash takes 64 MiB while it runs.
int hashingThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) * 2 / 3, 2, 10); }

WebServiceOptions prepared(WebServiceOptions options) {
    initialiseSecrets();
    if (options.assetFolder.empty()) {
        options.assetFolder = std::filesystem::canonical("/proc/self/exe").parent_path() / "../share/server";
    }
    if (!options.publicUrl.ends_with('/')) options.publicUrl += '/';
    if (!options.dataFolder.empty() && std::filesystem::create_directories(options.dataFolder)) {
        std::filesystem::permissions(options.dataFolder, std::filesystem::perms::owner_all);
    }
    return options;
}

std::filesystem::path inDataFolder(const WebServiceOptions& options, std::string_view name) {
    return options.dataFolder.empty() ? std::filesystem::path() : options.dataFolder / name;
}

Database openDatabase(const WebServiceOptions& options) {
    auto clock = [clock = options.clock] { return std::chrono::system_clock::to_time_t(clock()); };
    if (options.database.empty()) return Database(inDataFolder(options, "vorlix.sqlite"), !options.quick, clock);
    const auto address = DatabaseAddress::parse(options.database);
    if (!address) throw std::invalid_argument("The database's address is neither sqlite:PATH nor postgresql://...");
    return Database(*address, !options.quick, clock);
}

/// In helper processes where the service has threads of its own and a program to start for them.
std::unique_ptr<PasswordHashing> hashingFor(const WebServiceOptions& options) {
    if (!options.post || options.hashingProgram.empty()) return std::make_unique<HashingHere>();
    return std::make_unique<HashingHelpers>(options.hashingProgram, hashingThreads(), options.log);
}

Request readRequest(HttpRequest& message, std::string_view tail, std::string_view query, const Route& route) {
    const bool post = message.method == "POST";
    const bool allowed = route.method == Route::Method::Either || post == (route.method == Route::Method::Post);
    require(allowed && (post || message.method == "GET"), Status::WrongMethod, "This address takes another method.");
    require(message.body.size() <= route.mostBodyBytes, Status::TooLarge, "The request is too large.");
    return Request(std::move(message.headers), post ? message.body : query, tail, std::move(message.peer));
}

/// The path of a request's address, whether it came as a path or as a whole address, and what follows its "?".
std::pair<std::string_view, std::string_view> pathAndQuery(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    return {path, target.substr(std::min(path.size() + 1, target.size()))};
}

}  // namespace

struct WebService::State {
    explicit State(WebServiceOptions given) : options(prepared(std::move(given))) {
        context.db.transaction([this] { closeRoomsOfLastRun(context); });
        // With a thread of its own, a request does not hold up the next while its commit is flushed.
        if (options.post) {
            context.db.syncInBatches([log = options.log](std::string_view failure) { log.error(failure); });
        }
    }

    // A hash that is under way fails at once: the threads that wait for one are joined next.
    ~State() { hashing->endAll(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void perform(const Routes::Entry& route, const Outcome::Step& step, const Reply& reply);
    void performReading(const Routes::Entry& route, const Outcome::Step& step, const Reply& reply);
    /// `failed` is told whether the request failed for something else than a refusal.
    Outcome attempt(Context& in, const Routes::Entry& route, const Outcome::Step& step, bool* failed = nullptr);
    bool readsBeside(const Route& route) const {
        return route.onlyReads && readersOpen && context.db.now() < nextTidying.load();
    }
    std::unique_ptr<Context> takeReader();
    void performSlowly(const Routes::Entry& route, Outcome outcome, const Reply& reply);
    void undo(const Routes::Entry& route, const Outcome::Undo& ifUndone);
    void tidyWhenDue();
    void sendMail(Mail mail);

    const WebServiceOptions options;
    const Routes routes = allRoutes();
    Context context{{openDatabase(options)}, options};
    /// Read by the requests that run beside each other, which leave the tidying to the next that runs alone.
    std::atomic<Seconds> nextTidying = 0;
    /// Outlives the threads that use it.
    const std::unique_ptr<PasswordHashing> hashing = hashingFor(options);
    WorkerPool hashers{options.post ? hashingThreads() : 0, WorkerPool::Kind::Batch};
    WorkerPool mailers{options.post ? 1 : 0};
    std::function<void(std::int64_t roomSerial, UserId user)> spectatorAdmitted;
    /// Requests that only read run beside each other, each in a context of its own on a reading connection: as many
    /// as have ever run at once, each back here when its request is done.
    const bool readersOpen = context.db.hasReaders();
    std::mutex readersMutex;
    std::vector<std::unique_ptr<Context>> idleReaders;
};

void WebService::State::perform(const Routes::Entry& route, const Outcome::Step& step, const Reply& reply) {
    Outcome outcome = attempt(context, route, step);
    if (outcome.slowWork) return performSlowly(route, std::move(outcome), reply);
    // Whatever the request changed or saw is on the disk before it is answered.
    context.db.afterDurable([reply, response = std::move(outcome.response)](bool durable) mutable {
        reply(durable ? std::move(response)
                      : failure("The server could not complete the request.", {}, Status::Failed));
    });
}

// Its own context is returned once the request is done with it; the wait for the disk needs none.
void WebService::State::performReading(const Routes::Entry& route, const Outcome::Step& step, const Reply& reply) {
    std::unique_ptr<Context> reader;
    try {
        reader = takeReader();
    } catch (const std::exception& error) {
        // Most likely no descriptor is left for another connection to the file.
        options.log.error(fmt::format("{} failed: {}", route.first, error.what()));
        return reply(failure("The server could not complete the request.", {}, Status::Failed));
    }
    reader->rooms = context.rooms;
    reader->roomServer = context.roomServer;
    bool failed = false;
    Outcome outcome = attempt(*reader, route, step, &failed);
    // A connection that failed may be left broken, inside a transaction that it could not end: the next takes a new
    // one.
    if (!failed) {
        const std::lock_guard lock(readersMutex);
        idleReaders.push_back(std::move(reader));
    }
    context.db.afterDurable([reply, response = std::move(outcome.response)](bool durable) mutable {
        reply(durable ? std::move(response)
                      : failure("The server could not complete the request.", {}, Status::Failed));
    });
}

std::unique_ptr<Context> WebService::State::takeReader() {
    {
        const std::lock_guard lock(readersMutex);
        if (!idleReaders.empty()) {
            std::unique_ptr<Context> reader = std::move(idleReaders.back());
            idleReaders.pop_back();
            return reader;
        }
    }
    return std::unique_ptr<Context>(new Context{{context.db.reader()}, options});
}

// Only the route's own path is logged: what follows it can be a token.
Outcome WebService::State::attempt(Context& in, const Routes::Entry& route, const Outcome::Step& step, bool* failed) {
    try {
        if (&in == &context) tidyWhenDue();
        Outcome outcome;
        // A transaction that runs again, after a conflict with another server's, starts from nothing.
        in.db.transaction([&] {
            in.outgoing.clear();
            in.admittedSpectators.clear();
            outcome = step(in);
        });
        for (Mail& mail : in.outgoing) sendMail(std::move(mail));
        for (const auto& [roomSerial, user] : std::exchange(in.admittedSpectators, {})) {
            if (spectatorAdmitted) spectatorAdmitted(roomSerial, user);
        }
        return outcome;
    } catch (const Refusal& refusal) {
        options.log.info(fmt::format("{} refused: {}", route.first, refusal.what()));
        return failure(refusal.what(), {}, route.second.refusesInBody ? Status::Ok : refusal.status);
    } catch (const std::exception& error) {
        options.log.error(fmt::format("{} failed: {}", route.first, error.what()));
        if (failed) *failed = true;
        return failure("The server could not complete the request.", {}, Status::Failed);
    }
}

void WebService::State::performSlowly(const Routes::Entry& route, Outcome outcome, const Reply& reply) {
    const bool accepted = hashers.submit(
        [this, &route, work = std::move(outcome.slowWork), ifUndone = outcome.ifUndone, reply] {
            Outcome::Step next;
            bool done = true;
            try {
                if (options.hashingTurn) {
                    options.hashingTurn(hashingThreads(), [&] { next = work(*hashing); });
                } else {
                    next = work(*hashing);
                }
            } catch (...) {
                done = false;
                next = [error = std::current_exception()](Context&) -> Outcome { std::rethrow_exception(error); };
            }
            const auto resume = [this, &route, next, done, ifUndone, reply] {
                if (!done) undo(route, ifUndone);
                perform(route, next, reply);
            };
            options.post ? options.post(resume) : resume();
        },
        outcome.urgent);
    if (!accepted) {
        undo(route, outcome.ifUndone);
        reply(failure("The server is busy. Please try again.", {}, Status::Busy));
    }
}

void WebService::State::undo(const Routes::Entry& route, const Outcome::Undo& ifUndone) {
    if (!ifUndone) return;
    attempt(context, route, [&ifUndone](Context& in) {
        ifUndone(in);
        return Outcome();
    });
}

void WebService::State::tidyWhenDue() {
    context.throttles.tidy(options.clock(), options.limits.longestSignInDelay);
    const Seconds now = context.db.now();
    if (now < nextTidying.load()) return;
    nextTidying = now + kTidyingInterval;
    context.db.transaction([this] { closeAbandonedRooms(context); });
}

void WebService::State::sendMail(Mail mail) {
    const bool accepted = mailers.submit([this, mail = std::move(mail)] {
        try {
            deliverMail(mail, options.smtp, inDataFolder(options, "outbox"));
        } catch (const std::exception& error) {
            options.log.error(fmt::format("Mail \"{}\" was not sent: {}", mail.subject, error.what()));
        }
    });
    if (!accepted) options.log.error("A mail was dropped: too many are waiting.");
}

WebService::WebService(WebServiceOptions options) : state_(std::make_unique<State>(std::move(options))) {}

WebService::~WebService() = default;

void WebService::handle(HttpRequest request, Reply reply) { handle(std::move(request), std::move(reply), false); }

void WebService::handleBesideOthers(HttpRequest request, Reply reply) {
    handle(std::move(request), std::move(reply), true);
}

void WebService::handle(HttpRequest request, Reply reply, bool besideOthers) {
    if (!request.url.starts_with('/')) request.url = parseUrl(request.url).value_or(Url{}).path;
    const auto [path, query] = pathAndQuery(request.url);

    const Routes::Entry* entry = state_->routes.find(path);
    if (!entry) return reply(failure("There is nothing at this address.", {}, Status::NotFound));
    const auto& [prefix, route] = *entry;
    const auto firstStep = [&](Context& context) {
        return route.handler(context, readRequest(request, path.substr(prefix.size()), query, route));
    };
    // Beside others, even where the tidying has come due meanwhile: the next request alone tidies.
    if (besideOthers || state_->readsBeside(route)) return state_->performReading(*entry, firstStep, reply);
    state_->perform(*entry, firstStep, reply);
}

bool WebService::onlyReads(const HttpRequest& request) const {
    std::string whole;
    std::string_view target = request.url;
    if (!target.starts_with('/')) target = whole = parseUrl(request.url).value_or(Url{}).path;
    const Routes::Entry* entry = state_->routes.find(pathAndQuery(target).first);
    return entry && state_->readsBeside(entry->second);
}

bool WebService::mailOut() const { return state_->mailers.idle(); }

void WebService::setRoomDirectory(const RoomDirectory* rooms) { state_->context.rooms = rooms; }

void WebService::onSpectatorAdmitted(std::function<void(std::int64_t roomSerial, UserId user)> observer) {
    state_->spectatorAdmitted = std::move(observer);
}

std::optional<UserId> WebService::userOfToken(std::string_view token) {
    return state_->context.accounts.userOfSession(hashToken(token));
}

bool WebService::mayHoldRoomName(UserId user, std::string_view name, std::optional<std::int64_t> roomSerial) {
    try {
        return backend::mayHoldRoomName(state_->context, user, name, roomSerial);
    } catch (const std::exception& error) {
        // Then nobody is kept from a name, as when no name belonged to anyone.
        state_->options.log.error(fmt::format("Who may hold a room's name is unknown: {}", error.what()));
        return true;
    }
}

bool WebService::mayRaceIn(std::int64_t roomSerial, UserId user) {
    try {
        return backend::mayRaceInTicketRoom(state_->context, user, roomSerial);
    } catch (const std::exception& error) {
        // Then no racer is let in who might not have paid.
        state_->options.log.error(fmt::format("Who may race in room {} is unknown: {}", roomSerial, error.what()));
        return false;
    }
}

void WebService::settleRooms(const RoomChanges& changes) {
    Context& context = state_->context;
    try {
        context.db.transaction([&] { backend::settleRooms(context, changes); });
    } catch (const std::exception& error) {
        // The next change of each race tells all of it again.
        state_->options.log.error(fmt::format("What the rooms changed was not kept: {}", error.what()));
    }
}

std::pair<std::int64_t, std::uint64_t> WebService::highestRaceNumbers() {
    return state_->context.races.highestNumbers();
}

void WebService::inTransaction(const std::function<void(backend::Context& context)>& work) {
    Context& context = state_->context;
    context.db.transaction([&] { work(context); });
}

void WebService::inSnapshot(const std::function<void(backend::Context& context)>& work) {
    Context& context = state_->context;
    context.db.snapshot([&] { work(context); });
}

void WebService::grantCredits(UserId user, double credits) {
    Context& context = state_->context;
    context.db.transaction([&] {
        credits >= 0 ? context.ledger.pay(user, credits, "Credits granted")
                     : context.charge(user, -credits, "Credits withdrawn");
    });
}

void WebService::markLevelsWon(UserId user, int level) {
    Context& context = state_->context;
    context.db.transaction([&] { context.results.markLevelWon(user, level); });
}

double WebService::balance(UserId user) { return state_->context.ledger.balance(user); }

std::vector<LedgerEntry> WebService::ledger(UserId user) {
    auto entries = state_->context.ledger.entries(user, 0, std::numeric_limits<int>::max());
    std::ranges::reverse(entries);
    return entries;
}

}  // namespace vx
