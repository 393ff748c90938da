#pragma once
// The name store of name_store.h kept by SQLite, as the document module
// opens it.
#include "batch/name_store.h"

namespace plenquor {

// Throws FileError when the database cannot be made.
TNameStore* NewSqliteNameStore();

} // namespace plenquor
