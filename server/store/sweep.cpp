#include "server/store/sweep.h"

#include "engine/io/files.h"
#include "server/store/store.h"

namespace tavrik::server {

size_t SweepStorage(Store& store) {
    const std::string storage = store.PathOfFile("");
    Transaction transaction = store.Read();
    size_t removed = 0;
    for (const std::string& path : ListFiles(storage, Listing::Recursive)) {
        // The temporary file of an unfinished write has a name of its own, which no record has either.
        const std::string key = path.substr(storage.size());
        if (transaction.sql.Value("SELECT 1 FROM files WHERE key = ?", {key}).is_null() && RemoveFile(path)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace tavrik::server
