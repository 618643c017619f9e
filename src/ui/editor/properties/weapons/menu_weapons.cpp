/*
 * Shows and changes the weapon held in each hand of the selected asset, in the asset menu and in
 * Studio. The page, its pair of hand buttons and its weapon list share one SelectedHand, 0 for
 * right and 1 for left: a hand button sets it, and the list and the title then follow it. A press
 * in the list goes to the asset's weapons holder first, then the page redraws from the asset, and
 * an undo step puts back both the weapon and the highlighted button. The list is rebuilt in a
 * routine each time it is enabled, from pooled buttons that are hidden and reused. The remaining
 * components choose between the weapons page and the loadout's page, remove or edit loadouts, and
 * show the selected asset's icon.
 */
#include "ui/editor/properties/weapons/menu_weapons.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/constants.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/x_asset_util.h"
#include "core/types/gui_state.h"
#include "editor/selection/select_and_drag.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/loadouts/weapon_order.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/creator/creator_modal.h"
#include "ui/editor/properties/context_menu.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/loadouts/weapon_badges.h"
#include "ui/editor/properties/loadouts/weapons_missing.h"
#include "ui/editor/properties/property_undo.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/editor/studio/weapons/studio_weapons.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(MenuWeapons_HandSelect);
TAVRIK_REGISTER(MenuWeapons_WeaponButton);
TAVRIK_REGISTER(MenuWeapons_WeaponSelect);
TAVRIK_REGISTER(MenuWeapons);
TAVRIK_REGISTER(MenuWeapons_OverrideButton);
TAVRIK_REGISTER(MenuWeapons_LoadOutEnabled);
TAVRIK_REGISTER(SelectedItemIcon);

namespace {

// Takes a null image, so optional icon fields can be passed unchecked. A null texture is still
// assigned, which is how an emptied hand loses its earlier picture.
void ShowSprite(Image* image, const std::shared_ptr<Texture>& texture) {
    if (image) {
        image->sprite = Sprite(texture);
    }
}

}  // namespace

// The page.

void MenuWeapons::Describe(Fields<MenuWeapons>& fields) {
    // The required fields are used without a null check throughout the page. The other two may be
    // unset: an empty statsItems is logged, and a missing weaponIcon is passed over by ShowSprite.
    fields.Required("handSelect", &MenuWeapons::handSelect);
    fields.Required("weaponSelect", &MenuWeapons::weaponSelect);
    fields.Required("weaponNameText", &MenuWeapons::weaponNameText);
    fields.Add("statsItems", &MenuWeapons::statsItems);
    fields.Add("weaponIcon", &MenuWeapons::weaponIcon);
}

void MenuWeapons::OnWake() {
    instance = this;
    // The handler is kept in a member because OnDestroy has to remove the same one from this
    // static event, which outlives the page.
    handMoved = {this, &MenuWeapons::OnHandMoved};
    X_CustomItemHolder_Weapons::OnSelectedHandChanged.Add(handMoved);
}

void MenuWeapons::OnDestroy() {
    X_CustomItemHolder_Weapons::OnSelectedHandChanged.Remove(handMoved);
    // Another page may have taken the slot since, and destroying this one must not clear that
    // page's entry.
    if (instance == this) {
        instance = nullptr;
    }
}

void MenuWeapons::OnEnable() {
    // Studio's foldout and the asset menu each have one: the page in use is the one shown last.
    instance = this;
    UpdateWeaponsMenu();
}

// Each living page hears the event, so the hidden ones have to sit it out. The move is taken as a
// flip to the other hand; the holder passed in is not read.
void MenuWeapons::OnHandMoved(X_CustomItemHolder_Weapons&) {
    if (sceneObject->IsActiveInHierarchy()) {
        ChangeSelectedHand();
    }
}

// Follows asset, character, custom part and holder, and gives null as soon as one link is missing.
// The result decides whether weapons can be chosen at all, so callers test it before each use.
X_CustomItemHolder_Weapons* MenuWeapons::HolderOf(X_Asset* asset) {
    const X_CharacterAsset* character = asset ? asset->CharacterAsset.Get() : nullptr;
    return character && character->Custom ? character->Custom->WeaponsHolder.Get() : nullptr;
}

