#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assets/model/x_power.h"

namespace tavrik {

class Animator;
class AnimatorController;
class Renderer;
struct AnimatorStateInfo;

enum class AnimationSetupType { Legacy, StandardCharacter };

/// One of an asset's renderers.
struct AssetRenderer {
    Ref<Renderer> renderer;
    bool IsParticle = false;
};

/// Drives an asset's animator, switches between its models, and fades it while it hides the player. An asset needs no
/// animator: what would use it then does nothing.
class X_Asset_Animation : public X_Power, public IRestoreSnapshot, public ISubstateChange, public IWeaponChange {
public:
    /// What depends on how the animator is built.
    class IController {
    public:
        virtual ~IController() = default;
        virtual int CurrentSecondaryLayer() const = 0;
        virtual void Init() = 0;
        virtual bool PlayTrigger(const std::string& triggerName, bool isWeaponTrigger) = 0;
        virtual bool PlayTakeDamage() = 0;
        virtual bool PlayReloadWeapon(X_Weapon* weapon) = 0;
        virtual void Rebind() = 0;
        virtual void LoadAnimatorAttackTriggers(std::vector<std::string>& triggers) = 0;
        virtual void SetWeaponAnimationFlag(const std::string& weaponName) = 0;
        virtual void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) = 0;
        virtual void SetRandomWeaponAttackVariant() = 0;
        virtual std::vector<std::string> GetAllAnimationTriggers() const = 0;
    };

    static void Describe(Fields<X_Asset_Animation>& fields);

    static constexpr const char* IdleName = "idle";
    static constexpr const char* TakeDamageName = "take_damage";

    AnimationSetupType SetupType = AnimationSetupType::Legacy;
    float transparentAlpha = 0.25f;
    bool HasAdvancedCharacterAnimation = false;  ///< The legacy controller sets the weapon flags.
    Ref<Renderer> mainRenderer;                  ///< Without one, the first.
    Ref<SceneObject> modelDead;
    Ref<SceneObject> modelActivated;

    Ref<Animator> animator;
    std::unique_ptr<IController> animationController;
    Ref<SceneObject> originalTemplate;
    std::vector<AssetRenderer> assetRenderers;
    /// By name, side by side, as a few are read and written for each character in every frame. Empty without an
    /// animator.
    std::vector<std::pair<std::string, float>> CurrentAnimatorFloats;
    std::string CurrentAnimatorBool;  ///< The weapon flag that is set.
    bool IsTakeDamageAnimationBlocked = false;
    bool occludingPlayerAndMustBeTransparent = false;

    void Init() override;

    // Each of these tells whether the animation was started.
    bool Play(const std::string& triggerName, bool isWeaponTrigger = false);
    bool Trigger_Idle() { return Play(IdleName); }
    bool Trigger_TakeDamage() { return Play(TakeDamageName); }
    bool PlayTakeDamage();
    bool PlayReloadWeapon(X_Weapon* weapon);
    /// The attack triggers take turns.
    bool PlayAttack();

    /// `forward` is 0 at rest and 1 at full speed.
    void Run(float forward);
    void PlayDieAnimation() { SetTrigger("die"); }
    bool IsInDieAnimation() const;
    bool IsInTakeDamageAnimation() const { return currentAnimationName == TakeDamageName; }
    bool HasAttackAnimation() const { return !animatorAttackTriggers.empty(); }
    void BlockTakeDamageAnimation() { IsTakeDamageAnimationBlocked = true; }
    void UnblockTakeDamageAnimation() { IsTakeDamageAnimationBlocked = false; }
    void Rebind();
    void HardResetAnimation();

    void SetAnimatorController(std::shared_ptr<AnimatorController> controller);
    bool HasAnimatorParameter(std::string_view name) const;
    void DefineAnimatorFloatParameters(std::map<std::string, float, std::less<>> floats);
    /// "Forward", "SpeedMultiplier", "PosX" or "PosY".
    void SetFloatAnimator(std::string_view name, float value);
    /// The value last written of one of them; 0 for none.
    float WrittenFloat(std::string_view name) const;
    float GetForwardAnimatorParameter() const { return WrittenFloat("Forward"); }
    float GetPosYAnimatorParameter() const { return WrittenFloat("PosY"); }
    void SetAnimatorLayerWeight(int layerIndex, float weight);
    int GetCurrentSecondaryLayer() const;
    void SetWeaponAnimationFlag(const std::string& weaponName);
    void SetTrigger(std::string_view name);
    void PlayAnimatorState(std::string_view stateName);
    /// The state of the first layer.
    AnimatorStateInfo GetTrigger() const;
    float GetCurrentClipLength() const;
    float GetCurrentClipSpeed() const;

    const std::string& GetCurrentAnimationName() const { return currentAnimationName; }
    void SetCurrentAnimationName(const std::string& name) { currentAnimationName = name; }
    void SetCurrentWeaponTriggerName(const std::string& name) { currentWeaponTriggerName = name; }
    void ClearCurrentWeaponTriggerName() { currentWeaponTriggerName.clear(); }
    bool IsWeaponTriggerAlreadySet(std::string_view name) const { return currentWeaponTriggerName == name; }

    /// Shows that child in place of the model that is shown. Null does nothing.
    void SwitchModel(SceneObject* model);
    void RefreshAssetRenderers();
    /// For good.
    void Highlight();
    /// Lets go of its renderers' materials, before a preview is thrown away.
    void DestroyMaterial();

    void StartOcclusionHide();
    void StartOcclusionShow();
    bool NeedsOcclusionUpdate() const { return isHiding || isShowingBack; }
    /// In every frame while it needs it.
    void UpdateOccluder();
    void ResetOcclusionEffect();
    void StopHiding();

    void OnRestoreSnapshot() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) override;

    // The events of clips.
    void TriggerStep();
    void TriggerAttack();

protected:
    void OnEnable() override;

private:
    void IgnoreEvent() {}
    bool IsAttacking() const;
    bool MayWriteToAnimator() const;
    void ShowCurrentWeapons();
    void FadeOutStep();
    void FadeBackStep();
    void SetAlpha(float alpha);

    Ref<SceneObject> shownModel;
    std::vector<std::string> animatorAttackTriggers;
    std::size_t currentAttackTriggerIndex = 0;
    std::string currentAnimationName;
    std::string currentWeaponTriggerName;
    bool isHighlighted = false;
    bool isHiding = false;
    bool isShowingBack = false;
    double alphaBlendStartTime = 0;
};

}  // namespace tavrik
