/*
 * Holds copies of vertices and indices until the GeometryStore takes them, so that filling a
 * buffer makes no OpenGL call here.
 */
#include "engine/render/geometry_buffer.h"

#include "engine/render/gl/geometry_store.h"

namespace tavrik {

GeometryBuffer::GeometryBuffer() : vertexSize(sizeof(Vertex)) {}

GeometryBuffer::GeometryBuffer(std::size_t vertexSize, std::vector<VertexAttribute> attributes)
    : vertexSize(vertexSize), attributes(std::move(attributes)) {}

// These are defaulted here because the unique_ptr needs the whole GeometryStore type to delete it,
// and the header only declares it.
GeometryBuffer::GeometryBuffer(GeometryBuffer&&) noexcept = default;
GeometryBuffer& GeometryBuffer::operator=(GeometryBuffer&&) noexcept = default;
GeometryBuffer::~GeometryBuffer() = default;

void GeometryBuffer::SetVertexBytes(std::span<const std::byte> bytes) {
    if (attributes.empty()) {
        // No attributes means the layout of Vertex. The order fixes the shader locations: position
        // 0, normal 1, colour 2, uv 3.
        attributes = {{3, AttributeType::Float, offsetof(Vertex, position)},
                      {3, AttributeType::Float, offsetof(Vertex, normal)},
                      {4, AttributeType::Byte, offsetof(Vertex, color)},
                      {2, AttributeType::Float, offsetof(Vertex, uv)}};
    }
    unsentVertices.assign(bytes.begin(), bytes.end());
}

void GeometryBuffer::SetIndices(std::span<const std::uint32_t> indices) {
    unsentIndices.assign(indices.begin(), indices.end());
    // The count holds at once, before anything is sent, and DrawContext::Draw relies on it to
    // limit its range.
    indexCount = static_cast<int>(indices.size());
}

}  // namespace tavrik