// Redraws the page from the asset rather than from the pressed button, so call it after the holder
// or SelectedHand has changed. With no selection it stops after clearing selectedAsset, leaving
// the texts and icons as they are.
void MenuWeapons::UpdateWeaponsMenu() {
    // Stored before the hand buttons are activated below, because their OnEnable can come back
    // into this method and RefreshWeaponIcons reads this field.
    selectedAsset = SelectAndDrag::SelectedAsset;
    if (!selectedAsset) {
        return;
    }
    CheckWeaponSelectionActive();
    SetupStatsItems();
    const X_Weapon* weapon = nullptr;
    // An asset with an Attack is judged by the shown hand alone: if that hand is empty the title
    // says none, and a pickup weapon is not looked at. Only assets without an Attack reach the
    // pickup branch.
    if (selectedAsset->Attack) {
        weapon = SelectedHand == 0 ? selectedAsset->Attack->CurrentWeapon.Get()
                                   : selectedAsset->Attack->CurrentWeaponLeft.Get();
    } else if (selectedAsset->GetPickedUpWeapon) {
        weapon = selectedAsset->GetPickedUpWeapon->Weapon.Get();
    }
    if (weapon) {
        UpdateWeaponTitle(*weapon);
        UpdateWeaponIcon(*weapon);
    } else {
        weaponNameText->SetText("menu.weapons.none");
        // The other hand may still hold something, so both hand icons are redrawn even when the
        // shown hand is empty.
        handSelect->RefreshWeaponIcons();
    }
}

// An asset without a weapons holder, such as a weapon lying as a pickup, still gets its title and
// stats but nothing to choose with.
void MenuWeapons::CheckWeaponSelectionActive() {
    const bool chooses = HolderOf(selectedAsset.Get());
    handSelect->sceneObject->SetActive(chooses);
    if (!TavrikProduct::IsStudio()) {
        weaponSelect->sceneObject->SetActive(chooses);  // Studio's list opens from its own button.
    }
}

// An empty list is reported and skipped, and UpdateWeaponsMenu carries on with the title and
// icons. Single null entries are passed over silently.
void MenuWeapons::SetupStatsItems() {
    if (statsItems.empty()) {
        Logging::LogError(Format("[{0}] StatsItems is null or empty in {1}. Probably missing references.",
                                 transform->Root().sceneObject->name, "MenuWeapons"));
        return;
    }
    for (const Ref<StatsItem>& item : statsItems) {
        if (item) {
            item->sceneObject->SetActive(true);
            item->Setup();
        }
    }
}

// The title is translated under the pickup's slug, so a held weapon and its pickup share one name.
void MenuWeapons::UpdateWeaponTitle(const X_Weapon& weapon) {
    weaponNameText->SetText(XAssetUtil::ToPickupSlug(weapon.slug), LocalizationDataType::AssetName);
}

void MenuWeapons::UpdateWeaponIcon(const X_Weapon& weapon) {
    if (TavrikProduct::IsStudio()) {
        ShowSprite(weaponIcon.Get(), weapon.icon);
    }
    handSelect->RefreshWeaponIcons();
}

void MenuWeapons::SelectCurrentWeapon() {
    weaponSelect->SelectButtonForCurrentWeapon();
}

void MenuWeapons::ChangeSelectedHand() {
    handSelect->ChangeSelectedHand();
}

// The hands.

void MenuWeapons_HandSelect::Describe(Fields<MenuWeapons_HandSelect>& fields) {
    fields.Base<SelectionButtonGroup>();
    // The page may be left unset here, since FindPage looks for it among the parents when it is
    // first needed.
    fields.Add("menuWeapons", &MenuWeapons_HandSelect::menuWeapons);
    fields.Add("rightHandWeaponIcon", &MenuWeapons_HandSelect::rightHandWeaponIcon);
    fields.Add("leftHandWeaponIcon", &MenuWeapons_HandSelect::leftHandWeaponIcon);
}

