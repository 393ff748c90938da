#include "batch/given_names.h"

#include "batch/name_store.h"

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
std::uint64_t NameHash(std::string_view name) {
    // FNV-1a, then mixed, so that the probes below are independent enough.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

} // namespace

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
    if (!FStore) FStore = OpenNameStore();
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
