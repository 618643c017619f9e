/*
 * Finds the height at which an asset can rest over its neighbours, and draws a line and a dot
 * under the asset being handled. The search copies the asset's boxes once and tests them at trial
 * heights, so the asset itself stays put and the caller gets only a number. The marker works
 * through one shared instance, set by Initialization; SetAsset chooses what it follows, and
 * LateUpdate places it each frame.
 */
#include "editor/placement/height_line.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "core/facades/tavrik_layers.h"
#include "editor/placement/grid.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "world/ground/ground_height.h"

namespace tavrik {

namespace {

/// Tries an asset's boxes at other heights, without moving the asset.
class RestingSearch {
public:
    RestingSearch(X_Asset& asset, float forgiveness)
        : asset(asset),
          position(asset.transform->Position()),
          bodyCenter(asset.Anatomy->bodyCenter->Position()),
          reach(2 * asset.Anatomy->GetMaxExtents()),
          ground(GroundHeight::GetHeightAtWorldPosExact(position.XZ())) {
        std::vector<Ref<Collider>> colliders = asset.GetComponents<Collider>();
        // The head's collider is looked up on its own object and joins the body's.
        if (asset.CharacterAsset && asset.CharacterAsset->HeadCollider) {
            colliders.push_back(asset.CharacterAsset->HeadCollider->GetComponent<Collider>());
        }
        for (Collider* collider : colliders) {
            if (collider && !collider->IsTrigger()) {
                bodyBounds.push_back(X_Asset_Anatomy::GetWorldBounds(*collider));
                // Extents are half sizes, so a forgiveness of 1 narrows a box by 1 in all, 0.5 on
                // each side. Heights are not shrunk, as they decide where the asset rests.
                bodyBounds.back().extents -= Vector3{forgiveness / 2, 0, forgiveness / 2};
            }
        }
    }

    /// Each run overshoots the contact by less than its step, and the next one comes back.
    float Run() const {
        // Coarse steps cover the distance and finer ones close in. Starting at 0, with contact at
        // 1.233, the runs end at 1.5, 1.2, 1.24, 1.23, 1.235, 1.2325 and 1.2335.
        constexpr float Steps[] = {0.5f, 0.15f, 0.04f, 0.01f, 0.005f, 0.0025f, 0.001f};
        constexpr float OnTheGround = 0.002f;
        float height = std::max(position.y, ground);
        for (const float step : Steps) {
            height = MoveUpToFindHeight(height, step);
        }
        // A run that went down ends one step into what stopped it; the answer is a height where the asset is free.
        if (IsBlockedAt(height)) {
            height = MoveUpToFindHeight(height, Steps[std::size(Steps) - 1]);
        }
        // Removes the last trace of the stepping, so an asset on the ground gets exactly the
        // ground's height.
        return height - ground < OnTheGround ? ground : height;
    }

private:
    /// Up until it is free, or else down until it is not.
    float MoveUpToFindHeight(float start, float step) const {
        const bool startsBlocked = IsBlockedAt(start);
        float height = start;
        // Downward runs end because anything below the ground counts as blocked. Multiplying the
        // step, instead of adding it up, keeps rounding errors from gathering.
        for (int steps = 1; IsBlockedAt(height) == startsBlocked; ++steps) {
            height = start + steps * (startsBlocked ? step : -step);
        }
        // A downward run over open ground ends below it and is brought back to it here.
        return std::max(height, ground);
    }

    bool IsBlockedAt(float height) const {
        // Standing on the ground, or on another asset, is resting there, not being in its way.
        if (height < ground - Touching) {
            return true;
        }
        // The boxes were measured at the asset's present height, so a trial height becomes an
        // offset from there.
        const Vector3 rise = Vector3::Up * (height - position.y);
        const auto neighbours =
            Physics::Overlap(Physics::Volume::Sphere(bodyCenter + rise, reach),
                             {Layers::AssetLayerMask() | Layers::HeadShotLayerMask(), Physics::Triggers::Ignore});
        return std::ranges::any_of(neighbours, [&](const Collider* other) {
            // The asset's own child colliders would otherwise block it at every height.
            return !other->transform->IsChildOf(asset.transform) && !IsGluedPart(*other) &&
                   std::ranges::any_of(bodyBounds, [&, obstacle = other->WorldBounds()](const Bounds& own) {
                       return Overlap(obstacle, {own.center + rise, own.extents});
                   });
        });
    }

