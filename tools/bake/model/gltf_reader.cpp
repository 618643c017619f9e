/*
 * Reads the triangles of a binary glTF file into coloured, flat-shaded faces. ReadGlbFaces parses
 * the bytes and walks the scene from its roots; AddNodeFaces multiplies the matrices down the
 * tree, and AddPrimitiveFaces turns each triangle into a face in the model's space. References to
 * data go mostly through `at`, so a wrong index throws std::out_of_range, which ReadGlbFaces turns
 * into a RecipeError naming the file.
 */
#include <tiny_gltf.h>

#include <cstring>

#include "tools/bake/model/gltf.h"
#include "tools/bake/recipe/recipe.h"

namespace tavrik::bake {
namespace {

template <class T>
float ComponentAt(const unsigned char* bytes, bool isNormalized) {
    T value;
    // Copied instead of cast, because the bytes need not be aligned for T.
    std::memcpy(&value, bytes, sizeof value);
    // A normalized integer maps its largest value to 1: the byte 255 gives 1 and 51 gives 0.2.
    return isNormalized ? float(value) / float(std::numeric_limits<T>::max()) : float(value);
}

/// Every element as four numbers, of which the absent ones are 1.
std::vector<std::array<float, 4>> ReadElements(const tinygltf::Model& gltf, int index) {
    const tinygltf::Accessor& accessor = gltf.accessors.at(index);
    // An accessor without a view has the index -1, which `at` rejects like any other index out of
    // range.
    const tinygltf::BufferView& view = gltf.bufferViews.at(accessor.bufferView);
    const auto& data = gltf.buffers.at(view.buffer).data;
    const size_t size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const auto read = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT
                          ? ComponentAt<float>
                          : (size == 1 ? ComponentAt<std::uint8_t>
                                       : (size == 2 ? ComponentAt<std::uint16_t> : ComponentAt<std::uint32_t>));
    std::vector<std::array<float, 4>> elements;
    for (size_t i = 0; i < accessor.count; ++i) {
        auto& element = elements.emplace_back(std::array{1.f, 1.f, 1.f, 1.f});
        // Types with more than four parts, such as matrices, are cut to the four that an element
        // holds.
        for (int part = 0; part < std::min(4, tinygltf::GetNumComponentsInType(accessor.type)); ++part) {
            // With a view at 100, an accessor at 12, a stride of 24 and 4-byte parts, part 1 of
            // element 2 lies at 100 + 12 + 48 + 4 = 164.
            const size_t offset = view.byteOffset + accessor.byteOffset + i * accessor.ByteStride(view) + part * size;
            // Asks `at` for the last byte of the part, then steps back to its first, so a part
            // that runs over the end of the buffer throws.
            element[part] = read(&data.at(offset + size - 1) + 1 - size, accessor.normalized);
        }
    }
    return elements;
}

Matrix4 LocalMatrix(const tinygltf::Node& node) {
    const auto vector = [](const std::vector<double>& numbers, size_t first, Vector4 fallback) {
        const auto at = [&](size_t i, float absent) {
            return first + i < numbers.size() ? float(numbers[first + i]) : absent;
        };
        return Vector4{at(0, fallback.x), at(1, fallback.y), at(2, fallback.z), at(3, fallback.w)};
    };
    const Vector4 turn = vector(node.rotation, 0, {0, 0, 0, 1});
    Matrix4 matrix = Matrix4::Compose(vector(node.translation, 0, {}).XYZ(), {turn.x, turn.y, turn.z, turn.w},
                                      vector(node.scale, 0, {1, 1, 1}).XYZ());
    for (size_t column = 0; column < 4; ++column) {
        // glTF stores matrices by column, so column c starts at number 4c. A node without a matrix
        // has no numbers here, and each column falls back to the one composed above.
        matrix.columns[column] = vector(node.matrix, column * 4, matrix.columns[column]);
    }
    return matrix;
}

void AddPrimitiveFaces(Model& model, const tinygltf::Model& gltf, const tinygltf::Primitive& primitive,
                       const Matrix4& matrix) {
    const auto attribute = [&](const char* name) {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? std::vector<std::array<float, 4>>{}
                                                   : ReadElements(gltf, found->second);
    };
    const auto positions = attribute("POSITION"), colors = attribute("COLOR_0");
    // Without indices the vertices are taken in threes, in the order in which they are stored.
    const auto indices = primitive.indices < 0 ? decltype(positions){} : ReadElements(gltf, primitive.indices);
    const auto tint = primitive.material < 0
                          ? std::vector<double>(4, 1)
                          : gltf.materials.at(primitive.material).pbrMetallicRoughness.baseColorFactor;
    // Left-over vertices make no face: 7 of them give two triangles. Adding 2 on the left avoids
    // subtracting from an unsigned size, which would wrap when it is 0.
    for (size_t first = 0; first + 2 < (indices.empty() ? positions : indices).size(); first += 3) {
        Shape shape(1);
        Face face;
        for (size_t corner = 0; corner < 3; ++corner) {
            const size_t vertex = indices.empty() ? first + corner : size_t(indices[first + corner][0]);
            const auto shown = [&](int channel) {
                // glTF's colour factors are linear, so the product of tint and vertex colour is
                // raised to 1/2.2 for display: 0.5 becomes about 0.73.
                return std::pow(float(tint.at(channel)) * (colors.empty() ? 1 : colors.at(vertex)[channel]), 1 / 2.2f);
            };
            shape[0][corner].position = {positions.at(vertex)[0], positions[vertex][1], positions[vertex][2]};
            face.colors[corner] = {shown(0), shown(1), shown(2)};
        }
        // The corners are moved first, so that ShadeFlat works on their final places.
        Transform(shape, matrix);
        ShadeFlat(shape);
        face.corners = shape[0];
        model.faces.push_back(face);
    }
}

void AddNodeFaces(Model& model, const tinygltf::Model& gltf, int index, const Matrix4& parent, size_t depth) {
    // A tree of n nodes is at most n levels deep, so going deeper proves a cycle. The exception is
    // of the type that ReadGlbFaces catches.
    if (depth > gltf.nodes.size()) {
        throw std::out_of_range("a node lies below itself");
    }
    const tinygltf::Node& node = gltf.nodes.at(index);
    const Matrix4 matrix = parent * LocalMatrix(node);
    if (node.mesh >= 0) {
        for (const tinygltf::Primitive& primitive : gltf.meshes.at(node.mesh).primitives) {
            // Points, lines, strips and fans are skipped without an error.
            if (primitive.mode == TINYGLTF_MODE_TRIANGLES) {
                AddPrimitiveFaces(model, gltf, primitive, matrix);
            }
        }
    }
    for (const int child : node.children) {
        AddNodeFaces(model, gltf, child, matrix, depth + 1);
    }
}

}  // namespace

Model ReadGlbFaces(const std::string& file, const std::string& bytes) {
    tinygltf::Model gltf;
    std::string error, warning;
    if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(
            &gltf, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size()))) {
        throw RecipeError(file + ": not a binary glTF file: " + error);
    }
    Model model;
    try {
        // A file that names no default scene has -1 there, and its first scene is used.
        for (const int root : gltf.scenes.at(std::max(gltf.defaultScene, 0)).nodes) {
            // Negating z at the root takes the whole scene out of glTF's right-handed space.
            AddNodeFaces(model, gltf, root, Placement{.scale = {1, 1, -1}}.ToMatrix(), 0);
        }
    } catch (const std::out_of_range&) {
        throw RecipeError(file + ": the file refers to data that it does not hold");
    }
    return model;
}

}  // namespace tavrik::bake