void MenuWeapons_HandSelect::FindPage() {
    if (!menuWeapons) {
        menuWeapons = GetComponentInParent<MenuWeapons>();
    }
}

// Brings the group to a known hand on every showing: the first entry in the asset menu, the second
// in Studio. SelectButton turns an entry's index into the hand, so the order of Buttons must be
// right hand, then left.
void MenuWeapons_HandSelect::OnEnable() {
    SelectionButtonGroup::OnEnable();
    Init();
    FindPage();
    if (!TavrikProduct::IsStudio()) {
        // Also true when nothing is selected yet, so the first showing picks the right hand as
        // well.
        if (SelectedButton != 0 && !Buttons.empty()) {
            SelectButton(Buttons.front().Get());
        }
        return;
    }
    // Studio lays the hands out left first, but the right hand stays the first entry.
    const auto named = [this](std::string_view part) {
        return std::ranges::find_if(
            Buttons, [part](const Ref<SelectableButton>& button) { return Contains(button->sceneObject->name, part); });
    };
    // With objects laid out as Left, Right, this swap makes Buttons Right, Left. The left hand is
    // searched for afresh afterwards, as the swap may have moved it; here it is found at index 1
    // and swapped with itself.
    if (const auto right = named("Right"); right != Buttons.end()) {
        std::iter_swap(Buttons.begin(), right);
    }
    if (const auto left = named("Left"); left != Buttons.end() && Buttons.size() >= 2) {
        std::iter_swap(Buttons.begin() + 1, left);
    }
    if (SelectedButton != 1 && Buttons.size() >= 2) {
        SelectButton(Buttons[1].Get());
        // SelectButton only changes the selection, so the click is raised as well for whatever
        // listens to the button.
        Buttons[1]->GetButton().onClick();
    }
    // SelectButton refreshes the page only when the hand differs from SelectedHand. If that was
    // already 1, this call is what draws the page.
    if (menuWeapons) {
        menuWeapons->UpdateWeaponsMenu();
    }
}

// Marks the button, then moves the page to that hand. In Studio the selection is made by hand: the
// others are deselected, and the index comes from Buttons. With Right, Left, a press on Left gives
// 1, and the page then reads CurrentWeaponLeft.
void MenuWeapons_HandSelect::SelectButton(SelectableButton* button) {
    if (!button) {
        return;
    }
    const auto found = std::ranges::find(Buttons, Ref(button));
    if (TavrikProduct::IsStudio() && found != Buttons.end()) {
        // Studio's hands stand left first, so the group's order is not that of their objects.
        for (const Ref<SelectableButton>& other : Buttons) {
            if (other.Get() != button && other->IsSelected) {
                other->DeselectButton();
            }
        }
        if (!button->IsSelected) {
            button->SelectButton();
        }
        SelectedButton = static_cast<int>(found - Buttons.begin());
    } else {
        SelectionButtonGroup::SelectButton(button);
    }
    FindPage();
    const int hand = static_cast<int>(found - Buttons.begin());
    // Acts only on a real change of hand, so pressing the current hand again neither reselects nor
    // redraws. A button outside Buttons yields the vector's size as its index, which the check
    // against end keeps out of SelectedHand.
    if (menuWeapons && found != Buttons.end() && hand != menuWeapons->SelectedHand) {
        // Set before the two calls below, since both read SelectedHand. The redraw is called
        // separately because SelectCurrentWeapon returns without one when no button matches or the
        // matching one is already selected.
        menuWeapons->SelectedHand = hand;
        menuWeapons->SelectCurrentWeapon();
        menuWeapons->UpdateWeaponsMenu();
    }
}

// Flips between entries 0 and 1, in editor mode only. Init and FindPage come first because the
// event can arrive when the buttons or the page have not been looked up yet.
void MenuWeapons_HandSelect::ChangeSelectedHand() {
    if (!Gui::IsEditorMode()) {
        return;
    }
    Init();
    FindPage();
    if (menuWeapons && Buttons.size() >= 2) {
        SelectButton(Buttons[menuWeapons->SelectedHand == 0 ? 1 : 0].Get());
    }
}

