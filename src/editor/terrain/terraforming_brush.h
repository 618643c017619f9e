#pragma once

#include <memory>

#include "assets/model/asset_roles.h"
#include "core/timing/update_roles.h"
#include "engine/scene/component.h"
#include "world/ground/heightmap_range.h"

namespace tavrik {

class Projector;
class Texture;

/// A shape to sculpt with, which the projector on its object shows on the ground under the pointer.
class TerraformingBrush : public Component, public IInit, public IUpdate {
public:
    static void Describe(Fields<TerraformingBrush>& fields);

    void Init() override;
    void UpdateMe() override;

    void SetSize(float size);
    void MoveToMiddleOfView();
    /// How hard it works on a pixel, 0..1, with its picture stretched over the range.
    float GetBrushValue(const HeightmapRange& range, int x, int y) const;

private:
    void MoveTo(Vector2 screenPoint);

    std::shared_ptr<Texture> brushTexture;  ///< Only its alpha counts.
    Ref<Projector> projector;
};

}  // namespace tavrik
