/*
 * Turns a finished Model into the bytes of a binary glTF file, and paints a skin as a small PNG
 * strip. WriteGlb runs one GlbWriter, which fills a JSON document and a binary blob side by side
 * and joins them at the end. Nodes have to be added first: they keep the model's own indices,
 * which meshes and animation channels refer to, and they gather the bone list that vertices and
 * skeleton share. Bulk data goes through AddView or AddAccessor, which append to the blob and
 * return an index for the JSON. Positions, normals and rotations pass through Flip on the way.
 */
#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "tools/bake/canvas.h"
#include "tools/bake/model/gltf.h"

namespace tavrik::bake {
namespace {

using GltfJson = nlohmann::ordered_json;

// Clips are written as points at about this rate, to be joined by straight lines, so the curves of
// Clip::Sample survive only as closely as this allows.
constexpr float SamplesPerSecond = 24;
constexpr int SkinSlotPixels = 8;
constexpr int ArrayBuffer = 34962, ElementArrayBuffer = 34963;

/// Into glTF's space. Adding zero keeps "-0" out of the file.
Vector3 Flip(Vector3 vector) {
    return vector * Vector3{1, 1, -1} + Vector3::Zero;
}

// Mirroring z reverses turns about x and y and leaves those about z alone. Subtracting from 0
// gives a plain 0 where a unary minus would give "-0".
Quaternion Flip(Quaternion rotation) {
    return {0 - rotation.x, 0 - rotation.y, rotation.z, rotation.w};
}

// Decodes an sRGB channel, because glTF takes vertex colours as linear: 0.5 becomes about 0.214.
// Alpha is linear already and must not pass through here.
float ToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Copies the elements' memory as it stands, so T must be trivially copyable and already laid out
// as the file wants it, without padding.
template <class T>
std::string BytesOf(const std::vector<T>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

// Five bytes get three more; eight get none, thanks to the outer remainder.
void PadToWords(std::string& bytes, char filler) {
    bytes.append((4 - bytes.size() % 4) % 4, filler);
}

// Vertices are merged when all their bytes are equal, so a new field must not open a gap of
// padding, whose stray bytes would keep equal vertices apart.
struct GltfVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    std::array<std::uint16_t, 4> color;
    std::array<std::uint8_t, 4> joints;
    std::array<std::uint8_t, 4> weights;
};

/// How an accessor's elements are stored.
struct Layout {
    const char* type;
    // The default serves float data; integer data names its own type.
    int componentType = 5126;
    bool isNormalized = false;
};

class GlbWriter {
public:
    explicit GlbWriter(const Model& model) : model(model) {}

    std::string Write() {
        gltf = {{"asset", {{"version", "2.0"}, {"generator", "tavrik-bake"}}}, {"scene", 0}};
        gltf["scenes"][0]["nodes"] = {0};
        AddNodes();
        AddMeshes();
        for (const Clip& clip : model.clips) {
            AddClip(clip);
        }
        // The blob is complete only now, as each step above may append to it.
        gltf["buffers"][0]["byteLength"] = binary.size();

        std::string text = gltf.dump();
        // Both chunks must be whole words long. Spaces are harmless after JSON, where zero bytes
        // would not be; the blob was padded view by view.
        PadToWords(text, ' ');
        const auto word = [](size_t value) { return BytesOf(std::vector{std::uint32_t(value)}); };
        // The 28 is the 12-byte file header plus two 8-byte chunk headers, so 100 bytes of JSON
        // and 40 of data give a total of 168. The tag "BIN" needs its length spelled out, or the
        // string would stop before its zero byte.
        return "glTF" + word(2) + word(28 + text.size() + binary.size()) + word(text.size()) + "JSON" + text +
               word(binary.size()) + std::string("BIN\0", 4) + binary;
    }

private:
    // A list comes into being with its first entry, so one that gets none stays out of the file;
    // glTF allows no empty lists. The index returned is what other entries use as a reference.
    size_t Append(const char* list, GltfJson entry) {
        gltf[list].push_back(std::move(entry));
        return gltf[list].size() - 1;
    }

    // The offset is read before the bytes go in, and the padding is not counted in the length.
    // After a 6-byte view at 0 the next one starts at 8, which keeps every view aligned for its
    // elements.
    size_t AddView(const std::string& bytes, int target = 0) {
        GltfJson view{{"buffer", 0}, {"byteOffset", binary.size()}, {"byteLength", bytes.size()}};
        if (target != 0) {
            view["target"] = target;
        }
        binary += bytes;
        PadToWords(binary, 0);
        return Append("bufferViews", view);
    }

