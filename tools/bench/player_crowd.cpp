/*
 * Plays many online players from a child process and measures how long the server takes to answer
 * them. Crowd forks the child and sends it small command frames through one pipe; answers come
 * back through another. In the child a single thread waits on the command pipe and the players'
 * sockets together, handles what has arrived, and then does the chores whose time has come. Delays
 * gather in the child until a report is asked for. Growing and reporting are answered, so the
 * caller has to read each answer before it asks for the next.
 */
#include "tools/bench/player_crowd.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <deque>
#include <memory>
#include <queue>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "contract/web_fields.h"
#include "engine/core/json.h"
#include "tests/support/end_on_signal.h"
#include "tests/support/raw_room_socket.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// What a player does from time to time, each at its own pace.
enum class Chore { Ping, Message, Balance, Upload, Ledger, SignIn };

// The interval between two turns of a chore is drawn from this range. Equal ends give a fixed
// beat.
struct Pace {
    Seconds least;
    Seconds most;
};

constexpr Pace paceOf(Chore chore) {
    switch (chore) {
        case Chore::Ping: return {2s, 2s};
        case Chore::Message: return {2s, 4s};
        case Chore::Balance: return {10s, 10s};
        case Chore::Upload: return {30s, 30s};
        case Chore::Ledger: return {60s, 60s};
        case Chore::SignIn: return {300s, 300s};
    }
    return {};
}

constexpr std::array kChores{Chore::Ping, Chore::Message, Chore::Balance, Chore::Upload, Chore::Ledger, Chore::SignIn};

enum Command : char { kGrow = 'G', kMeasure = 'M', kReport = 'R', kQuit = 'Q' };

// Sent through the pipe as raw bytes. That works because both ends are the same program after a
// fork and agree on the layout. `rooms` matters only to kGrow.
struct CommandFrame {
    char command = kQuit;
    int rooms = 0;
};

/// Tags the crowd's command pipe among the sockets in the poller.
constexpr std::uint64_t kCommandTag = ~std::uint64_t{0};
constexpr int kMostReadyAtOnce = 512;
constexpr auto kLongestSleep = 50ms;
constexpr auto kQuitPatience = 10s;

