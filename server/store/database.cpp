#include "server/store/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "server/store/database_backend.h"
#include "server/store/migrations.h"

namespace vx::backend {
namespace {

constexpr int kBusyTimeoutMs = 2000;
/// The journal is copied into the file, off the thread that commits, after this many commits: about as often as
/// SQLite would by itself.
constexpr std::uint64_t kCommitsPerCheckpoint = 1000;
/// A journal grows from its end for as long as a write comes before the checkpoint has caught up with the last, or
/// while a reader still reads from it, which under a crowd is always. Once it is this long, the writer itself, between
/// two of its transactions, copies all of it into the file and lets it start again, empty: a checkpoint on another
/// connection would wait for a lock that a busy writer hardly ever leaves free.
constexpr off_t kLongestJournalBytes = off_t{64} << 20;
/// How long the writer waits for other processes' readers and writers to leave the journal; it is asked again after the
/// next round of commits if they stay.
constexpr int kEmptyingPatienceMs = 20;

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
    sqlite3_result_int64(call, (*static_cast<const std::function<Seconds()>*>(sqlite3_user_data(call)))());
}

// Commits are numbered; a commit is durable once the journal has been flushed after it. A request that saw it is
// answered only then, whether it wrote or read: so no answer tells of a change that a crash could take back.
struct Syncer {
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
            // Passive: it copies what no reader still needs, and never waits for the writer, nor the writer for it. The
            // writer is asked to empty a long journal at most once a round, since each try that fails costs it a wait.
            if (flushed && target >= checkpointed + kCommitsPerCheckpoint) {
                checkpoints.tryExec("PRAGMA wal_checkpoint(PASSIVE)");
                checkpointed = target;
                if (journalBytes() > kLongestJournalBytes) emptyingWanted = true;
            }
        }
    }

    // The journal stays open from its first flush on, so that a process that has run short of descriptors still
    // flushes it; one that has been removed meanwhile is opened again. A file that is not there has been
    // checkpointed and removed: its commits are in the database file itself, which the checkpoint flushed.
    bool flushJournal() {
        struct stat opened{};
        if (journalDescriptor.value >= 0 && (fstat(journalDescriptor.value, &opened) != 0 || opened.st_nlink == 0)) {
            journalDescriptor = {};
        }
        if (journalDescriptor.value < 0) {
            journalDescriptor.value = open(journal.c_str(), O_RDONLY | O_CLOEXEC);
            if (journalDescriptor.value < 0 && errno == ENOENT) return true;
            if (journalDescriptor.value < 0) {
                onFailure(fmt::format("The journal could not be opened: {}", strerror(errno)));
                return false;
            }
        }
        if (fsync(journalDescriptor.value) == 0) return true;
        onFailure(fmt::format("The journal could not be written to the disk: {}", strerror(errno)));
        return false;
    }

    off_t journalBytes() const {
        struct stat opened{};
        return journalDescriptor.value >= 0 && fstat(journalDescriptor.value, &opened) == 0 ? opened.st_size : 0;
    }

    struct Descriptor {
        int value = -1;
        Descriptor() = default;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        Descriptor& operator=(Descriptor&& other) noexcept {
            if (value >= 0) close(value);
            value = std::exchange(other.value, -1);
            return *this;
        }
        ~Descriptor() {
            if (value >= 0) close(value);
        }
    };

    const std::string file;
    const std::string journal;
    std::function<void(std::string_view)> onFailure;
    std::mutex mutex;
    std::condition_variable_any due;
    std::uint64_t committed = 0;
    std::uint64_t durable = 0;
    /// Used by the thread alone.
    std::uint64_t checkpointed = 0;
    /// Set by the thread, for the writer to empty the journal.
    std::atomic<bool> emptyingWanted = false;
    Descriptor journalDescriptor;
    /// By the commit that each waits for.
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> waiting;
    std::jthread thread;
};

/// Whether another process of the server is there, for a process that shares its files; empty where none does.
std::function<bool()> othersThere;