// Draws both hands from the page's selectedAsset, not from the live selection. An asset without an
// Attack leaves both icons unchanged.
void MenuWeapons_HandSelect::RefreshWeaponIcons() {
    FindPage();
    const X_Asset* asset = menuWeapons ? menuWeapons->selectedAsset.Get() : nullptr;
    if (asset && asset->Attack) {
        const X_Weapon* right = asset->Attack->CurrentWeapon.Get();
        const X_Weapon* left = asset->Attack->CurrentWeaponLeft.Get();
        ShowSprite(rightHandWeaponIcon.Get(), right ? right->icon : nullptr);
        ShowSprite(leftHandWeaponIcon.Get(), left ? left->icon : nullptr);
    }
}

// A weapon button.

void MenuWeapons_WeaponButton::Describe(Fields<MenuWeapons_WeaponButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("proAssetIcon", &MenuWeapons_WeaponButton::proAssetIcon);
    fields.Add("assetPackIcon", &MenuWeapons_WeaponButton::assetPackIcon);
    fields.Add("iconImage", &MenuWeapons_WeaponButton::iconImage);
    fields.Add("stroke", &MenuWeapons_WeaponButton::stroke);
    fields.Method("Preview", &MenuWeapons_WeaponButton::Preview);
}

// Runs on pooled buttons as well as new ones, so everything taken from the weapon is written again
// here. The icon image is looked up by the name "icon" once and then kept.
void MenuWeapons_WeaponButton::SetWeapon(X_Weapon& weapon) {
    Weapon = &weapon;
    if (!iconImage) {
        if (const Ref<Transform> child = transform->FindDescendant("icon")) {
            iconImage = child->GetComponent<Image>();
        }
    }
    ShowSprite(iconImage.Get(), weapon.icon);
    const WeaponBadges badges = BadgesOfWeapon(weapon.slug);
    AssetPackId = badges.AssetPackId;
    IsProAsset = badges.IsProAsset;
    if (assetPackIcon) {
        // Switched off as well as on: a reused button may still show the badge of the weapon it
        // stood for before.
        assetPackIcon->SetActive(!AssetPackId.empty());
    }
    if (proAssetIcon) {
        proAssetIcon->SetActive(IsProAsset);
    }
}

// A selected button can't be pressed again until it is deselected, so equipping the same weapon
// twice does not leave an undo step that changes nothing.
void MenuWeapons_WeaponButton::SelectButton() {
    SelectableButton::SelectButton();
    GetButton().SetInteractable(false);
}

void MenuWeapons_WeaponButton::DeselectButton() {
    SelectableButton::DeselectButton();
    GetButton().SetInteractable(true);
}

// Works only inside Studio's chooser panel; under any other parent it does nothing.
void MenuWeapons_WeaponButton::Preview() {
    if (const Ref<TavrikStudioChooseAssetPanelWeapon> chooser =
            GetComponentInParent<TavrikStudioChooseAssetPanelWeapon>()) {
        chooser->UpdateUI(this);
    }
}

void MenuWeapons_WeaponButton::EnableStroke(bool enabled) {
    if (stroke) {
        stroke->SetActive(enabled);
    }
}

// The list.

void MenuWeapons_WeaponSelect::Describe(Fields<MenuWeapons_WeaponSelect>& fields) {
    fields.Base<SelectionButtonGroup>();
    // Only the template has to be assigned. Init finds the page among the parents, takes the
    // template's parent as the holder and looks the spinner up by its path.
    fields.Required("weaponButtonTemplate", &MenuWeapons_WeaponSelect::weaponButtonTemplate);
    fields.Add("menuWeapons", &MenuWeapons_WeaponSelect::menuWeapons);
    fields.Add("weaponButtonsHolder", &MenuWeapons_WeaponSelect::weaponButtonsHolder);
    fields.Add("loadingSpinner", &MenuWeapons_WeaponSelect::loadingSpinner);
    fields.Method("ToggleVisibility", &MenuWeapons_WeaponSelect::ToggleVisibility);
}

