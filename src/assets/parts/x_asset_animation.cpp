/*
 * Drives an asset's animator through a controller chosen by its setup type, and also handles its
 * models, materials and see-through fade. Init finds the original model, the renderers and the
 * animator, then creates the controller; with an animator it also loads the attack triggers and
 * starts at rest. After that, Run is fed the forward speed, while triggers go through Play to the
 * controller. Float parameters pass through a list that both limits which names may be written and
 * remembers their values. The fade is a small state machine of two flags and a start time,
 * advanced by UpdateOccluder. Restoring a snapshot resets all of these to the original model at
 * rest.
 */
#include "assets/parts/x_asset_animation.h"

#include <algorithm>

#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "assets/parts/animation_controllers.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/x_asset_storage.h"
#include "engine/animation/animator.h"
#include "engine/io/text.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Asset_Animation);

void X_Asset_Animation::Describe(Fields<X_Asset_Animation>& fields) {
    fields.Add("SetupType", &X_Asset_Animation::SetupType);
    fields.Add("transparentAlpha", &X_Asset_Animation::transparentAlpha);
    fields.Add("HasAdvancedCharacterAnimation", &X_Asset_Animation::HasAdvancedCharacterAnimation);
    fields.Add("mainRenderer", &X_Asset_Animation::mainRenderer);
    fields.Add("modelDead", &X_Asset_Animation::modelDead);
    fields.Add("modelActivated", &X_Asset_Animation::modelActivated);
    fields.Method("TriggerStep", &X_Asset_Animation::TriggerStep);
    fields.Method("TriggerAttack", &X_Asset_Animation::TriggerAttack);
    // These clip events are bound to an empty method, so clips that raise them find a receiver.
    for (const char* name : {"TriggerDeath", "shoot", "SendEvent"}) {
        fields.Method(name, &X_Asset_Animation::IgnoreEvent);
    }
}

void X_Asset_Animation::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    for (const Transform* child : transform->ChildrenInPlace()) {
        // Only a child that is itself active counts, and the letter case of its name is ignored.
        // If several match, the last one wins.
        if (child->sceneObject->IsActiveSelf() && EqualsIgnoringCase(child->sceneObject->name, "originalTemplate")) {
            originalTemplate = child->sceneObject;
        }
    }
    if (!mainRenderer && originalTemplate) {
        mainRenderer = originalTemplate->GetComponentInChildren<Renderer>();
    }
    // Comes after the original model had its chance to supply mainRenderer, since this call falls
    // back on the first renderer of all.
    RefreshAssetRenderers();

    // A composite does not take the animator of one of its parts.
    animator = Asset->Composites.IsAlive() ? GetComponent<Animator>() : GetComponentInChildren<Animator>();
    // The controller is created even without an animator, but initialised only with one. Hence the
    // methods that use it test `animator` first.
    if (SetupType == AnimationSetupType::StandardCharacter) {
        animationController = std::make_unique<X_Asset_AnimationController_StandardCharacter>(*this);
    } else {
        animationController = std::make_unique<X_Asset_AnimationController_Legacy>(*this);
    }
    if (animator) {
        animationController->Init();
        // Fills the list that PlayAttack cycles through. Without an animator it stays empty, and
        // HasAttackAnimation is false.
        animationController->LoadAnimatorAttackTriggers(animatorAttackTriggers);
        ShowCurrentWeapons();
        Run(0);
    }
}

void X_Asset_Animation::OnEnable() {
    X_Power::OnEnable();
    // Enabling may come before Init, when there is no controller yet; Init then does the same
    // setup itself.
    if (IsInit) {
        ResetOcclusionEffect();
        Run(0);
        ShowCurrentWeapons();
    }
}

bool X_Asset_Animation::IsAttacking() const {
    return Asset->Attack && Asset->Attack->IsAttacking();
}

// An attack that does not require the animator stops the writing of floats and layer weights.
// Triggers are not held back by this.
bool X_Asset_Animation::MayWriteToAnimator() const {
    return animator && (!Asset->Attack || Asset->Attack->isAnimatorRequired);
}

bool X_Asset_Animation::Play(const std::string& triggerName, bool isWeaponTrigger) {
    return animator && animationController->PlayTrigger(triggerName, isWeaponTrigger);
}

