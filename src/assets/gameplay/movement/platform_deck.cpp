/*
 * Readies a prop to carry passengers. Prepare smooths its body's motion and lays a thin trigger
 * over its box collider, and MayRide tells by layer who may be carried.
 */
#include "assets/gameplay/movement/platform_deck.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_trigger.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace tavrik::PlatformDeck {
namespace {

constexpr float DeckHeight = 0.2f;

void AddDeck(X_Asset& platform) {
    const auto box = platform.Collider.As<BoxCollider>();
    // Without a solid box there is no top face to measure, so the platform gets no deck.
    if (!box || box->IsTrigger()) {
        return;
    }
    const Ref<SceneObject> deck = SceneObject::Create("Deck", box->transform);
    deck->SetLayer(box->sceneObject->Layer());
    const auto volume = deck->AddComponent<BoxCollider>();
    volume->SetTrigger(true);
    // The trigger is centred on the top face: over a box 1 high around 0, it spans 0.4 to 0.6 in
    // the collider's own units.
    volume->SetCenter(box->Center() + Vector3::Up * (box->Size().y / 2));
    volume->SetSize(box->Size().WithY(DeckHeight));
    platform.AddComponent<X_Trigger>(deck);
}

}  // namespace

void Prepare(X_Asset& platform) {
    if (const auto body = platform.GetComponent<PhysicsBody>()) {
        body->interpolates = true;
    }
    if (!platform.GetComponentInChildren<X_Trigger>()) {
        AddDeck(platform);
    }
}

bool MayRide(const Collider& collider) {
    const int layer = collider.sceneObject->Layer();
    return layer == TavrikLayers::AssetLayer() || layer == TavrikLayers::FactionAssetLayer();
}

}  // namespace tavrik::PlatformDeck