void MenuWeapons_WeaponSelect::Init() {
    if (IsInit) {
        return;
    }
    if (!menuWeapons) {
        menuWeapons = GetComponentInParent<MenuWeapons>();
    }
    if (!weaponButtonsHolder) {
        weaponButtonsHolder = weaponButtonTemplate->transform->Parent();
    }
    if (!loadingSpinner) {
        if (const Ref<Transform> spinner = transform->Find("Scroll View/Viewport/Content/LoadingSpinner")) {
            loadingSpinner = spinner->sceneObject;
        }
    }
    // Handed to the group before its own Init runs, so the group works on the holder that the
    // pooled buttons are created under.
    customButtonsHolder = weaponButtonsHolder;
    SelectionButtonGroup::Init();
}

void MenuWeapons_WeaponSelect::OnEnable() {
    SelectionButtonGroup::OnEnable();
    Init();
    // An earlier run may still be waiting for slugs or weapons. Left going, it would add its
    // buttons to those of the new run.
    refreshing.Stop();
    refreshing = StartRoutine(Refresh());
}

// Hiding the buttons is also what returns them to the pool, so this must run before
// GetWeaponButtonFromPool is asked for any.
void MenuWeapons_WeaponSelect::ClearButtons() {
    if (loadingSpinner) {
        loadingSpinner->SetActive(true);
    }
    for (const Ref<MenuWeapons_WeaponButton>& button : buttonsPool) {
        button->sceneObject->SetActive(false);
    }
}

Task<> MenuWeapons_WeaponSelect::Refresh() {
    ClearButtons();
    std::vector<std::string> slugs = co_await GameElementCache::GetWeaponsSlugs();
    for (std::string& slug : slugs) {
        // The slugs are compared for exact equality with the holder's later on, so they are
        // brought to the clean form first.
        slug = XAssetUtil::CleanSlug(slug);
    }
    co_await InstantiateButtonsRoutine(std::move(slugs));
}

// Turns each slug the holder offers into one or two entries: the weapon, and its pickup form when
// that is cached. If either form is premium, both are left out. Without a cache, nothing is
// filtered and no pickup forms are added.
std::vector<PackItem> MenuWeapons_WeaponSelect::GetSelectableWeapons(const X_CustomItemHolder_Weapons& holder) {
    std::vector<PackItem> items;
    const Ref<GameElementCache> cache = GameElementCache::Instance();
    for (const std::string& slug : holder.AvailableItemSlugs) {
        const std::string pickupSlug = XAssetUtil::ToPickupSlug(slug);
        const GameElement* element = cache ? cache->GetCachedGameElement(slug) : nullptr;
        const GameElement* pickup = cache ? cache->GetCachedGameElement(pickupSlug) : nullptr;
        if ((element && element->isPremium) || (pickup && pickup->isPremium)) {
            continue;
        }
        items.push_back(PackItem::WithSlug(slug));
        if (pickup) {
            items.push_back(PackItem::WithSlug(pickupSlug));
        }
    }
    return items;
}

// Keeps the holder's selectable weapons that also occur in the given slugs, in the holder's order,
// loads them and fills the list. For example, if the holder offers A, B and C and the slugs are C
// and A, A and C are kept.
Task<> MenuWeapons_WeaponSelect::InstantiateButtonsRoutine(std::vector<std::string> slugs) {
    // Lets the fist through the filter below even if the fetched slugs lack it; it still appears
    // only if the holder offers it.
    slugs.push_back(TavrikWeaponConstants::FistSlug);
    const X_CustomItemHolder_Weapons* holder = MenuWeapons::HolderOf(SelectAndDrag::SelectedAsset.Get());
    if (!holder) {
        co_return;
    }
    std::vector<PackItem> kept;
    for (const PackItem& item : GetSelectableWeapons(*holder)) {
        if (std::ranges::find(slugs, item.slug) != slugs.end()) {
            kept.push_back(item);
        }
    }
    // Any weapon reported as not loaded ends the routine with the notice, before a single button
    // is made, so the list is never partly filled.
    if (!(co_await LoadWeaponsForMenus(kept)).empty()) {
        ShowWeaponsMissing();
        co_return;
    }
    const std::vector<Ref<X_Weapon>> weapons = LoadedWeaponsForMenus(kept);
    for (const Ref<X_Weapon>& weapon : weapons) {
        MenuWeapons_WeaponButton& button = GetWeaponButtonFromPool();
        button.sceneObject->name = weapon->slug;
        button.SetWeapon(*weapon);
    }
    if (loadingSpinner) {
        // Buttons created in this run were added to the same parent, so the spinner is moved
        // behind them for its next showing.
        loadingSpinner->transform->SetAsLastSibling();
        loadingSpinner->SetActive(false);
    }
    RefreshButtons();
    // Comes last because it searches Buttons, which has to include the buttons just filled.
    SelectButtonForCurrentWeapon();
}

