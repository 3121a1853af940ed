// How long a message takes from one member of a room to the others while a separate vorlix-server holds 18,000 sockets
// in rooms of six, each sending a move every three seconds. The time includes this process's own sending and reading.
#include <fmt/format.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <deque>
#include <stdexcept>

#include "contract/address.h"
#include "tests/support/raw_room_socket.h"
#include "tests/support/server_process.h"
#include "tests/support/test_server.h"
#include "tests/temp_folder.h"
#include "tools/bench/bench.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Microseconds = std::chrono::microseconds;

constexpr std::size_t kSockets = 18'000;
constexpr std::size_t kRoomSize = 6;
constexpr Microseconds kSendInterval = 3s;
constexpr Microseconds kMeasuredTime = 12s;

class Crowd {
public:
    ~Crowd() { close(poller_); }

    void add(std::uint16_t port, const std::string& token) {
        const std::string room = fmt::format("Room {}", sockets_.size() / kRoomSize);
        RawRoomSocket& socket = sockets_.emplace_back(port);
        socket.enter("bench", token, room);
        epoll_event interest{.events = EPOLLIN, .data = {.ptr = &socket}};
        epoll_ctl(poller_, EPOLL_CTL_ADD, socket.descriptor(), &interest);
        sendDue();
        receive(0ms);
    }

    /// The delay, in milliseconds, of every copy of the messages sent during `time`.
    std::vector<double> measure(Microseconds time) {
        measuring_ = true;
        const Microseconds start = now();
        const std::size_t firstTurn = turn_;
        while (now() < start + time) {
            sendDue();
            receive(1ms);
        }
        const std::size_t expected = (turn_ - firstTurn) * (kRoomSize - 1);
        while (delays_.size() < expected && now() < start + time + kSendInterval) receive(1ms);
        if (delays_.size() != expected)
            throw std::runtime_error(fmt::format("{} of {} arrived", delays_.size(), expected));
        return delays_;
    }

private:
    Microseconds now() const { return std::chrono::round<Microseconds>(std::chrono::steady_clock::now() - epoch_); }

    /// The sockets take turns, spread evenly over the interval.
    void sendDue() {
        for (const std::size_t due = now() * kSockets / kSendInterval; turn_ < due; ++turn_) {
            if (turn_ % kSockets < sockets_.size()) sockets_[turn_ % kSockets].send(nextRequest());
        }
    }

    /// While the crowd is still gathering, a ping keeps the server from taking a socket for dead.
    RoomRequest nextRequest() const {
        if (!measuring_) return room_request::Ping{};
        const int sentAt = static_cast<int>(now().count());
        return room_request::Send{.name = "PositionUpdate",
                                  .arguments = {sentAt, glm::vec3(1), 60.f, glm::vec3(2), 120.f, "NONE"}};
    }

    void receive(std::chrono::milliseconds patience) {
        std::array<epoll_event, 256> ready;
        const int count = epoll_wait(poller_, ready.data(), ready.size(), static_cast<int>(patience.count()));
        for (int i = 0; i < count; ++i) read(*static_cast<RawRoomSocket*>(ready[i].data.ptr));
    }

    void read(RawRoomSocket& socket) {
        if (!socket.fill()) throw std::runtime_error("the server dropped a socket");
        while (const auto event = socket.next()) {
            const auto* message = std::get_if<room_event::Message>(&*event);
            if (!message) continue;
            const Microseconds sentAt(message->arguments.at(0).toInt().value());
            delays_.push_back((now() - sentAt) / 1.0ms);
        }
    }

    const std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    const int poller_ = epoll_create1(EPOLL_CLOEXEC);
    std::deque<RawRoomSocket> sockets_;
    std::size_t turn_ = 0;
    bool measuring_ = false;
    std::vector<double> delays_;
};

void measureRelay() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const TempFolder folder;
    const std::string token = TestServer({.dataFolder = folder.path()}).newAccount("Crowd").token;
    // The whole crowd comes from loopback, where a real one would come from many addresses.
    const ServerProcess server(folder.path(), {"--limit", fmt::format("connections-per-address={}", kSockets + 1)});
    const std::uint16_t port = parseUrl(server.url())->port;
    Crowd crowd;
    for (std::size_t count = 0; count < kSockets; ++count) crowd.add(port, token);

    const std::vector<double> delays = crowd.measure(kMeasuredTime);
    report("room_relay_p50_ms", percentile(delays, 0.5), "ms");
    report("room_relay_p99_ms", percentile(delays, 0.99), "ms");
    report("room_relay_server_mib", server.peakMemoryMiB(), "MiB");
}

const Measurement kRoomRelay("room_relay", measureRelay);

}  // namespace
}  // namespace vx
