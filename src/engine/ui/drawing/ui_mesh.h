#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace tavrik {

class Texture;

/// The triangles of one or more canvases, in pixels, already cut by their masks.
struct UiMesh {
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color32 color;
    };

    /// The plainer the way, the less a pixel costs where the processor draws.
    enum class Shading { Opaque, Flat, Glyphs, Picture };

    /// A run of triangles for one draw.
    struct Batch {
        Shading shading = Shading::Flat;
        std::shared_ptr<Texture> texture;
        float grayOut = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace tavrik