// The first inactive button is switched on before it is returned, so the next call passes over it
// and each weapon gets its own. The pool grows only when no button is free and never shrinks.
MenuWeapons_WeaponButton& MenuWeapons_WeaponSelect::GetWeaponButtonFromPool() {
    for (const Ref<MenuWeapons_WeaponButton>& button : buttonsPool) {
        if (!button->sceneObject->IsActiveInHierarchy()) {
            button->sceneObject->SetActive(true);
            return *button;
        }
    }
    const Ref<MenuWeapons_WeaponButton> button = Instantiate(weaponButtonTemplate, weaponButtonsHolder.Get());
    buttonsPool.push_back(button);
    button->sceneObject->SetActive(true);
    return *button;
}

// Equips only if the hand holds something else, but redraws the page either way. A hand past the
// end of the current slugs counts as different: with one slug and hand 1, the first test is
// already true and the index is never read.
void MenuWeapons_WeaponSelect::SelectWeapon(X_CustomItemHolder_Weapons& holder, const std::string& slug, int hand) {
    if (hand >= std::ssize(holder.Items.CurrentItemSlugs) || holder.Items.CurrentItemSlugs[hand] != slug) {
        holder.SelectItem(slug, hand, false);
    }
    if (menuWeapons) {
        menuWeapons->UpdateWeaponsMenu();
    }
}

// Brings the highlight in line with what the shown hand holds. If no active button carries that
// slug, the selection stays as it was.
void MenuWeapons_WeaponSelect::SelectButtonForCurrentWeapon() {
    X_CustomItemHolder_Weapons* holder = MenuWeapons::HolderOf(SelectAndDrag::SelectedAsset.Get());
    if (!holder || !menuWeapons) {
        return;
    }
    const int hand = menuWeapons->SelectedHand;
    const std::string wanted =
        hand < std::ssize(holder->Items.CurrentItemSlugs) ? holder->Items.CurrentItemSlugs[hand] : "";
    for (const Ref<SelectableButton>& entry : Buttons) {
        const auto* button = dynamic_cast<MenuWeapons_WeaponButton*>(entry.Get());
        if (button && button->sceneObject->IsActiveSelf() && button->Weapon && button->Weapon->slug == wanted) {
            if (!button->IsSelected) {
                SelectWeapon(*holder, wanted, hand);
                // Calls the group's version, not this class's override, which would treat this as
                // a press and record an undo step or start a save.
                SelectionButtonGroup::SelectButton(entry.Get());
            }
            return;
        }
    }
}

