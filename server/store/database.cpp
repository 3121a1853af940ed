#include "server/store/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/store/migrations.h"

namespace vx::backend {
namespace {

constexpr int kBusyTimeoutMs = 2000;
/// The journal is copied into the file, off the thread that commits, after this many commits: about as often as
/// SQLite would by itself.
constexpr std::uint64_t kCommitsPerCheckpoint = 1000;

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
    State(const std::string& name, std::function<Seconds()> clock, bool durable)
        : connection(name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs),
          clock(std::move(clock)),
          file(name),
          durable(durable) {}

    SQLite::Database connection;
    std::function<Seconds()> clock;
    /// Keyed by the address of the statement's text, which is a literal.
    std::unordered_map<const char*, SQLite::Statement> prepared;
    std::string file;
    bool durable;
};

// Commits are numbered; a commit is durable once the journal has been flushed after it. A request that saw it is
// answered only then, whether it wrote or read: so no answer tells of a change that a crash could take back.
struct Database::Syncer {
    Syncer(std::string file, std::function<void(std::string_view)> onFailure)
        : file(std::move(file)), journal(this->file + "-wal"), onFailure(std::move(onFailure)) {
        thread = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    void run(std::stop_token stop) {
        // Opened here, and used only here, for the checkpoints.
        SQLite::Database checkpoints(file, SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        while (true) {
            std::unique_lock lock(mutex);
            if (!due.wait(lock, stop, [this] { return !waiting.empty(); })) return;
            const std::uint64_t target = committed;
            lock.unlock();

            const bool flushed = flushJournal();
            lock.lock();
            if (flushed) durable = target;
            std::vector<std::function<void(bool)>> ready;
            std::erase_if(waiting, [&](auto& entry) {
                if (entry.first > target) return false;
                ready.push_back(std::move(entry.second));
                return true;
            });
            lock.unlock();
            for (auto& then : ready) then(flushed);
            // Passive: it copies what no reader still needs, and never waits for the writer, nor the writer for it.
            if (flushed && target >= checkpointed + kCommitsPerCheckpoint) {
                checkpoints.tryExec("PRAGMA wal_checkpoint(PASSIVE)");
                checkpointed = target;
            }
        }
    }

    // A file that is not there has been checkpointed and removed: its commits are in the database file itself,
    // which the checkpoint flushed.
    bool flushJournal() {
        const int descriptor = open(journal.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return errno == ENOENT;
        const bool flushed = fsync(descriptor) == 0;
        const std::string error = flushed ? "" : strerror(errno);
        close(descriptor);
        if (!flushed) onFailure("The journal could not be written to the disk: " + error);
        return flushed;
    }

    const std::string file;
    const std::string journal;
    std::function<void(std::string_view)> onFailure;
    std::mutex mutex;
    std::condition_variable_any due;
    std::uint64_t committed = 0;
    std::uint64_t durable = 0;
    /// Used by the thread alone.
    std::uint64_t checkpointed = 0;
    /// By the commit that each waits for.
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> waiting;
    std::jthread thread;
};

Database::Database(const std::filesystem::path& file, bool durable, std::function<Seconds()> clock)
    : state_(std::make_unique<State>(file.empty() ? ":memory:" : file.string(), std::move(clock),
                                     durable && !file.empty())) {
    SQLite::Database& connection = state_->connection;
    connection.exec(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    connection.exec("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
    connection.createFunction("now", 0, false, this, readClock);
    migrate();
}

Database::~Database() = default;

void Database::syncInBatches(std::function<void(std::string_view failure)> onFailure) {
    if (!state_->durable || syncer_) return;
    // Still safe from corruption: only a commit that was not yet flushed can be lost.
    state_->connection.exec("PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0");
    syncer_ = std::make_unique<Syncer>(state_->file, std::move(onFailure));
}

void Database::afterDurable(std::function<void(bool durable)> then) {
    if (!syncer_) return then(true);
    std::unique_lock lock(syncer_->mutex);
    if (syncer_->durable >= syncer_->committed) {
        lock.unlock();
        return then(true);
    }
    syncer_->waiting.emplace_back(syncer_->committed, std::move(then));
    syncer_->due.notify_one();
}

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
    sqlite3* handle = state_->connection.getHandle();
    const auto changesBefore = sqlite3_total_changes64(handle);
    run("BEGIN");
    try {
        work();
        run("COMMIT");
        if (syncer_ && sqlite3_total_changes64(handle) != changesBefore) {
            const std::lock_guard lock(syncer_->mutex);
            ++syncer_->committed;
        }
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
