// vorlix-server: the web service and the rooms on one port, until it is told to stop.
#include <fmt/format.h>
#include <sys/resource.h>

#include <csignal>
#include <span>

#include "server/server.h"

namespace {

constexpr char kUsage[] =
    R"(Usage: vorlix-server [--data DIR] [--listen HOST:PORT] [--cert FILE --key FILE] [--public-url URL]

  --data        the folder of the database and the outbox (default: vorlix/server in the XDG data folder)
  --listen      default {}:{}; port 0 takes a free one. Any other host than loopback needs TLS.
  --cert --key  the TLS certificate chain and its private key, as PEM
  --public-url  the address under which players reach the server, for links and pictures

Mail goes to the relay in VORLIX_SMTP_URL (with VORLIX_SMTP_USER, VORLIX_SMTP_PASSWORD and VORLIX_MAIL_FROM),
or else into the outbox folder.
)";

std::string environment(const char* name, std::string fallback = "") {
    const char* value = std::getenv(name);
    return value && *value ? value : std::move(fallback);
}

vx::ServerOptions defaultOptions() {
    return {.dataFolder = environment("XDG_DATA_HOME", environment("HOME", ".") + "/.local/share") + "/vorlix/server",
            .smtp = {environment("VORLIX_SMTP_URL"), environment("VORLIX_SMTP_USER"),
                     environment("VORLIX_SMTP_PASSWORD"), environment("VORLIX_MAIL_FROM", vx::SmtpSettings().sender)},
            .log = vx::ServerLog::toStandardError()};
}

bool applyOption(vx::ServerOptions& options, std::string_view name, std::string_view value) {
    if (name == "--data") {
        options.dataFolder = value;
    } else if (name == "--listen" && vx::parseHostPort(value)) {
        options.listen = *vx::parseHostPort(value);
    } else if (name == "--cert") {
        options.certificateFile = value;
    } else if (name == "--key") {
        options.keyFile = value;
    } else if (name == "--public-url" && vx::isSafeForSecrets(value)) {
        options.publicUrl = value;
    } else {
        return false;
    }
    return !value.empty();
}

std::optional<vx::ServerOptions> readOptions(std::span<char*> arguments) {
    vx::ServerOptions options = defaultOptions();
    for (; !arguments.empty(); arguments = arguments.subspan(2)) {
        if (arguments.size() < 2 || !applyOption(options, arguments[0], arguments[1])) return std::nullopt;
    }
    return options;
}

/// Each player holds a socket, and the usual limit is 1,024.
void allowManyConnections() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

void serveUntilSignalled(vx::ServerOptions options) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const vx::Server server(std::move(options));
    fmt::print("listening on {}\n", server.url());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    const bool help = argc == 2 && std::string_view(argv[1]) == "--help";
    const auto options = readOptions({argv + 1, argv + argc});
    if (!options) {
        fmt::print(help ? stdout : stderr, kUsage, vx::kDefaultHost, vx::kDefaultPort);
        return help ? 0 : 2;
    }
    try {
        allowManyConnections();
        serveUntilSignalled(*options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "vorlix-server: {}\n", error.what());
        return 1;
    }
}