// Handles a press: highlights the button, equips its weapon in the shown hand, then records how to
// go back. Buttons without a weapon are ignored before anything changes.
void MenuWeapons_WeaponSelect::SelectButton(SelectableButton* pressed) {
    const auto* button = dynamic_cast<MenuWeapons_WeaponButton*>(pressed);
    if (!button || !button->Weapon) {
        return;
    }
    // Must be copied before the group's SelectButton below replaces it; the undo step needs the
    // old index and the old weapon.
    const std::optional<int> previous = SelectedButton;
    const Ref<X_Weapon> previousWeapon = previous && *previous < std::ssize(Buttons)
                                             ? dynamic_cast<MenuWeapons_WeaponButton*>(Buttons[*previous].Get())->Weapon
                                             : nullptr;
    SelectionButtonGroup::SelectButton(pressed);
    X_CustomItemHolder_Weapons* holder = MenuWeapons::HolderOf(SelectAndDrag::SelectedAsset.Get());
    if (!holder || !menuWeapons) {
        return;
    }
    const int hand = menuWeapons->SelectedHand;
    SelectWeapon(*holder, button->Weapon->slug, hand);
    if (!previousWeapon) {
        // No undo step, so nothing else would start the draft's save.
        SaveGameController::StartSaveRoutine();
        return;
    }
    const int pressedIndex = static_cast<int>(std::ranges::find(Buttons, Ref(pressed)) - Buttons.begin());
    const X_Asset& asset = *SelectAndDrag::SelectedAsset;
    // The step keeps the slug, the hand and the indices by value and gets the asset passed in when
    // it runs, so it works on the hand of the time of the press, even if the page now shows the
    // other one. The weapon goes back even when the list is gone; the highlight only if it still
    // exists.
    RecordUndo(ForAsset(asset,
                        [list = Ref(this), slug = previousWeapon->slug, hand, previousIndex = *previous,
                         pressedIndex](X_Asset& edited) {
                            if (X_CustomItemHolder_Weapons* found = MenuWeapons::HolderOf(&edited)) {
                                found->SelectItem(slug, hand, false);
                            }
                            if (list) {
                                list->InternalSelectButton(previousIndex, pressedIndex);
                            }
                        }),
               UndoDescriptionConstants::EquipmentEquip, {{"asset_name", previousWeapon->Name}});
}

// The highlight half of undo. It uses the buttons' own methods, not the group's SelectButton, so
// undoing records no new step. With previous 2 and pressed 5, button 5 is deselected, 2 is
// selected and SelectedButton becomes 2. A hidden list is skipped, since enabling it rebuilds it
// and selects the current weapon.
void MenuWeapons_WeaponSelect::InternalSelectButton(int previous, int pressed) {
    if (!sceneObject->IsActiveInHierarchy()) {
        return;
    }
    if (pressed >= 0 && pressed < std::ssize(Buttons)) {
        Buttons[pressed]->DeselectButton();
    }
    if (previous >= 0 && previous < std::ssize(Buttons)) {
        Buttons[previous]->SelectButton();
        SelectedButton = previous;
    }
    if (menuWeapons) {
        menuWeapons->UpdateWeaponsMenu();
    }
}

// Reads the object's own flag, not whether it is visible, so the toggle still works under a hidden
// parent. Switching it on starts a new refresh.
void MenuWeapons_WeaponSelect::ToggleVisibility() {
    sceneObject->SetActive(!sceneObject->IsActiveSelf());
}

// The loadout's override.

void MenuWeapons_OverrideButton::Describe(Fields<MenuWeapons_OverrideButton>& fields) {
    fields.Required("contextMenuWeapons", &MenuWeapons_OverrideButton::contextMenuWeapons);
    fields.Required("contextMenuWeaponsDisabled", &MenuWeapons_OverrideButton::contextMenuWeaponsDisabled);
    fields.Add("contextMenuAssetMain", &MenuWeapons_OverrideButton::contextMenuAssetMain);
    fields.Required("button", &MenuWeapons_OverrideButton::button);
}

void MenuWeapons_OverrideButton::OnWake() {
    button->onClick.Add(this, &MenuWeapons_OverrideButton::OnButtonClicked);
}

// True only when loadouts are enabled and the asset's faction part is among the playable assets. A
// null asset or one without a faction part gives false, which leads to the ordinary weapons page.
bool MenuWeapons_OverrideButton::LoadOutDecides(X_Asset* asset) {
    return LoadOutManagerCreator::IsLoadOutEnabled() && asset && asset->FactionAsset &&
           X_Assets::PlayableAssets.contains(asset->FactionAsset->InstanceId());
}

void MenuWeapons_OverrideButton::OnButtonClicked() {
    // Asked at each click, as both the selection and the loadout setting can change while the
    // button stays on screen.
    const bool decides = LoadOutDecides(SelectAndDrag::SelectedAsset.Get());
    SceneObject& page = decides ? *contextMenuWeaponsDisabled : *contextMenuWeapons;
    if (const Ref<ContextMenu> menu = page.GetComponentInParent<ContextMenu>()) {
        menu->OpenPage(page);
    }
}

