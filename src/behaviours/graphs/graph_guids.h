/*
 * Converts between the engine's and the savegame's GUID by position; both functions must keep the
 * same order.
 */
#pragma once

#include "engine/io/guid.h"
#include "savegames/records/graph_records.h"

namespace tavrik {

inline Guid ToGuid(const GraphGuid& guid) {
    return {guid.m_Value0, guid.m_Value1};
}

inline GraphGuid ToGraphGuid(const Guid& guid) {
    return {guid.high, guid.low};
}

}  // namespace tavrik
