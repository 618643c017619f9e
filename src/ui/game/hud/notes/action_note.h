#pragma once

#include <cstdint>
#include <optional>

#include "assets/gameplay/characters/player_actions.h"
#include "engine/scene/component.h"

namespace tavrik {

class ActivationSet;
class X_Asset;
class X_FactionAsset;

/// A prompt that floats over an asset in play and says what can be done with it. It shows when the player is near and
/// can see the asset, and grows to full size once near enough to act.
class ActionNote : public Component {
public:
    static void Describe(Fields<ActionNote>& fields);

    /// The size of whatever pulses, at this moment.
    static float Pulse();

    Ref<X_Asset> Asset;
    bool IsVisible = false;

    /// Binds a new or pooled note to its asset.
    virtual void Initialization(X_Asset* asset);
    virtual void OnPressed();

    PlayerActions InteractionType() const { return playerAction; }
    bool IsInShowingDistance() const { return currentDistance < showingDistance; }
    bool IsInInteractionDistance() const { return currentDistance <= interactionDistance; }
    /// Measures anew. A hidden note can be interactable too.
    bool IsInteractable();

    /// For the frame, after its waits for seconds: checks the hidden notes whose time has come.
    static void CheckHiddenNotes();

protected:
    /// How large a note is while it shows but the player is too far to act.
    static constexpr float NoteVisibleThreshold = 0.5f;

    /// The player's asset when that is a living character.
    static Ref<X_FactionAsset> LivingPlayerCharacter();

    void OnEnable() override;
    void OnDisable() override;

    /// What the kind asks beyond being near and in sight.
    virtual bool IsOffered() { return true; }
    /// Whether the player could act on it, were they near enough.
    virtual bool IsAble() const { return true; }
    virtual ActivationSet* Activation() const { return nullptr; }
    virtual float TargetScale() const;
    virtual void Positioning();
    /// Every frame while it shows.
    virtual void Animate();
    /// A few times a second while it shows.
    virtual void Refresh() {}

    Ref<Transform> visual;
    std::vector<Ref<Transform>> pulsing;

private:
    void Update() override;
    /// A hidden note that has shrunk away rests from its frames, and is checked meanwhile once that many seconds have
    /// passed, as a routine that waited for them would be, with the other hidden notes whose time has come.
    void AwaitHiddenCheck(float seconds);
    void CheckWhileHidden();
    void UpdateCurrentDistance();
    void CheckVisible();
    bool IsInSight();
    void SetVisible(bool visible);

    float showingDistance = 2;
    float interactionDistance = 2;
    PlayerActions playerAction = PlayerActions::None;
    Ref<SceneObject> desktopInteractionKeyNotification;
    float checkIntervall = 0.333f;
    float scaleLerpSpeed = 12.5f;

    float visibleIntervalTimer = 0;
    float currentDistance = Infinity;
    float scale = 0;
    bool isInit = false;
    /// Counts the times it stopped being checked while hidden, which voids the checks it awaited.
    std::uint32_t hiddenTurn = 0;
    /// Whether the desktop's key was last shown; unknown before the first time.
    std::optional<bool> wasKeyShown;
};

}  // namespace tavrik
