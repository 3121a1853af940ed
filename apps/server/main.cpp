// vorlix-server: the web service and the rooms on one port, until it is told to stop, or has had no client for a while.
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <iostream>
#include <span>

#include "server/server.h"
#include "server/server_processes.h"
#include "server/store/database.h"
#include "server/web/password_hashing.h"

namespace {

// Format string that `main` fills in order with the default host, the default port and the text of
// `limitList`. A literal brace added to this text has to be doubled.
constexpr char kUsage[] =
    R"(Usage: vorlix-server [--data DIR] [--database URI] [--listen HOST:PORT] [--cert FILE --key FILE]
                     [--public-url URL] [--take-over DIR] [--until-idle SECONDS] [--log FILE] [--limit NAME=NUMBER]...

  --data        the folder of the database and the outbox (default: vorlix/server in the XDG data folder)
  --database    sqlite:PATH, or postgresql://HOST:PORT/NAME, which several servers may share; the default is the
                SQLite file in the data folder. PostgreSQL's password goes in ~/.pgpass or PGPASSWORD, never here
  --listen      default {}:{}; port 0 takes a free one. Any other host than loopback needs TLS.
  --cert --key  the TLS certificate chain and its private key, as PEM
  --public-url  the address under which players reach the server, for links and pictures
  --take-over   another data folder, whose database is copied to start from when --data holds none yet
  --until-idle  ends by itself once it has had no client for so many seconds
  --log         writes the log to this file, which keeps the last few megabytes, and not to the standard error
  --limit       one of the limits below; docs/web-service.md tells what each does

{}
Mail goes to the relay in VORLIX_SMTP_URL (with VORLIX_SMTP_USER, VORLIX_SMTP_PASSWORD and VORLIX_MAIL_FROM),
or else into the outbox folder.
)";

// An unset variable and one set to the empty string are treated alike: both give the fallback.
std::string environment(const char* name, std::string fallback = "") {
    const char* value = std::getenv(name);
    return value && *value ? value : std::move(fallback);
}

// Accepts a positive whole number and nothing after it: "90" gives 90 seconds, while "90s", "0",
// "-5", an empty text and a number too large for an int give no value.
std::optional<std::chrono::seconds> seconds(std::string_view text) {
    int count = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), count);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size() || count <= 0) return std::nullopt;
    return std::chrono::seconds(count);
}

// The idle limit stands beside the server's options because the serving functions take it as an
// argument of its own.
struct ProgramOptions {
    vx::ServerOptions server;
    // Empty unless --until-idle was given.
    std::optional<std::chrono::seconds> idleLimit;
};

// The values that hold until `applyOption` overwrites them. The mail relay's settings come from
// the environment alone, since no option sets them, which also keeps its password off the command
// line.
vx::ServerOptions defaultOptions() {
    return {.dataFolder = vx::defaultDataFolder() / "server",
            .smtp = {environment("VORLIX_SMTP_URL"), environment("VORLIX_SMTP_USER"),
                     environment("VORLIX_SMTP_PASSWORD"), environment("VORLIX_MAIL_FROM", vx::SmtpSettings().sender)},
            .log = vx::ServerLog::toStandardError()};
}

// Kept as whole numbers here, and turned into the server's units by `limitsFrom`.
struct LimitFigures {
    // `figuresOf` fills these fields by position, and they share one type, so a field moved here
    // without its line there still compiles and swaps two limits.
    long long bodyMemoryMiB, bodyMemoryMiBPerAddress, smallBodyKiB, bodyPatience, leastBodyRate, longestBody;
    long long connectionsPerAddress, mostConnections, listingIntervalMs, leastLapMs, gameSpeed;
    long long freeSignInFailures, freeSignInFailuresPerAddress, signInDelayMs, longestSignInDelay;
    long long mailsPerRecipientPerHour, mailsPerAddressPerHour, signUpsPerAddressPerHour, trackMiB, recordingMiB;
};

