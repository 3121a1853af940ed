// The store on a PostgreSQL server, which several servers may share. The statements are SQLite's texts, spelled here
// in PostgreSQL's words where the two differ; see database.h.
#include <fmt/format.h>
#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <random>
#include <thread>
#include <unordered_map>
#include <utility>

#include "server/store/database_backend.h"

namespace vx::backend {
namespace {

// Type numbers of PostgreSQL's catalogue, as libpq reports them.
constexpr Oid kBoolType = 16;
constexpr Oid kInt8Type = 20;
constexpr Oid kInt2Type = 21;
constexpr Oid kInt4Type = 23;
constexpr Oid kTextType = 25;
constexpr Oid kOidType = 26;
constexpr Oid kFloat4Type = 700;
constexpr Oid kFloat8Type = 701;
constexpr Oid kNumericType = 1700;

/// A transaction that the database refuses for a conflict runs again this often at most.
constexpr int kMostAttempts = 20;
/// Of two servers that start together on a new database, one builds the tables while the other waits for it.
constexpr std::int64_t kMigrationLock = 0x766f726c6978;

/// What the steps of migrations.cpp use that only SQLite has, made by the first step on PostgreSQL: e-mail addresses
/// that compare in any case, and the random codes of the tournament rooms (from the server's strong random numbers).
constexpr char kPreamble[] = R"sql(
CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
CREATE FUNCTION randomblob(bytes BIGINT) RETURNS BYTEA LANGUAGE sql VOLATILE AS $$
    SELECT decode(substr(md5(gen_random_uuid()::text) || md5(gen_random_uuid()::text), 1, 2 * least(bytes, 32)::int),
                  'hex') $$;
CREATE FUNCTION hex(value BYTEA) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$ SELECT upper(encode(value, 'hex')) $$;
)sql";

/// A seed that gave its rows their ids leaves the next id where it was: it moves past them.
constexpr char kAdvanceIds[] = R"sql(
DO $$ DECLARE c record; BEGIN
    FOR c IN SELECT table_name, column_name FROM information_schema.columns
             WHERE table_schema = current_schema() AND is_identity = 'YES' LOOP
        EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), coalesce((SELECT max(%I) FROM %I), 0) + 1, false)',
                       c.table_name, c.column_name, c.column_name, c.table_name);
    END LOOP;
END $$;
)sql";

struct Translated {
    std::string text;
    int parameters = 0;
    /// The parameter that stands for now(), or 0.
    int clock = 0;
};