    /// A part still held by the composite the asset comes from: it is about to come free in its own place.
    bool IsGluedPart(const Collider& other) const {
        if (!asset.Composites || !asset.Composites->CompositeParent) {
            return false;
        }
        const X_Composites& parent = *asset.Composites->CompositeParent;
        return std::ranges::any_of(parent.Composites, [&](const auto& part) {
            // Being listed is not enough: a part counts only while its transform still hangs
            // directly under the composite's.
            return part->transform->Parent() == parent.transform && other.transform->IsChildOf(part->transform);
        });
    }

    /// Boxes that only touch, to within a rounding error, do not overlap.
    static bool Overlap(const Bounds& one, const Bounds& other) {
        const Vector3 apart = Abs(one.center - other.center);
        const Vector3 reach = one.extents + other.extents - Vector3::One * Touching;
        // Boxes overlap only if they do so on all three axes. Two with extents of 0.5 and centres
        // 1 apart have a reach of 0.9999, so they merely touch.
        return apart.x < reach.x && apart.y < reach.y && apart.z < reach.z;
    }

    static constexpr float Touching = 0.0001f;

    const X_Asset& asset;
    Vector3 position;
    Vector3 bodyCenter;
    float reach;
    // Read once, which is enough because the search changes only the height and not the place on
    // the ground.
    float ground;
    std::vector<Bounds> bodyBounds;
};

}  // namespace

TAVRIK_REGISTER(HeightLine);

void HeightLine::Describe(Fields<HeightLine>& fields) {
    fields.Required("heightLine", &HeightLine::heightLine);
    fields.Required("helperDot", &HeightLine::helperDot);
}

void HeightLine::Initialization() {
    // The instance may be inactive in the scene, so the search includes such objects.
    instance = FindComponent<HeightLine>(Include::Inactive);
    instance->heightRenderer = instance->heightLine->GetComponentInChildren<Renderer>(Include::Inactive);
    // Needs Controls::Grid to be set already. The cell size is copied, so a later change to the
    // grid does not reach the search.
    instance->intesectionForgiveness = Controls::Grid->gridsize;
    ResetAsset();
}

void HeightLine::SetAsset(X_Asset* newAsset) {
    // Calls before Initialization do nothing.
    if (!instance) {
        return;
    }
    instance->asset = newAsset;
    instance->sceneObject->SetActive(newAsset);
    // Hidden until LateUpdate has placed it, so that it does not show where the last asset was.
    instance->ShowMarker(false);
    if (newAsset) {
        instance->heightRenderer->OwnMaterial()->Set("_TintColor", newAsset->mainColor);
        instance->helperDot->OwnMaterial()->Set("_TintColor", newAsset->mainColor);
    }
}

void HeightLine::ShowMarker(bool show) {
    heightRenderer->SetEnabled(show);
    helperDot->SetEnabled(show);
}

void HeightLine::LateUpdate() {
    constexpr float DotLift = 0.002f;
    const bool isShown = asset && asset->Equipping && !asset->Equipping->IsOverPotentialEquipment &&
                         asset->transform->LocalScale() == asset->Transform->CreatedScale;
    ShowMarker(isShown);
    if (!isShown) {
        return;
    }
    const Vector3 center = asset->Anatomy->bodyCenter->Position();
    // Only the camera's turn about the vertical is taken, so the line stays upright however the
    // camera is tilted.
    heightLine->SetPose(center, Quaternion::Euler(0, Cameras::ActiveCamera->transform->EulerAngles().y, 0));
    Material& dashes = *heightRenderer->OwnMaterial();
    // Scrolls the dashes by one repeat a second, wrapped to stay below 1: 0.95 plus 0.1 becomes
    // 0.05.
    dashes.SetTextureOffset({0, Repeat(dashes.TextureOffset().y + Clock::DeltaTime(), 1)});
    helperDot->transform->SetPosition(center.WithY(asset->X_SelectAndDrag->FindFlatBelowHeight() + DotLift));
}

float HeightLine::FindHoverDragHeight(X_Asset& asset) {
    // Without an instance the boxes keep their full width.
    return RestingSearch(asset, instance ? instance->intesectionForgiveness : 0).Run();
}

float HeightLine::FindHeight(X_Asset& asset) {
    // Counts the asset's position as its foot: at height 1 with bounds 2 high, the result is 3.
    return asset.transform->Position().y + asset.GetAssetBound().Size().y;
}

void HeightLine::OnRemove() {
    ShowMarker(false);
    Destroy(sceneObject);
}

}  // namespace tavrik
