/*
 * Plays a named clip while the player's character is inside a trigger collider. TriggerEnter and
 * TriggerExit share collidedCharacter, which marks the player as inside, and pass the clip and the
 * optional ambient override to AudioBubbleManager. An entry that comes before the player is known
 * is replayed later by AdmitPlayerOnceKnown. OnSubstateChange enables the trigger collider while
 * the game runs and the selection collider otherwise.
 */
#include "world/sound/x_audio_bubble.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"
#include "world/sound/audio_bubble_manager.h"

namespace tavrik {

TAVRIK_REGISTER(X_AudioBubble);

void X_AudioBubble::Describe(Fields<X_AudioBubble>& fields) {
    fields.Required("triggerCollider", &X_AudioBubble::triggerCollider);
    fields.Required("selectionCollider", &X_AudioBubble::selectionCollider);
}

void X_AudioBubble::SetRange(float range) {
    effectiveRange = range;
    UpdateCollider();
}

void X_AudioBubble::UpdateCollider() {
    // The trigger gets its size from the local scale alone, so a new effectiveRange does not reach
    // it until this runs.
    triggerCollider->transform->SetLocalScale(Vector3::One * effectiveRange);
}

void X_AudioBubble::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableText(savegameAsset, "audioClipName", audioClipName);
    X_Asset::SaveCustomizableValue(savegameAsset, "isAmbientOverride", isAmbientOverride);
    X_Asset::SaveCustomizableValue(savegameAsset, "effectiveRange", effectiveRange);
    X_Asset::SaveCustomizableValue(savegameAsset, "volumeLevel", Volume);
}

void X_AudioBubble::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    audioClipName = X_Asset::LoadCustomizableString(savegameAsset, "audioClipName");
    isAmbientOverride = X_Asset::LoadCustomizableBool(savegameAsset, "isAmbientOverride", false);
    Volume = X_Asset::LoadCustomizableFloat(savegameAsset, "volumeLevel").value_or(0);
    const float range = X_Asset::LoadCustomizableFloat(savegameAsset, "effectiveRange").value_or(0);
    // A missing range and a saved 0 both become DefaultRange, 10, while a saved 3 stays 3.
    // SetRange also rescales the collider.
    SetRange(range == 0 ? DefaultRange : range);
}

void X_AudioBubble::TriggerEnter(Collider& other) {
    const Ref<X_FactionAsset> character = other.GetComponent<X_FactionAsset>();
    if (!character || !character->Controls) {
        return;
    }
    if (!X_Assets::CurrentPlayerAsset) {
        // One waiting task is enough, however many controlled characters enter meanwhile.
        if (!delayColliderCheck.IsRunning()) {
            delayColliderCheck = AdmitPlayerOnceKnown();
        }
        return;
    }
    AudioBubbleManager& manager = *AudioBubbleManager::Instance();
    // The second test keeps a repeated entry from adding the clip and the override again.
    if (character == X_Assets::CurrentPlayerAsset && !collidedCharacter) {
        collidedCharacter = character;
        manager.AddClipToPlaylist(audioClipName);
        if (isAmbientOverride) {
            manager.AddAmbientOverride();
        }
    }
    manager.SetAudioSourceVolume(Volume, audioClipName);
}

void X_AudioBubble::TriggerExit(Collider& other) {
    // The null test must come first: a collider without X_FactionAsset gives null, which would
    // equal an empty collidedCharacter.
    if (!collidedCharacter || other.GetComponent<X_FactionAsset>() != collidedCharacter) {
        return;
    }
    collidedCharacter = nullptr;
    AudioBubbleManager& manager = *AudioBubbleManager::Instance();
    manager.RemoveClipFromPlaylist(audioClipName);
    if (isAmbientOverride) {
        manager.RemoveAmbientOverride();
    }
}

Task<> X_AudioBubble::AdmitPlayerOnceKnown() {
    co_await Until([] { return X_Assets::CurrentPlayerAsset.IsAlive(); });
    const X_Asset& player = *X_Assets::CurrentPlayerAsset;
    // By now the trigger may be disabled or the player elsewhere, so both are checked before the
    // entry is replayed.
    if (triggerCollider->IsActiveAndEnabled() &&
        Distance(triggerCollider->WorldBounds().center, player.Anatomy->bodyCenter->Position()) <= effectiveRange) {
        TriggerEnter(*player.Collider);
    }
}

void X_AudioBubble::OnSubstateChange(GuiSubstate) {
    const bool isRunning = TavrikGameState::IsRunning();
    collidedCharacter = nullptr;
    triggerCollider->SetEnabled(isRunning);
    selectionCollider->SetEnabled(!isRunning);
}

}  // namespace tavrik
