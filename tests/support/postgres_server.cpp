/*
 * Runs PostgreSQL's own command-line programs as child processes to give a test a private server.
 * The constructor copies a prepared cluster into the object's folder, starts it on a loopback port
 * and reads its process id from the pid file; the destructor stops it by that id. What touches the
 * cluster's files runs as the unprivileged account, while the clients createdb and pg_dump run as
 * the test's own user. A program that fails surfaces as a runtime_error carrying its log.
 */
#include "tests/support/postgres_server.h"

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/end_on_signal.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

/// Debian keeps each major version's programs apart; the newest is taken.
std::filesystem::path programFolder() {
    std::vector<std::filesystem::path> found;
    // With an error code, a folder that does not exist gives an empty range instead of an
    // exception, so the result is an empty path and whyMissing has its answer.
    std::error_code missing;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", missing)) {
        if (std::filesystem::exists(version.path() / "bin" / "pg_ctl")) found.push_back(version.path() / "bin");
    }
    // Compared as numbers, since as text "9" would come after "16". The path ends in "16/bin", so
    // the version is the name of its parent.
    std::ranges::sort(found, [](const auto& a, const auto& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.empty() ? std::filesystem::path() : found.back();
}

struct Account {
    uid_t user = 0;
    gid_t group = 0;
};

/// Who runs the server: nobody, when we are root.
std::optional<Account> unprivileged() {
    // No account means that the child stays the user it is.
    if (geteuid() != 0) return std::nullopt;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) throw std::runtime_error("there is no user \"nobody\" to run PostgreSQL as");
    return Account{nobody->pw_uid, nobody->pw_gid};
}

/// Runs the program to its end, as `account` where given, its output going to `log`. Throws unless it succeeds.
void runToEnd(const std::vector<std::string>& command, const std::optional<Account>& account,
              const std::filesystem::path& log) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start " + command.front());
    if (child == 0) {
        // Opened before the change of user, so that the log may lie where only the test's own user
        // can write. Appending keeps the output of earlier runs, such as a first failed start.
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (output >= 0) {
            dup2(output, 1);
            dup2(output, 2);
        }
        // The user goes last: after setuid the process no longer has the right to change its
        // groups.
        if (account && (setgroups(0, nullptr) != 0 || setgid(account->group) != 0 || setuid(account->user) != 0)) {
            _exit(126);
        }
        std::vector<char*> arguments;
        for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments.front(), arguments.data());
        // Reached only when execv fails, as it does not return otherwise. The parent sees 127 as a
        // failure like any other.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has not exited in this sense, so it counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream text(log);
        throw std::runtime_error(command.front() + " failed: " + std::string(std::istreambuf_iterator<char>(text), {}));
    }
}

int freePort() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel choose, and getsockname then tells which port it chose.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(listener);
        throw std::runtime_error("no free port");
    }
    close(listener);
    return ntohs(address.sin_port);
}

void giveTo(const std::filesystem::path& path, const std::optional<Account>& account) {
    if (account && chown(path.c_str(), account->user, account->group) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " to the server's user");
    }
}

/// Held until it goes.
struct FileLock {
    // Waits while another process holds the lock. O_CLOEXEC keeps initdb from inheriting the
    // descriptor: a copy in a child would hold the lock after this one is closed.
    explicit FileLock(const std::filesystem::path& file)
        : descriptor(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + file.string());
    }
    ~FileLock() { close(descriptor); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    int descriptor;
};

/// An empty cluster, made once for all the tests of this machine and user (initdb takes seconds), which each server
/// copies: made aside and renamed, under a lock, so that tests that start together make it once.
std::filesystem::path clusterTemplate(const std::filesystem::path& programs, const std::optional<Account>& account) {
    // Programs in /usr/lib/postgresql/16/bin, run by user 1000, give "vorlix-postgres-16-1000";
    // another version or user gets a template of its own.
    const auto base =
        std::filesystem::temp_directory_path() /
        ("vorlix-postgres-" + programs.parent_path().filename().string() + "-" + std::to_string(geteuid()));
    const auto ready = base / "cluster";
    // This look needs no lock, because the rename at the end puts the cluster under this name only
    // when it is complete.
    if (std::filesystem::exists(ready / "PG_VERSION")) return ready;
    std::filesystem::create_directories(base);
    const FileLock lock(base / "lock");
    // Another test may have finished the cluster while this one waited for the lock.
    if (std::filesystem::exists(ready / "PG_VERSION")) return ready;
    const auto making = base / "making";
    // An attempt that was cut short may have left files here, and initdb refuses a folder that is
    // not empty.
    std::filesystem::remove_all(making);
    std::filesystem::create_directories(making);
    // The server's user must pass through this folder to reach the cluster, which takes the
    // execute bit but not the right to list or write.
    std::filesystem::permissions(base, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_exec);
    giveTo(making, account);
    runToEnd({(programs / "initdb").string(), "-D", (making / "data").string(), "-U", "vorlix", "-A", "trust", "-N",
              "-E", "UTF8", "--locale=C.UTF-8"},
             account, base / "initdb.log");
    std::filesystem::rename(making / "data", ready);
    return ready;
}

}  // namespace