    /// Equal data is stored once: most clips share their times, and many share a limb's pose.
    template <class T>
    size_t AddAccessor(const std::vector<T>& values, Layout layout, int target = 0) {
        // Type and component type belong to the key because equal bytes can mean different things:
        // twelve zero bytes are one VEC3 or three SCALARs.
        const auto [entry, isNew] = accessors.try_emplace({layout.type, layout.componentType, BytesOf(values)});
        if (isNew) {
            GltfJson accessor{{"bufferView", AddView(BytesOf(values), target)},
                              {"componentType", layout.componentType},
                              {"count", values.size()},
                              {"type", layout.type}};
            if (layout.isNormalized) {
                accessor["normalized"] = true;
            }
            entry->second = Append("accessors", accessor);
        }
        return entry->second;
    }

    // glTF lists children in the parent, while Node names its parent. Since parents come first,
    // the parent's entry is there when a child is added to it. Bones are noted in the same order,
    // which becomes the joint order.
    void AddNodes() {
        for (size_t i = 0; i < model.nodes.size(); ++i) {
            const Placement local = model.LocalPlacement(int(i));
            const Vector3 position = Flip(local.position);
            const Quaternion rotation = Flip(local.rotation);
            Append("nodes", {{"name", model.nodes[i].name},
                             {"translation", {position.x, position.y, position.z}},
                             {"rotation", {rotation.x, rotation.y, rotation.z, rotation.w}}});
            if (i > 0) {
                gltf["nodes"][model.nodes[i].parent]["children"].push_back(i);
            }
            if (model.nodes[i].isBone) {
                bones.push_back(int(i));
            }
        }
    }

    // Sorts the faces by mesh, then by finish, as a primitive has just one material. Faces on any
    // bone share the mesh under the key -1, which no node index can equal.
    void AddMeshes() {
        constexpr int Bent = -1;
        std::map<int, std::map<Finish, std::vector<GltfVertex>>> meshes;
        for (const Face& face : model.faces) {
            auto& vertices = meshes[model.nodes[face.node].isBone ? Bent : face.node][face.finish];
            // Flipping z turns a face over; swapping two corners turns it back.
            for (const int corner : {0, 2, 1}) {
                vertices.push_back(VertexOf(face, corner));
            }
        }
        for (const auto& [node, primitives] : meshes) {
            GltfJson mesh{{"name", node == Bent ? "Body" : model.nodes[node].name}};
            for (const auto& [finish, vertices] : primitives) {
                mesh["primitives"].push_back(Primitive(vertices, finish, node == Bent));
            }
            const size_t index = Append("meshes", mesh);
            if (node == Bent) {
                // The bent mesh hangs on an extra node behind the model's own, so their indices
                // stay valid. The name aside, its vertices are already in the model's space.
                const size_t body = Append("nodes", {{"name", "Body"}, {"mesh", index}, {"skin", AddSkeleton()}});
                gltf["nodes"][0]["children"].push_back(body);
            } else {
                gltf["nodes"][node]["mesh"] = index;
            }
        }
    }

    // A plain node's mesh moves with the node, so its corners are taken back from the model's
    // space into the node's rest frame. A bone's corners stay in the model's space, where the
    // inverse bind matrices expect them.
    GltfVertex VertexOf(const Face& face, int corner) const {
        const Node& node = model.nodes[face.node];
        auto [position, normal] = face.corners[corner];
        if (!node.isBone) {
            position = node.rotation.Inverse() * (position - node.position);
            normal = node.rotation.Inverse() * normal;
        }
        const Color color = face.colors[corner];
        const auto wide = [](float channel) { return std::uint16_t(RoundToInt(Clamp01(channel) * 65535)); };
        // The joint is a place in the bone list, not a node index: with bones at nodes 2 and 5, a
        // face on node 5 gets joint 1. It is stored in one byte.
        const auto joint = node.isBone ? std::ranges::find(bones, face.node) - bones.begin() : 0;
        // The uv points at the middle of the slot's block in the strip, away from its neighbours:
        // slot 1 of 4 gives 1.5 / 4 = 0.375. The single weight of 255 reads as 1 once normalized.
        return {Flip(position),
                Flip(normal),
                {(float(face.skinSlot) + 0.5f) / SkinSlots, 0.5f},
                {wide(ToLinear(color.r)), wide(ToLinear(color.g)), wide(ToLinear(color.b)), wide(color.a)},
                {std::uint8_t(joint)},
                {255}};
    }