// Shifting drops what is less than a whole unit: 1,572,864 bytes become 1 MiB. `applyLimit` sends
// all the figures through here and back, so a byte limit has to be a whole number of its unit to
// come through unchanged when another limit is set.
LimitFigures figuresOf(const vx::ServerLimits& limits) {
    const vx::WebLimits& web = limits.web;
    return {static_cast<long long>(limits.bodyBytesInFlight >> 20),
            static_cast<long long>(limits.bodyBytesPerAddress >> 20),
            static_cast<long long>(limits.smallBodyBytes >> 10),
            limits.bodyPatience.count(),
            static_cast<long long>(limits.leastBodyRate),
            limits.longestBody.count(),
            limits.connectionsPerAddress,
            limits.mostConnections,
            limits.listingInterval.count(),
            limits.leastLap.count(),
            limits.gameSpeed,
            web.freeSignInFailures,
            web.freeSignInFailuresPerAddress,
            web.signInDelay.count(),
            web.longestSignInDelay.count(),
            web.mailsPerRecipientPerHour,
            web.mailsPerAddressPerHour,
            web.signUpsPerAddressPerHour,
            static_cast<long long>(web.trackBytesPerAccount >> 20),
            static_cast<long long>(web.recordingBytesPerAccount >> 20)};
}

// The inverse of `figuresOf`. The limits are built anew, so a field left out here would fall back
// to its default each time `applyLimit` runs.
vx::ServerLimits limitsFrom(const LimitFigures& figures) {
    // The narrowing loses nothing of a figure from the command line, as `applyLimit` takes none
    // above 2^30.
    const auto count = [](long long figure) { return static_cast<int>(figure); };
    // Widened before the shift: the largest accepted figure, 2^30, becomes 2^50 bytes, which needs
    // a 64-bit size.
    const auto mebibytes = [](long long figure) { return static_cast<std::size_t>(figure) << 20; };
    return {.bodyBytesInFlight = mebibytes(figures.bodyMemoryMiB),
            .bodyBytesPerAddress = mebibytes(figures.bodyMemoryMiBPerAddress),
            .smallBodyBytes = static_cast<std::size_t>(figures.smallBodyKiB) << 10,
            .bodyPatience = std::chrono::seconds(figures.bodyPatience),
            .leastBodyRate = static_cast<std::size_t>(figures.leastBodyRate),
            .longestBody = std::chrono::seconds(figures.longestBody),
            .connectionsPerAddress = count(figures.connectionsPerAddress),
            .mostConnections = count(figures.mostConnections),
            .listingInterval = std::chrono::milliseconds(figures.listingIntervalMs),
            .leastLap = std::chrono::milliseconds(figures.leastLapMs),
            .gameSpeed = count(figures.gameSpeed),
            .web = {.freeSignInFailures = count(figures.freeSignInFailures),
                    .freeSignInFailuresPerAddress = count(figures.freeSignInFailuresPerAddress),
                    .signInDelay = std::chrono::milliseconds(figures.signInDelayMs),
                    .longestSignInDelay = std::chrono::seconds(figures.longestSignInDelay),
                    .mailsPerRecipientPerHour = count(figures.mailsPerRecipientPerHour),
                    .mailsPerAddressPerHour = count(figures.mailsPerAddressPerHour),
                    .signUpsPerAddressPerHour = count(figures.signUpsPerAddressPerHour),
                    .trackBytesPerAccount = mebibytes(figures.trackMiB),
                    .recordingBytesPerAccount = mebibytes(figures.recordingMiB)}};
}

/// A limit as the command line names it.
struct LimitName {
    std::string_view name;
    // A pointer to a member, so that one table serves both `limitList`, which reads the figure,
    // and `applyLimit`, which writes it.
    long long LimitFigures::* figure;
    std::string_view meaning;
};

