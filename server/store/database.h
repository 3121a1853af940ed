// The database behind the web service: a SQLite file, or a PostgreSQL database that several servers share. Statements
// are compile-time texts with bound values, so nothing that a request sends can change what they do. They are written
// in SQLite's words; on PostgreSQL, postgres_database.cpp spells the few that it writes otherwise (placeholders,
// scalar max() and min(), INSERT OR IGNORE, the new row's id, column types) in its own, and a statement that cannot be
// shared gives both texts. In them, now() is the service's clock in seconds since 1970, on both.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::backend {

using UserId = std::int64_t;
using RowId = std::int64_t;
/// Since 1970, UTC.
using Seconds = std::int64_t;

struct Sql {
    consteval Sql(const char* literal) : text(literal), postgres(nullptr) {}
    /// Where the two cannot share a text: SQLite's first, then PostgreSQL's.
    consteval Sql(const char* sqlite, const char* postgresql) : text(sqlite), postgres(postgresql) {}
    const char* text;
    /// Null where `text` serves both.
    const char* postgres;
};

/// Where the database is: `sqlite:PATH`, or a libpq address `postgresql://...` (or `postgres://...`).
struct DatabaseAddress {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    /// The file, or the whole libpq address.
    std::string location;

    /// None for an address of neither kind.
    static std::optional<DatabaseAddress> parse(std::string_view text);
};

/// PostgreSQL refused a transaction for a conflict with another one, and it ran too often again.
struct ConflictingTransaction : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DatabaseBackend;

/// A value on its way into a statement or out of a row. It converts to the type asked for; NULL reads as 0 or "".
class SqlValue {
public:
    using Variant = std::variant<std::monostate, std::int64_t, double, std::string>;

    SqlValue() = default;
    SqlValue(std::integral auto value) : value_(static_cast<std::int64_t>(value)) {}
    SqlValue(double value) : value_(value) {}
    SqlValue(std::string value) : value_(std::move(value)) {}
    SqlValue(std::string_view value) : value_(std::string(value)) {}

    template <class Number>
        requires std::is_arithmetic_v<Number>
    operator Number() const {
        if (const auto* whole = std::get_if<std::int64_t>(&value_)) return static_cast<Number>(*whole);
        if (const auto* real = std::get_if<double>(&value_)) return static_cast<Number>(*real);
        return {};
    }
    operator std::string() const {
        const auto* text = std::get_if<std::string>(&value_);
        return text ? *text : std::string();
    }
    const Variant& variant() const { return value_; }

private:
    Variant value_;
};

using Row = std::vector<SqlValue>;

/// Builds a record whose fields are the row's columns, in order; or a plain value from the only column.
template <class T, class... Columns>
T fromRow(const Row& row, const Columns&... columns) {
    if constexpr (!std::is_aggregate_v<T>) {
        return row.at(0);
    } else if constexpr (requires { T{columns..., SqlValue()}; }) {
        return fromRow<T>(row, columns..., row.at(sizeof...(columns)));
    } else {
// An array field takes as many columns as it has entries.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-braces"
        return T{columns...};
#pragma clang diagnostic pop
    }
}

class Database {
public:
    /// Opens or creates the file and brings its tables up to date; an empty path gives a database in memory.
    /// With `durable`, a commit returns only once it is on the disk.
    Database(const std::filesystem::path& file, bool durable, std::function<Seconds()> clock);
    /// The same on either kind. Several servers may share one PostgreSQL database: each commit is serializable, so
    /// every balance stays the sum of its ledger however their requests interleave.
    Database(const DatabaseAddress& address, bool durable, std::function<Seconds()> clock);
    ~Database();
    /// Writes a consistent copy of the SQLite database in `from`, with what its journal holds, to the new file `to`,
    /// which appears only once it is complete. A PostgreSQL database is copied by its own tools (pg_dump takes a
    /// consistent snapshot while servers go on writing), so there is nothing to copy here.
    static void copy(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Said by a process that shares its SQLite files with other processes of the server, before it opens any: while
    /// `othersAreThere` says so, its transactions take turns with theirs. A process that is alone is spared the cost.
    static void shareFilesWithOtherProcesses(std::function<bool()> othersAreThere);

    /// Returns the number of rows changed.
    int run(Sql sql, const auto&... values) {
        query(sql, Row{SqlValue(values)...});
        return changedRows();
    }
    /// Returns the new row's id, of a table whose key is `id`.
    RowId insert(Sql sql, const auto&... values) { return insertRow(sql, Row{SqlValue(values)...}); }
    template <class T>
    std::vector<T> all(Sql sql, const auto&... values) {
        std::vector<T> records;
        for (const Row& row : query(sql, Row{SqlValue(values)...})) records.push_back(fromRow<T>(row));
        return records;
    }
    template <class T>
    std::optional<T> first(Sql sql, const auto&... values) {
        auto records = all<T>(sql, values...);
        if (records.empty()) return std::nullopt;
        return std::move(records.front());
    }
    bool exists(Sql sql, const auto&... values) { return !query(sql, Row{SqlValue(values)...}).empty(); }

    /// Keeps all that `work` changes, or, when it throws, none of it. On PostgreSQL, a transaction that the database
    /// refuses for a conflict with another (another server's, most often) is rolled back and `work` runs again from
    /// the start, twenty times at most: so `work` must leave nothing outside the database that a second run would do
    /// twice, or must undo it when it begins.
    void transaction(const std::function<void()>& work);
    /// Runs `work`, which only reads, in a transaction that sees the store as it stood at one moment and never
    /// conflicts with another's writes, nor they with it: for what may be a moment old, such as other servers' rooms.
    void snapshot(const std::function<void()>& work);

    /// Whether `reader` can open a connection: for a SQLite file or a PostgreSQL database, not in memory, and not for
    /// a reader itself.
    bool hasReaders() const;
    /// Another connection to the same SQLite file or PostgreSQL database, whose transactions only read (on
    /// PostgreSQL each in a snapshot), for requests that run on other threads beside each other. None may run beside a
    /// transaction of this database, which the caller sees to; its `afterDurable` waits for this database's flushes,
    /// which also make durable what another process of the server committed and it read. This database outlives it.
    Database reader();

    /// From now on a commit of a durable file returns before it is on the disk, and `afterDurable` waits instead, on
    /// a thread of its own that makes many commits durable with one flush of the journal, and keeps the journal
    /// short. Without it, and for a file that is not durable, each commit waits for itself; on PostgreSQL, each durable
    /// commit always does (the database server flushes the commits of all its clients together).
    void syncInBatches(std::function<void(std::string_view failure)> onFailure);
    /// Runs `then(true)` once all that has been committed so far is on the disk: at once where it is, else on the
    /// syncing thread. `then(false)` where the disk failed, and a commit may be lost.
    void afterDurable(std::function<void(bool durable)> then);

    Seconds now() const;

private:
    Database(std::unique_ptr<DatabaseBackend> backend, std::function<Seconds()> clock);

    std::vector<Row> query(Sql sql, std::span<const SqlValue> values);
    RowId insertRow(Sql sql, std::span<const SqlValue> values);
    int changedRows() const;

    std::function<Seconds()> clock_;
    std::unique_ptr<DatabaseBackend> backend_;
};

}  // namespace vx::backend
