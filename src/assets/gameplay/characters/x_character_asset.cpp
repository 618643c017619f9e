/*
 * Ties a character's parts together and passes events on to them. After the base class's Init, its
 * own applies the animator controller, makes a rig controller for DynamicIK rigs, looks up parts,
 * fills the role lists and remembers the head collider's place in the skeleton. Sprint and weapon
 * events then go through these lists, which later components join or leave through
 * AddComponentToLists and RemoveComponentFromLists. Reset, death and a restored snapshot all end
 * running power-ups through ClearPowerups.
 */
#include "assets/gameplay/characters/x_character_asset.h"

#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/vehicles/x_mount.h"
#include "assets/weapons/character_rig_controller.h"
#include "assets/weapons/x_weapon.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_settings.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/facades/x_asset_storage.h"
#include "core/helpers/x_asset_util.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "game/loadouts/load_out_manager_player.h"

namespace tavrik {

TAVRIK_REGISTER(X_CharacterAsset);

void X_CharacterAsset::Describe(Fields<X_CharacterAsset>& fields) {
    fields.Base<X_FactionAsset>();
    fields.Add("isAnimLayerAdjustmentRequired", &X_CharacterAsset::IsAnimLayerAdjustmentRequired);
    fields.Add("GizmoSettings", &X_CharacterAsset::GizmoSettings);
    fields.Add("RigSettings", &X_CharacterAsset::RigSettings);
    fields.Add("CameraSettings", &X_CharacterAsset::CameraSettings);
    fields.Add("GuiSettings", &X_CharacterAsset::GuiSettings);
    fields.Add("AnimatorControllerAssetBundleName", &X_CharacterAsset::AnimatorControllerAssetBundleName);
}

void X_CharacterAsset::Init() {
    if (IsInit) {
        return;
    }
    X_FactionAsset::Init();
    LoadAnimatorController();
    // Other rigs leave rigController empty, which is why OnWeaponChange and OnDead check it.
    if (RigSettings.RigType == RigSetupType::DynamicIK) {
        rigController = std::make_shared<CharacterRigController>(*this);
    }
    Mount = GetComponentInChildren<X_Mount>();
    CharacterMove = GetComponentInChildren<X_Move_Character>();
    AI = GetComponentInChildren<X_AI>();
    Buffs = GetComponent<X_Buffs>();
    onSprints.Collect(*this);
    onWeaponChanges.Collect(*this);
    RememberHeadCollider();
}

void X_CharacterAsset::EarlyInitPowers() {
    X_FactionAsset::EarlyInitPowers();
    // Found and initialized here, apart from the parts that Init looks up.
    Custom = GetComponentInChildren<X_Custom>();
    if (Custom) {
        Custom->Init();
    }
}

void X_CharacterAsset::LoadAnimatorController() {
    const std::string& controllerSlug = AnimatorControllerAssetBundleName;
    // Without a slug the animator keeps its controller; a slug that finds none is logged as an
    // error and changes nothing either.
    if (!Anim || controllerSlug.empty()) {
        return;
    }
    const std::string who = "Character, " + sceneObject->name;
    if (auto controller = XAssetStorage::GetAnimatorControllerBySlug(controllerSlug)) {
        Logging::Log(who + ", has an animation configuration, setting the animator controller: " + controllerSlug,
                     LogLevel::Debug);
        Anim->SetAnimatorController(std::move(controller));
    } else {
        Logging::LogError(who +
                          ", has an animator configuration, failed setting the animator controller: " + controllerSlug);
    }
}

void X_CharacterAsset::RememberHeadCollider() {
    // The first collider on the headshot layer wins, even an inactive one; without any,
    // HeadCollider stays empty and SetHeadCollider does nothing.
    for (const auto& collider : GetComponentsInChildren<tavrik::Collider>(Include::Inactive)) {
        if (collider->sceneObject->Layer() != TavrikLayers::HeadShotLayer()) {
            continue;
        }
        HeadCollider = collider->sceneObject;
        // The remembered position and rotation are relative to this parent, so all three have to
        // be restored together.
        headColliderParentInArmature = collider->transform->Parent();
        headColliderLocalPos = collider->transform->LocalPosition();
        headColliderLocalRot = collider->transform->LocalRotation();
        return;
    }
}

void X_CharacterAsset::SetHeadCollider(bool firstPerson) {
    if (!HeadCollider) {
        return;
    }
    tavrik::Transform& head = *HeadCollider->transform;
    // Going back to the skeleton first, whatever the target, gives the first-person move the same
    // starting pose however often this is called. The scale is not remembered and stays as it is.
    head.SetParent(headColliderParentInArmature, Keep::LocalPose);
    head.SetLocalPose(headColliderLocalPos, headColliderLocalRot, head.LocalScale());
    if (firstPerson && FirstPerson) {
        head.SetParent(FirstPerson->transform);
    }
}

void X_CharacterAsset::AddComponentToLists(Component& component) {
    X_FactionAsset::AddComponentToLists(component);
    onSprints.Add(component);
    onWeaponChanges.Add(component);
}

void X_CharacterAsset::RemoveComponentFromLists(Component& component) {
    X_FactionAsset::RemoveComponentFromLists(component);
    onSprints.Remove(component);
    onWeaponChanges.Remove(component);
}

Ref<PlayerSpeechBubbleCanvas> X_CharacterAsset::ShownSpeechBubble() const {
    return GuiSettings.DisableSpeechBubble ? nullptr : SpeechBubble;
}

bool X_CharacterAsset::CanEquipThisWeapon(const std::string& weaponSlug) const {
    // False as well for a character without Custom or without a weapons holder.
    return Custom && Custom->WeaponsHolder && Custom->WeaponsHolder->CanEquip(XAssetUtil::CleanSlug(weaponSlug));
}

void X_CharacterAsset::OnStartReloadWeapon(X_Weapon* weapon) {
    if (Anim) {
        Anim->PlayReloadWeapon(weapon);
    }
}

std::optional<int> X_CharacterAsset::MountedOnId() const {
    // Empty both without a Mount and with one that is riding nothing.
    return Mount && Mount->MountedOnAsset ? std::optional(Mount->MountedOnAsset->id) : std::nullopt;
}

void X_CharacterAsset::ResetCharacter() {
    if (AI && AI->Targetting) {
        AI->Targetting->ResetAggression();
    }
    Anim->HardResetAnimation();
    if (Attack) {
        Attack->CancelAttack();
    }
    ClearPowerups();
}

void X_CharacterAsset::ClearPowerups() {
    // Pairs each routine with its buff; the pointers let the loop empty the members themselves. A
    // new power-up needs a row here, or it would outlast reset and death.
    const std::pair<TaskHandle*, BuffType> powerups[] = {{&ShieldPowerupRoutine, BuffType::Defense},
                                                         {&JumpPowerupRoutine, BuffType::Jump},
                                                         {&RagePowerupRoutine, BuffType::Attack},
                                                         {&SpeedPowerupRoutine, BuffType::Speed}};
    for (const auto& [routine, buff] : powerups) {
        // The member is emptied before the routine is stopped, so it no longer refers to that
        // routine while Stop runs.
        std::exchange(*routine, {}).Stop();
        if (Buffs) {
            Buffs->RemoveBuff(InstanceId(), buff);
        }
    }
    // Outside the check for Buffs, so the glows go even from a character without them.
    for (const Ref<PowerupParticle>& glow : GetComponentsInChildren<PowerupParticle>()) {
        glow->Remove();
    }
}

namespace {

/// A frame later, so that the character's parts are all there.
Task<> SetUpLoadOutNextFrame(Ref<X_CharacterAsset> character) {
    co_await NextFrame();
    // Checked after the wait, since the character may be gone by then.
    if (const Ref<LoadOutManagerPlayer> loadOuts = TavrikObjectRegistry::GetLoadOutManagerPlayer();
        loadOuts && character) {
        loadOuts->SetUpInventoryForLoadOut(character.Get());
    }
}

}  // namespace

void X_CharacterAsset::SetUpInventoryForLoadOut() {
    if (TavrikGameSettings::IsLoadOutEnabled()) {
        StartRoutine(SetUpLoadOutNextFrame(this));
    }
}

void X_CharacterAsset::OnStartSprint() {
    onSprints.Call(&ISprint::OnStartSprint);
}

void X_CharacterAsset::OnEndSprint() {
    onSprints.Call(&ISprint::OnEndSprint);
}

void X_CharacterAsset::OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) {
    // Listeners come first. The rig then takes its weapons from Attack, not from the arguments, so
    // it follows whatever Attack holds once they are done.
    onWeaponChanges.Call(&IWeaponChange::OnWeaponChange, weaponRight, weaponLeft);
    if (rigController && Attack) {
        rigController->SetupHandRigForWeapons(Attack->CurrentWeapon, Attack->CurrentWeaponLeft);
    }
}

void X_CharacterAsset::OnStartGame() {
    X_FactionAsset::OnStartGame();
    SetUpInventoryForLoadOut();
}

void X_CharacterAsset::OnDead() {
    X_FactionAsset::OnDead();
    ClearPowerups();
    if (rigController) {
        rigController->OnCharacterDead();
    }
}

void X_CharacterAsset::OnSubstateChange(GuiSubstate substate) {
    X_FactionAsset::OnSubstateChange(substate);
    if (Attack) {
        // Announces the current weapons again even if they have not changed, so listeners have to
        // cope with a repeat.
        OnWeaponChange(Attack->CurrentWeapon, Attack->CurrentWeaponLeft);
    }
}

void X_CharacterAsset::OnRestoreSnapshot() {
    X_FactionAsset::OnRestoreSnapshot();
    ClearPowerups();
    if (Collider) {
        // A trigger lets bodies pass through; this makes the restored character solid again.
        Collider->SetTrigger(false);
    }
}

}  // namespace tavrik
