#include "assets/gameplay/props/x_water.h"

#include "assets/gameplay/movement/x_under_water.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Water);

void X_Water::Describe(Fields<X_Water>& fields) {
    fields.Add("isGlobal", &X_Water::isGlobal);
    fields.Add("materialMobile", &X_Water::materialMobile);
    fields.Add("WaterFriction", &X_Water::WaterFriction);
}

void X_Water::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    if (const auto surface = GetComponentInChildren<Renderer>(); surface && materialMobile) {
        surface->SetMaterial(materialMobile);
    }
    TavrikObjectRegistry::AddToWaterAssetsList(this);
    RefreshCollider();
}

void X_Water::OnDestroy() {
    TavrikObjectRegistry::RemoveFromWaterAssetsList(this);
}

void X_Water::RefreshCollider() {
    if (isGlobal && Asset->Collider) {
        Asset->Collider->SetEnabled(TavrikGameState::IsGameplayActive());
    }
}

float X_Water::SurfaceHeight() const {
    return transform->Position().y;
}

void X_Water::TriggerEnter(Collider& other) {
    const Ref<X_UnderWater> swimmer = other.GetComponentInParent<X_UnderWater>();
    if (!swimmer || swimmer->InsideWater() == this) {
        return;
    }
    if (!swimmer->Asset->BoatAsset) {
        WaterSplashBig(other.transform->Position());
    }
    swimmer->SetInsideWater(this);
}

void X_Water::TriggerExit(Collider& other) {
    if (const auto swimmer = other.GetComponent<X_UnderWater>(); swimmer && swimmer->InsideWater() == this) {
        swimmer->SetInsideWater(nullptr);
    }
}

void X_Water::WaterSplashBig(Vector3 position) {
    // The position is the swimmer's feet, which may be far below.
    const Vector3 onSurface = position.WithY(SurfaceHeight());
    if (Asset->Particles) {
        Asset->Particles->Play("WaterSplash", onSurface);
    }
    if (Asset->Sound) {
        Asset->Sound->Play("WaterSplashBig", onSurface);
    }
}

}  // namespace tavrik
