/*
 * Runs Studio's weapon section and its weapon chooser. The section shows either its core panel or
 * a warning, decided from the selected asset and whether loadouts are enabled, and listens to the
 * loadout manager only while enabled. Removing all loadouts first asks the user, then clears,
 * starts a save and refreshes what is on screen. The chooser shows the name, hand information and
 * equip button for the weapon button it is given, and remembers that button; pressing equip hands
 * it to the weapon selector, so UpdateUI has to come before Equip.
 */
#include "ui/editor/studio/weapons/studio_weapons.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/helpers/x_asset_util.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/play/scene.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/properties/loadouts/menu_load_out.h"
#include "ui/editor/properties/weapons/menu_weapons.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/studio/studio_kit.h"

namespace tavrik {

TAVRIK_REGISTER(WeaponPanelController);
TAVRIK_REGISTER(TavrikStudioChooseAssetPanelWeapon);

namespace {

void Show(SceneElement* element, bool shown) {
    if (element) {
        element->sceneObject->SetActive(shown);
    }
}

}  // namespace

// The section.

void WeaponPanelController::Describe(Fields<WeaponPanelController>& fields) {
    fields.Required("corePanel", &WeaponPanelController::corePanel);
    fields.Required("warningPanel", &WeaponPanelController::warningPanel);
    fields.Required("weaponMenu", &WeaponPanelController::weaponMenu);
    fields.Add("loadOutMenu", &WeaponPanelController::loadOutMenu);
    fields.Method("RemoveAllLoadOuts", &WeaponPanelController::RemoveAllLoadOuts);
}

Ref<LoadOutManagerCreator> WeaponPanelController::loadoutManagerCreator() {
    return Scene::LoadOutManagerCreator();
}

void WeaponPanelController::OnEnable() {
    // Kept in a member so that OnDisable can hand the same listener back for removal.
    changed = {this, &WeaponPanelController::OnLoadOutChanged};
    // Without a manager there is nothing to listen to, but the panels are still brought up to
    // date.
    if (const Ref<LoadOutManagerCreator> manager = loadoutManagerCreator()) {
        manager->AddWeaponAddedListener(changed);
        manager->AddWeaponRemovedListener(changed);
    }
    UpdateUI();
}

void WeaponPanelController::OnDisable() {
    if (const Ref<LoadOutManagerCreator> manager = loadoutManagerCreator()) {
        manager->RemoveWeaponAddedListener(changed);
        manager->RemoveWeaponRemovedListener(changed);
    }
    Show(weaponMenu, false);
}

// The warning needs all three: loadouts enabled, a character selected, and that character among
// the playable assets. With nothing selected the core panel shows.
bool WeaponPanelController::ShowsWarning() const {
    const X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    return LoadOutManagerCreator::IsLoadOutEnabled() && asset && asset->CharacterAsset &&
           X_Assets::PlayableAssets.contains(asset->CharacterAsset->InstanceId());
}

// Exactly one of the two panels is active afterwards. The weapon menu is closed each time, as it
// may have been opened for a state that no longer holds.
void WeaponPanelController::UpdateUI() {
    const bool warning = ShowsWarning();
    warningPanel->SetActive(warning);
    corePanel->SetActive(!warning);
    Show(weaponMenu, false);
}

void WeaponPanelController::RemoveAllLoadOuts() {
    // The answer can come after the section is gone, so the callback holds a Ref and checks it
    // before removing anything.
    AskBeforeRemovingAllLoadOuts(*sceneObject, [section = Ref(this)] {
        if (section) {
            section->RemoveAllLoadOutsNow();
        }
    });
}

void WeaponPanelController::RemoveAllLoadOutsNow() {
    if (const Ref<LoadOutManagerCreator> manager = loadoutManagerCreator()) {
        manager->RemoveAllLoadOuts();
        // It records no undo step, so nothing else would start the draft's save.
        SaveGameController::StartSaveRoutine();
    }
    // The loadout menu is optional and is refreshed only while it is visible, after the removal,
    // so that it reads the emptied state.
    if (loadOutMenu && loadOutMenu->sceneObject->IsActiveInHierarchy()) {
        loadOutMenu->FoldOtherCards(nullptr);
        loadOutMenu->RefreshUI();
    }
    UpdateUI();
}

// The chooser.

void TavrikStudioChooseAssetPanelWeapon::Describe(Fields<TavrikStudioChooseAssetPanelWeapon>& fields) {
    using Self = TavrikStudioChooseAssetPanelWeapon;
    fields.Required("weaponSelect", &Self::weaponSelect);
    fields.Required("weaponName", &Self::weaponName);
    fields.Required("informationParent", &Self::informationParent);
    fields.Required("equipButton", &Self::equipButton);
    fields.Add("handSelection", &Self::handSelection);
}

// UpdateUI takes its texts and both labels from here. The labels are searched for among inactive
// children too, since their parents may be hidden at this point.
void TavrikStudioChooseAssetPanelWeapon::OnFirstFrame() {
    leftHandWeaponInformation = Localize("desktop.create_mode.foldout.weapons.left_hand_weapon_info");
    rightHandWeaponInformation = Localize("desktop.create_mode.foldout.weapons.right_hand_weapon_info");
    bothHandWeaponInformation = Localize("desktop.create_mode.foldout.weapons.both_hands_weapon_info");
    equipOnLeftHandString = Localize("desktop.create_mode.foldout.weapons.equip_on_left_hand");
    equipOnRightHandString = Localize("desktop.create_mode.foldout.weapons.equip_on_right_hand");
    equipOnBothHandsString = Localize("desktop.create_mode.foldout.weapons.equip_on_both_hands");
    informationText = informationParent->GetComponentInChildren<TextLabel>(Include::Inactive);
    equipButtonText = equipButton->GetComponentInChildren<TextLabel>(Include::Inactive);
    ResetUI();
}

void TavrikStudioChooseAssetPanelWeapon::OnEnable() {
    equipButton->onClick.Add(this, &TavrikStudioChooseAssetPanelWeapon::Equip);
}

void TavrikStudioChooseAssetPanelWeapon::OnDisable() {
    // Pairs with OnEnable; without it, each time the panel is shown again would add one more Equip
    // to a single click.
    equipButton->onClick.RemoveAll(this);
}

void TavrikStudioChooseAssetPanelWeapon::Equip() {
    if (currentWeaponButton) {
        weaponSelect->SelectButton(currentWeaponButton.Get());
    }
}

void TavrikStudioChooseAssetPanelWeapon::UpdateUI(SelectableButton* button) {
    // The stroke comes off the old button before the new one is looked at, so it also goes when
    // the new button carries no weapon.
    if (currentWeaponButton) {
        currentWeaponButton->EnableStroke(false);
    }
    // The cast gives null for a null button as well as for one of another kind, so both hide the
    // details below.
    auto* weaponButton = dynamic_cast<MenuWeapons_WeaponButton*>(button);
    if (!weaponButton || !weaponButton->Weapon) {
        weaponName->sceneObject->SetActive(false);
        informationParent->SetActive(false);
        equipButton->sceneObject->SetActive(false);
        return;
    }
    weaponButton->EnableStroke(true);
    weaponName->sceneObject->SetActive(true);
    equipButton->sceneObject->SetActive(true);
    const X_Weapon& weapon = *weaponButton->Weapon;
    weaponName->SetText(XAssetUtil::ToPickupSlug(weapon.slug), LocalizationDataType::AssetName);
    weaponSelect->Init();
    const Ref<MenuWeapons> page = weaponSelect->Page();
    // Hand 1 is the left and 0 the right, as the comparisons below show. The page's own selection
    // comes before the general current hand.
    const int hand = page ? page->SelectedHand : MenuWeapons::CurrentHand();
    std::string equipText = hand == 1 ? equipOnLeftHandString : equipOnRightHandString;
    const auto inform = [this](const std::string& text) {
        informationParent->SetActive(true);
        if (informationText) {
            informationText->SetPlainText(text);
        }
    };
    const std::vector<HandEquipTypes>& hands = weapon.PossibleHands;
    // Tested first, so a weapon that fits two-handed counts as such whatever else its list holds,
    // and can be equipped with either hand selected.
    if (weapon.FitsHand(HandEquipTypes::TwoHanded)) {
        inform(bothHandWeaponInformation);
        equipButton->SetInteractable(true);
        equipText = equipOnBothHandsString;
    } else if (hands.size() == 1 && hands.front() == HandEquipTypes::RightHand) {
        inform(rightHandWeaponInformation);
        equipButton->SetInteractable(hand == 0);
    } else if (hands.size() == 1 && hands.front() == HandEquipTypes::LeftHand) {
        inform(leftHandWeaponInformation);
        equipButton->SetInteractable(hand == 1);
    } else {
        informationParent->SetActive(false);
        equipButton->SetInteractable(true);
    }
    if (equipButtonText) {
        equipButtonText->SetPlainText(equipText);
    }
    currentWeaponButton = weaponButton;
}

}  // namespace tavrik
