// The Vorlix server on a port: it listens on a thread of its own from construction to destruction.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "contract/address.h"
#include "server/log.h"
#include "server/web/mailer.h"

namespace vx {

struct ServerOptions {
    std::filesystem::path dataFolder;
    /// A data folder whose database this server starts from, when its own folder holds none yet. It is copied, and
    /// stays as it was.
    std::filesystem::path formerFolder;
    /// Port 0 takes any free port.
    HostPort listen{kDefaultHost, kDefaultPort};
    /// PEM files. Without them the server speaks clear text, which it does on loopback only.
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
    /// The base address in links and mail; `url()` when empty.
    std::string publicUrl;
    SmtpSettings smtp;
    ServerLog log;
    /// For tests: the cheapest password hashes, and a database that does not wait for the disk.
    bool quick = false;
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

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vx
