#include "server/store/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <unordered_map>

#include "server/store/migrations.h"

namespace vx::backend {
namespace {

constexpr int kBusyTimeoutMs = 2000;

void bindValue(SQLite::Statement& statement, int index, const SqlValue& value) {
    const auto& held = value.variant();
    if (const auto* whole = std::get_if<std::int64_t>(&held)) return statement.bind(index, *whole);
    if (const auto* real = std::get_if<double>(&held)) return statement.bind(index, *real);
    if (const auto* text = std::get_if<std::string>(&held)) return statement.bind(index, *text);
    statement.bind(index);
}

SqlValue readValue(const SQLite::Column& column) {
    if (column.isInteger()) return column.getInt64();
    if (column.isFloat()) return column.getDouble();
    if (column.isNull()) return {};
    return column.getString();
}

void readClock(sqlite3_context* call, int, sqlite3_value**) {
    sqlite3_result_int64(call, static_cast<const Database*>(sqlite3_user_data(call))->now());
}

}  // namespace

struct Database::State {
    State(const std::string& name, std::function<Seconds()> clock)
        : connection(name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs), clock(std::move(clock)) {}

    SQLite::Database connection;
    std::function<Seconds()> clock;
    /// Keyed by the address of the statement's text, which is a literal.
    std::unordered_map<const char*, SQLite::Statement> prepared;
};

Database::Database(const std::filesystem::path& file, bool durable, std::function<Seconds()> clock)
    : state_(std::make_unique<State>(file.empty() ? ":memory:" : file.string(), std::move(clock))) {
    SQLite::Database& connection = state_->connection;
    connection.exec(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    connection.exec("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
    connection.createFunction("now", 0, false, this, readClock);
    migrate();
}

Database::~Database() = default;

void Database::copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::path partial = to;
    partial += ".partial";
    std::filesystem::remove(partial);
    {
        SQLite::Database source(from.string(), SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        SQLite::Statement vacuum(source, "VACUUM INTO ?");
        vacuum.bind(1, partial.string());
        vacuum.exec();
    }
    std::filesystem::rename(partial, to);
}

void Database::migrate() {
    const auto steps = migrations();
    const size_t applied = *first<size_t>("PRAGMA user_version");
    if (applied > steps.size()) throw std::runtime_error("The database was written by a newer server.");
    if (applied == steps.size()) return;
    transaction([&] {
        for (const char* step : steps.subspan(applied)) state_->connection.exec(step);
        state_->connection.exec(fmt::format("PRAGMA user_version = {}", steps.size()));
    });
}

void Database::transaction(const std::function<void()>& work) {
    run("BEGIN");
    try {
        work();
        run("COMMIT");
    } catch (...) {
        // Some failures, a full disk among them, have rolled back already.
        state_->connection.tryExec("ROLLBACK");
        throw;
    }
}

std::vector<Row> Database::query(Sql sql, std::span<const SqlValue> values) {
    SQLite::Statement& statement = state_->prepared.try_emplace(sql.text, state_->connection, sql.text).first->second;
    statement.tryReset();
    int index = 0;
    for (const SqlValue& value : values) bindValue(statement, ++index, value);

    std::vector<Row> rows;
    while (statement.executeStep()) {
        Row& row = rows.emplace_back(statement.getColumnCount());
        for (int column = 0; column < std::ssize(row); ++column) row[column] = readValue(statement.getColumn(column));
    }
    return rows;
}

int Database::changedRows() const { return state_->connection.getChanges(); }

RowId Database::lastRowId() const { return state_->connection.getLastInsertRowid(); }

Seconds Database::now() const { return state_->clock(); }

}  // namespace vx::backend
