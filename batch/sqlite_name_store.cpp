/*
 * Keeps a run's given names in an SQLite table on disk, with each name stored as a BLOB primary
 * key. The constructor opens the database, applies the settings and prepares the insert, lookup
 * and delete statements once. Add, Holds and Remove reuse those statements through Step, which
 * binds the name, runs the statement and resets it. Any SQLite failure becomes a FileError.
 */
#include "batch/sqlite_name_store.h"

#include "core/errors.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

// The database's cache, in KiB (a negative cache_size is in KiB).
constexpr const char* kStoreSettings =
    "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-4096;"
    "CREATE TABLE names (name BLOB PRIMARY KEY) WITHOUT ROWID;";

// Without a database handle SQLite has no message to give, so the text says "no memory" instead.
[[noreturn]] void ThrowStoreError(sqlite3* db, const std::string& what) {
    throw FileError("The names this run has given cannot be " + what + " in the temporary folder: " +
                        (db != nullptr ? sqlite3_errmsg(db) : "no memory") + ".",
                    "");
}

// A temporary database without a name.
class TSqliteNameStore final : public TNameStore {
public:
    TSqliteNameStore() {
        // An empty file name asks SQLite for a private temporary database on disk, which is
        // removed when it closes. The conditions stop at the first failure, and Close then
        // releases whatever was made, since finalizing a null statement does nothing.
        if (sqlite3_open_v2("", &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            sqlite3_exec(FDb, kStoreSettings, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(FDb, "INSERT OR IGNORE INTO names VALUES (?)", -1, &FInsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(FDb, "SELECT 1 FROM names WHERE name = ?", -1, &FFind, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(FDb, "DELETE FROM names WHERE name = ?", -1, &FDelete, nullptr) != SQLITE_OK) {
            const std::string why = FDb != nullptr ? sqlite3_errmsg(FDb) : "no memory";
            Close();
            throw FileError("The names this run has given cannot be kept in the temporary folder: " + why + ".", "");
        }
    }
    ~TSqliteNameStore() override { Close(); }
    TSqliteNameStore(const TSqliteNameStore&) = delete;
    TSqliteNameStore& operator=(const TSqliteNameStore&) = delete;

    void Add(const std::vector<std::string>& names) override {
        // The whole batch goes in one transaction; INSERT OR IGNORE makes a name that is already
        // stored a no-op.
        Run("BEGIN");
        for (const std::string& name : names) Step(FInsert, name, "kept");
        Run("COMMIT");
    }
    bool Holds(const std::string& name) const override { return Step(FFind, name, "read") == SQLITE_ROW; }
    void Remove(const std::string& name) override { Step(FDelete, name, "kept"); }

private:
    int Step(sqlite3_stmt* statement, const std::string& name, const char* what) const {
        // SQLITE_STATIC does not copy the bytes, so they must last until the step, which they do
        // because `name` outlives the call.
        sqlite3_bind_blob(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        const int result = sqlite3_step(statement);
        // The statement is reset right after the step, so it is ready for the next name and keeps
        // no read open.
        sqlite3_reset(statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) ThrowStoreError(FDb, what);
        return result;
    }
    void Run(const char* sql) {
        if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ThrowStoreError(FDb, "kept");
    }
    void Close() {
        for (sqlite3_stmt* statement : {FInsert, FFind, FDelete}) sqlite3_finalize(statement);
        sqlite3_close(FDb);
    }

    sqlite3* FDb = nullptr;
    sqlite3_stmt* FInsert = nullptr;
    sqlite3_stmt* FFind = nullptr;
    sqlite3_stmt* FDelete = nullptr;
};

} // namespace

// The caller owns the returned store and must delete it.
TNameStore* NewSqliteNameStore() { return new TSqliteNameStore; }

} // namespace plenquor