    // Takes three loose corners per triangle. The remap numbers the distinct ones and returns how
    // many there are, which sizes the vertex buffer; the indices must be filled before that buffer
    // is. The cache pass then reorders triangles without changing the picture.
    GltfJson Primitive(const std::vector<GltfVertex>& corners, Finish finish, bool isBent) {
        std::vector<std::uint32_t> indices(corners.size());
        std::vector<GltfVertex> vertices(meshopt_generateVertexRemap(
            indices.data(), nullptr, corners.size(), corners.data(), corners.size(), sizeof(GltfVertex)));
        meshopt_remapVertexBuffer(vertices.data(), corners.data(), corners.size(), sizeof(GltfVertex), indices.data());
        meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), vertices.size());

        GltfJson attributes;
        const auto add = [&]<class T>(const char* name, T GltfVertex::* field, Layout layout) {
            std::vector<T> values;
            for (const GltfVertex& vertex : vertices) {
                values.push_back(vertex.*field);
            }
            attributes[name] = AddAccessor(values, layout, ArrayBuffer);
        };
        add("POSITION", &GltfVertex::position, {"VEC3"});
        add("NORMAL", &GltfVertex::normal, {"VEC3"});
        add("COLOR_0", &GltfVertex::color, {"VEC4", 5123, true});
        if (finish == Finish::Skin) {
            add("TEXCOORD_0", &GltfVertex::uv, {"VEC2"});
        }
        if (isBent) {
            add("JOINTS_0", &GltfVertex::joints, {"VEC4", 5121});
            add("WEIGHTS_0", &GltfVertex::weights, {"VEC4", 5121, true});
        }
        SetLimits(attributes["POSITION"], vertices);
        return {{"attributes", attributes},
                {"indices", AddAccessor(indices, {"SCALAR", 5125}, ElementArrayBuffer)},
                {"material", MaterialFor(finish)}};
    }

    // glTF demands these limits for positions. They are measured after the flip, and there is
    // always a first vertex because a group exists only once a face has entered it. A shared
    // accessor holds equal data and so gets equal limits.
    void SetLimits(size_t accessor, const std::vector<GltfVertex>& vertices) {
        Vector3 low = vertices.front().position, high = low;
        for (const GltfVertex& vertex : vertices) {
            low = Min(low, vertex.position);
            high = Max(high, vertex.position);
        }
        gltf["accessors"][accessor]["min"] = {low.x, low.y, low.z};
        gltf["accessors"][accessor]["max"] = {high.x, high.y, high.z};
    }

    // Each finish is built once, on first use, so the skin image and the extension's name are also
    // added just once. Names follows the order of Finish. A Skin finish needs at least one skin in
    // the model.
    size_t MaterialFor(Finish finish) {
        if (const auto found = materials.find(finish); found != materials.end()) {
            return found->second;
        }
        constexpr const char* Names[] = {"Skin", "Palette", "Glow", "Glass"};
        GltfJson material{{"name", Names[int(finish)]}, {"pbrMetallicRoughness", {{"metallicFactor", 0}}}};
        if (finish == Finish::Skin) {
            const size_t view = AddView(SkinPng(model.skins.front()));
            const size_t image = Append("images", {{"bufferView", view}, {"mimeType", "image/png"}});
            material["pbrMetallicRoughness"]["baseColorTexture"]["index"] = Append("textures", {{"source", image}});
        } else if (finish == Finish::Glow) {
            material["extensions"]["KHR_materials_unlit"] = GltfJson::object();
            Append("extensionsUsed", "KHR_materials_unlit");
        } else if (finish == Finish::Glass) {
            material["alphaMode"] = "BLEND";
        }
        return materials[finish] = Append("materials", material);
    }

    // Each matrix leads from the model's space to a bone at rest, in the order of the joints.
    // Flipping the placement before inverting it keeps the matrix in the same space as the
    // vertices.
    size_t AddSkeleton() {
        std::vector<Matrix4> toBones;
        for (const int bone : bones) {
            const Node& node = model.nodes[bone];
            toBones.push_back(Placement{Flip(node.position), Flip(node.rotation)}.ToMatrix().Inverse());
        }
        return Append("skins", {{"joints", bones}, {"inverseBindMatrices", AddAccessor(toBones, {"MAT4"})}});
    }

