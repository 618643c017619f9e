/*
 * Turns weapon changes, attacks, damage and reloads into animator parameters, in one way for
 * legacy animators and in another for the standard character. The legacy controller derives a
 * named pose from the two weapons, plays its trigger and raises one flag, and brings the asset
 * back to idle itself after a hit. The standard controller writes numbers for the weapon types and
 * the attack variant, and keeps for each hand the weapon and the ammunition prop held in it. Clip
 * events reach it through a component that its Init adds to the scene object, and move that prop
 * between hands and weapon.
 */
#include "assets/parts/animation_controllers.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/weapons/x_weapon.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/timing/routines.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// What PoseFor finds for a pair of weapons; a layer of None means that the pose has a trigger but
// no flag.
struct WeaponPose {
    std::string trigger;  ///< Without "weapon_".
    SecondaryAnimLayer layer = SecondaryAnimLayer::None;
};

// Tries the pairs with a pose of their own first, then the shield, then the right weapon alone. A
// sword with a shield gives "swordshield", two swords give "twoswords", and a sword beside
// anything else gives "sword". Empty when there is neither a right weapon nor a shield on the
// left.
std::optional<WeaponPose> PoseFor(const X_Weapon* right, const X_Weapon* left) {
    using enum SecondaryAnimLayer;
    const auto is = [](const X_Weapon* weapon, WeaponTypes type) { return weapon && weapon->Type == type; };
    const bool hasShield = is(left, WeaponTypes::Shield);
    if (is(right, WeaponTypes::Sword)) {
        return hasShield                      ? WeaponPose{"swordshield", SwordAndShield}
               : is(left, WeaponTypes::Sword) ? WeaponPose{"twoswords", TwoSwords}
                                              : WeaponPose{"sword", Sword};
    }
    if (is(right, WeaponTypes::MagicWand)) {
        return hasShield                          ? WeaponPose{"magicwandshield", MagicWandAndShield}
               : is(left, WeaponTypes::MagicWand) ? WeaponPose{"twomagicwands", TwoMagicWands}
                                                  : WeaponPose{"magicwand", MagicWand};
    }
    // Reached with an empty right hand too, and then the shield alone sets the pose. A two-handed
    // wand goes on to its own pose below, even with a shield on the left.
    if (hasShield && !is(right, WeaponTypes::TwoHandedMagicWand)) {
        return WeaponPose{"shield", Shield};
    }
    if (!right) {
        return std::nullopt;
    }
    // The type's name serves twice: TwoHandedMagicWand gives the trigger "twohandedmagicwand" and
    // the layer of the same name. Fist needs its own case because its layer is called Fists. A
    // type without a layer of its name gets None.
    const std::string name = EnumName(right->Type);
    return WeaponPose{ToLower(name),
                      is(right, WeaponTypes::Fist) ? Fists : ParseEnum<SecondaryAnimLayer>(name).value_or(None)};
}

}  // namespace

void AssetAnimationController::Init() {
    xAnimation.DefineAnimatorFloatParameters({{"Forward", 0}, {"SpeedMultiplier", 0}, {"PosX", 0}, {"PosY", 0}});
}

// The remembered weapon trigger goes too, since the legacy PlayTrigger refuses one that counts as
// already set, and the pose could not be played again on the rebound animator.
void AssetAnimationController::Rebind() {
    xAnimation.animator->Rebind();
    xAnimation.ClearCurrentWeaponTriggerName();
}

std::vector<std::string> AssetAnimationController::GetAllAnimationTriggers() const {
    std::vector<std::string> names;
    if (xAnimation.animator) {
        for (const AnimatorParameter& parameter : xAnimation.animator->Parameters()) {
            if (parameter.kind == AnimatorParameter::Kind::Trigger) {
                names.push_back(parameter.name);
            }
        }
    }
    return names;
}

// An attack under way takes precedence over the flinch, and an asset without an Attack part does
// not flinch at all.
bool AssetAnimationController::MayPlayTakeDamage() const {
    const X_Asset& asset = *xAnimation.Asset;
    return xAnimation.sceneObject->IsActiveInHierarchy() && !asset.IsDead() &&
           !xAnimation.IsTakeDamageAnimationBlocked && asset.Attack && !asset.Attack->IsAttacking();
}

void AssetAnimationController::SetTrigger(const std::string& triggerName, bool isWeaponTrigger) {
    xAnimation.SetTrigger(triggerName);
    xAnimation.SetCurrentAnimationName(triggerName);
    if (isWeaponTrigger) {
        xAnimation.SetCurrentWeaponTriggerName(triggerName);
    }
}

// False means that nothing was played: the weapon pose is already set, or this animator has no
// such parameter. Triggers that are not for weapons may repeat.
bool X_Asset_AnimationController_Legacy::PlayTrigger(const std::string& triggerName, bool isWeaponTrigger) {
    if ((isWeaponTrigger && xAnimation.IsWeaponTriggerAlreadySet(triggerName)) ||
        !xAnimation.HasAnimatorParameter(triggerName)) {
        return false;
    }
    SetTrigger(triggerName, isWeaponTrigger);
    return true;
}

