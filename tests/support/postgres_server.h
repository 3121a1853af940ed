// A PostgreSQL server of the test's own: initdb and pg_ctl in a temporary folder, listening on a free loopback port,
// as an unprivileged user (`nobody` when the test runs as root, which initdb refuses), ended by its process id.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "tests/temp_folder.h"

namespace vx {

class PostgresServer {
public:
    /// Why no server can be started here, or "" where PostgreSQL is installed.
    static std::string whyMissing();

    /// Returns once it takes connections; throws when it cannot start.
    PostgresServer();
    /// Asks it to end, waits a while, and then kills it.
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    /// A new, empty database on the server, as the libpq address of a server's --database.
    std::string newDatabase();
    /// What a database of this server holds, as pg_dump writes it.
    std::string dump(const std::string& database);
    /// What the server has written to its log so far.
    std::string log() const;
    pid_t processId() const { return id_; }
    /// Its cluster and log.
    const std::filesystem::path& folder() const { return folder_.path(); }
    int port() const { return port_; }

private:
    TempFolder folder_;
    pid_t id_ = 0;
    int port_ = 0;
    int databases_ = 0;
};

/// The one server of this test program: started when first asked for, and ended with the program.
PostgresServer& sharedPostgres();

}  // namespace vx