    /// Whatever a clip leaves at rest throughout gets no channel.
    void AddClip(const Clip& clip) {
        // Rounding up keeps the spacing at or below 1/24 second: a length of 0.51 gives 13 steps
        // and 14 samples, the last exactly at the end. The length must be above zero, as the steps
        // are divided by.
        const int steps = CeilToInt(clip.length * SamplesPerSecond);
        std::vector<float> times;
        std::vector<Pose> poses;
        for (int step = 0; step <= steps; ++step) {
            times.push_back(Lerp(0, clip.length, float(step) / float(steps)));
            poses.push_back(clip.Sample(times.back()));
        }
        GltfJson animation{{"name", clip.name}};
        for (int node = 0; node < int(model.nodes.size()); ++node) {
            std::vector<Vector3> positions, scales;
            std::vector<Quaternion> rotations;
            for (const Pose& pose : poses) {
                // A channel replaces the node's transform instead of adding to it, so the samples
                // hold the whole local placement, rest included.
                const Placement local = model.LocalPlacement(node, pose[node]);
                positions.push_back(Flip(local.position));
                rotations.push_back(Flip(local.rotation));
                scales.push_back(local.scale);
            }
            const auto add = [&](Vector3 NodePose::* channel, const char* path, const auto& values, const char* type) {
                // Looking at the keys is enough: between keys at rest, Sample stays at rest.
                const auto isAtRest = [&](const Clip::Key& key) {
                    return key.pose[node].*channel == NodePose{}.*channel;
                };
                // A file's animation must have a channel, so one that is all rest keeps the root's position.
                const bool isOnlyOne = channel == &NodePose::move && node == 0 && IsAllRest(clip);
                if (isOnlyOne || !std::ranges::all_of(clip.keys, isAtRest)) {
                    AddChannel(animation, {{"node", node}, {"path", path}}, times, values, {type});
                }
            };
            add(&NodePose::move, "translation", positions, "VEC3");
            add(&NodePose::turn, "rotation", rotations, "VEC4");
            add(&NodePose::scale, "scale", scales, "VEC3");
        }
        animation["extras"] = {{"events", GltfJson::array()}, {"loop", clip.loops}};
        for (const Clip::Event& event : clip.events) {
            animation["extras"]["events"].push_back({{"time", event.time}, {"name", event.name}});
        }
        Append("animations", animation);
    }

    static bool IsAllRest(const Clip& clip) {
        return std::ranges::all_of(clip.keys, [](const Clip::Key& key) { return key.pose == Pose(key.pose.size()); });
    }

    // Values that never change shrink to two, at the first and last time, so the clip keeps its
    // length. Times and values are copies because they may be cut here. The limits on the times
    // are required by glTF, and clips sharing an accessor share them too.
    template <class T>
    void AddChannel(GltfJson& animation, GltfJson target, std::vector<float> times, std::vector<T> values,
                    Layout layout) {
        if (std::ranges::all_of(values, [&](const T& value) { return value == values.front(); })) {
            times = {times.front(), times.back()};
            values.resize(2);
        }
        const size_t input = AddAccessor(times, {"SCALAR"});
        gltf["accessors"][input]["min"] = {times.front()};
        gltf["accessors"][input]["max"] = {times.back()};
        animation["samplers"].push_back({{"input", input}, {"output", AddAccessor(values, layout)}});
        const size_t sampler = animation["samplers"].size() - 1;
        animation["channels"].push_back({{"sampler", sampler}, {"target", std::move(target)}});
    }

    const Model& model;
    GltfJson gltf;
    std::string binary;
    std::vector<int> bones;
    std::map<Finish, size_t> materials;
    std::map<std::tuple<std::string, int, std::string>, size_t> accessors;
};

}  // namespace

std::string WriteGlb(const Model& model) {
    return GlbWriter(model).Write();
}

// Gives 32 by 8 pixels, one block per slot. A skin of two colours repeats as 0, 1, 0, 1; it must
// have at least one.
std::string SkinPng(const Skin& skin) {
    Canvas canvas(SkinSlots * SkinSlotPixels, SkinSlotPixels);
    for (int slot = 0; slot < SkinSlots; ++slot) {
        canvas.Paint(slot * SkinSlotPixels, 0, Canvas(SkinSlotPixels, SkinSlotPixels, skin[slot % skin.size()]));
    }
    return canvas.ToPng();
}

}  // namespace tavrik::bake
