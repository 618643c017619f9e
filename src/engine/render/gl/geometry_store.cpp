#include "engine/render/gl/geometry_store.h"

#include <utility>

#include "engine/render/gl/state.h"

namespace tavrik::gl {
namespace {

/// A transform reaches the shader as its upper three rows, in the attributes after the vertex's own.
constexpr int TransformRows = 3;
constexpr int FirstTransformAttribute = GeometryBuffer::MaxAttributes;

const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

template <class Element>
void SendAndForget(GLenum binding, GLuint buffer, std::vector<Element>& unsent) {
    if (!unsent.empty()) {
        const std::vector<Element> elements = std::exchange(unsent, {});
        glBindBuffer(binding, buffer);
        glBufferData(binding, std::ssize(elements) * sizeof(Element), elements.data(), GL_STATIC_DRAW);
    }
}

}  // namespace

GeometryStore::GeometryStore(const GeometryBuffer& geometry) {
    BindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    for (GLuint location = 0; const VertexAttribute& attribute : geometry.attributes) {
        const bool isByte = attribute.type == AttributeType::Byte;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.count, isByte ? GL_UNSIGNED_BYTE : GL_FLOAT, isByte,
                              static_cast<GLsizei>(geometry.vertexSize), BufferOffset(attribute.offset));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (int row = 0; row < TransformRows; ++row) {
        glEnableVertexAttribArray(FirstTransformAttribute + row);
        glVertexAttribPointer(FirstTransformAttribute + row, 4, GL_FLOAT, false, TransformRows * sizeof(Vector4),
                              BufferOffset(row * sizeof(Vector4)));
        glVertexAttribDivisor(FirstTransformAttribute + row, 1);
    }
}

void GeometryStore::Draw(const GeometryBuffer& geometry, int firstIndex, int indexCount,
                         std::span<const Matrix4> transforms) {
    if (!geometry.store) {
        geometry.store = std::make_unique<GeometryStore>(geometry);
    }
    const GeometryStore& store = *geometry.store;
    BindVertexArray(store.layout);
    store.SendChanges(geometry);
    // In one call, where the processor draws too: flushing every 300,000 indices, so that the pixel threads might start
    // sooner, made frames slower, the gallery's 10.5-10.6 ms against 9.5-9.9 without and the heaviest sample game's
    // 10.1-10.4 against 9.5-9.6.
    store.SendTransforms(transforms);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, BufferOffset(firstIndex * sizeof(GLuint)),
                            static_cast<GLsizei>(transforms.size()));
}

void GeometryStore::SendChanges(const GeometryBuffer& geometry) const {
    SendAndForget(GL_ARRAY_BUFFER, vertices, geometry.unsentVertices);
    SendAndForget(GL_ELEMENT_ARRAY_BUFFER, indices, geometry.unsentIndices);
}

void GeometryStore::SendTransforms(std::span<const Matrix4> transforms) const {
    static std::vector<Vector4> rows;
    rows.clear();
    for (const Matrix4& transform : transforms) {
        const auto& [x, y, z, position] = transform.columns;
        rows.push_back({x.x, y.x, z.x, position.x});
        rows.push_back({x.y, y.y, z.y, position.y});
        rows.push_back({x.z, y.z, z.z, position.z});
    }
    // Most things stand still, and many are drawn more than once a frame (their shadows).
    if (rows == sentTransforms) {
        return;
    }
    sentTransforms = rows;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(rows) * sizeof(Vector4), rows.data(), GL_STREAM_DRAW);
}

}  // namespace tavrik::gl
