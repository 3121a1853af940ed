// What each kind of database does behind Database: a SQLite file, or a PostgreSQL server.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

class DatabaseBackend {
public:
    virtual ~DatabaseBackend() = default;

    virtual std::vector<Row> query(Sql sql, std::span<const SqlValue> values) = 0;
    /// The new row's id.
    virtual RowId insert(Sql sql, std::span<const SqlValue> values) = 0;
    /// By the last statement.
    virtual int changedRows() const = 0;
    virtual void transaction(const std::function<void()>& work) = 0;
    virtual void snapshot(const std::function<void()>& work) = 0;
    /// Runs the steps that the database has not had yet, in one transaction.
    virtual void migrate(std::span<const Sql> steps) = 0;
    virtual void syncInBatches(std::function<void(std::string_view failure)> onFailure) = 0;
    virtual void afterDurable(std::function<void(bool durable)> then) = 0;
    virtual bool hasReaders() const { return false; }
    /// A connection that only reads, beside this one, which outlives it. Only where `hasReaders`.
    virtual std::unique_ptr<DatabaseBackend> reader(const std::function<Seconds()>& clock);
};

/// `clock` outlives the backend.
std::unique_ptr<DatabaseBackend> openSqlite(const std::filesystem::path& file, bool durable,
                                            const std::function<Seconds()>& clock);
std::unique_ptr<DatabaseBackend> openPostgres(const std::string& address, bool durable,
                                              const std::function<Seconds()>& clock);

}  // namespace vx::backend
