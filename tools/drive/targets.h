#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/scene_object.h"

// Finding what a command names. Points and rectangles here are the engine's, y up.
namespace tavrik {

class Graphic;

struct Target {
    Ref<SceneObject> object;
    Rect area;  ///< What shows of it; for an object of the world, just its point.
};

/// Where a finger can get at a target, or else what is in the way. Neither, when it does not show.
struct Reach {
    std::optional<Vector2> point;
    Ref<SceneObject> obstacle;
};

/// Between a screenshot's pixels and the screen's, either way.
Vector2 Flipped(Vector2 point);
/// Nothing when no camera has it in view.
std::optional<Vector2> ScreenPointOf(const SceneObject& object);
/// Empty for a graphic that is no label, or that cannot be read.
std::string VisibleTextOf(Graphic& graphic);

/// All that show, those that can be pressed first and otherwise from front to back.
std::vector<Target> FindTargets(const std::string& name);
/// Whether it shows or not; an active one if there is one.
Ref<SceneObject> FindNamed(const std::string& name);
Reach ReachFor(const Target& target);
Reach ReachFor(const std::string& name);

}  // namespace tavrik
