/*
 * Keeps a coloured ring under an asset in the editor, and a list of the rings that have woken.
 * Initialize ties a ring to its asset and must come before UpdateState, which reads the asset to
 * decide on visibility, size and colour. While shown, the ring is updated under the asset's root
 * controller, and UpdateMe moves it along and turns the outer part.
 */
#include "assets/parts/faction_circle.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/parts/x_asset_equipping.h"
#include "core/facades/x_asset_storage.h"
#include "core/timing/tavrik_runtime.h"
#include "core/types/gui_state.h"
#include "engine/object/immortal.h"
#include "engine/render/renderer.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"

namespace tavrik {

TAVRIK_REGISTER(FactionCircle);

namespace {

std::vector<Ref<FactionCircle>>& Woken() {
    return Immortal<std::vector<Ref<FactionCircle>>>();
}

void DropDestroyed(std::vector<Ref<FactionCircle>>& rings) {
    std::erase_if(rings, [](const Ref<FactionCircle>& ring) { return !ring; });
}

}  // namespace

// Gives a copy, so that a ring waking meanwhile does not disturb the caller's loop.
std::vector<Ref<FactionCircle>> FactionCircle::All() {
    DropDestroyed(Woken());
    return Woken();
}

void FactionCircle::OnWake() {
    // Also where no picture is taken for a long time, those of scenes gone do not pile up.
    constexpr std::size_t DropEvery = 1024;
    // True at sizes 1023, 2047 and so on, so the sweep's cost is spread over many wakings.
    if (Woken().size() % DropEvery == DropEvery - 1) {
        DropDestroyed(Woken());
    }
    Woken().emplace_back(this);
}

void FactionCircle::Describe(Fields<FactionCircle>& fields) {
    fields.Required("outer", &FactionCircle::outer);
    fields.Required("innerRenderer", &FactionCircle::innerRenderer);
    fields.Add("rotateSpeed", &FactionCircle::rotateSpeed);
}

// The scale is read before CalculateSize first changes it, as the later sizes are multiples of it.
void FactionCircle::Initialize(X_FactionAsset* asset) {
    factionAsset = asset;
    startScale = transform->LocalScale();
    Show();
}

void FactionCircle::Show() {
    sceneObject->SetActive(true);
    SetUpdating(true);
}

void FactionCircle::Hide() {
    sceneObject->SetActive(false);
    SetUpdating(false);
}

void FactionCircle::SetUpdating(bool updating) {
    // A hidden ring has nothing to follow; among hundreds of assets in test play the calls would add up.
    if (factionAsset) {
        ScriptController* target = &factionAsset->RootController();
        updating ? TavrikRuntime::AddUpdateActions(target, this) : TavrikRuntime::RemoveUpdateActions(target, this);
    }
}

bool FactionCircle::IsPlayable() const {
    return factionAsset->Controls && factionAsset->Controls->IsPlayable;
}

// An equipped asset has no ring, nor has any asset while the editor is selecting or playing.
// Otherwise the outer ring tells the playable ones apart.
void FactionCircle::UpdateState() {
    const bool isEquipped = factionAsset->Equipping && factionAsset->Equipping->IsEquipped;
    if (isEquipped || GuiPhase::SubState == GuiSubstate::EditorSelect ||
        GuiPhase::SubState == GuiSubstate::EditorPlay) {
        Hide();
        return;
    }
    Show();
    outer->sceneObject->SetActive(IsPlayable());
    CalculateSize();
    SetColor();
}

void FactionCircle::CalculateSize() {
    // Starts from startScale each time, so repeated calls do not add up. A vehicle that is not
    // playable gets 3 * 0.7 = 2.1 times that scale, a playable character 1.
    transform->SetLocalScale(startScale * (factionAsset->VehicleAsset ? 3.f : 1.f) * (IsPlayable() ? 1 : 0.7f));
    // Puts the ring in place at once, not only at the next update.
    UpdateMe();
}

void FactionCircle::SetColor() {
    const auto& materials = XAssetStorage::Factions().SelectCircleMaterials;
    // A faction without a material leaves the ring as it is; a negative number turns into a huge
    // one here and fails the same check.
    if (const auto faction = static_cast<std::size_t>(factionAsset->Faction->Faction()); faction < materials.size()) {
        innerRenderer->SetMaterial(materials[faction]);
    }
}

void FactionCircle::UpdateMe() {
    if (sceneObject->IsActiveSelf() && factionAsset) {
        // Follows by position only, so the ring does not tilt or turn with the asset.
        transform->SetPosition(factionAsset->transform->Position() + Vector3::Up * 0.05f);
        // Scaled by the frame's time, for a speed that does not hang on the frame rate: at 20 and
        // 0.02 seconds the step is 0.4.
        outer->Rotate(Quaternion::AngleAxis(rotateSpeed * Clock::DeltaTime(), Vector3::Up));
    }
}

}  // namespace tavrik
