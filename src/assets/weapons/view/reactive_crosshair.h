#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class ClipPlayer;
class Image;
class UiRect;
class X_Weapon;

/// The player's crosshair (`ui/game/crosshair`). It opens with the recoil, and shows hits, kills and reloads.
class ReactiveCrosshair : public Component {
public:
    static void Describe(Fields<ReactiveCrosshair>& fields);

    static constexpr float HitRotationRange = 4;
    static constexpr float CritRotationRange = 8;

    /// A melee weapon hides it.
    void SetWeapon(X_Weapon* newWeapon);
    /// Moves the arms that share of the way to `size` + 1 times their distance at rest.
    void SetDeviation(float size, float lerp);

    void PlayHitEffect(bool isHeadshot, bool isDead);
    void PlayKillEffect();
    void PlayReloadEffect(float duration);
    void CancelReloadEffect();

private:
    void OnWake() override;
    void OnEnable() override { CancelReloadEffect(); }
    void Update() override;

    void ShowReloadIndicator(bool isShown);
    void Play(const char* clip);
    Task<> ReloadRoutine(float duration);

    Ref<Transform> hitMarkImg;
    Ref<Image> reloadProgress;  ///< Its parent is the reload indicator.
    float sizeMultiplier = 1;

    Ref<ClipPlayer> animator;
    std::vector<Ref<UiRect>> parts;  ///< The arms.
    std::vector<Vector2> partsDefaultPos;
    Ref<X_Weapon> weapon;
};

/// One icon of a row of cartridges.
class Ammunition : public Component {
public:
    static void Describe(Fields<Ammunition>& fields);

    Ref<SceneObject> Bullet;
};

}  // namespace tavrik
