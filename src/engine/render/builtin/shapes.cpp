/*
 * Builds meshes for a fixed table of named shapes on first request and hands the same shared mesh
 * to later callers. Flat faces come from AddSquare, and round shapes from an outline of rings that
 * AddLathed turns about the y axis. Both append to the mesh's lists and index from the current
 * vertex count, so a builder can call them repeatedly, as the cube does six times.
 */
#include <algorithm>
#include <map>

#include "engine/object/immortal.h"
#include "engine/render/builtin/builtin.h"
#include "engine/render/mesh.h"

namespace tavrik {
namespace {

struct BuiltInShape {
    std::string_view name;
    void (*build)(Mesh&);
};

/// A point of an outline that is turned about the y axis; x is the distance from it.
struct LathePoint {
    Vector2 position;
    Vector2 normal;
};

void AddSquare(Mesh& mesh, Vector3 normal, float distance) {
    // The up hint must not be parallel to the view direction, so a vertical normal takes Forward
    // instead.
    const Quaternion facing = Quaternion::LookRotation(-normal, normal.y == 0 ? Vector3::Up : Vector3::Forward);
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vector2 uv : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
        const Vector3 corner = facing * Vector3{uv.x * 2 - 1, uv.y * 2 - 1, -distance * 2};
        // Corners are worked out at twice their size, where they are whole numbers, so rounding
        // removes the rotation's error: 0.9999999 becomes 1, then 0.5. This holds only while
        // distance is a multiple of 0.5.
        mesh.positions.push_back(Vector3{Round(corner.x), Round(corner.y), Round(corner.z)} / 2);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv);
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void BuildCube(Mesh& mesh) {
    for (const Vector3 axis : {Vector3::Right, Vector3::Up, Vector3::Forward}) {
        AddSquare(mesh, axis, 0.5f);
        AddSquare(mesh, -axis, 0.5f);
    }
}

/// The outline runs from the bottom up.
void AddLathed(Mesh& mesh, const std::vector<LathePoint>& outline) {
    constexpr std::uint32_t Sides = 20;
    for (std::size_t ring = 0; ring < outline.size(); ++ring) {
        const auto [position, normal] = outline[ring];
        // The seam's vertices are doubled, 21 to a ring, because u must be 0 on one and 1 on the
        // other.
        for (std::uint32_t side = 0; side <= Sides; ++side) {
            const auto here = static_cast<std::uint32_t>(mesh.positions.size());
            const float turn = static_cast<float>(side) / Sides;
            const Vector3 outward{std::cos(turn * 2 * Pi), 0, std::sin(turn * 2 * Pi)};
            mesh.positions.push_back((outward * position.x).WithY(position.y));
            mesh.normals.push_back((outward * normal.x).WithY(normal.y).Normalized());
            mesh.uvs.push_back({turn, InverseLerp(outline.front().position.y, outline.back().position.y, position.y)});
            // Two rings at one position give a hard edge: each keeps its own normal, and no band
            // joins them.
            if (ring > 0 && side > 0 && !(outline[ring - 1].position == position)) {
                const std::uint32_t below = here - Sides - 1;
                mesh.indices.insert(mesh.indices.end(), {below - 1, here - 1, here, below - 1, here, below});
            }
        }
    }
}

void BuildCapsule(Mesh& mesh, float middleHeight) {
    constexpr int Steps = 6;
    std::vector<LathePoint> outline;
    for (const int half : {-1, 1}) {
        for (int step = 0; step <= Steps; ++step) {
            // The lower half runs from -90 to 0 degrees and the upper from 0 to 90, in steps of
            // 15. With no middle height the two equator rings coincide and the band between them
            // is skipped.
            const float angle = static_cast<float>(half < 0 ? step - Steps : step) / Steps * Pi / 2;
            const Vector2 normal{std::cos(angle), std::sin(angle)};
            outline.push_back({(normal + Vector2{0, half * middleHeight}) / 2, normal});
        }
    }
    AddLathed(mesh, outline);
}

void BuildCylinder(Mesh& mesh, float topRadius) {
    // Perpendicular to the wall, which moves topRadius - 0.5 across while rising 2. A cone gets
    // {2, 0.5}; AddLathed normalises it.
    const Vector2 side{2, 0.5f - topRadius};
    AddLathed(mesh, {{{0, -1}, Vector2::Down},
                     {{0.5f, -1}, Vector2::Down},
                     {{0.5f, -1}, side},
                     {{topRadius, 1}, side},
                     {{topRadius, 1}, Vector2::Up},
                     {{0, 1}, Vector2::Up}});
}

const BuiltInShape BuiltInShapes[] = {
    {"cube", &BuildCube},
    {"quad", [](Mesh& mesh) { AddSquare(mesh, Vector3::Back, 0); }},
    {"plane", [](Mesh& mesh) { AddSquare(mesh, Vector3::Up, 0); }},
    {"sphere", [](Mesh& mesh) { BuildCapsule(mesh, 0); }},
    {"capsule", [](Mesh& mesh) { BuildCapsule(mesh, 1); }},
    {"cylinder", [](Mesh& mesh) { BuildCylinder(mesh, 0.5f); }},
    {"cone", [](Mesh& mesh) { BuildCylinder(mesh, 0); }},
};

}  // namespace

std::shared_ptr<Mesh> BuiltInMesh(std::string_view name) {
    const auto* shape = std::ranges::find(BuiltInShapes, name, &BuiltInShape::name);
    if (shape == std::end(BuiltInShapes)) {
        return nullptr;
    }
    // The key is the entry's address in the static table, which stays the same between calls.
    auto& mesh = Immortal<std::map<const BuiltInShape*, std::shared_ptr<Mesh>>>()[shape];
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->name = name;
        shape->build(*mesh);
        mesh->Commit();
    }
    return mesh;
}

}  // namespace tavrik
