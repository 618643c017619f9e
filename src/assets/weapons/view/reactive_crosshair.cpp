/*
 * Spreads the crosshair's arms with the gun's current spread and plays clips for hits, kills and
 * reloads. SetWeapon chooses the weapon that Update reads, and the Play methods act on top of
 * that. A reload runs as a routine that fills the progress image; starting another or cancelling
 * stops it first, so two never fill the image together.
 */
#include "assets/weapons/view/reactive_crosshair.h"

#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/x_weapon.h"
#include "engine/animation/clip_player.h"
#include "engine/math/random.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(ReactiveCrosshair);
TAVRIK_REGISTER(Ammunition);

void ReactiveCrosshair::Describe(Fields<ReactiveCrosshair>& fields) {
    fields.Required("hitMarkImg", &ReactiveCrosshair::hitMarkImg);
    fields.Required("reloadProgress", &ReactiveCrosshair::reloadProgress);
    fields.Add("parts", &ReactiveCrosshair::parts);
    fields.Add("sizeMultiplier", &ReactiveCrosshair::sizeMultiplier);
}

void ReactiveCrosshair::OnWake() {
    animator = GetComponent<ClipPlayer>();
}

void ReactiveCrosshair::SetWeapon(X_Weapon* newWeapon) {
    const bool isAnother = weapon != newWeapon;
    weapon = newWeapon;
    if (!weapon) {
        return;
    }
    if (isAnother) {
        // Setting the same weapon again leaves a running reload alone.
        CancelReloadEffect();
    }
    // A share of 1 puts the arms at rest at once instead of easing them there.
    SetDeviation(0, 1);
    sceneObject->SetActive(!weapon->Punch.IsAlive());
}

void ReactiveCrosshair::SetDeviation(float size, float lerp) {
    for (std::size_t index = 0; index < parts.size(); ++index) {
        UiRect& arm = *parts[index];
        // An arm's resting place is recorded the first time it is reached, before it is moved.
        // Later positions scale from that: with a size of 0.5, an arm resting at (0, 20) heads for
        // (0, 30).
        if (index == partsDefaultPos.size()) {
            partsDefaultPos.push_back(arm.AnchoredPosition());
        }
        arm.SetAnchoredPosition(Lerp(arm.AnchoredPosition(), partsDefaultPos[index] * (size + 1), lerp));
    }
}

void ReactiveCrosshair::Update() {
    if (weapon && weapon->Gun) {
        SetDeviation(weapon->Gun->SpreadAngle() * sizeMultiplier, Clock::DeltaTime() * 10);
    }
}

void ReactiveCrosshair::Play(const char* clip) {
    if (animator && IsActiveAndEnabled()) {
        animator->Play(clip);
    }
}

void ReactiveCrosshair::PlayHitEffect(bool isHeadshot, bool isDead) {
    if (isDead) {
        PlayKillEffect();
        return;
    }
    const float range = isHeadshot ? CritRotationRange : HitRotationRange;
    Play(isHeadshot ? "OnCrit" : "OnHit");
    hitMarkImg->SetLocalEulerAngles({0, 0, Random::Range(-range, range)});
}

void ReactiveCrosshair::PlayKillEffect() {
    Play("OnKill");
}

void ReactiveCrosshair::PlayReloadEffect(float duration) {
    StopAllRoutines();
    if (IsActiveAndEnabled()) {
        StartRoutine(ReloadRoutine(duration));
    }
}

Task<> ReactiveCrosshair::ReloadRoutine(float duration) {
    ShowReloadIndicator(true);
    Play("OnReload");
    // The fill grows from 0 toward 1 over the duration. A duration of zero or less skips the loop
    // and goes straight to the finished clip.
    for (float elapsed = 0; elapsed < duration; elapsed += Clock::DeltaTime()) {
        reloadProgress->fillAmount = elapsed / duration;
        co_await NextFrame();
    }
    ShowReloadIndicator(false);
    Play("Reloaded");
}

void ReactiveCrosshair::CancelReloadEffect() {
    StopAllRoutines();
    // The stopped routine never reaches its own hiding step, so the indicator has to be hidden
    // here.
    ShowReloadIndicator(false);
    Play("Default");
}

void ReactiveCrosshair::ShowReloadIndicator(bool isShown) {
    // The parent is switched, so whatever else sits under it appears and goes with the fill image.
    reloadProgress->transform->Parent()->sceneObject->SetActive(isShown);
}

void Ammunition::Describe(Fields<Ammunition>& fields) {
    fields.Add("Bullet", &Ammunition::Bullet);
}

}  // namespace tavrik
