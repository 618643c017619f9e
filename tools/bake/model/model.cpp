/*
 * Samples clips and places a model's nodes and faces for a pose. Sample blends the keys around a
 * time into a Pose, LocalPlacement turns one entry of it into a transform relative to the parent,
 * and Posed chains those transforms from the root down to move the faces.
 */
#include "tools/bake/model/model.h"

#include <algorithm>

namespace tavrik::bake {
namespace {

/// The slope through a key that never overshoots its neighbours.
float SlopeBetween(float before, float after) {
    return before * after <= 0 ? 0 : 2 * before * after / (before + after);
}

}  // namespace

// Needs at least two keys with rising times and poses of equal size. Turns are blended as angles,
// axis by axis, so keys at 0 and 360 degrees make a full turn.
Pose Clip::Sample(float time) const {
    const size_t last = keys.size() - 1;
    size_t from = 0;
    // Stops at the last but one key, so that from + 1 always exists.
    while (from + 1 < last && keys[from + 1].time <= time) {
        ++from;
    }
    const float span = keys[from + 1].time - keys[from].time;
    const float t = Clamp01((time - keys[from].time) / span);
    Pose pose(keys[from].pose.size());
    for (size_t node = 0; node < pose.size(); ++node) {
        for (const auto channel : {&NodePose::turn, &NodePose::move, &NodePose::scale}) {
            for (int axis = 0; axis < 3; ++axis) {
                const auto value = [&](size_t key) { return (keys[key].pose[node].*channel)[axis]; };
                const auto rate = [&](size_t key) {
                    return (value(key + 1) - value(key)) / (keys[key + 1].time - keys[key].time);
                };
                const auto slope = [&](size_t key) {
                    if (key > 0 && key < last) {
                        return SlopeBetween(rate(key - 1), rate(key));
                    }
                    // A loop gives its first and last key the same slope, so the seam does not
                    // show; other clips start and end at a standstill.
                    return loops ? SlopeBetween(rate(last - 1), rate(0)) : 0;
                };
                // Adds the slopes to the smooth step and vanishes at t = 0 and 1, so keys are met
                // exactly. With a span of 1, both slopes 1 and t = 0.25 it is 0.09375.
                const float bend = span * t * (1 - t) * (slope(from) * (1 - t) - slope(from + 1) * t);
                (pose[node].*channel)[axis] = isLinear ? Lerp(value(from), value(from + 1), t)
                                                       : SmoothStep(value(from), value(from + 1), t) + bend;
            }
        }
    }
    return pose;
}

std::optional<int> Model::FindNode(const std::string& name) const {
    const auto found = std::ranges::find(nodes, name, &Node::name);
    return found == nodes.end() ? std::nullopt : std::optional(int(found - nodes.begin()));
}

const Clip* Model::FindClip(const std::string& name) const {
    const auto found = std::ranges::find(clips, name, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}

// Nodes store their rest in the model's space, so the parent's is taken out here. The move runs
// along the parent's axes, while the turn comes last and so acts about the node's own.
Placement Model::LocalPlacement(int node, const NodePose& pose) const {
    const Node& own = nodes[node];
    const Node parent = own.parent < 0 ? Node{} : nodes[own.parent];
    const Quaternion toParent = parent.rotation.Inverse();
    return {toParent * (own.position - parent.position) + pose.move,
            toParent * own.rotation * Quaternion::Euler(pose.turn), pose.scale};
}

std::vector<Face> Model::Posed(const Pose& pose) const {
    std::vector<Matrix4> placed, fromRest;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Matrix4 local = LocalPlacement(int(i), i < pose.size() ? pose[i] : NodePose{}).ToMatrix();
        // Relies on parents coming first.
        placed.push_back(nodes[i].parent < 0 ? local : placed[nodes[i].parent] * local);
        fromRest.push_back(placed[i] * Placement{nodes[i].position, nodes[i].rotation}.ToMatrix().Inverse());
    }
    std::vector<Face> posed = faces;
    for (Face& face : posed) {
        const Matrix4& matrix = fromRest[face.node];
        for (Corner& corner : face.corners) {
            corner = {matrix.TransformPoint(corner.position), matrix.TransformVector(corner.normal).Normalized()};
        }
        for (Color& color : face.colors) {
            color = face.finish == Finish::Skin ? color * skins.front()[face.skinSlot] : color;
        }
    }
    return posed;
}

Bounds Model::Measure() const {
    Shape all;
    for (const Face& face : faces) {
        all.push_back(face.corners);
    }
    return BoundsOf(all);
}

std::string OppositeName(const std::string& name) {
    if (name.starts_with("Left")) {
        return "Right" + name.substr(4);
    }
    return name.starts_with("Right") ? "Left" + name.substr(5) : name;
}

}  // namespace tavrik::bake
