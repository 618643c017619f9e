#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace tavrik {

namespace gl {
class GeometryStore;
}

/// A shader reads a `Byte` as 0..1.
enum class AttributeType { Float, Byte };

struct VertexAttribute {
    int count = 0;
    AttributeType type = AttributeType::Float;
    std::size_t offset = 0;
};

/// The vertex that the engine's own shaders read.
struct Vertex {
    Vector3 position;
    Vector3 normal = Vector3::Up;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

/// Triangles for the graphics card, which gets them when they are next drawn.
class GeometryBuffer {
public:
    static constexpr int MaxAttributes = 12;

    /// Of `Vertex`.
    GeometryBuffer();
    /// Each attribute's place in the list is its `layout(location)` in the shader.
    GeometryBuffer(std::size_t vertexSize, std::vector<VertexAttribute> attributes);
    GeometryBuffer(GeometryBuffer&&) noexcept;
    GeometryBuffer& operator=(GeometryBuffer&&) noexcept;
    ~GeometryBuffer();

    template <class AnyVertex>
    void Set(const std::vector<AnyVertex>& vertices, std::span<const std::uint32_t> indices) {
        SetVertices(vertices);
        SetIndices(indices);
    }
    template <class AnyVertex>
    void SetVertices(const std::vector<AnyVertex>& vertices) {
        SetVertexBytes(std::as_bytes(std::span(vertices)));
    }
    void SetVertexBytes(std::span<const std::byte> bytes);
    void SetIndices(std::span<const std::uint32_t> indices);

    int IndexCount() const { return indexCount; }

private:
    friend class gl::GeometryStore;

    std::size_t vertexSize;
    std::vector<VertexAttribute> attributes;
    int indexCount = 0;
    mutable std::vector<std::byte> unsentVertices;
    mutable std::vector<std::uint32_t> unsentIndices;
    mutable std::unique_ptr<gl::GeometryStore> store;
};

}  // namespace tavrik