bool isWordLetter(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_'; }

std::string upper(std::string_view word) {
    std::string result(word);
    for (char& letter : result) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return result;
}

/// SQLite's statement in PostgreSQL's words: `?` and `?N` become `$N`, now() the parameter after the others (the
/// service's clock, not the database's), max() and min() of several values greatest() and least(), INSERT OR IGNORE
/// an insert that does nothing on a conflict, INTEGER BIGINT (an INTEGER PRIMARY KEY an identity) and REAL DOUBLE
/// PRECISION; WITHOUT ROWID goes. Literals, quoted names and comments stay as they are.
Translated translate(std::string_view sql, bool returningId) {
    Translated result;
    std::string& out = result.text;
    int sequential = 0;
    bool ignoresConflicts = false;
    bool usesClock = false;
    constexpr char kClockMark = '\x01';

    const auto skipSpace = [&](std::size_t at) {
        while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
        return at;
    };
    const auto wordAt = [&](std::size_t at) {
        std::size_t end = at;
        while (end < sql.size() && isWordLetter(sql[end])) ++end;
        return upper(sql.substr(at, end - at));
    };
    // After the words, or npos where they do not follow.
    const auto afterWords = [&](std::size_t at, std::initializer_list<std::string_view> words) {
        for (const std::string_view word : words) {
            at = skipSpace(at);
            if (wordAt(at) != word) return std::string_view::npos;
            at += word.size();
        }
        return at;
    };
    // Whether the parentheses that open at `at` hold more than one value.
    const auto holdsSeveral = [&](std::size_t at) {
        int depth = 0;
        for (std::size_t i = at; i < sql.size(); ++i) {
            const char letter = sql[i];
            if (letter == '\'') {
                i = sql.find('\'', i + 1);
                if (i == std::string_view::npos) return false;
            } else if (letter == '(') {
                ++depth;
            } else if (letter == ')') {
                if (--depth == 0) return false;
            } else if (letter == ',' && depth == 1) {
                return true;
            }
        }
        return false;
    };

    for (std::size_t i = 0; i < sql.size();) {
        const char letter = sql[i];
        if (letter == '\'' || letter == '"') {
            std::size_t end = i + 1;
            while (end < sql.size() && sql[end] != letter) ++end;
            out += sql.substr(i, end + 1 - i);
            i = end + 1;
        } else if (letter == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const std::size_t end = std::min(sql.find('\n', i), sql.size());
            out += sql.substr(i, end - i);
            i = end;
        } else if (letter == '?') {
            std::size_t end = i + 1;
            while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end]))) ++end;
            int number = ++sequential;
            if (end > i + 1) std::from_chars(sql.data() + i + 1, sql.data() + end, number);
            result.parameters = std::max(result.parameters, number);
            out += fmt::format("${}", number);
            i = end;
        } else if (isWordLetter(letter) && (i == 0 || !isWordLetter(sql[i - 1]))) {
            std::size_t end = i;
            while (end < sql.size() && isWordLetter(sql[end])) ++end;
            const std::string word = upper(sql.substr(i, end - i));
            const std::size_t next = skipSpace(end);
            const bool call = next < sql.size() && sql[next] == '(';
            if (word == "NOW" && call && skipSpace(next + 1) < sql.size() && sql[skipSpace(next + 1)] == ')') {
                out += kClockMark;
                usesClock = true;
                end = skipSpace(next + 1) + 1;
            } else if ((word == "MAX" || word == "MIN") && call && holdsSeveral(next)) {
                out += word == "MAX" ? "greatest" : "least";
            } else if (word == "INTEGER") {
                if (const std::size_t key = afterWords(end, {"PRIMARY", "KEY"}); key != std::string_view::npos) {
                    out += "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
                    const std::size_t counted = afterWords(key, {"AUTOINCREMENT"});
                    end = counted == std::string_view::npos ? key : counted;
                } else {
                    out += "BIGINT";
                }
            } else if (word == "REAL") {
                out += "DOUBLE PRECISION";
            } else if (const std::size_t rowid = afterWords(end, {"ROWID"});
                       word == "WITHOUT" && rowid != std::string_view::npos) {
                end = rowid;
            } else if (const std::size_t ignore = afterWords(end, {"OR", "IGNORE"});
                       word == "INSERT" && ignore != std::string_view::npos) {
                out += "INSERT";
                ignoresConflicts = true;
                end = ignore;
            } else {
                out += sql.substr(i, end - i);
            }
            i = end;
        } else {
            out += letter;
            ++i;
        }
    }
    if (usesClock) {
        result.clock = ++result.parameters;
        const std::string parameter = fmt::format("${}", result.clock);
        for (std::size_t at = out.find(kClockMark); at != std::string::npos; at = out.find(kClockMark, at)) {
            out.replace(at, 1, parameter);
        }
    }
    while (!out.empty() && (std::isspace(static_cast<unsigned char>(out.back())) || out.back() == ';')) out.pop_back();
    if (ignoresConflicts) out += " ON CONFLICT DO NOTHING";
    if (returningId) out += " RETURNING id";
    return result;
}

