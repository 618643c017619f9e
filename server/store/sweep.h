#pragma once

#include <cstddef>

namespace tavrik::server {

class Store;

/// Removes what a stop in the middle of a write leaves in `storage/`: the temporary files of writes that never ended,
/// and files that no record names, as a file is written before the transaction that names it. Call it only before the
/// server answers anyone, since a file written for a request under way is not named yet. Gives the number removed.
size_t SweepStorage(Store& store);

}  // namespace tavrik::server
