#pragma once

#include <optional>
#include <string>

#include "engine/math/color.h"
#include "tools/bake/model/shapes.h"

namespace tavrik::bake {

/// Each becomes a material, in this order, and costs a draw.
enum class Finish { Skin, Palette, Glow, Glass };

struct Face {
    Triangle corners;  ///< In the model's space, at rest.
    std::array<Color, 3> colors;
    int node = 0;
    Finish finish = Finish::Palette;
    int skinSlot = 0;
};

/// A named part that can move. A bone bends the model's one mesh; any other node carries a mesh of its own.
struct Node {
    std::string name;
    int parent = -1;
    Vector3 position;  ///< In the model's space, as is the rotation.
    Quaternion rotation;
    bool isBone = false;
};

/// How far a node is from rest.
struct NodePose {
    Vector3 turn;
    Vector3 move;
    Vector3 scale = Vector3::One;

    bool operator==(const NodePose&) const = default;
};

/// An entry for each node; missing ones are at rest.
using Pose = std::vector<NodePose>;

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One;

    Matrix4 ToMatrix() const { return Matrix4::Compose(position, rotation, scale); }
};

struct Clip {
    struct Key {
        float time;
        Pose pose;
    };
    struct Event {
        float time;
        std::string name;
    };

    std::string name;
    float length = 0;
    bool loops = false;
    bool isLinear = false;
    std::vector<Key> keys;  ///< From time 0 to the length.
    std::vector<Event> events;

    Pose Sample(float time) const;
};

inline constexpr int SkinSlots = 4;
/// The colours that a skin gives to its slots.
using Skin = std::vector<Color>;

/// Another asset that a composite brings along.
struct ChildAsset {
    std::string slug;
    Placement placement;
    std::vector<Face> faces;  ///< Placed, for the composite's icon.
};

struct Model {
    std::vector<Node> nodes{{.name = "Model"}};  ///< Parents come first.
    std::vector<Face> faces;
    std::vector<Clip> clips;
    std::string animator = "idle";  ///< The controller of assets/animators that plays the clips.
    std::vector<Skin> skins;
    std::vector<ChildAsset> children;
    std::vector<Placement> solids;  ///< Unit cubes, placed: what the model collides as.
    bool collides = true;           ///< Without solids, as its bounds.

    std::optional<int> FindNode(const std::string& name) const;
    const Clip* FindClip(const std::string& name) const;
    /// Relative to the node's parent.
    Placement LocalPlacement(int node, const NodePose& pose = {}) const;
    /// The faces as they stand in the pose, painted in the first skin.
    std::vector<Face> Posed(const Pose& pose) const;
    Bounds Measure() const;
};

/// "LeftArm" for "RightArm" and the reverse; any other name as it is.
std::string OppositeName(const std::string& name);

}  // namespace tavrik::bake
