/*
 * Keeps one inactive copy of each loaded base character and shows one of them at a time, dressed
 * from the current avatar. InstantiateCharacterAssets fills the list, and the two Select methods
 * pick from it by slug: they hide the old copy, move the new one under activeTrans, and apply
 * clothing and skin. RotateCharacterOnSwipe reads the shown copy through
 * CharacterCreator::Characters, gathers an angle from the drag in Update and turns the copy
 * towards it in FixedUpdate.
 */
#include "multiplayer/avatars/creator/characters.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder.h"
#include "assets/parts/x_asset_animation.h"
#include "backend/records/user_avatar.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "core/helpers/control_utils.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "multiplayer/avatars/creator/character_creator.h"

namespace tavrik {

TAVRIK_REGISTER(Characters);
TAVRIK_REGISTER(RotateCharacterOnSwipe);

void Characters::Describe(Fields<Characters>& fields) {
    fields.Required("activeTrans", &Characters::activeTrans);
}

void Characters::Init() {}

void Characters::InstantiateCharacterAssets() {
    if (AllCharacterAssets.size() > 1 || !CharacterCreator::BundlesLoader) {
        return;
    }
    for (const std::string& slug : CharacterCreator::BundlesLoader->CharacterBundles) {
        const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(slug);
        if (!item) {
            Logging::LogError("Could not load " + slug);
            continue;
        }
        // A copy of its own, outside the creator's controller, so that its powers run as they do in a game.
        const Ref<SceneObject> copy = Instantiate(Ref(item->sceneObject), transform);
        copy->transform->SetLocalPosition({});
        // The copy only poses on the podium; with gravity its body would fall off it.
        if (const Ref<PhysicsBody> body = copy->GetComponent<PhysicsBody>()) {
            body->SetUsesGravity(false);
        }
        copy->SetActive(false);
        AllCharacterAssets.push_back(copy);
    }
}

void Characters::SelectCharacterAsset(const std::string& slug) {
    if (CharacterAsset && CharacterAsset->slug == slug) {
        return;
    }
    Init();
    // Its first step, the reset of locked pieces, runs now; the rest a frame later, after the switch below, and so it
    // stores the clothing of the character shown next.
    if (CharacterCreator::SaveController) {
        StartRoutine(CharacterCreator::SaveController->SaveAvatarRoutine(false, false));
    }
    // The old copy is hidden and the pointers are emptied before the search. A slug without a copy
    // therefore ends with nothing shown, and the return below leaves the avatar's asset as it was.
    CheckRemoveCurrentCharacter();
    for (const Ref<SceneObject>& copy : AllCharacterAssets) {
        const Ref<X_CharacterAsset> character = copy ? copy->GetComponent<X_CharacterAsset>() : nullptr;
        if (character && !copy->IsActiveSelf() && character->slug == slug) {
            CharacterObject = copy;
            CharacterAsset = character;
            break;
        }
    }
    if (!CharacterObject) {
        return;
    }
    // The parent comes first, because the pose set next is relative to it.
    CharacterObject->transform->SetParent(activeTrans);
    CharacterObject->transform->SetLocalPose({}, Quaternion::Identity, Vector3::One);
    CharacterObject->SetActive(true);
    // The swipe's ray tests this layer alone, so a copy left on another layer could not be
    // grabbed.
    CharacterObject->SetLayerWithChildren(TavrikLayers::FactionAssetLayer());
    skinItemHolder = CharacterObject->GetComponentInChildren<X_CustomItemHolder_Skin>(Include::Inactive);
    AvatarSwitch::Avatar->asset = slug;
    if (CharacterAsset->Custom) {
        CharacterAsset->Custom->SetupCustomItemHolders(AvatarSwitch::Avatar->customInfos);
    }
    RefreshSkin();
}

void Characters::SelectUserCharacter(const UserAvatar& avatar) {
    // The addresses are compared, not the contents. A different avatar with the same base
    // character passes this check; SelectCharacterAsset then returns early, and the code below
    // still dresses the copy again. Only the slug comes from the argument: the clothing is read
    // from AvatarSwitch::Avatar, which has to be current before the call.
    if (&avatar == AvatarSwitch::Avatar.get() && CharacterAsset && CharacterAsset->slug == avatar.asset) {
        return;
    }
    SelectCharacterAsset(avatar.asset);
    if (CharacterAsset) {
        if (CharacterAsset->Custom) {
            CharacterAsset->Custom->SetupCustomItemHolders(AvatarSwitch::Avatar->customInfos);
        }
        if (CharacterAsset->Anim) {
            CharacterAsset->Anim->HardResetAnimation();
        }
        if (CharacterAsset->Attack) {
            // The weapons are the ones already held; the call runs the change handling again for
            // them after the animation reset.
            CharacterAsset->OnWeaponChange(CharacterAsset->Attack->CurrentWeapon.Get(),
                                           CharacterAsset->Attack->CurrentWeaponLeft.Get());
        }
    }
    RefreshSkin();
}

void Characters::RefreshSkin() {
    if (skinItemHolder && !skinItemHolder->Items.CurrentItemSlugs.empty()) {
        skinItemHolder->SelectItem(skinItemHolder->Items.CurrentItemSlugs[0], 0, true);
    }
    // Raised even when the character has no skin holder or wears no skin, so that the listeners
    // also follow a change to such a character.
    onSkinRefreshed();
}

void Characters::NextSkin() {
    if (skinItemHolder) {
        skinItemHolder->SelectNextItem(0);
    }
}

void Characters::PreviousSkin() {
    if (skinItemHolder) {
        skinItemHolder->SelectPreviousItem(0);
    }
}

void Characters::CheckRemoveCurrentCharacter() {
    if (CharacterObject) {
        if (CharacterAsset && CharacterAsset->Anim) {
            CharacterAsset->Anim->Rebind();
        }
        CharacterObject->SetActive(false);
    }
    // The three pointers describe one character and are emptied together, so that no holder of a
    // hidden copy is used by NextSkin or PreviousSkin.
    CharacterObject = nullptr;
    CharacterAsset = nullptr;
    skinItemHolder = nullptr;
}

void RotateCharacterOnSwipe::Describe(Fields<RotateCharacterOnSwipe>& fields) {
    fields.Required("mainCam", &RotateCharacterOnSwipe::mainCam);
}

void RotateCharacterOnSwipe::Update() {
    const Ref<tavrik::Characters> podium = CharacterCreator::Characters;
    if (!podium || !podium->CharacterObject) {
        return;
    }
    const Vector2 pointer = Input::MousePosition();
    if (Input::WasPressed(KeyCode::MouseLeft)) {
        // A drag begins only with a press that is clear of the interface and hits the character; a
        // press elsewhere leaves isRotating false, and later movement is ignored.
        if (!TavrikEventSystemHelper::IsPointerOverSceneObject() &&
            Physics::Raycast(mainCam->ScreenRay(pointer), 999, TavrikLayers::FactionAssetLayerMask())) {
            isRotating = true;
            lastMousePos = pointer;
        }
    } else if (isRotating) {
        if (Input::WasReleased(KeyCode::MouseLeft)) {
            isRotating = false;
            return;
        }
        // Dragging 40 pixels to the left adds 40 * 0.25 = 10 degrees. The angle adds up over
        // successive drags, since a new press resets only lastMousePos.
        desiredYRotation += (lastMousePos.x - pointer.x) * DegreesPerPixel;
        lastMousePos = pointer;
    }
}

void RotateCharacterOnSwipe::FixedUpdate() {
    const Ref<tavrik::Characters> podium = CharacterCreator::Characters;
    if (!isRotating || !podium || !podium->CharacterObject) {
        return;
    }
    Transform& turned = *podium->CharacterObject->transform;
    // Each physics step covers half of the remaining turn: 40 degrees left become 20, then 10,
    // then 5. The blend of two rotations is no longer of unit length, hence the normalising.
    turned.SetRotation(Lerp(turned.Rotation(), Quaternion::Euler(0, desiredYRotation, 0), 0.5f).Normalized());
}

}  // namespace tavrik
