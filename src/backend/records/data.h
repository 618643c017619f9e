#pragma once

#include <string>

#include "engine/io/record.h"

namespace tavrik {

/// The base of whatever the backend returns or a list shows. Lists hold these by shared pointer and tell them apart by
/// their class.
struct Data {
    Data() = default;
    Data(const Data&) = default;
    Data(Data&&) = default;
    Data& operator=(const Data&) = default;
    Data& operator=(Data&&) = default;
    virtual ~Data() = default;

    std::string id;
    float cellSize = 0;  ///< The height of the list cell that shows it, once that has been laid out.

    TAVRIK_RECORD(id, cellSize)
};

}  // namespace tavrik