std::string PostgresServer::whyMissing() {
    if (programFolder().empty()) {
        return "PostgreSQL is not installed (Debian's package postgresql; ./test.sh installs it)";
    }
    return "";
}

PostgresServer::PostgresServer() {
    const auto programs = programFolder();
    if (programs.empty()) throw std::runtime_error(whyMissing());
    const auto account = unprivileged();
    const auto data = folder_.path() / "data";
    giveTo(folder_.path(), account);
    // The account makes the copy itself and so owns it; PostgreSQL refuses a data folder that
    // belongs to another user.
    runToEnd({"/bin/cp", "-a", clusterTemplate(programs, account).string(), data.string()}, account,
             folder_.path() / "copy.log");
    // A port that another takes between our look and the server's start fails the start: then another port.
    for (int attempt = 1;; ++attempt) {
        port_ = freePort();
        try {
            // With -w, pg_ctl returns once the server is ready, or fails after 60 seconds. The
            // socket goes into the test's folder, so servers do not meet in a shared one.
            runToEnd({(programs / "pg_ctl").string(), "start", "-w", "-t", "60", "-D", data.string(), "-l",
                      (folder_.path() / "server.log").string(), "-o",
                      "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_.path().string() +
                          " -c fsync=off -c max_connections=200 -c shared_buffers=32MB"},
                     account, folder_.path() / "pg_ctl.log");
            break;
        } catch (const std::runtime_error&) {
            if (attempt == 3) throw;
        }
    }
    // The first line of the pid file is the server's process id. The server is a child of pg_ctl,
    // not of this process.
    std::ifstream pidFile(data / "postmaster.pid");
    pidFile >> id_;
    if (id_ <= 0) throw std::runtime_error("PostgreSQL started without telling its process id");
    // Immediate shutdown: it ends its connections' processes and then itself, with nobody waiting for it.
    endOnSignal(id_, SIGQUIT);
}

PostgresServer::~PostgresServer() {
    if (id_ <= 0) return;
    // Fast shutdown: it ends its connections and removes its pid file once it has stopped.
    kill(id_, SIGINT);
    const auto limit = std::chrono::steady_clock::now() + 30s;
    const auto pidFile = folder_.path() / "data" / "postmaster.pid";
    // The pid file is watched because waitpid works only for a process's own children.
    while (std::filesystem::exists(pidFile) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(10ms);
    }
    if (std::filesystem::exists(pidFile)) kill(id_, SIGKILL);
    forgetOnSignal(id_);
}

std::string PostgresServer::newDatabase() {
    const std::string name = "vorlix_" + std::to_string(++databases_);
    runToEnd(
        {(programFolder() / "createdb").string(), "-h", "127.0.0.1", "-p", std::to_string(port_), "-U", "vorlix", name},
        std::nullopt, folder_.path() / "createdb.log");
    return "postgresql://vorlix@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::string PostgresServer::dump(const std::string& database) {
    const auto file = folder_.path() / "dump.sql";
    std::filesystem::remove(file);
    runToEnd({(programFolder() / "pg_dump").string(), "--file", file.string(), database}, std::nullopt,
             folder_.path() / "pg_dump.log");
    std::ifstream text(file);
    return std::string(std::istreambuf_iterator<char>(text), {});
}

std::string PostgresServer::log() const {
    std::ifstream text(folder_.path() / "server.log");
    return std::string(std::istreambuf_iterator<char>(text), {});
}

PostgresServer& sharedPostgres() {
    // Built by the first call. If the constructor throws, the next call tries again.
    static PostgresServer server;
    return server;
}

}  // namespace vx