// The routine starts only once the trigger was accepted, and a hit during the animation is
// refused, so that a second routine does not start beside the first.
bool X_Asset_AnimationController_Legacy::PlayTakeDamage() {
    if (!MayPlayTakeDamage() || xAnimation.IsInTakeDamageAnimation() || !xAnimation.Trigger_TakeDamage()) {
        return false;
    }
    xAnimation.StartRoutine(ReturnToIdleAfterDamage());
    return true;
}

// Waits for the transition into the damage state, then for that state to play through once
// (normalizedTime 1) or be left early, and only then decides whether idle is still wanted.
Task<> X_Asset_AnimationController_Legacy::ReturnToIdleAfterDamage() {
    const Ref<Animator> animator = xAnimation.animator;
    // The trigger needs a moment to take effect. Asked at once, the animator might not be in
    // transition yet, and the loops below would time the state before the hit.
    co_await Routines::WaitFrames(2);
    while (animator->IsInTransition()) {
        co_await NextFrame();
    }
    while (animator->CurrentState().normalizedTime < 1 && !animator->IsInTransition()) {
        co_await NextFrame();
    }
    const X_Asset& asset = *xAnimation.Asset;
    // Counts only while the game runs: an attack begun meanwhile, or any state other than damage,
    // must not be cut off by idle. Outside a running game this is false, and a grounded, living
    // asset with Health returns to idle.
    const bool hasMovedOn =
        TavrikGameState::IsRunning() && (asset.Attack->IsAttacking() || !xAnimation.IsInTakeDamageAnimation());
    if (asset.Anatomy->IsGrounded() && !hasMovedOn && asset.Health && !asset.IsDead()) {
        xAnimation.Trigger_Idle();
        xAnimation.BlockTakeDamageAnimation();
    }
}

void X_Asset_AnimationController_Legacy::Rebind() {
    AssetAnimationController::Rebind();
    xAnimation.animator->SetFloat("SpeedMultiplier", 1);
}

// Adds to the list without clearing it, and goes by the start of the name alone: "attack" and
// "attack_2" both match.
void X_Asset_AnimationController_Legacy::LoadAnimatorAttackTriggers(std::vector<std::string>& triggers) {
    for (const AnimatorParameter& parameter : xAnimation.animator->Parameters()) {
        if (parameter.name.starts_with("attack")) {
            triggers.push_back(parameter.name);
        }
    }
}

// Raises the one flag whose whole name matches and lowers the others, so that two poses are not on
// together: "Sword" turns SwordAndShield off. Does nothing unless the asset is a character with
// advanced animation.
void X_Asset_AnimationController_Legacy::SetWeaponAnimationFlag(const std::string& weaponName) {
    if (xAnimation.Asset->CharacterAsset && xAnimation.HasAdvancedCharacterAnimation) {
        for (const EnumEntry& pose : EnumEntries<SecondaryAnimLayer>()) {
            xAnimation.animator->SetBool(pose.name, pose.name == weaponName);
        }
        xAnimation.CurrentAnimatorBool = weaponName;
    }
}

void X_Asset_AnimationController_Legacy::OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) {
    if (const auto pose = PoseFor(weaponRight, weaponLeft)) {
        xAnimation.Play("weapon_" + pose->trigger, true);
        // A pose without a layer plays its trigger only, and leaves the flag and the current layer
        // as they were.
        if (pose->layer != SecondaryAnimLayer::None) {
            SetWeaponAnimationFlag(EnumName(pose->layer));
            currentSecondaryLayer = pose->layer;
        }
    }
}

// The clip events call straight into this controller, so the component must be bound before a clip
// with such events plays.
void X_Asset_AnimationController_StandardCharacter::Init() {
    AssetAnimationController::Init();
    xAnimation.sceneObject->GetOrAddComponent<AnimatorEvents_StandardCharacter>()->BindController(*this);
}

bool X_Asset_AnimationController_StandardCharacter::PlayTrigger(const std::string& triggerName, bool isWeaponTrigger) {
    // The variant is chosen before the trigger is set, so that the animator already has the number
    // when it enters the attack.
    if (triggerName == "attack") {
        SetRandomWeaponAttackVariant();
    }
    SetTrigger(triggerName, isWeaponTrigger);
    return true;
}

bool X_Asset_AnimationController_StandardCharacter::PlayTakeDamage() {
    return MayPlayTakeDamage() && xAnimation.Trigger_TakeDamage();
}

bool X_Asset_AnimationController_StandardCharacter::PlayReloadWeapon(X_Weapon*) {
    xAnimation.SetTrigger("reload");
    return true;
}

