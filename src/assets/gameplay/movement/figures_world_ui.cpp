/*
 * Draws where the selected asset's platform movement leads: a box at the far end and a dashed line
 * towards it. LateUpdate passes the selection to DrawFigures, which works out travel and body
 * afresh on each call and hides everything when there is no travel. The line goes through
 * DrawDashes, which reuses a growing pool of line renderers.
 */
#include "assets/gameplay/movement/figures_world_ui.h"

#include <algorithm>

#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/model/x_asset.h"
#include "core/facades/tavrik_selection.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {
namespace {

// Beyond this count a longer line gets longer dashes, not more of them.
constexpr int MostDashes = 200;

// Gives zero without an asset or platform, and a disabled axis adds nothing. DrawFigures relies on
// this: travel other than zero proves that its asset is not null.
Vector3 TravelOf(const X_Asset* asset) {
    const X_Move_Platform* platform = asset ? asset->MovePlatform.Get() : nullptr;
    if (!platform) {
        return Vector3::Zero;
    }
    const float sideways = platform->IsHorizontalMovementEnabled() ? platform->MovingDistanceHorizontal() : 0;
    const float upwards = platform->IsVerticalMovementEnabled() ? platform->MovingDistanceVertical() : 0;
    return asset->transform->TransformDirection({sideways, upwards, 0});
}

/// The middle in the world, and half the size along the asset's own axes.
Bounds BodyOf(const X_Asset& asset) {
    if (const auto body = asset.Collider.As<BoxCollider>()) {
        return {body->transform->TransformPoint(body->Center()), body->Size() * body->transform->WorldScale() / 2};
    }
    return asset.CalculateBounds();
}

}  // namespace

TAVRIK_REGISTER(FiguresWorldUI);

void FiguresWorldUI::Describe(Fields<FiguresWorldUI>& fields) {
    fields.Add("DrawBounds", &FiguresWorldUI::DrawBounds);
    fields.Add("LineColor", &FiguresWorldUI::LineColor);
    fields.Add("BoundsColor", &FiguresWorldUI::BoundsColor);
    fields.Add("LineEndsOffset", &FiguresWorldUI::LineEndsOffset);
    fields.Add("Thickness", &FiguresWorldUI::Thickness);
    fields.Add("DashSize", &FiguresWorldUI::DashSize);
    fields.Required("box", &FiguresWorldUI::box);
    fields.Required("dashTemplate", &FiguresWorldUI::dashTemplate);
}

void FiguresWorldUI::LateUpdate() {
    DrawFigures(TavrikSelection::SelectedAsset());
}

void FiguresWorldUI::DrawFigures(X_Asset* focusAsset) {
    const Vector3 travel = TravelOf(focusAsset);
    box->SetEnabled(DrawBounds && travel != Vector3::Zero);
    if (travel == Vector3::Zero) {
        ShowDashes(0);
        return;
    }
    const Bounds body = BodyOf(*focusAsset);
    const Quaternion rotation = focusAsset->transform->Rotation();
    box->transform->SetPose(body.center + travel, rotation);
    box->transform->SetLocalScale(body.Size());
    box->OwnMaterial()->SetMainColor(BoundsColor);

    const Vector3 along = travel.Normalized();
    // Scales the direction by the half size in the asset's own axes, then adds the gap. With half
    // size (2, 1, 1), travel along its x axis and an offset of 0.5, the clearance is 2.5.
    const Vector3 clearance = rotation * (body.extents * (rotation.Inverse() * along)) + along * LineEndsOffset;
    // For a travel of 10 and a clearance of 2.5, the line runs from 2.5 to 7.5 and stops short of
    // the box, or to 12.5 when no box is drawn.
    DrawDashes(body.center + clearance, body.center + travel + (DrawBounds ? -clearance : clearance));
}

// A length of 9 with dashes of 1 gives 9 / 2 + 0.5 = 5 dashes. The lower limit of 1 keeps the
// divisor below at 1 or more.
void FiguresWorldUI::DrawDashes(Vector3 from, Vector3 to) {
    // A whole number of dashes, so that one lies at each end.
    const int count = std::clamp(RoundToInt(Distance(from, to) / (2 * DashSize * Thickness) + 0.5), 1, MostDashes);
    // Dashes and the gaps between them are equally long, so 5 dashes and 4 gaps make 9 strides.
    const Vector3 stride = (to - from) / (2 * count - 1);
    // Must come before the loop, which indexes renderers that this call creates.
    ShowDashes(count);
    for (int index = 0; index < count; ++index) {
        LineRenderer& dash = *dashes[index];
        dash.points = {from + stride * (2 * index), from + stride * (2 * index + 1)};
        dash.startWidth = dash.endWidth = Thickness;
        dash.startColor = dash.endColor = LineColor;
    }
}

// The pool never shrinks; renderers past `count` are switched off and kept for a longer line.
void FiguresWorldUI::ShowDashes(std::size_t count) {
    while (dashes.size() < count) {
        dashes.push_back(Instantiate(dashTemplate, transform));
    }
    for (std::size_t index = 0; index < dashes.size(); ++index) {
        dashes[index]->SetEnabled(index < count);
    }
}

}  // namespace tavrik
