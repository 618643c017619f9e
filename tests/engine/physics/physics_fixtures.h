/*
 * Builds the small scenes that the physics tests run on and moves them forward by fixed steps.
 * Simple objects are written as XML attributes and components, while ground meshes are made point
 * by point from a height function.
 */
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test_world.h"

namespace tavrik {

// The tolerance bounds the length of the whole difference, not each axis, and is itself still
// accepted.
MATCHER_P2(IsWithin, tolerance, wanted, "") {
    *result_listener << "it is " << arg.x << ' ' << arg.y << ' ' << arg.z;
    return Distance(arg, wanted) <= tolerance;
}

// With 0 steps no frame runs.
inline void StepFixed(int steps = 1) {
    for (int step = 0; step < steps; ++step) {
        FrameLoop::Step(0.02);
    }
}

/// An object with those attributes and components.
inline Ref<SceneObject> Put(const std::string& attributes, const std::string& components) {
    // Both texts are pasted in as they are, so they must be valid XML; the components may refer to
    // the two materials by file name.
    return InstantiateXml("<Object " + attributes + ">" + components + "</Object>",
                          {{"ice.xml", "<SurfaceMaterial friction='0' frictionBlend='Minimum'/>"},
                           {"rubber.xml", "<SurfaceMaterial bounciness='0.8' bounceBlend='Maximum'/>"}});
}

inline Ref<PhysicsBody> PutBody(const std::string& attributes, const std::string& components) {
    // A body written among the components, such as a kinematic one, is kept.
    return Put(attributes, components)->GetOrAddComponent<PhysicsBody>();
}

/// Its top is at 0.
inline Ref<SceneObject> PutFloor() {
    return Put("name='Floor' position='0 -0.5 0'", "<BoxCollider size='100 1 100'/>");
}

/// A square of 8 from that corner, in cells of a half.
inline Ref<MeshCollider> PutChunk(Vector3 corner, const std::function<float(float x, float z)>& height) {
    // Sixteen cells need 17 points a side.
    constexpr std::uint32_t Side = 17;
    const auto mesh = std::make_shared<Mesh>();
    for (std::uint32_t index = 0; index < Side * Side; ++index) {
        // Index 20 is column 3 of row 1, so x = 1.5 and z = 0.5. Heights are asked for at world
        // places, but points are stored relative to the corner.
        const Vector3 flat{static_cast<float>(index % Side) / 2, 0, static_cast<float>(index / Side) / 2};
        mesh->positions.push_back(flat.WithY(height(corner.x + flat.x, corner.z + flat.z)));
        // Points of the last column and row start no cell.
        if (index % Side < Side - 1 && index / Side < Side - 1) {
            // This winding makes both normals point up.
            mesh->indices.insert(mesh->indices.end(),
                                 {index, index + Side, index + 1, index + 1, index + Side, index + Side + 1});
        }
    }
    mesh->Commit();
    const Ref<MeshCollider> collider = SceneObject::Create("Chunk")->AddComponent<MeshCollider>();
    collider->transform->SetPosition(corner);
    collider->SetMesh(mesh);
    return collider;
}

/// From 0 to 32 along x and z.
inline void PutTerrain(const std::function<float(float x, float z)>& height = [](float, float) { return 0; }) {
    for (int index = 0; index < 16; ++index) {
        // Neighbours ask for the same heights along their shared border, so no gap opens there.
        PutChunk({static_cast<float>(index % 4 * 8), 0, static_cast<float>(index / 4 * 8)}, height);
    }
}

}  // namespace tavrik
