/*
 * Forwards contacts with solid colliders to the asset, and on request collects the colliders that
 * overlap the trigger's shape. Init settles which collider is used, and contacts are ignored
 * before it has run. HitColliders holds the result of the latest query until the next query or
 * substate change clears it.
 */
#include "assets/parts/x_trigger.h"

#include "assets/model/x_asset.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Trigger);

void X_Trigger::Describe(Fields<X_Trigger>& fields) {
    fields.Add("targetCollider", &X_Trigger::targetCollider);
}

void X_Trigger::Init() {
    if (!IsInit) {
        TriggerCollider = GetCollider();
        X_Power::Init();
    }
}

Ref<Collider> X_Trigger::GetCollider() {
    if (!targetCollider) {
        targetCollider = GetComponent<Collider>();
    }
    if (!targetCollider) {
        Logging::LogError(Format("No collider found for X_Trigger on {0}", sceneObject->name));
    }
    return targetCollider;
}

int X_Trigger::OverlapTriggerNonAlloc() {
    // Cleared before the early return, so a missing collider cannot leave old hits behind.
    HitColliders.clear();
    if (!TriggerCollider) {
        return 0;
    }
    const Transform& place = *TriggerCollider->transform;
    std::optional<Physics::Volume> volume;
    if (const auto* box = TriggerCollider->As<BoxCollider>()) {
        // The box query gets half extents, and Abs keeps them positive under mirrored scale: size
        // 2 at scale -3 gives 6 / 2 = 3.
        volume = Physics::Volume::Box(place.TransformPoint(box->Center()), Abs(box->Size() * place.WorldScale()) / 2,
                                      place.Rotation());
    } else if (const auto* sphere = TriggerCollider->As<SphereCollider>()) {
        volume = Physics::Volume::Sphere(place.TransformPoint(sphere->Center()), sphere->Radius());
    } else if (const auto* capsule = TriggerCollider->As<CapsuleCollider>()) {
        volume = Physics::Volume::Sphere(place.TransformPoint(capsule->Center()), capsule->Radius());
    }
    if (volume) {
        HitColliders = Physics::Overlap(*volume, TavrikLayers::AssetLayerMask());
        // Cuts the list to at most MaxHits: of 25 hits the first 20 stay, in the order the query
        // gave them.
        HitColliders.resize(std::min<std::size_t>(HitColliders.size(), MaxHits));
    }
    return static_cast<int>(HitColliders.size());
}

void X_Trigger::OnContactEnter(Collider& other) {
    // Other triggers are left out, so two overlapping triggers do not set each other off.
    if (IsInit && !other.IsTrigger()) {
        Asset->TriggerEnter(other);
    }
}

void X_Trigger::OnContactStay(Collider& other) {
    if (IsInit && !other.IsTrigger()) {
        Asset->TriggerStay(other);
    }
}

void X_Trigger::OnContactExit(Collider& other) {
    if (IsInit && !other.IsTrigger()) {
        Asset->TriggerExit(other);
    }
}

void X_Trigger::OnSubstateChange(GuiSubstate) {
    HitColliders.clear();
}

}  // namespace tavrik