// A new limit needs an entry here, a field in `LimitFigures` and a line in both `figuresOf` and
// `limitsFrom`. The help lists the entries in this order.
constexpr LimitName kLimits[] = {
    {"body-memory-mib", &LimitFigures::bodyMemoryMiB, "request bodies on their way in, over all connections"},
    {"body-memory-mib-per-address", &LimitFigures::bodyMemoryMiBPerAddress, "the same from one address"},
    {"small-body-kib", &LimitFigures::smallBodyKiB, "a body up to this size counts against neither"},
    {"body-patience", &LimitFigures::bodyPatience,
     "seconds for a begun handshake or head to end, and for a body to keep the least rate"},
    {"least-body-rate", &LimitFigures::leastBodyRate, "bytes a second"},
    {"longest-body", &LimitFigures::longestBody, "seconds for a whole body, however steady"},
    {"connections-per-address", &LimitFigures::connectionsPerAddress, "open connections from one address"},
    {"most-connections", &LimitFigures::mostConnections, "open connections in all; 0 from the descriptor limit"},
    {"listing-interval-ms", &LimitFigures::listingIntervalMs, "the least time between two lists to a lobby"},
    {"least-lap-ms", &LimitFigures::leastLapMs,
     "the least time of a lap of a room's race, and of a track's; a shorter race pays nothing"},
    {"game-speed", &LimitFigures::gameSpeed,
     "for tests: games this many times faster than the clock drive laps sooner"},
    {"free-sign-in-failures", &LimitFigures::freeSignInFailures, "wrong passwords for an account that cost no wait"},
    {"free-sign-in-failures-per-address", &LimitFigures::freeSignInFailuresPerAddress, "the same from an address"},
    {"sign-in-delay-ms", &LimitFigures::signInDelayMs, "the first wait, which doubles with each more failure"},
    {"longest-sign-in-delay", &LimitFigures::longestSignInDelay, "seconds that a wait grows to at most"},
    {"mails-per-recipient-per-hour", &LimitFigures::mailsPerRecipientPerHour, "reset and invitation mails"},
    {"mails-per-address-per-hour", &LimitFigures::mailsPerAddressPerHour, "the same, asked for from one address"},
    {"sign-ups-per-address-per-hour", &LimitFigures::signUpsPerAddressPerHour, "accounts made from one address"},
    {"track-mib-per-account", &LimitFigures::trackMiB, "stored tracks; the oldest give way"},
    {"recording-mib-per-account", &LimitFigures::recordingMiB, "stored recordings; the oldest give way"},
};

// The figures are taken from default-made `ServerLimits`, so the help follows whatever defaults
// the server has.
std::string limitList() {
    const LimitFigures defaults = figuresOf({});
    std::string list = "Limits, with their defaults:\n";
    for (const LimitName& limit : kLimits) {
        // Names are padded to 34 columns, one more than the longest has, and the figures are
        // aligned to the right. A longer name would push its row out of line.
        list += fmt::format("  {:34} {:>9}  {}\n", limit.name, defaults.*limit.figure, limit.meaning);
    }
    return list;
}

// Takes one NAME=NUMBER, and leaves `limits` untouched when it returns false. With
// "track-mib-per-account=64", the name is looked up in `kLimits`, `trackMiB` becomes 64, and
// `limitsFrom` turns that into 67,108,864 bytes.
bool applyLimit(vx::ServerLimits& limits, std::string_view setting) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = setting.substr(0, equals);
    const std::string_view number = setting.substr(equals + 1);
    long long value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number has to be read to its last character, so "64MiB" is refused, and so is an empty
    // one. Zero passes, which most-connections gives a meaning of its own. The upper bound keeps
    // the conversions in `limitsFrom` within range.
    if (read.ec != std::errc() || read.ptr != number.data() + number.size() || value < 0 || value > (1 << 30)) {
        return false;
    }
    // The name has to match exactly, including its case.
    const auto limit = std::ranges::find(kLimits, name, &LimitName::name);
    if (limit == std::end(kLimits)) return false;
    // Starts from the limits as they stand and not from the defaults, so that several --limit
    // options add up. When a name is repeated, the last one wins.
    LimitFigures figures = figuresOf(limits);
    figures.*limit->figure = value;
    limits = limitsFrom(figures);
    return true;
}