// The processes of one server share its file, and take turns at it: a transaction holds the lock of the file beside
// it from its beginning to its end, so none ever meets another's write and none waits for SQLite's busy retries. The
// lock is the kernel's, and goes with a process that dies.
class WriterTurns {
public:
    explicit WriterTurns(const std::string& file)
        : descriptor_(file == ":memory:" || file.empty()
                          ? -1
                          : ::open((file + "-turns").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (descriptor_ < 0 && file != ":memory:" && !file.empty()) {
            throw std::system_error(errno, std::generic_category(), "cannot open the database's lock");
        }
    }
    ~WriterTurns() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    WriterTurns(const WriterTurns&) = delete;
    WriterTurns& operator=(const WriterTurns&) = delete;

    class Turn {
    public:
        explicit Turn(int descriptor) : descriptor_(descriptor) {
            while (descriptor_ >= 0 && flock(descriptor_, LOCK_EX) != 0) {
                if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "cannot lock the database");
            }
        }
        ~Turn() {
            if (descriptor_ >= 0) flock(descriptor_, LOCK_UN);
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        int descriptor_;
    };

    Turn take(bool needed) const { return Turn(needed ? descriptor_ : -1); }

private:
    int descriptor_;
};

class SqliteBackend final : public DatabaseBackend {
public:
    SqliteBackend(const std::string& name, bool durable, const std::function<Seconds()>& clock)
        : connection_(name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs),
          file_(name),
          durable_(durable && name != ":memory:"),
          othersThere_(othersThere),
          turns_(othersThere_ ? name : std::string()) {
        connection_.exec(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
        connection_.exec("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
        useClock(clock);
    }

    // Reads in WAL mode take no turns: each sees the file as the last commit before it left it, whoever is writing.
    SqliteBackend(SqliteBackend& writer, const std::function<Seconds()>& clock)
        : connection_(writer.file_, SQLite::OPEN_READWRITE, kBusyTimeoutMs),
          file_(writer.file_),
          durable_(writer.durable_),
          othersThere_(writer.othersThere_),
          turns_(std::string()),
          writer_(&writer) {
        connection_.exec("PRAGMA query_only = ON");
        useClock(clock);
    }

    std::vector<Row> query(Sql sql, std::span<const SqlValue> values) override {
        SQLite::Statement& statement = prepared_.try_emplace(sql.text, connection_, sql.text).first->second;
        statement.tryReset();
        int index = 0;
        for (const SqlValue& value : values) bindValue(statement, ++index, value);

        std::vector<Row> rows;
        try {
            while (statement.executeStep()) {
                Row& row = rows.emplace_back(statement.getColumnCount());
                for (int column = 0; column < std::ssize(row); ++column) {
                    row[column] = readValue(statement.getColumn(column));
                }
            }
        } catch (...) {
            // A statement refused as busy stays under way until it is reset, and one under way keeps its
            // transaction from being rolled back.
            statement.tryReset();
            throw;
        }
        return rows;
    }

    RowId insert(Sql sql, std::span<const SqlValue> values) override {
        query(sql, values);
        return connection_.getLastInsertRowid();
    }

    int changedRows() const override { return connection_.getChanges(); }

    void transaction(const std::function<void()>& work) override { writer_ ? read(work) : run(work, true); }

    // A transaction that only reads sees one moment of the file, and a reader never blocks the writer in WAL mode.
    void snapshot(const std::function<void()>& work) override { writer_ ? read(work) : run(work, false); }

    bool hasReaders() const override { return file_ != ":memory:" && !writer_; }

    std::unique_ptr<DatabaseBackend> reader(const std::function<Seconds()>& clock) override {
        if (!hasReaders()) throw std::logic_error("This database has no reading connections.");
        return std::make_unique<SqliteBackend>(*this, clock);
    }

    void migrate(std::span<const Sql> steps) override {
        // Read in the transaction, since another process of the server may have brought the file up to date.
        transaction([&] {
            const auto applied = static_cast<std::size_t>(query("PRAGMA user_version", {}).at(0).at(0));
            if (applied > steps.size()) throw std::runtime_error("The database was written by a newer server.");
            if (applied == steps.size()) return;
            for (const Sql& step : steps.subspan(applied)) connection_.exec(step.text);
            connection_.exec(fmt::format("PRAGMA user_version = {}", steps.size()));
        });
    }

    void syncInBatches(std::function<void(std::string_view failure)> onFailure) override {
        if (!durable_ || syncer_) return;
        // Still safe from corruption: only a commit that was not yet flushed can be lost.
        connection_.exec("PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0");
        syncer_ = std::make_unique<Syncer>(file_, std::move(onFailure));
    }

    void afterDurable(std::function<void(bool durable)> then) override {
        if (writer_) return writer_->afterDurable(std::move(then));
        if (!syncer_) return then(true);
        std::unique_lock lock(syncer_->mutex);
        if (syncer_->durable >= syncer_->committed) {
            lock.unlock();
            return then(true);
        }
        syncer_->waiting.emplace_back(syncer_->committed, std::move(then));
        syncer_->due.notify_one();
    }

private:
    void run(const std::function<void()>& work, bool writes) {
        sqlite3* handle = connection_.getHandle();
        // Alone, a process of several takes no turns: the next one is there before it opens the file.
        const bool shared = othersThere_ && othersThere_();
        const auto turn = turns_.take(shared);
        const auto changesBefore = sqlite3_total_changes64(handle);
        // One that may write takes the write lock at its start, where SQLite waits for it. Taken later, by a
        // transaction that has read already, a lock held for a moment by another connection (a checkpoint, another
        // process reading the journal's index) is refused at once.
        writes ? query("BEGIN IMMEDIATE", {}) : query("BEGIN", {});
        try {
            // Another process's commit that this one may read is answered for only once the journal is flushed.
            const auto othersCommitted =
                shared ? static_cast<std::int64_t>(query("PRAGMA data_version", {}).at(0).at(0)) : othersCommitted_;
            const bool sawOthers = std::exchange(othersCommitted_, othersCommitted) != othersCommitted;
            work();
            query("COMMIT", {});
            if (syncer_ && (sawOthers || sqlite3_total_changes64(handle) != changesBefore)) {
                const std::lock_guard lock(syncer_->mutex);
                ++syncer_->committed;
            }
            if (syncer_ && syncer_->emptyingWanted.exchange(false)) emptyJournal();
        } catch (...) {
            // Some failures, a full disk among them, have rolled back already.
            connection_.tryExec("ROLLBACK");
            throw;
        }
    }

    // Between two transactions the writer holds no lock, and this process's readers do not run beside it. The
    // checkpoint flushes the journal before it copies it, and the file after, so every commit stays on the disk.
    void emptyJournal() {
        sqlite3* handle = connection_.getHandle();
        sqlite3_busy_timeout(handle, kEmptyingPatienceMs);
        sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    }

    // The clock outlives the connection, which only reads it.
    void useClock(const std::function<Seconds()>& clock) {
        connection_.createFunction("now", 0, false, const_cast<std::function<Seconds()>*>(&clock), readClock);
    }

    // Beside this process's own transactions, which the caller keeps apart from it, only another process can have
    // committed since the last: the writer's next flush answers for that as well.
    void read(const std::function<void()>& work) {
        const bool shared = othersThere_ && othersThere_();
        query("BEGIN", {});
        bool sawOthers = false;
        try {
            if (shared) {
                const auto othersCommitted = static_cast<std::int64_t>(query("PRAGMA data_version", {}).at(0).at(0));
                sawOthers = std::exchange(othersCommitted_, othersCommitted) != othersCommitted;
            }
            work();
            query("COMMIT", {});
        } catch (...) {
            connection_.tryExec("ROLLBACK");
            throw;
        }
        if (sawOthers) writer_->flushAlso();
    }

    /// The next flush is awaited by every request from now on.
    void flushAlso() {
        if (!syncer_) return;
        const std::lock_guard lock(syncer_->mutex);
        ++syncer_->committed;
    }

    SQLite::Database connection_;
    /// Keyed by the address of the statement's text, which is a literal.
    std::unordered_map<const char*, SQLite::Statement> prepared_;
    std::string file_;
    bool durable_;
    std::function<bool()> othersThere_;
    WriterTurns turns_;
    /// As `PRAGMA data_version` last told it.
    std::int64_t othersCommitted_ = 0;
    std::unique_ptr<Syncer> syncer_;
    /// For a connection that only reads: the one that writes, whose flushes answer for it.
    SqliteBackend* writer_ = nullptr;
};

}  // namespace

std::unique_ptr<DatabaseBackend> openSqlite(const std::filesystem::path& file, bool durable,
                                            const std::function<Seconds()>& clock) {
    return std::make_unique<SqliteBackend>(file.empty() ? ":memory:" : file.string(), durable, clock);
}

std::optional<DatabaseAddress> DatabaseAddress::parse(std::string_view text) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (text.starts_with(kSqlite) && text.size() > kSqlite.size()) {
        return DatabaseAddress{Kind::SQLite, std::string(text.substr(kSqlite.size()))};
    }
    if (text.starts_with("postgresql://") || text.starts_with("postgres://")) {
        return DatabaseAddress{Kind::PostgreSQL, std::string(text)};
    }
    return std::nullopt;
}

Database::Database(const std::filesystem::path& file, bool durable, std::function<Seconds()> clock)
    : clock_(std::move(clock)), backend_(openSqlite(file, durable, clock_)) {
    backend_->migrate(migrations());
}

Database::Database(const DatabaseAddress& address, bool durable, std::function<Seconds()> clock)
    : clock_(std::move(clock)),
      backend_(address.kind == DatabaseAddress::Kind::SQLite ? openSqlite(address.location, durable, clock_)
                                                             : openPostgres(address.location, durable, clock_)) {
    backend_->migrate(migrations());
}

Database::Database(std::unique_ptr<DatabaseBackend> backend, std::function<Seconds()> clock)
    : clock_(std::move(clock)), backend_(std::move(backend)) {}

Database::~Database() = default;

std::unique_ptr<DatabaseBackend> DatabaseBackend::reader(const std::function<Seconds()>&) {
    throw std::logic_error("This database has no reading connections.");
}

bool Database::hasReaders() const { return backend_->hasReaders(); }

Database Database::reader() { return {backend_->reader(clock_), clock_}; }

void Database::shareFilesWithOtherProcesses(std::function<bool()> othersAreThere) {
    othersThere = std::move(othersAreThere);
}

void Database::syncInBatches(std::function<void(std::string_view failure)> onFailure) {
    backend_->syncInBatches(std::move(onFailure));
}

void Database::afterDurable(std::function<void(bool durable)> then) { backend_->afterDurable(std::move(then)); }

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

void Database::transaction(const std::function<void()>& work) { backend_->transaction(work); }

void Database::snapshot(const std::function<void()>& work) { backend_->snapshot(work); }

std::vector<Row> Database::query(Sql sql, std::span<const SqlValue> values) { return backend_->query(sql, values); }

RowId Database::insertRow(Sql sql, std::span<const SqlValue> values) { return backend_->insert(sql, values); }

int Database::changedRows() const { return backend_->changedRows(); }

Seconds Database::now() const { return clock_(); }

}  // namespace vx::backend
