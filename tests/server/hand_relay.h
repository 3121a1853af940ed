// A mail relay by hand on loopback, which agrees to everything and tells what it was told, as slowly as asked.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace vx {

/// Serves the next connection, greeting it after `pause`, and returns what it was told; nothing when no connection
/// comes within `patience`, which bounds each read as well.
inline std::string actAsRelay(int listener, std::chrono::milliseconds pause = {},
                              std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    pollfd waiting{.fd = listener, .events = POLLIN};
    if (poll(&waiting, 1, static_cast<int>(patience.count())) <= 0) return {};
    const int peer = accept(listener, nullptr, nullptr);
    if (peer < 0) return {};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience);
    const timeval readPatience{.tv_sec = seconds.count(), .tv_usec = (patience - seconds).count() * 1000};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &readPatience, sizeof readPatience);
    const auto say = [&](std::string_view line) { send(peer, line.data(), line.size(), MSG_NOSIGNAL); };
    std::this_thread::sleep_for(pause);
    say("220 ready\r\n");
    std::string heard;
    bool inMessage = false;
    for (char next = 0; read(peer, &next, 1) == 1;) {
        heard += next;
        if (!heard.ends_with(inMessage ? "\r\n.\r\n" : "\r\n")) continue;
        inMessage = heard.ends_with("DATA\r\n");
        say(inMessage ? "354 go on\r\n" : "250 ok\r\n");
    }
    close(peer);
    return heard;
}

}  // namespace vx