bool X_Asset_Animation::PlayTakeDamage() {
    return animator && animationController->PlayTakeDamage();
}

bool X_Asset_Animation::PlayReloadWeapon(X_Weapon* weapon) {
    return animator && animationController->PlayReloadWeapon(weapon);
}

bool X_Asset_Animation::PlayAttack() {
    if (Asset->IsDead() || !HasAttackAnimation()) {
        return false;
    }
    // The index only grows and the remainder wraps it: three triggers play as 0, 1, 2, 0. The
    // check above keeps the size from being zero. The turn is used up even if Play fails.
    return Play(animatorAttackTriggers[currentAttackTriggerIndex++ % animatorAttackTriggers.size()]);
}

// Falls back to idle when nothing else is going on, then writes the speed parameters. A dead asset
// is left alone, so its death pose is not replaced.
void X_Asset_Animation::Run(float forward) {
    if (!animator || Asset->IsDead()) {
        return;
    }
    const bool isRunning = TavrikGameState::IsAvailable() && TavrikGameState::IsRunning();
    // Counting idle itself as busy keeps the trigger from being sent again in each call. While the
    // game is not running this is ignored, and idle is requested anyway.
    const bool isBusy = IsAttacking() || currentAnimationName == IdleName || IsInTakeDamageAnimation();
    if ((!Asset->Anatomy || Asset->Anatomy->IsGrounded()) && !(isRunning && isBusy)) {
        Trigger_Idle();
    }
    if (Asset->CharacterAsset) {
        SetFloatAnimator("Forward", forward);
        // Does not go below 1: a forward of 0.5 gives 1, and 1.5 gives 1.5.
        SetFloatAnimator("SpeedMultiplier", std::max(forward, 1.f));
        // While the game runs, PosY of the current player's asset is not written here, so a value
        // set elsewhere through SetFloatAnimator stays.
        if (!isRunning || !Asset->IsCurrentPlayerAsset()) {
            SetFloatAnimator("PosY", forward);
        }
    }
    if (IsAttacking()) {
        UnblockTakeDamageAnimation();
    }
}

// Asks the animator for its actual state rather than the remembered animation name, so it turns
// true only once the state has been entered.
bool X_Asset_Animation::IsInDieAnimation() const {
    return GetTrigger().name == "Die";
}

void X_Asset_Animation::Rebind() {
    if (animator) {
        animationController->Rebind();
    }
}

// Returns the animator, the attack order and the weapon trigger to their starting point. Idle is
// requested only for a living asset with Health; OnRestoreSnapshot requests it for the others
// itself.
void X_Asset_Animation::HardResetAnimation() {
    if (!animator) {
        return;
    }
    Rebind();
    currentAttackTriggerIndex = 0;
    ClearCurrentWeaponTriggerName();
    if (Asset->Health && !Asset->IsDead()) {
        Trigger_Idle();
    }
    ShowCurrentWeapons();
}

// Passes on the weapons the attack holds now, or null for both hands without an attack, so the
// controller is also told about empty hands.
void X_Asset_Animation::ShowCurrentWeapons() {
    const X_Attack* attack = Asset->Attack;
    OnWeaponChange(attack ? attack->CurrentWeapon : nullptr, attack ? attack->CurrentWeaponLeft : nullptr);
}

void X_Asset_Animation::OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) {
    if (!animator) {
        return;
    }
    // Starting anew would stand the dead up again when they drop their weapons.
    if (TavrikGameState::IsAvailable() && TavrikGameState::IsRunning() && !IsAttacking() && !Asset->IsDead()) {
        // Skipped during an attack too, as a rebind would cut its animation short. The controller
        // learns of the new weapons in either case.
        Rebind();
    }
    animationController->OnWeaponChange(weaponRight, weaponLeft);
}

void X_Asset_Animation::SetAnimatorController(std::shared_ptr<AnimatorController> controller) {
    animator->SetController(std::move(controller));
}

bool X_Asset_Animation::HasAnimatorParameter(std::string_view name) const {
    return animator && animator->HasParameter(name);
}

