#pragma once
// The names a folder save has given, kept on disk once there are too many
// to hold in memory: a temporary SQLite database without a name, which
// SQLite removes when it closes. Opened in the document module
// (core/document_module.h), so a run that never needs it never loads SQLite.
#include <memory>
#include <string>
#include <vector>

namespace plenquor {

class TNameStore {
public:
    virtual ~TNameStore() = default;

    // Throws FileError when there is no room in the temporary folder.
    virtual void Add(const std::vector<std::string>& names) = 0;
    // Throws FileError when the names cannot be read.
    virtual bool Holds(const std::string& name) const = 0;
    virtual void Remove(const std::string& name) = 0;
};

// Throws FileError when the database cannot be made, or Error when the
// document module cannot be loaded.
std::unique_ptr<TNameStore> OpenNameStore();

// Its type in the document module, which hands the store over.
using TNameStoreEntry = TNameStore*();

} // namespace plenquor
