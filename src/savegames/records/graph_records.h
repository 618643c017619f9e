#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/record.h"

// How behaviour graphs lie in a savegame. Their JSON texts are the graph engine's own, and are kept as they are.
namespace tavrik {

/// Names a graph, a variable or a placed asset. All zero means none.
struct GraphGuid {
    std::uint64_t m_Value0 = 0;
    std::uint64_t m_Value1 = 0;
    TAVRIK_RECORD(m_Value0, m_Value1)

    static GraphGuid New();

    bool IsEmpty() const { return m_Value0 == 0 && m_Value1 == 0; }
    auto operator<=>(const GraphGuid&) const = default;
};

struct SubGraphData {
    GraphGuid Guid;
    GraphGuid AuthoringGraphGuid;
    std::string AiDesignerGraphDataJson;
    TAVRIK_RECORD(Guid, AuthoringGraphGuid, AiDesignerGraphDataJson)
};

/// The graphs of one placed asset.
struct GraphData {
    GraphGuid SaveGameAssetGuid;
    GraphGuid BehaviourGraphGuid;
    std::vector<tavrik::SubGraphData> SubGraphData;
    TAVRIK_RECORD(SaveGameAssetGuid, BehaviourGraphGuid, SubGraphData)
};

/// An editable graph, stored once however many assets use it.
struct AuthoringGraphData {
    GraphGuid AuthoringGraphGuid;
    std::string AuthoringGraphJSON;
    TAVRIK_RECORD(AuthoringGraphGuid, AuthoringGraphJSON)
};

struct VariableToSceneObjectReference {
    GraphGuid variableGuid;
    GraphGuid sceneObjectGuid;
    TAVRIK_RECORD(variableGuid, sceneObjectGuid)
};

}  // namespace tavrik
