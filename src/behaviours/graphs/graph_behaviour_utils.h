#pragma once

#include <map>

#include "engine/graphs/graph_module.h"

namespace tavrik {

class X_Asset;
class X_AIDesignerAgent;

/// Builds graph modules, and links their object variables to the assets of the scene by GUID.
class GraphBehaviourUtils {
public:
    static constexpr Vector3 OffScreenPosition{-20000, 20, -20000};

    /// Rebuilds the module from its authoring graph; the variables listed keep the values given.
    static void InitializeBlackboardAndStartNode(GraphModule& module, const std::map<Guid, GraphValue>& overrides);
    /// The module's variables that are not objects, by GUID.
    static std::map<Guid, GraphValue> GetVariableOverrides(const GraphModule& module);
    static void SetupGraphSceneObjectVariableLinks(BehaviourGraph& graph, X_Asset& asset, bool initialize);
    /// Every registered asset; its graphs may start afterwards.
    static void SetUpAllGraphVariables();
    /// Parks the assets that the module's spawn nodes copy, and gives them.
    static std::vector<X_Asset*> SetupArtificialTemplateOffscreen(GraphModule& module, X_Asset& asset);
    static void MoveAssetTemplateOffscreen(X_Asset& asset);
    /// Gives the copy the source's modules (sharing their authoring graphs), with "Self" naming the copy, linked and
    /// ready to start.
    static void CopyGraphs(X_Asset& copy, const X_Asset& source);
    /// Points every variable of every registered asset's graphs that names `from` at `to`.
    static void ReplaceObject(const SceneObject* from, SceneObject* to);
    /// Empties every variable of every registered asset's graphs that names the object.
    static void ForgetObject(const SceneObject* object);
};

}  // namespace tavrik
