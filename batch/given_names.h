#pragma once
// The names a folder save has given, as a set whose memory does not grow
// with them: a run into a ZIP archive or a shard remembers every name of a
// list of millions. The latest names are kept in memory; the others go, in
// batches, into a temporary database on disk (SQLite, which keeps only a
// small cache of it in memory and removes the file when it closes), behind
// a filter in memory that answers most asks about names never given
// without reading the disk.
#include "batch/name_store.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace plenquor {

class TGivenNames {
public:
    TGivenNames();
    ~TGivenNames();
    TGivenNames(const TGivenNames&) = delete;
    TGivenNames& operator=(const TGivenNames&) = delete;

    // Throws FileError when the names kept on disk cannot be read.
    bool Contains(const std::string& name) const;
    // Throws FileError when the names cannot be moved to disk (no room in
    // the temporary folder).
    void Insert(const std::string& name);
    void Erase(const std::string& name);

private:
    // A Bloom filter: false means never added; true, perhaps added.
    class TFilter {
    public:
        explicit TFilter(std::size_t capacity);
        void Add(std::uint64_t hash);
        bool MayHold(std::uint64_t hash) const;
        bool Full() const { return FAdded >= FCapacity; }
        std::size_t Capacity() const { return FCapacity; }

    private:
        std::vector<std::uint64_t> FBits;
        std::size_t FCapacity;
        std::size_t FAdded = 0;
    };

    // Moves the names in memory to the disk.
    void MoveToStore();

    std::unordered_set<std::string> FRecent;
    std::unique_ptr<TNameStore> FStore;  // opened with the first names moved
    std::vector<TFilter> FFilters;       // over the names in the store; each one twice the size of the one before
};

} // namespace plenquor
