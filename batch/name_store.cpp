/*
 * Finds the document module's store opener once, on first use; each call then opens a new store.
 */
#include "batch/name_store.h"

#include "core/document_module.h"

namespace plenquor {

std::unique_ptr<TNameStore> OpenNameStore() {
    static TNameStoreEntry* const open = DocumentModuleFunction<TNameStoreEntry>("PlenquorOpenNameStore");
    return std::unique_ptr<TNameStore>(open());
}

} // namespace plenquor
