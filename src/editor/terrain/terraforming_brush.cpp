/*
 * Keeps a brush hovering over the ground under the pointer and turns its picture into a weight for
 * each heightmap pixel. Init has to run before SetSize, because it fetches the projector that
 * SetSize writes to.
 */
#include "editor/terrain/terraforming_brush.h"

#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "core/facades/tavrik_layers.h"
#include "core/geometry/integer_vectors.h"
#include "core/helpers/control_utils.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects/projector.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(TerraformingBrush);

void TerraformingBrush::Describe(Fields<TerraformingBrush>& fields) {
    fields.Requires<Projector>();
    fields.Required("brushTexture", &TerraformingBrush::brushTexture);
}

void TerraformingBrush::Init() {
    // Later calls do nothing, so TerraformingControls can call this itself before it sets a size.
    // Clamping keeps the picture from repeating beyond its edges.
    if (!std::exchange(IsInit, true)) {
        brushTexture->wrap = TextureWrap::Clamp;
        projector = GetComponent<Projector>();
        projector->texture = brushTexture;
    }
}

void TerraformingBrush::UpdateMe() {
    if (!sceneObject->IsActiveInHierarchy() || !Gui::IsEditorMode()) {
        return;
    }
    // It stays in sight while its size or shape is chosen.
    const bool hasPointer = Controls::UseDesktopControls() || Input::IsHeld(KeyCode::MouseLeft);
    if (hasPointer && !TavrikEventSystemHelper::IsPointerOverSceneObject()) {
        MoveTo(Input::MousePosition());
    }
}

void TerraformingBrush::MoveToMiddleOfView() {
    MoveTo(Gui::ScreenCenter());
}

void TerraformingBrush::MoveTo(Vector2 screenPoint) {
    constexpr float HoverHeight = 50;
    const Ray ray = Cameras::ActiveCamera->ScreenRay(screenPoint);
    // When the ray misses the ground, the brush stays where it last was.
    if (const auto hit = Physics::Raycast(ray, Infinity, TavrikLayers::GroundLayerMask())) {
        transform->SetPosition(hit->point + Vector3::Up * HoverHeight);
    }
}

void TerraformingBrush::SetSize(float size) {
    projector->orthographicSize = size;
}

float TerraformingBrush::GetBrushValue(const HeightmapRange& range, int x, int y) const {
    constexpr float Faintest = 0.1f;
    // Pixels count from the truncated start. With a start of 10.7 and a range 8 wide, pixel 10
    // samples at 0 and pixel 14 at 4 / 8 = 0.5.
    const Vector2 offset = (Vector2i{x, y} - Vector2i::Truncated(range.StartIndex())).ToVector2();
    const float value = brushTexture->Sample({offset.x / range.Range().x, offset.y / range.Range().y}).a;
    // An alpha of 0.05 becomes 0, so the faint rim of a picture doesn't move the ground.
    return value < Faintest ? 0 : value;
}

}  // namespace tavrik
