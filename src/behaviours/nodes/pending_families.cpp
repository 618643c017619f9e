/*
 * Defines five registration functions with empty bodies, so calling them adds no nodes.
 */
#include "behaviours/nodes/behaviour_nodes.h"

namespace tavrik::BehaviourNodes {

void RegisterEventConditionNodes() {}
void RegisterCollisionNodes() {}
void RegisterStatNodes() {}
void RegisterPresentationNodes() {}
void RegisterWorldNodes() {}

}  // namespace tavrik::BehaviourNodes