// Order matters: a prop still in a hand goes back first, because SnapAmmoPropToWeapon asks the
// weapons stored in the hands, which are replaced right after. An empty hand is written to the
// animator as type 0.
void X_Asset_AnimationController_StandardCharacter::OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) {
    if (handLeft.HoldingProp || handRight.HoldingProp) {
        SnapAmmoPropToWeapon();
    }
    handRight = {.EquippedWeapon = weaponRight};
    handLeft = {.EquippedWeapon = weaponLeft};

    Animator& animator = *xAnimation.animator;
    animator.SetInt("WeaponType", weaponRight ? static_cast<int>(weaponRight->Type) : 0);
    animator.SetInt("WeaponTypeOffhand", weaponLeft ? static_cast<int>(weaponLeft->Type) : 0);
    animator.SetBool("UseUpperBodyAttack",
                     weaponRight && weaponRight->AnimationSettings.ReloadAnimation.CharacterBodyLayer ==
                                        CharacterBodyLayerTarget::UpperBodyOnly);
    // The off-hand layer has full weight with a shield on the left and none with anything else.
    animator.SetLayerWeight(animator.LayerIndex("Offhand"),
                            weaponLeft && weaponLeft->Type == WeaponTypes::Shield ? 1 : 0);
    SetRandomWeaponAttackVariant();
}

void X_Asset_AnimationController_StandardCharacter::SetRandomWeaponAttackVariant() {
    const X_Weapon* weapon = handRight.EquippedWeapon;
    if (!weapon || !weapon->AnimationSettings.AttackAnimation.HasMultipleAttackVariants) {
        return;
    }
    const int variants = weapon->AnimationSettings.AttackAnimation.AttackVariants;
    // With 3 variants, a last index of 0 leads to Random::Range(1, 3), and the call after that
    // gives 0 again. With a single variant it stays 0, which also keeps Range from being asked for
    // an empty span.
    lastVariantIndex = lastVariantIndex == 0 && variants >= 2 ? Random::Range(1, variants) : 0;
    xAnimation.animator->SetInt("WeaponAttackVariant", lastVariantIndex);
}

void X_Asset_AnimationController_StandardCharacter::SnapAmmoPropToLeftHand() {
    // The rig's own holder is preferred, and the hand of the anatomy stands in when the rig names
    // none.
    const Ref<Transform> holder = xAnimation.Asset->CharacterAsset->RigSettings.HandLeft.PropHolder;
    SnapAmmoPropToHand(handLeft, holder ? holder : xAnimation.Asset->Anatomy->leftHand);
}

void X_Asset_AnimationController_StandardCharacter::SnapAmmoPropToRightHand() {
    const Ref<Transform> holder = xAnimation.Asset->CharacterAsset->RigSettings.HandRight.PropHolder;
    SnapAmmoPropToHand(handRight, holder ? holder : xAnimation.Asset->Anatomy->rightHand);
}

// The weapon is taken from the right hand whichever hand receives the prop, since the left one may
// hold the prop but does not own it. Without a weapon, a prop or a holder nothing moves.
void X_Asset_AnimationController_StandardCharacter::SnapAmmoPropToHand(HandState& hand, Transform* propHolder) {
    const X_Weapon* weapon = handRight.EquippedWeapon;
    if (weapon && weapon->HasAmmunitionProp() && propHolder) {
        hand.HoldingProp = weapon->RigSettings.AmmunitionProp;
        hand.HoldingProp->SetParent(propHolder);
        // Set after the parent, as the pose is relative to it: the prop sits at the holder's
        // origin and keeps its local scale.
        hand.HoldingProp->SetLocalPose({}, {}, hand.HoldingProp->LocalScale());
    }
}

// Resets the weapons of both hands, whichever held the prop, and forgets it in both, as it may
// have passed from one to the other.
void X_Asset_AnimationController_StandardCharacter::SnapAmmoPropToWeapon() {
    for (HandState* hand : {&handRight, &handLeft}) {
        if (hand->EquippedWeapon) {
            hand->EquippedWeapon->ResetAmmunitionProp();
        }
        hand->HoldingProp = nullptr;
    }
}

TAVRIK_REGISTER(AnimatorEvents_StandardCharacter);

void AnimatorEvents_StandardCharacter::Describe(Fields<AnimatorEvents_StandardCharacter>& fields) {
    // Clip events find these methods by the given text, so a name changed here must change in the
    // clips as well.
    fields.Method("SnapAmmoPropToLeftHand", &AnimatorEvents_StandardCharacter::SnapAmmoPropToLeftHand);
    fields.Method("SnapAmmoPropToRightHand", &AnimatorEvents_StandardCharacter::SnapAmmoPropToRightHand);
    fields.Method("SnapAmmoPropToWeapon", &AnimatorEvents_StandardCharacter::SnapAmmoPropToWeapon);
    fields.Method("NewAttackVariant", &AnimatorEvents_StandardCharacter::NewAttackVariant);
    fields.Method("SetWeaponAnimatorTrigger", &AnimatorEvents_StandardCharacter::SetWeaponAnimatorTrigger);
}

void AnimatorEvents_StandardCharacter::SetWeaponAnimatorTrigger(const std::string& name) {
    Logging::LogError("SetWeaponAnimatorTrigger " + name);
}

}  // namespace tavrik