// Every process of the machine sees the command line, so it holds no password.
bool isDatabaseAddress(std::string_view value) {
    const auto address = vx::backend::DatabaseAddress::parse(value);
    // An address that cannot be parsed is refused here. A SQLite one names a file and passes
    // without the search for a password.
    if (!address || address->kind == vx::backend::DatabaseAddress::Kind::SQLite) return address.has_value();
    const std::string_view rest = value.substr(value.find("://") + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?"));
    // Only a colon before the last "@" counts, here the one in "ann:pw". Without an "@" the
    // searched part is empty, so the port's colon in "db:5432" is not taken for a password. A
    // password given as a query parameter is caught by the second test.
    const bool hasPassword =
        authority.substr(0, authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@')).find(':') !=
            std::string_view::npos ||
        value.find("password=") != std::string_view::npos;
    // Said here because the caller learns only that the option was refused, and `main` then prints
    // the general usage.
    if (hasPassword) std::cerr << "The database's password goes in ~/.pgpass or PGPASSWORD, not on the command line.\n";
    return !hasPassword;
}

// Checks of a value stand in the conditions, next to the name. A known option with a bad value
// therefore falls through to the last branch and is refused like an unknown one.
bool applyOption(ProgramOptions& program, std::string_view name, std::string_view value) {
    vx::ServerOptions& options = program.server;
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
    } else if (name == "--limit") {
        // Returns at once, since `applyLimit` has already judged the whole setting.
        return applyLimit(options.limits, value);
    } else if (name == "--database" && isDatabaseAddress(value)) {
        options.database = value;
    } else if (name == "--take-over") {
        options.formerFolder = value;
    } else if (name == "--until-idle" && seconds(value)) {
        program.idleLimit = seconds(value);
    } else if (name == "--log" && !value.empty()) {
        options.log = vx::ServerLog::toFile(std::filesystem::path(value));
    } else {
        return false;
    }
    // Refuses an empty value for the options that have no check of their own, such as --data and
    // --cert. The field has been overwritten by then, which does no harm because `readOptions`
    // drops the options on false.
    return !value.empty();
}

// Gives no value as soon as one option is refused. No arguments at all give the defaults.
std::optional<ProgramOptions> readOptions(std::span<char*> arguments) {
    ProgramOptions options{defaultOptions()};
    // Every option takes a value, so the arguments are read in pairs, and a name left over at the
    // end is an error. This also makes a lone --help fail, which `main` relies on.
    for (; !arguments.empty(); arguments = arguments.subspan(2)) {
        if (arguments.size() < 2 || !applyOption(options, arguments[0], arguments[1])) return std::nullopt;
    }
    return options;
}

/// Each player holds a socket, and the usual limit is 1,024.
void allowManyConnections() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // A process may raise its soft limit as far as the hard one without special rights.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

int serveUntilSignalledOrIdle(ProgramOptions options) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit the mask of the thread that starts them, so this has to come before the
    // serving functions are called.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection that the client has closed would otherwise end the whole process.
    // Ignored, it becomes an error of that one write.
    std::signal(SIGPIPE, SIG_IGN);

    const auto tellAddress = [](const std::string& url) {
        fmt::print("listening on {}\n", url);
        // Standard output is buffered when it goes to a pipe or a file, and a program waiting
        // there for the address would not see the line until much later.
        std::fflush(stdout);
    };
    if (vx::needsSeveralProcesses()) {
        // Only the member `server` is moved from, so `idleLimit` may still be read in the same
        // call.
        return vx::serveInProcesses(std::move(options.server), options.idleLimit, tellAddress);
    }
    return vx::serveInOneProcess(std::move(options.server), options.idleLimit, tellAddress);
}

}  // namespace

// Exits with 0 after --help, 2 for a command line it refuses and 1 for an exception while starting
// or serving. Otherwise the serving function decides.
int main(int argc, char** argv) {
    // Started by the server itself, one of the processes that hash its passwords.
    if (argc == 3 && std::string_view(argv[1]) == vx::backend::kHashingHelperArgument) {
        // This has to come before the options are read, as `readOptions` would refuse these
        // arguments. The last one is read as a process id.
        return vx::backend::servePasswordHashes(3, static_cast<pid_t>(std::atol(argv[2])));
    }
    const bool help = argc == 2 && std::string_view(argv[1]) == "--help";
    // For --help this gives no value, so the help and the refusal share the branch below. `help`
    // then picks the output stream and the exit code.
    const auto options = readOptions({argv + 1, argv + argc});
    if (!options) {
        fmt::print(help ? stdout : stderr, kUsage, vx::kDefaultHost, vx::kDefaultPort, limitList());
        return help ? 0 : 2;
    }
    try {
        allowManyConnections();
        // `options` is const, so a copy is made that can be completed and moved on.
        ProgramOptions program = *options;
        // Resolved to the real path now, because /proc/self means a different process to whoever
        // opens it later.
        program.server.hashingProgram = std::filesystem::canonical("/proc/self/exe");
        return serveUntilSignalledOrIdle(std::move(program));
    } catch (const std::exception& error) {
        fmt::print(stderr, "vorlix-server: {}\n", error.what());
        return 1;
    }
}
