#include "batch/given_names.h"

#include "core/errors.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace plenquor {
namespace {

// Names kept in memory before they go to the disk: a few megabytes.
constexpr std::size_t kRecentNames = 1 << 16;
// The filter's bits per name and probes: about one ask in a hundred about a
// name never given goes to the disk.
constexpr std::size_t kFilterBitsPerName = 10;
constexpr int kFilterProbes = 7;
// The database's cache, in KiB (a negative cache_size is in KiB).
constexpr const char* kStoreSettings =
    "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-4096;"
    "CREATE TABLE names (name BLOB PRIMARY KEY) WITHOUT ROWID;";

std::uint64_t NameHash(std::string_view name) {
    // FNV-1a, then mixed, so that the probes below are independent enough.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

[[noreturn]] void ThrowStoreError(sqlite3* db, const std::string& what) {
    throw FileError("The names this run has given cannot be " + what + " in the temporary folder: " +
                        (db != nullptr ? sqlite3_errmsg(db) : "no memory") + ".",
                    "");
}

} // namespace

// The names on disk: a temporary SQLite database without a name.
class TGivenNames::TStore {
public:
    TStore() {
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
    ~TStore() { Close(); }
    TStore(const TStore&) = delete;
    TStore& operator=(const TStore&) = delete;

    void Add(const std::vector<std::string>& names) {
        Run("BEGIN");
        for (const std::string& name : names) Step(FInsert, name, "kept");
        Run("COMMIT");
    }
    bool Holds(const std::string& name) const { return Step(FFind, name, "read") == SQLITE_ROW; }
    void Remove(const std::string& name) { Step(FDelete, name, "kept"); }

private:
    int Step(sqlite3_stmt* statement, const std::string& name, const char* what) const {
        sqlite3_bind_blob(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        const int result = sqlite3_step(statement);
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

TGivenNames::TFilter::TFilter(std::size_t capacity)
    : FBits((capacity * kFilterBitsPerName + 63) / 64), FCapacity(capacity) {}

void TGivenNames::TFilter::Add(std::uint64_t hash) {
    const std::size_t bits = FBits.size() * 64;
    for (int probe = 0; probe < kFilterProbes; ++probe) {
        const std::size_t bit = (hash + static_cast<std::uint64_t>(probe) * ((hash >> 32) | 1)) % bits;
        FBits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    ++FAdded;
}

bool TGivenNames::TFilter::MayHold(std::uint64_t hash) const {
    const std::size_t bits = FBits.size() * 64;
    for (int probe = 0; probe < kFilterProbes; ++probe) {
        const std::size_t bit = (hash + static_cast<std::uint64_t>(probe) * ((hash >> 32) | 1)) % bits;
        if ((FBits[bit / 64] & (std::uint64_t{1} << (bit % 64))) == 0) return false;
    }
    return true;
}

TGivenNames::TGivenNames() = default;
TGivenNames::~TGivenNames() = default;

bool TGivenNames::Contains(const std::string& name) const {
    if (FRecent.contains(name)) return true;
    if (!FStore) return false;
    const std::uint64_t hash = NameHash(name);
    const bool mayHold = std::any_of(FFilters.begin(), FFilters.end(),
                                     [hash](const TFilter& filter) { return filter.MayHold(hash); });
    return mayHold && FStore->Holds(name);
}

void TGivenNames::Insert(const std::string& name) {
    FRecent.insert(name);
    if (FRecent.size() >= kRecentNames) MoveToStore();
}

void TGivenNames::Erase(const std::string& name) {
    if (FRecent.erase(name) == 0 && FStore) FStore->Remove(name);
}

void TGivenNames::MoveToStore() {
    if (!FStore) FStore = std::make_unique<TStore>();
    // In order, the names fill the database's pages one after the other.
    std::vector<std::string> names(FRecent.begin(), FRecent.end());
    std::sort(names.begin(), names.end());
    FStore->Add(names);
    for (const std::string& name : names) {
        if (FFilters.empty() || FFilters.back().Full()) {
            FFilters.emplace_back(FFilters.empty() ? kRecentNames : 2 * FFilters.back().Capacity());
        }
        FFilters.back().Add(NameHash(name));
    }
    FRecent.clear();
}

} // namespace plenquor
