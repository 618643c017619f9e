/*
 * Turns a glTF file's scene into a tree of scene objects below a given root. A first pass makes an
 * object for each node that the scene reaches, and fills two tables indexed by node number:
 * transforms and unique names. Renderers come second, because a skin may name joints anywhere in
 * the tree, and clips last, since they find their targets through the names. A node outside the
 * scene keeps a null transform and an empty name in the tables.
 */
#include <bit>
#include <set>

#include "engine/animation/animation_clip.h"
#include "engine/io/text.h"
#include "engine/render/import/gltf_parts.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

// Bounds the recursion of AddNode, in which a top node has depth 0.
constexpr int DeepestModelNode = 200;
constexpr std::size_t MostModelNodes = 50'000;

/// Builds a file's scene below an object: a child for each node, with its mesh, and the clips on the root.
class GltfImporter {
public:
    static void Import(SceneObject& root, ResourceSet& set, const std::string& name) {
        // The importer and its materials keep references to this local, so neither may outlive the
        // call.
        GltfFile file(set, name);
        GltfImporter(file).Build(root);
    }

private:
    explicit GltfImporter(GltfFile& file) : file(file), model(file.model), materials(file) {}

    void Build(SceneObject& root) {
        if (model.nodes.size() > MostModelNodes) {
            throw std::runtime_error("the model has too many nodes");
        }
        // Sized before any node is added: AddNode writes by index, and takes a null entry to mean
        // that the node was not yet visited.
        nodes.resize(model.nodes.size());
        names.resize(model.nodes.size());
        for (const int index : TopNodes()) {
            AddNode(index, *root.transform, 0);
        }
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            if (nodes[index] && model.nodes[index].mesh >= 0) {
                AddRenderer(model.nodes[index], *nodes[index]->sceneObject);
            }
        }
        // Each object made takes one name, so an empty set means that no node was added.
        if (takenNames.empty()) {
            throw std::runtime_error("the file holds no objects");
        }
        if (!model.animations.empty()) {
            root.AddComponent<ModelClips>()->clips = ImportGltfClips(file, names);
        }
    }

    // The default scene's nodes, or scene 0's when the file names no default (-1). Without scenes,
    // the tops are the nodes that are nobody's child: if node 0 has children 1 and 2, and node 3
    // stands alone, they are 0 and 3. Nodes that all lie on cycles give no tops, which Build then
    // reports.
    std::vector<int> TopNodes() const {
        if (!model.scenes.empty()) {
            return GltfFile::At(model.scenes, std::max(model.defaultScene, 0), "scene").nodes;
        }
        std::set<int> children;
        for (const tinygltf::Node& node : model.nodes) {
            children.insert(node.children.begin(), node.children.end());
        }
        std::vector<int> tops;
        for (int index = 0; index < std::ssize(model.nodes); ++index) {
            if (!children.contains(index)) {
                tops.push_back(index);
            }
        }
        return tops;
    }

    void AddNode(int index, Transform& parent, int depth) {
        const tinygltf::Node& node = GltfFile::At(model.nodes, index, "node");
        // A node that already has its object has two parents or is its own ancestor. Stopping here
        // also ends the recursion on a cycle.
        if (nodes[index] || depth > DeepestModelNode) {
            throw std::runtime_error("its nodes do not form a tree, or one that is too deep");
        }
        // Tracks find their objects by name, in which a slash would be a path.
        std::string name = node.name.empty() ? "Node" : Replace(node.name, "/", "_");
        // Repeats until the name is free: if node 7 is an "Arm", and both "Arm" and "Arm.7" are
        // taken, it becomes "Arm.7.7".
        while (!takenNames.insert(name).second) {
            name += fmt::format(".{}", index);
        }
        names[index] = name;
        nodes[index] = SceneObject::Create(name, &parent)->transform;
        Place(*nodes[index], node);
        for (const int child : node.children) {
            AddNode(child, *nodes[index], depth + 1);
        }
    }

    static void Place(Transform& transform, const tinygltf::Node& node) {
        Vector3 position = GltfFile::Converted(VectorFromGltf(node.translation, {}).XYZ());
        // The cast needs Quaternion to be four floats in the order x, y, z, w, as in the file. The
        // fallback is no rotation.
        Quaternion rotation =
            GltfFile::Converted(std::bit_cast<Quaternion>(VectorFromGltf(node.rotation, {0, 0, 0, 1})));
        Vector3 scale = VectorFromGltf(node.scale, {1, 1, 1}).XYZ();
        // A matrix takes the place of the separate translation, rotation and scale.
        if (!node.matrix.empty()) {
            Matrix4 matrix;
            for (std::size_t column = 0; column < 4; ++column) {
                // The file lists a matrix column by column, so column 3, the translation, starts
                // at number 12.
                matrix.columns[column] = VectorFromGltf(node.matrix, matrix.columns[column], column * 4);
            }
            GltfFile::Converted(matrix).Decompose(position, rotation, scale);
        }
        transform.SetLocalPose(position, rotation, scale);
    }

    void AddRenderer(const tinygltf::Node& node, SceneObject& object) {
        const tinygltf::Skin* skin = node.skin < 0 ? nullptr : &GltfFile::At(model.skins, node.skin, "skin");
        // The skin is part of the key because the mesh itself holds the bind poses, so one mesh
        // under two skins is imported twice. A new entry has a null mesh, which marks it as still
        // to be imported.
        GltfMesh& imported = meshes[{node.mesh, skin}];
        if (!imported.mesh) {
            imported = ImportGltfMesh(file, GltfFile::At(model.meshes, node.mesh, "mesh"), skin);
        }
        const Ref<MeshRenderer> renderer =
            skin ? AddSkinnedRenderer(*skin, object) : object.AddComponent<MeshRenderer>();
        renderer->mesh = imported.mesh;
        file.Spend(imported.materials.size() * 4);
        for (const int material : imported.materials) {
            renderer->materials.push_back(materials.Get(material));
        }
    }

    Ref<MeshRenderer> AddSkinnedRenderer(const tinygltf::Skin& skin, SceneObject& object) {
        const Ref<SkinnedMeshRenderer> renderer = object.AddComponent<SkinnedMeshRenderer>();
        file.Spend(skin.joints.size() * 4);
        // Keeps the order of the joints, since vertices and bind poses refer to a bone by its
        // place in this list.
        for (const int joint : skin.joints) {
            renderer->bones.emplace_back(GltfFile::At(nodes, joint, "node"));
        }
        // Without a skeleton node of its own, the skin's first joint serves as the root.
        if (skin.skeleton >= 0 || !skin.joints.empty()) {
            renderer->rootBone = GltfFile::At(nodes, skin.skeleton >= 0 ? skin.skeleton : skin.joints.front(), "node");
        }
        return renderer;
    }

    GltfFile& file;
    const tinygltf::Model& model;
    GltfMaterials materials;
    std::vector<Transform*> nodes;
    std::vector<std::string> names;
    std::set<std::string> takenNames;
    std::map<std::pair<int, const tinygltf::Skin*>, GltfMesh> meshes;
};

const TemplateImporter binaryModels{".glb", &GltfImporter::Import};
const TemplateImporter textModels{".gltf", &GltfImporter::Import};

}  // namespace
}  // namespace tavrik
