/*
 * Declares the sound bubble with its saved settings and the state of the player's visit. Name,
 * override and volume are plain values, whereas the range must go through SetRange so that the
 * collider follows.
 */
#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

/// A sphere in which the player hears an ambient sound. Changes take effect when the player next enters.
class X_AudioBubble : public X_Power,
                      public ICustomizableValues,
                      public ITriggerEnter,
                      public ITriggerExit,
                      public ISubstateChange {
public:
    static void Describe(Fields<X_AudioBubble>& fields);

    // Used on loading when the saved range is missing or 0.
    static constexpr float DefaultRange = 10;

    float Volume = 1;

    const std::string& GetAudioClipName() const { return audioClipName; }
    void SetAudioClipName(const std::string& name) { audioClipName = name; }
    /// Whether it silences the scene's background sound.
    bool GetAmbientOverride() const { return isAmbientOverride; }
    void SetAmbientOverride(bool overrides) { isAmbientOverride = overrides; }
    float GetRange() const { return effectiveRange; }
    void SetRange(float range);
    void UpdateCollider();

    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    Task<> AdmitPlayerOnceKnown();

    Ref<Collider> triggerCollider;
    Ref<Collider> selectionCollider;
    std::string audioClipName;
    bool isAmbientOverride = false;
    // Stays 0 until SetRange or LoadCustomizableValues gives it a value.
    float effectiveRange = 0;
    // The player's character while it counts as inside, otherwise null.
    Ref<X_FactionAsset> collidedCharacter;
    // Tells TriggerEnter whether a wait for the player is already under way.
    TaskHandle delayColliderCheck;
};

}  // namespace tavrik