void MenuWeapons_LoadOutEnabled::Describe(Fields<MenuWeapons_LoadOutEnabled>& fields) {
    fields.Required("contextMenuWeapons", &MenuWeapons_LoadOutEnabled::contextMenuWeapons);
    fields.Required("contextMenuWeaponsLoadOutEnabled", &MenuWeapons_LoadOutEnabled::contextMenuWeaponsLoadOutEnabled);
    fields.Required("disableLoadOutBtn", &MenuWeapons_LoadOutEnabled::disableLoadOutBtn);
    fields.Required("editLoadOutBtn", &MenuWeapons_LoadOutEnabled::editLoadOutBtn);
}

void MenuWeapons_LoadOutEnabled::OnWake() {
    disableLoadOutBtn->onClick.Add(this, &MenuWeapons_LoadOutEnabled::OnDisableLoadOutBtn);
    editLoadOutBtn->onClick.Add(this, &MenuWeapons_LoadOutEnabled::OnEditLoadOutBtn);
}

void MenuWeapons_LoadOutEnabled::OnEditLoadOutBtn() {
    if (!Gui::ContextMenuGame) {
        return;
    }
    // The game's menu is shown first and then turned to its loadout page. This page is hidden
    // last, and stays open if there is no game menu to go to.
    Gui::ContextMenuGame->Show();
    Gui::ContextMenuGame->ShowLoadOutMenu();
    contextMenuWeaponsLoadOutEnabled->SetActive(false);
}

// In Studio, hands the removal to the first modal found under the scene's roots, to be run from
// there. Outside Studio, or when no modal is found, it runs at once without asking, so callers
// can't rely on a question being shown.
void AskBeforeRemovingAllLoadOuts(const SceneObject& asker, std::function<void()> remove) {
    if (TavrikProduct::IsStudio()) {
        for (Transform* root : asker.GetScene().Roots()) {
            // Inactive objects are searched too, because a modal that is not open at the moment
            // would otherwise be missed.
            if (const Ref<creator::Modal> modal = root->GetComponentInChildren<creator::Modal>(Include::Inactive)) {
                modal->SetTitle(Localize("studio.loadout.remove_all.title"))
                    .SetMessage(Localize("studio.loadout.remove_all.text"))
                    .ShowModal(std::move(remove));
                return;
            }
        }
    }
    remove();
}

void MenuWeapons_LoadOutEnabled::OnDisableLoadOutBtn() {
    // The answer may come after the page is destroyed, so the callback holds a Ref and checks it
    // instead of using a bare this.
    AskBeforeRemovingAllLoadOuts(*sceneObject, [page = Ref(this)] {
        if (page) {
            page->RemoveAllLoadOuts();
        }
    });
}

void MenuWeapons_LoadOutEnabled::RemoveAllLoadOuts() {
    if (const Ref<LoadOutManagerCreator> manager = Scene::LoadOutManagerCreator()) {
        manager->RemoveAllLoadOuts();
        // It records no undo step, so nothing else would start the draft's save.
        SaveGameController::StartSaveRoutine();
    }
    // Done even when there is no manager: the loadout page gives way to the ordinary weapons page
    // in either case.
    if (const Ref<ContextMenu> menu = contextMenuWeapons->GetComponentInParent<ContextMenu>()) {
        menu->OpenPage(*contextMenuWeapons);
    }
}

// The icon.

void SelectedItemIcon::Describe(Fields<SelectedItemIcon>& fields) {
    fields.Required("icon", &SelectedItemIcon::icon);
}

// Reads the selection only when enabled, so a later change of selection shows after the next
// enabling. With nothing selected the image is switched off and its old sprite is left in place,
// unseen.
void SelectedItemIcon::OnEnable() {
    const X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    icon->SetEnabled(asset != nullptr);
    if (asset) {
        icon->sprite = Sprite(asset->icon);
    }
}

}  // namespace tavrik