struct Result {
    explicit Result(PGresult* result) : handle(result) {}
    Result(Result&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Result& operator=(Result&&) = delete;
    ~Result() { PQclear(handle); }
    PGresult* handle;
};

/// A statement that failed.
struct Failure : std::runtime_error {
    Failure(const std::string& message, std::string state) : std::runtime_error(message), state(std::move(state)) {}
    std::string state;
};

/// Refused for a conflict with another transaction, or a deadlock: running it again can succeed.
bool isConflict(std::string_view state) { return state == "40001" || state == "40P01"; }

SqlValue readValue(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return {};
    const char* text = PQgetvalue(result, row, column);
    const std::string_view value(text, PQgetlength(result, row, column));
    switch (PQftype(result, column)) {
        case kBoolType: return std::int64_t{value == "t" ? 1 : 0};
        case kInt2Type:
        case kInt4Type:
        case kInt8Type:
        case kOidType:
        case kNumericType: {
            std::int64_t whole = 0;
            const auto read = std::from_chars(value.data(), value.data() + value.size(), whole);
            if (read.ec == std::errc() && read.ptr == value.data() + value.size()) return whole;
            [[fallthrough]];
        }
        case kFloat4Type:
        case kFloat8Type: return std::strtod(text, nullptr);
        default: return std::string(value);
    }
}

class PostgresBackend final : public DatabaseBackend {
public:
    /// A reading one only reads, each transaction in a snapshot, beside the others on connections of their own.
    PostgresBackend(const std::string& address, bool durable, const std::function<Seconds()>& clock,
                    bool reading = false)
        : address_(address), durable_(durable), clock_(clock), reading_(reading) {
        connect();
    }

    ~PostgresBackend() override { PQfinish(connection_); }

    std::vector<Row> query(Sql sql, std::span<const SqlValue> values) override {
        return rowsOf(execute(sql, values, false));
    }

    RowId insert(Sql sql, std::span<const SqlValue> values) override {
        const Result result = execute(sql, values, true);
        if (PQntuples(result.handle) != 1) throw std::runtime_error("An insert made no row.");
        return readValue(result.handle, 0, 0);
    }

    int changedRows() const override { return changed_; }

    void transaction(const std::function<void()>& work) override {
        if (reading_) return snapshot(work);
        for (int attempt = 1;; ++attempt) {
            conflicted_ = false;
            if (PQstatus(connection_) != CONNECTION_OK) connect();
            begin_ = "BEGIN ISOLATION LEVEL SERIALIZABLE";
            inTransaction_ = true;
            try {
                work();
                if (begun()) return;
                // A transaction in which a statement failed ends in a rollback even when committed: that is a failure.
                const Result committed = run("COMMIT");
                if (std::string_view(PQcmdStatus(committed.handle)) != "COMMIT") {
                    throw std::runtime_error("The transaction was rolled back after a failed statement.");
                }
                inTransaction_ = false;
                return;
            } catch (...) {
                inTransaction_ = false;
                if (!std::exchange(begin_, nullptr)) PQclear(PQexec(connection_, "ROLLBACK"));
                if (!conflicted_) throw;
                if (attempt == kMostAttempts) {
                    throw ConflictingTransaction("The database refused the transaction for conflicts too often.");
                }
            }
            // Those that conflicted do not meet again at once.
            std::uniform_int_distribution<int> pause(0, 1000 * std::min(attempt, 10));
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random_)));
        }
    }

    // Repeatable read takes no predicate locks: another server's writes to what it read neither fail it nor are failed
    // by it, as they would be under serializable.
    void snapshot(const std::function<void()>& work) override {
        if (PQstatus(connection_) != CONNECTION_OK) connect();
        begin_ = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
        inTransaction_ = true;
        try {
            work();
            if (begun()) return;
            command("COMMIT");
            inTransaction_ = false;
        } catch (...) {
            inTransaction_ = false;
            if (!std::exchange(begin_, nullptr)) PQclear(PQexec(connection_, "ROLLBACK"));
            throw;
        }
    }

    bool hasReaders() const override { return !reading_; }

    // A connection that breaks is opened again by its next transaction, as the writer's is.
    std::unique_ptr<DatabaseBackend> reader(const std::function<Seconds()>& clock) override {
        if (reading_) throw std::logic_error("A reading connection has no readers of its own.");
        return std::make_unique<PostgresBackend>(address_, durable_, clock, true);
    }

    void migrate(std::span<const Sql> steps) override {
        // Read committed: once the lock is had, it sees the tables that the server before it made.
        command("BEGIN ISOLATION LEVEL READ COMMITTED");
        try {
            command(fmt::format("SELECT pg_advisory_xact_lock({})", kMigrationLock));
            command("CREATE TABLE IF NOT EXISTS schema_version (steps BIGINT NOT NULL)");
            const Result found = run("SELECT steps FROM schema_version");
            if (PQntuples(found.handle) == 0) {
                command("INSERT INTO schema_version VALUES (0)");
                command(kPreamble);
            }
            const auto applied =
                PQntuples(found.handle) == 0 ? std::size_t{0} : std::stoul(PQgetvalue(found.handle, 0, 0));
            if (applied > steps.size()) throw std::runtime_error("The database was written by a newer server.");
            for (const Sql& step : steps.subspan(applied)) {
                command(step.postgres ? std::string(step.postgres) : translate(step.text, false).text);
            }
            if (applied < steps.size()) {
                command(kAdvanceIds);
                command(fmt::format("UPDATE schema_version SET steps = {}", steps.size()));
            }
            command("COMMIT");
        } catch (...) {
            PQclear(PQexec(connection_, "ROLLBACK"));
            throw;
        }
    }

    // PostgreSQL makes many commits durable with one flush by itself.
    void syncInBatches(std::function<void(std::string_view)>) override {}

    void afterDurable(std::function<void(bool durable)> then) override { then(true); }