void X_Asset_Animation::DefineAnimatorFloatParameters(std::map<std::string, float, std::less<>> floats) {
    // Replaces the whole list, values included. Only names listed here can be written by
    // SetFloatAnimator later.
    CurrentAnimatorFloats.assign(std::make_move_iterator(floats.begin()), std::make_move_iterator(floats.end()));
}

// A name that was not defined is ignored. The stored value changes only together with the
// animator's, so WrittenFloat does not report a value that was held back.
void X_Asset_Animation::SetFloatAnimator(std::string_view name, float value) {
    if (const auto written = std::ranges::find(CurrentAnimatorFloats, name, &std::pair<std::string, float>::first);
        written != CurrentAnimatorFloats.end() && MayWriteToAnimator()) {
        written->second = value;
        animator->SetFloat(name, value);
    }
}

float X_Asset_Animation::WrittenFloat(std::string_view name) const {
    const auto written = std::ranges::find(CurrentAnimatorFloats, name, &std::pair<std::string, float>::first);
    return written == CurrentAnimatorFloats.end() ? 0 : written->second;
}

void X_Asset_Animation::SetAnimatorLayerWeight(int layerIndex, float weight) {
    // The first layer holds the pose itself, and is never faded out.
    if (layerIndex > 0 && MayWriteToAnimator()) {
        animator->SetLayerWeight(layerIndex, weight);
    }
}

int X_Asset_Animation::GetCurrentSecondaryLayer() const {
    return animationController ? animationController->CurrentSecondaryLayer() : 0;
}

void X_Asset_Animation::SetWeaponAnimationFlag(const std::string& weaponName) {
    if (animator) {
        animationController->SetWeaponAnimationFlag(weaponName);
    }
}

void X_Asset_Animation::SetTrigger(std::string_view name) {
    if (animator) {
        animator->SetTrigger(name);
    }
}

void X_Asset_Animation::PlayAnimatorState(std::string_view stateName) {
    if (animator) {
        animator->Play(stateName);
    }
}

AnimatorStateInfo X_Asset_Animation::GetTrigger() const {
    // Without an animator this is a default state, which the clip length, clip speed and death
    // queries then read.
    return animator ? animator->CurrentState() : AnimatorStateInfo{};
}

float X_Asset_Animation::GetCurrentClipLength() const {
    return GetTrigger().length;
}

float X_Asset_Animation::GetCurrentClipSpeed() const {
    return GetTrigger().speed;
}

void X_Asset_Animation::TriggerStep() {
    if (Asset && Asset->Sound) {
        Asset->Sound->Play("step");
    }
}

void X_Asset_Animation::TriggerAttack() {
    // The clip decides the moment of the hit: its event passes control back to the asset.
    Asset->TriggerAttackByAnimation();
}

void X_Asset_Animation::SwitchModel(SceneObject* model) {
    if (!model) {
        return;
    }
    // The asset's other children are not models: its colliders, points and effects stay as they are.
    if (shownModel && shownModel != model) {
        shownModel->SetActive(false);
    }
    // On the first switch shownModel is still empty, so the original model has to be hidden
    // separately. Passing the original itself brings it back.
    if (originalTemplate && originalTemplate != model) {
        originalTemplate->SetActive(false);
    }
    shownModel = model;
    model->SetActive(true);
}

// Has to run again when renderers are added or removed, as highlighting, fading and
// DestroyMaterial go through this list.
void X_Asset_Animation::RefreshAssetRenderers() {
    assetRenderers.clear();
    // Inactive children are included so that models shown later, such as a dead one, are faded and
    // highlighted too.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(Include::Inactive)) {
        assetRenderers.push_back({renderer, renderer->As<ParticleSystem>() != nullptr});
    }
    if (!mainRenderer && !assetRenderers.empty()) {
        mainRenderer = assetRenderers.front().renderer;
    }
}

