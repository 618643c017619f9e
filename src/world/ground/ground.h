#pragma once

#include <cstdint>

#include "assets/model/script_controller.h"
#include "core/geometry/integer_vectors.h"

namespace tavrik {

class GroundDraw;
class GroundHeight;
class Material;

/// The terrain of the game scene: a square of chunks about the origin, drawn with one material.
class Ground : public ScriptController {
public:
    static void Describe(Fields<Ground>& fields);

    static constexpr int ChunkSize = 16;    ///< Cells along a chunk's edge.
    static constexpr int ChunkAmount = 16;  ///< Chunks along the terrain's edge.
    static constexpr int Size = ChunkSize * ChunkAmount;
    static constexpr float Scale = 2;  ///< Metres to a cell.
    static constexpr Vector2i SplatResolutionPerChunk{64, 64};

    static inline Ref<Ground> instance;
    static inline Ref<GroundHeight> Height;
    static inline Ref<GroundDraw> Draw;
    static inline bool IsCreated = false;  ///< Every chunk has been drawn.

    void Init() override;

    /// Where paths are painted; null until it is set.
    static std::shared_ptr<Texture> Splatmap();
    static void SetSplatmap(std::shared_ptr<Texture> splatmap);
    static std::shared_ptr<Texture> CreateBlankSplatmap();
    static void SetColor(Texture* texture, std::uint8_t value);

    /// Those that the scene's settings name; null when not loaded.
    static std::shared_ptr<Texture> TopTexture();
    static std::shared_ptr<Texture> SideTexture();
    // Null keeps the texture that is shown.
    static void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_BaseColorTop", std::move(texture)); }
    static void SetSecondaryTexture(std::shared_ptr<Texture> texture) {
        SetTexture("_BaseColorSide", std::move(texture));
    }
    static void SetPathTexture(std::shared_ptr<Texture> texture) { SetTexture("_BaseColorPath", std::move(texture)); }
    /// Paths cost every pixel of the ground two more lookups, so they are off until something paints one.
    static void ShowPaths(bool show);
    /// Shows the scene's textures, or for an abyss nothing. It stays solid.
    static void StylizeGround();

private:
    void OnDestroy() override;
    static void SetTexture(const char* name, std::shared_ptr<Texture> texture);

    std::shared_ptr<Material> groundMaterial;
};

}  // namespace tavrik
