#pragma once

#include "engine/math/matrix.h"
#include "engine/render/geometry_buffer.h"
#include "engine/render/gl/context.h"

namespace tavrik::gl {

/// A geometry buffer as the graphics card holds it.
class GeometryStore {
public:
    /// With the program and state that are set; once for each transform.
    static void Draw(const GeometryBuffer& geometry, int firstIndex, int indexCount,
                     std::span<const Matrix4> transforms);

    explicit GeometryStore(const GeometryBuffer& geometry);

private:
    void SendChanges(const GeometryBuffer& geometry) const;
    void SendTransforms(std::span<const Matrix4> transforms) const;

    VertexArrayHandle layout;
    BufferHandle vertices;
    BufferHandle indices;
    BufferHandle instances;
    /// What `instances` holds.
    mutable std::vector<Vector4> sentTransforms;
};

}  // namespace tavrik::gl