// A pipe may take only part of the data, or a signal may interrupt the call, so it goes on until
// the last byte is written.
void writeAll(int descriptor, const void* data, std::size_t size) {
    for (const char* at = static_cast<const char*>(data); size > 0;) {
        const ssize_t written = write(descriptor, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::system_error(errno, std::generic_category(), "writing to a crowd's pipe");
        at += written;
        size -= static_cast<std::size_t>(written);
    }
}

/// False at the end of the pipe.
bool readAll(int descriptor, void* data, std::size_t size) {
    for (char* at = static_cast<char*>(data); size > 0;) {
        const ssize_t got = read(descriptor, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The count goes first, so that the reader knows how many floats follow. readSamples is its
// counterpart and must change with it.
void writeSamples(int descriptor, const std::vector<float>& samples) {
    const std::uint64_t count = samples.size();
    writeAll(descriptor, &count, sizeof count);
    writeAll(descriptor, samples.data(), count * sizeof(float));
}

std::vector<float> readSamples(int descriptor) {
    std::uint64_t count = 0;
    if (!readAll(descriptor, &count, sizeof count)) throw std::runtime_error("a crowd has ended");
    std::vector<float> samples(count);
    if (!readAll(descriptor, samples.data(), count * sizeof(float))) throw std::runtime_error("a crowd has ended");
    return samples;
}

/// Player p comes from 127.0.x.y, and no two players from the same address.
std::uint32_t addressOf(int player) {
    const int x = 1 + player / 250;
    const int y = 1 + player % 250;
    if (x > 255) throw std::runtime_error("more players than loopback addresses");
    return 0x7F000000U | static_cast<std::uint32_t>(x << 8 | y);
}

float millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<float, std::milli>(Clock::now() - start).count();
}

// `due` is when the chore should have been done, not when the request went out. Time spent queuing
// behind a slow answer therefore counts as delay.
struct HttpCall {
    Chore chore;
    Clock::time_point due;
};

struct Player {
    int index = 0;
    std::string token;
    int http = -1;
    // Bytes of an answer that is not complete yet. They stay here from one read to the next.
    std::string received;
    /// The first has been sent when `awaiting` is set; one at a time, as a game does on its connection.
    std::deque<HttpCall> calls;
    bool awaiting = false;
    std::unique_ptr<RawRoomSocket> room;
    // Sending times of the pings without a pong, oldest first.
    std::deque<Clock::time_point> pings;
    int uploads = 0;

    ~Player() {
        if (http >= 0) close(http);
    }
};

// The comparison is turned round for std::priority_queue, which with std::greater keeps the
// earliest time on top.
struct Due {
    Clock::time_point when;
    int player;
    Chore chore;
    bool operator>(const Due& other) const { return when > other.when; }
};

/// The crowd's side of the pipes, in its own process.
class CrowdProcess {
public:
    // The seed is read from plan_, since the parameter has been moved from by then, so plan_ must
    // stay declared before random_. It gives each crowd a sequence of its own that is the same in
    // every run.
    CrowdProcess(CrowdPlan plan, int commands, int answers)
        : plan_(std::move(plan)), commands_(commands), answers_(answers), random_(plan_.index + 1) {
        epoll_event interest{.events = EPOLLIN, .data = {.u64 = kCommandTag}};
        epoll_ctl(poller_, EPOLL_CTL_ADD, commands_, &interest);
    }

    void run() {
        while (true) {
            std::array<epoll_event, kMostReadyAtOnce> ready;
            // An interrupted wait returns -1. The loop over the events is then skipped, and the
            // chores still get their turn.
            const int count = epoll_wait(poller_, ready.data(), ready.size(), sleepMs());
            for (int i = 0; i < count; ++i) {
                const std::uint64_t tag = ready[i].data.u64;
                if (tag == kCommandTag) {
                    if (!obey()) return;
                    continue;
                }
                // The low bit of a tag tells the two sockets of a player apart and the rest is the
                // player's slot: tags 6 and 7 are the HTTP connection and the room socket of slot
                // 3. Players are never removed, so a slot stays valid.
                Player& player = *players_.at(tag >> 1);
                (tag & 1) ? readRoom(player) : readHttp(player);
            }
            doWhatIsDue();
        }
    }

private:
    int sleepMs() const {
        if (due_.empty()) return static_cast<int>(kLongestSleep.count());
        // Rounded up, because rounding down would wake the loop just before the time and make it
        // spin. A chore due in 3.2 ms gives 4, an overdue one gives 0, and one that is far off
        // gives 50.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due_.top().when - Clock::now());
        return static_cast<int>(std::clamp(wait, 0ms, kLongestSleep).count());
    }

    bool obey() {
        CommandFrame frame;
        // The end of the pipe counts as an order to quit.
        if (!readAll(commands_, &frame, sizeof frame) || frame.command == kQuit) return false;
        if (frame.command == kGrow) {
            grow(frame.rooms);
            // This byte is sent even if a player could not enter. That failure shows only in the
            // report.
            const char done = 1;
            writeAll(answers_, &done, 1);
        } else if (frame.command == kMeasure) {
            // Forgets the failure noted so far along with the samples, so whoever wants to know of
            // trouble while growing has to ask for a report before this.
            seen_ = {};
        } else if (frame.command == kReport) {
            writeSamples(answers_, seen_.requests);
            writeSamples(answers_, seen_.messages);
            writeSamples(answers_, seen_.signIns);
            const std::uint64_t length = seen_.failure.size();
            writeAll(answers_, &length, sizeof length);
            writeAll(answers_, seen_.failure.data(), length);
        }
        return true;
    }

    // Keeps only the first failure, as later ones may merely follow from it. The crowd plays on.
    void fail(std::string what) {
        if (seen_.failure.empty()) seen_.failure = std::move(what);
    }

    // `rooms` is the total over all crowds, not a number to add. Crowds share the rooms by
    // remainder: with 3 crowds, number 1 asked to grow to 8 opens rooms 1, 4 and 7. The port
    // depends on the room alone, so the players of a room meet on the same server.
    void grow(int rooms) {
        for (int room = nextRoom_; room < rooms; ++room) {
            if (room % plan_.crowds != plan_.index) continue;
            const std::uint16_t port = plan_.ports[static_cast<std::size_t>(room) % plan_.ports.size()];
            for (int seat = 0; seat < kPlayersInARoom; ++seat) {
                try {
                    enter(room * kPlayersInARoom + seat, port, fmt::format("Crowd room {}", room));
                } catch (const std::exception& error) {
                    return fail(
                        fmt::format("player {} could not enter: {}", room * kPlayersInARoom + seat, error.what()));
                }
            }
        }
        nextRoom_ = std::max(nextRoom_, rooms);
    }

    void enter(int index, std::uint16_t port, const std::string& roomName) {
        auto player = std::make_unique<Player>();
        player->index = index;
        player->token = plan_.tokens.at(static_cast<std::size_t>(index));
        player->http = connectOverLoopback(port, addressOf(index));
        player->room = std::make_unique<RawRoomSocket>(port, addressOf(index));
        player->room->enter("bench", player->token, roomName);
        // The place the player is about to take in players_. The sockets are registered before it
        // is pushed, but events are only looked at back in run, when the slot is filled.
        const auto slot = static_cast<std::uint64_t>(players_.size());
        for (const std::uint64_t tag : {slot << 1, slot << 1 | 1}) {
            epoll_event interest{.events = EPOLLIN, .data = {.u64 = tag}};
            epoll_ctl(poller_, EPOLL_CTL_ADD, (tag & 1) ? player->room->descriptor() : player->http, &interest);
        }
        // Every chore starts at a random point of its pace, so that a crowd that comes at once does not act at once.
        const auto now = Clock::now();
        for (const Chore chore : kChores) {
            std::uniform_real_distribution<double> phase(0, paceOf(chore).most.count());
            due_.push({now + std::chrono::duration_cast<Clock::duration>(Seconds(phase(random_))),
                       static_cast<int>(slot), chore});
        }
        players_.push_back(std::move(player));
    }

    void doWhatIsDue() {
        const auto now = Clock::now();
        while (!due_.empty() && due_.top().when <= now) {
            // Copied, because pop would leave a reference to the top dangling.
            const Due due = due_.top();
            due_.pop();
            act(*players_[static_cast<std::size_t>(due.player)], due.chore, due.when);
            const Pace pace = paceOf(due.chore);
            std::uniform_real_distribution<double> interval(pace.least.count(), pace.most.count());
            // Counted from when the chore was due, not from now, so a crowd that runs late does
            // not ease the load. A ping due at 10.0 s but sent at 10.3 s is followed by one due at
            // 12.0 s. The shortest pace is two seconds, so the loop catches up and ends.
            due_.push({due.when + std::chrono::duration_cast<Clock::duration>(Seconds(interval(random_))), due.player,
                       due.chore});
        }
    }

    // Pings and messages go out on the room socket at once. The other chores are HTTP calls and
    // line up behind the one that is still waiting for its answer.
    void act(Player& player, Chore chore, Clock::time_point when) {
        if (chore == Chore::Ping) {
            player.pings.push_back(Clock::now());
            return player.room->send(room_request::Ping{});
        }
        if (chore == Chore::Message) {
            const auto sentAt = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
            // Microseconds wrap around in an int, and a delay is their difference.
            return player.room->send(room_request::Send{
                .target = RoomTarget::All, .name = "PositionUpdate", .arguments = {static_cast<int>(sentAt.count())}});
        }
        player.calls.push_back({chore, when});
        if (!player.awaiting) sendNextCall(player);
    }

    // The call stays at the front of the queue while its answer is awaited, since readHttp needs
    // its chore and due time. Calling this with an empty queue does nothing.
    void sendNextCall(Player& player) {
        if (player.calls.empty()) return;
        const Chore chore = player.calls.front().chore;
        std::string path;
        Fields form;
        switch (chore) {
            case Chore::Balance:
                path = endpoints::kDsLevel;
                form = {{webFields::kToken, player.token}};
                break;
            case Chore::Ledger:
                path = endpoints::kTransactions + player.token;
                form = {{webFields::transactions::kPage, "1"}};
                break;
            case Chore::Upload: {
                namespace upload = webFields::statistics;
                // The counter gives every upload of a player an id of its own, such as "crowd 12
                // 1" and then "crowd 12 2".
                const std::string document =
                    fmt::format(R"({{"{}":"{}","{}":1,"{}":0,"{}":1,"{}":"crowd {} {}"}})", webFields::kToken,
                                player.token, upload::kLevel, upload::kSubLevel, upload::kPlace, upload::kUploadId,
                                player.index, ++player.uploads);
                path = endpoints::kGameState;
                form = {{upload::kDocument, document}};
                break;
            }
            case Chore::SignIn:
                path = endpoints::kSignIn;
                form = {{"email", plan_.emails.at(static_cast<std::size_t>(player.index))},
                        {"password", plan_.password}};
                break;
            default: return;
        }
        const std::string body = encodeForm(form);
        const std::string request =
            fmt::format("POST /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: {}\r\nContent-Length: {}\r\n\r\n{}",
                        endpoints::kApi, path, kFormContentType, body.size(), body);
        // MSG_NOSIGNAL turns a closed connection into an error here. Without it, SIGPIPE would end
        // the whole crowd.
        if (send(player.http, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return fail(fmt::format("player {} could not send a request", player.index));
        player.awaiting = true;
    }

    // Takes one portion per event. The poller is level-triggered, so whatever is left in the
    // socket is announced again. With one request under way at a time, the buffer needs to hold no
    // more than one answer.
    void readHttp(Player& player) {
        char bytes[16384];
        const ssize_t count = recv(player.http, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count <= 0) {
            if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
            // A closed socket stays readable for ever, so it has to leave the poller or the loop
            // would never sleep again.
            epoll_ctl(poller_, EPOLL_CTL_DEL, player.http, nullptr);
            return fail(fmt::format("the server closed the connection of player {}", player.index));
        }
        player.received.append(bytes, static_cast<std::size_t>(count));
        const std::size_t headEnd = player.received.find("\r\n\r\n");
        if (headEnd == std::string::npos) return;
        constexpr std::string_view kLength = "Content-Length: ";
        const std::size_t length = player.received.find(kLength);
        // A length found beyond the head belongs to the body and does not count.
        if (length == std::string::npos || length > headEnd) return fail("an answer without its length");
        const std::size_t bodySize = std::stoul(player.received.substr(length + kLength.size()));
        // The four bytes are the blank line after the head. With headEnd at 100 and a body of 20
        // bytes, the answer is complete at 124.
        if (player.received.size() < headEnd + 4 + bodySize) return;

        const HttpCall call = player.calls.front();
        player.calls.pop_front();
        player.awaiting = false;
        const float delay = millisecondsSince(call.due);
        const Json reply = Json::parse(std::string_view(player.received).substr(headEnd + 4, bodySize));
        const bool ok = player.received.starts_with("HTTP/1.1 200") && reply["status"] == "success";
        if (call.chore == Chore::SignIn) {
            seen_.signIns.push_back(delay);
            if (reply["token"].text().empty()) fail(fmt::format("a sign-in was refused: {}", reply.dump()));
            // Later calls of this player carry the new token.
            player.token = reply["token"].text();
        } else {
            seen_.requests.push_back(delay);
            if (!ok) fail(fmt::format("a request failed: {}", player.received.substr(0, 300)));
        }
        // Must come after the last use of the body and before the next request, whose answer is
        // expected at the start of the buffer.
        player.received.erase(0, headEnd + 4 + bodySize);
        sendNextCall(player);
    }

    void readRoom(Player& player) {
        if (!player.room->fill()) {
            epoll_ctl(poller_, EPOLL_CTL_DEL, player.room->descriptor(), nullptr);
            return fail(fmt::format("the server closed the room socket of player {}", player.index));
        }
        // One fill may bring several events, so they are taken until none is left.
        while (const auto event = player.room->next()) {
            if (std::holds_alternative<room_event::Pong>(*event) && !player.pings.empty()) {
                // Pongs carry no mark of their ping here, so each is matched with the oldest one
                // outstanding.
                seen_.requests.push_back(millisecondsSince(player.pings.front()));
                player.pings.pop_front();
            } else if (const auto* message = std::get_if<room_event::Message>(&*event)) {
                const auto now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
                const int sentAt = message->arguments.at(0).toInt().value_or(0);
                // Subtracting as unsigned gives the right delay across the wrap: sent at
                // 2147483000 and received at -2147483296, it is 1000 microseconds, or 1 ms. Both
                // times come from the same process, since a room is never split between crowds.
                const auto delay =
                    static_cast<std::uint32_t>(static_cast<int>(now.count())) - static_cast<std::uint32_t>(sentAt);
                seen_.messages.push_back(static_cast<float>(delay) / 1000);
            } else if (const auto* closed = std::get_if<room_event::Closed>(&*event)) {
                fail(fmt::format("the room socket of player {} was closed, cause {}", player.index,
                                 static_cast<int>(closed->cause)));
            }
        }
    }

    CrowdPlan plan_;
    int commands_;
    int answers_;
    const int poller_ = epoll_create1(EPOLL_CLOEXEC);
    std::vector<std::unique_ptr<Player>> players_;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
    // The lowest room number that growing has not dealt with yet, counting the rooms of other
    // crowds.
    int nextRoom_ = 0;
    std::mt19937 random_;
    CrowdReport seen_;
};

}  // namespace

Crowd::Crowd(CrowdPlan plan) {
    std::array<int, 2> commands{};
    std::array<int, 2> answers{};
    if (pipe2(commands.data(), O_CLOEXEC) != 0 || pipe2(answers.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "making a crowd's pipes");
    // The child runs on from here with a copy of the plan, without starting another program.
    // O_CLOEXEC above keeps the pipes out of programs that the bench does start.
    process_ = fork();
    if (process_ < 0) throw std::system_error(errno, std::generic_category(), "starting a crowd");
    if (process_ == 0) {
        // If the child kept its own copy of the writing end, it could not see the end of the
        // command pipe.
        close(commands[1]);
        close(answers[0]);
        int status = 0;
        try {
            CrowdProcess(std::move(plan), commands[0], answers[1]).run();
        } catch (const std::exception& error) {
            fmt::print(stderr, "A crowd failed: {}\n", error.what());
            status = 1;
        }
        // The bench's own objects were copied with the process, and are the bench's to end.
        _exit(status);
    }
    endOnSignal(process_, SIGKILL);
    close(commands[0]);
    close(answers[1]);
    commands_ = commands[1];
    answers_ = answers[0];
}

Crowd::~Crowd() {
    const CommandFrame quit{kQuit, 0};
    try {
        writeAll(commands_, &quit, sizeof quit);
    } catch (const std::exception&) {
        // It has ended already.
    }
    close(commands_);
    close(answers_);
    const auto end = Clock::now() + kQuitPatience;
    // Asks every 10 ms whether the child has ended, for up to 10 seconds. After that it is killed,
    // and the blocking wait collects it so that no zombie remains.
    while (waitpid(process_, nullptr, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(process_, SIGKILL);
            waitpid(process_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    // Once the child has been collected, its process id may go to another process, which a signal
    // must not kill.
    forgetOnSignal(process_);
}

// Returns without waiting, so that several crowds can grow side by side. Each call needs one
// waitUntilGrown, or the byte left in the pipe would be read as the start of the next report.
void Crowd::startGrowing(int rooms) {
    const CommandFrame frame{kGrow, rooms};
    writeAll(commands_, &frame, sizeof frame);
}

void Crowd::waitUntilGrown() {
    char done = 0;
    if (!readAll(answers_, &done, 1)) throw std::runtime_error("a crowd has ended");
}

// Has no answer. The pipe keeps the order of commands, so a report asked for afterwards holds only
// what was seen since.
void Crowd::startMeasuring() {
    const CommandFrame frame{kMeasure, 0};
    writeAll(commands_, &frame, sizeof frame);
}

// Reads in exactly the order in which the child writes: requests, messages, sign-ins, then the
// failure's length and text. Reporting does not clear the samples, so a second report without
// startMeasuring in between contains the first one's too.
CrowdReport Crowd::report() {
    const CommandFrame frame{kReport, 0};
    writeAll(commands_, &frame, sizeof frame);
    CrowdReport report;
    report.requests = readSamples(answers_);
    report.messages = readSamples(answers_);
    report.signIns = readSamples(answers_);
    std::uint64_t length = 0;
    if (!readAll(answers_, &length, sizeof length)) throw std::runtime_error("a crowd has ended");
    report.failure.resize(length);
    if (!readAll(answers_, report.failure.data(), length)) throw std::runtime_error("a crowd has ended");
    return report;
}

}  // namespace vx