private:
    struct Prepared {
        std::string name;
        Translated translated;
    };

    void connect() {
        if (connection_) PQfinish(connection_);
        prepared_.clear();
        connection_ = PQconnectdb(address_.c_str());
        if (PQstatus(connection_) != CONNECTION_OK) {
            throw std::runtime_error(fmt::format("The database could not be reached: {}", PQerrorMessage(connection_)));
        }
        PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
        command("SET default_transaction_isolation = 'serializable'");
        command(durable_ ? "SET synchronous_commit = on" : "SET synchronous_commit = off");
        command("SET client_min_messages = warning");
    }

    /// True, ending the transaction, where its work asked nothing of the database: then it was never begun.
    bool begun() {
        if (!begin_) return false;
        begin_ = nullptr;
        inTransaction_ = false;
        return true;
    }

    /// The transaction's BEGIN and its first statement, in one round trip: the database takes a serializable
    /// transaction's snapshot at its first statement anyway, so nothing is seen otherwise than after a BEGIN of its
    /// own.
    Result beginWith(const std::string& statement, const std::vector<const char*>& values) {
        const char* begin = std::exchange(begin_, nullptr);
        const bool sent = PQenterPipelineMode(connection_) == 1 &&
                          PQsendQueryParams(connection_, begin, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                          PQsendQueryPrepared(connection_, statement.c_str(), static_cast<int>(values.size()),
                                              values.data(), nullptr, nullptr, 0) == 1 &&
                          PQpipelineSync(connection_) == 1;
        // Each result is followed by a null, and the sync comes last; a lost connection gives nulls alone.
        std::vector<PGresult*> results;
        for (int read = 0; sent && read < 8; ++read) {
            PGresult* next = PQgetResult(connection_);
            if (!next && PQstatus(connection_) != CONNECTION_OK) break;
            if (next && PQresultStatus(next) == PGRES_PIPELINE_SYNC) {
                PQclear(next);
                break;
            }
            if (next) results.push_back(next);
        }
        PQexitPipelineMode(connection_);
        if (results.size() != 2) {
            for (PGresult* result : results) PQclear(result);
            throw std::runtime_error(fmt::format("The database could not be asked: {}", PQerrorMessage(connection_)));
        }
        try {
            check(results[0]);
        } catch (...) {
            PQclear(results[1]);
            throw;
        }
        return check(results[1]);
    }

    Result check(PGresult* raw) {
        Result result(raw);
        const auto status = PQresultStatus(raw);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
        const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        Failure failure(raw ? PQresultErrorMessage(raw) : PQerrorMessage(connection_), state ? state : "");
        if (isConflict(failure.state)) conflicted_ = true;
        throw failure;
    }

    Result run(const std::string& text) { return check(PQexec(connection_, text.c_str())); }

    void command(const std::string& text) { run(text); }

    Result execute(Sql sql, std::span<const SqlValue> values, bool returningId) {
        // Outside a transaction a lost connection is found again; inside one, the transaction fails with it.
        if (PQstatus(connection_) != CONNECTION_OK && !inTransaction_) connect();
        for (int attempt = 1;; ++attempt) {
            try {
                return executeOnce(sql, values, returningId);
            } catch (const Failure& failure) {
                // A statement of its own is a transaction of its own, which can conflict as well.
                if (inTransaction_ || !isConflict(failure.state) || attempt == kMostAttempts) throw;
            }
        }
    }

    Result executeOnce(Sql sql, std::span<const SqlValue> values, bool returningId) {
        std::string kinds;
        std::vector<Oid> types;
        std::vector<std::string> texts;
        for (const SqlValue& value : values) {
            const auto& held = value.variant();
            if (const auto* whole = std::get_if<std::int64_t>(&held)) {
                kinds += 'i';
                types.push_back(kInt8Type);
                texts.push_back(std::to_string(*whole));
            } else if (const auto* real = std::get_if<double>(&held)) {
                kinds += 'r';
                types.push_back(kFloat8Type);
                texts.push_back(fmt::format("{}", *real));
            } else if (const auto* text = std::get_if<std::string>(&held)) {
                kinds += 't';
                types.push_back(kTextType);
                texts.push_back(*text);
            } else {
                kinds += 'n';
                types.push_back(0);
                texts.emplace_back();
            }
        }
        const std::string key =
            fmt::format("{}{}{}", static_cast<const void*>(sql.text), returningId ? '+' : ' ', kinds);
        auto found = prepared_.find(key);
        if (found == prepared_.end()) {
            Prepared prepared{fmt::format("s{}", prepared_.size() + 1),
                              sql.postgres ? translate(sql.postgres, returningId) : translate(sql.text, returningId)};
            if (prepared.translated.clock) {
                types.resize(prepared.translated.clock, 0);
                types.back() = kInt8Type;
            }
            if (types.size() < static_cast<std::size_t>(prepared.translated.parameters)) {
                types.resize(prepared.translated.parameters, 0);
            }
            check(PQprepare(connection_, prepared.name.c_str(), prepared.translated.text.c_str(),
                            static_cast<int>(types.size()), types.data()));
            found = prepared_.emplace(key, std::move(prepared)).first;
        }
        const Translated& translated = found->second.translated;
        if (translated.clock) {
            texts.resize(translated.clock);
            texts.back() = std::to_string(clock_());
        }
        std::vector<const char*> pointers;
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const bool isNull = index < kinds.size() && kinds[index] == 'n';
            pointers.push_back(isNull ? nullptr : texts[index].c_str());
        }
        Result result =
            begin_ ? beginWith(found->second.name, pointers)
                   : check(PQexecPrepared(connection_, found->second.name.c_str(), static_cast<int>(pointers.size()),
                                          pointers.data(), nullptr, nullptr, 0));
        const char* changed = PQcmdTuples(result.handle);
        changed_ = changed && *changed ? std::atoi(changed) : 0;
        return result;
    }

    static std::vector<Row> rowsOf(const Result& result) {
        std::vector<Row> rows(PQntuples(result.handle));
        const int columns = PQnfields(result.handle);
        for (int row = 0; row < std::ssize(rows); ++row) {
            rows[row].resize(columns);
            for (int column = 0; column < columns; ++column) rows[row][column] = readValue(result.handle, row, column);
        }
        return rows;
    }

    const std::string address_;
    const bool durable_;
    const std::function<Seconds()>& clock_;
    const bool reading_;
    PGconn* connection_ = nullptr;
    /// By the address of the statement's text, which is a literal, and the kinds of its values.
    std::unordered_map<std::string, Prepared> prepared_;
    int changed_ = 0;
    bool inTransaction_ = false;
    /// The BEGIN of the transaction under way that has not been sent yet: it goes with the first statement.
    const char* begin_ = nullptr;
    /// Whether a statement of the transaction under way conflicted with another transaction.
    bool conflicted_ = false;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace

std::unique_ptr<DatabaseBackend> openPostgres(const std::string& address, bool durable,
                                              const std::function<Seconds()>& clock) {
    return std::make_unique<PostgresBackend>(address, durable, clock);
}

}  // namespace vx::backend
