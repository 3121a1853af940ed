// How many signed-in reads a separate vorlix-server answers in a second, with 1,000 connections that each ask again as
// soon as they have their answer.
#include <fmt/format.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <deque>

#include "contract/address.h"
#include "contract/endpoints.h"
#include "contract/form.h"
#include "tests/support/server_process.h"
#include "tests/support/test_server.h"
#include "tests/temp_folder.h"
#include "tools/bench/bench.h"

namespace vx {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

constexpr int kConnections = 1'000;
constexpr auto kWarmUp = 500ms;
constexpr auto kMeasuredTime = 3s;

class RepeatingReader {
public:
    RepeatingReader(asio::io_context& io, const tcp::endpoint& server, const std::string& request, int& answers)
        : socket_(io), request_(request), answers_(answers) {
        socket_.connect(server);
        ask();
    }

private:
    void ask() {
        asio::write(socket_, asio::buffer(request_));
        answer_.clear();
        // The answer is one flat JSON object.
        asio::async_read_until(socket_, asio::dynamic_buffer(answer_), '}', [this](auto error, size_t) {
            if (error || !answer_.starts_with("HTTP/1.1 200")) throw std::runtime_error("a read failed: " + answer_);
            ++answers_;
            ask();
        });
    }

    tcp::socket socket_;
    const std::string& request_;
    int& answers_;
    std::string answer_;
};

/// Never sleeps: on loopback, the time that it takes to wake this process would be spent by the server.
void spin(asio::io_context& io, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) io.poll_one();
}

void measureReads() {
    const TempFolder folder;
    const std::string form =
        encodeForm({{"token", TestServer({.dataFolder = folder.path()}).newAccount("Reader").token}});
    const std::string request =
        fmt::format("POST /{}{} HTTP/1.1\r\nHost: {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n\r\n{}",
                    endpoints::kApi, endpoints::kDsLevel, kDefaultHost, kFormContentType, form.size(), form);
    // Every reader comes from loopback, where a real crowd would come from many addresses.
    const ServerProcess server(folder.path(), {"--limit", fmt::format("connections-per-address={}", kConnections + 1)});
    const tcp::endpoint address(asio::ip::make_address(kDefaultHost), parseUrl(server.url())->port);

    asio::io_context io(1);
    int answers = 0;
    std::deque<RepeatingReader> readers;
    for (int i = 0; i < kConnections; ++i) readers.emplace_back(io, address, request, answers);
    spin(io, kWarmUp);
    answers = 0;
    const double seconds = secondsFor([&] { spin(io, kMeasuredTime); });
    report("web_reads_per_s", answers / seconds, "1/s");
}

const Measurement kWebReads("web_reads", measureReads);

}  // namespace
}  // namespace vx