void X_Asset_Animation::Highlight() {
    // The flag is never cleared, so a second call does nothing, even for renderers listed since
    // the first.
    if (std::exchange(isHighlighted, true)) {
        return;
    }
    for (const auto& [renderer, isParticle] : assetRenderers) {
        for (int index = 0; renderer && !isParticle && index < std::ssize(renderer->materials); ++index) {
            // Each material slot gets its own copy, because the slot's own texture is put into it.
            // Sharing one copy would show the last texture everywhere.
            const std::shared_ptr<Material> highlighted = XAssetStorage::AssetHighlightedMaterial()->Copy();
            if (const auto own = renderer->GetMaterial(index); own && own->MainTexture()) {
                highlighted->SetMainTexture(own->MainTexture());
            }
            highlighted->SetMainColor(Color::White);
            renderer->SetMaterial(highlighted, index);
        }
    }
}

void X_Asset_Animation::DestroyMaterial() {
    for (const AssetRenderer& part : assetRenderers) {
        if (part.renderer) {
            part.renderer->materials.clear();
        }
    }
}

void X_Asset_Animation::SetAlpha(float alpha) {
    static const ShaderName name = "_Alpha";
    for (const AssetRenderer& part : assetRenderers) {
        if (part.renderer) {
            // The alpha is an override on the renderer, so materials are not changed. At 1 or
            // above the override is removed rather than set to 1, which leaves the material's own
            // value in force.
            alpha < 1 ? part.renderer->overrides.Set(name, alpha) : part.renderer->overrides.Remove(name);
        }
    }
}

void X_Asset_Animation::StartOcclusionHide() {
    isHiding = true;
    // Hiding may begin again in the middle of fading back; with this flag still set,
    // UpdateOccluder would restart the fade on each call.
    isShowingBack = false;
    alphaBlendStartTime = Clock::Now();
    FadeOutStep();
}

void X_Asset_Animation::StartOcclusionShow() {
    // isHiding stays set while the asset fades back. StopHiding clears both flags at the end.
    isShowingBack = true;
    alphaBlendStartTime = Clock::Now();
    FadeBackStep();
}

void X_Asset_Animation::FadeOutStep() {
    constexpr double FadeOutSeconds = 0.15;
    // With a transparentAlpha of 0.25, halfway at 0.075 seconds the alpha is 0.625.
    SetAlpha(Lerp(1, transparentAlpha, static_cast<float>((Clock::Now() - alphaBlendStartTime) / FadeOutSeconds)));
}

void X_Asset_Animation::FadeBackStep() {
    constexpr double FadeBackSeconds = 0.05;
    const auto progress = static_cast<float>((Clock::Now() - alphaBlendStartTime) / FadeBackSeconds);
    // Once the time is over, StopHiding removes the override and clears the flags, so
    // NeedsOcclusionUpdate turns false and the updates can end.
    progress < 1 ? SetAlpha(Lerp(transparentAlpha, 1, progress)) : StopHiding();
}

// Starts a fade when the wanted direction differs from the current one, and otherwise advances it.
// An asset that neither occludes nor is fading is left untouched.
void X_Asset_Animation::UpdateOccluder() {
    if (occludingPlayerAndMustBeTransparent) {
        isHiding && !isShowingBack ? FadeOutStep() : StartOcclusionHide();
    } else if (NeedsOcclusionUpdate()) {
        isShowingBack ? FadeBackStep() : StartOcclusionShow();
    }
}

void X_Asset_Animation::StopHiding() {
    isHiding = isShowingBack = false;
    SetAlpha(1);
}

void X_Asset_Animation::ResetOcclusionEffect() {
    // Without a fade under way nothing is touched, not even the occluding flag.
    if (NeedsOcclusionUpdate()) {
        occludingPlayerAndMustBeTransparent = false;
        StopHiding();
    }
}

// The original model is brought back first, then the fade and the animator are reset. The extra
// idle request covers assets that HardResetAnimation passes over, those without Health or dead.
void X_Asset_Animation::OnRestoreSnapshot() {
    if (originalTemplate && !originalTemplate->IsActiveSelf()) {
        SwitchModel(originalTemplate);
    }
    ResetOcclusionEffect();
    HardResetAnimation();
    Trigger_Idle();
    UnblockTakeDamageAnimation();
}

void X_Asset_Animation::OnSubstateChange(GuiSubstate) {
    // Entering a substate while the game runs must not interrupt animations, so the reset is kept
    // for when it does not.
    if (!TavrikGameState::IsRunning()) {
        HardResetAnimation();
        ResetOcclusionEffect();
    }
}

}  // namespace tavrik
