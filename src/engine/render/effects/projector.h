#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

class DrawContext;
class DrawList;
class Texture;

/// Throws a picture along its object's +z onto the solid things in a box: a brush on the ground, a blob shadow.
class Projector : public Component {
public:
    static void Describe(Fields<Projector>& fields);
    /// Onto what the list holds.
    static void DrawAll(const DrawList& list, DrawContext& context);

    std::shared_ptr<Texture> texture;  ///< Without one, a soft disc.
    Color color = Color::White;
    float orthographicSize = 1;  ///< Half the picture's width.
    float nearDistance = 0;
    float farDistance = 100;
    bool fadesWithDistance = false;
    LayerMask layers = LayerMask::All;

private:
    void OnEnable() override;
    void OnDisable() override;
    Matrix4 WorldToClip() const;
    void Draw(const DrawList& list, DrawContext& context) const;
};

}  // namespace tavrik
