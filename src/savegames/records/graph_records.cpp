/*
 * Makes new graph ids by copying both halves of a fresh Guid.
 */
#include "savegames/records/graph_records.h"

#include "engine/io/guid.h"

namespace tavrik {

GraphGuid GraphGuid::New() {
    const Guid random = Guid::New();
    return {random.high, random.low};
}

}  // namespace tavrik
