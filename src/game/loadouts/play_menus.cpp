/*
 * Shows the loadout in play and lets the player change which weapon each slot holds. Pressing a
 * slot stores its index in LoadOutManagerPlayer and, a frame later, has the weapon list select
 * that slot's weapon. Selecting a weapon calls LoadOutWeaponSelectMenu::SetLoadOut, which writes
 * the id into the player's slots and redraws name, slots, model and stats. The widgets share no
 * state of their own: they meet in the player manager and the scene's creator data, which
 * SlotWeapon reads for them. An upright and a sideways copy of the menu take turns as the screen
 * rotates.
 */
#include "game/loadouts/play_menus.h"

#include <algorithm>
#include <set>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/assets_localization_service.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/helpers/x_asset_util.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/loadouts/load_out_weapon_values.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/lobby/generic_stats_bar.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/framework/panels/ui_layer.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(LoadOutEntrance);
TAVRIK_REGISTER(MenuLoadOut_PlayerSlotButton);
TAVRIK_REGISTER(MenuLoadOut_PlayerLoadOutSlotSelect);
TAVRIK_REGISTER(MenuLoadOut_WeaponButton);
TAVRIK_REGISTER(MenuLoadOut_PlayerWeaponSelect);
TAVRIK_REGISTER(LoadOutWeaponStatsGroup);
TAVRIK_REGISTER(LoadOutWeaponSelectMenu);
TAVRIK_REGISTER(LoadOutWeaponSelectMenus);

namespace {

// Holds raw pointers, which stay valid because OnEnable adds an entrance and OnDisable takes it
// out. The set lives inside the function so that it exists by the first use, whatever the order of
// static initialisation.
std::set<LoadOutEntrance*>& Entrances() {
    static std::set<LoadOutEntrance*> entrances;
    return entrances;
}

X_CharacterAsset* PlayerCharacter() {
    const Ref<X_FactionAsset> player = TavrikObjectRegistry::CurrentPlayerAsset();
    return player ? player->CharacterAsset.Get() : nullptr;
}

// Without a current player character the answer is false, so the block icons show.
bool PlayerCanEquip(const std::string& slug) {
    const X_CharacterAsset* character = PlayerCharacter();
    return character && character->CanEquipThisWeapon(slug);
}

// A missing weapon, or one whose bundle is not loaded, sets an empty sprite and so clears the icon
// left from an earlier weapon.
void ShowIcon(Image* image, const LoadOutWeaponData* weapon) {
    const Ref<X_Weapon> item = weapon ? LoadOutWeaponItem(weapon->slug) : nullptr;
    if (image) {
        image->sprite = item ? Sprite(item->icon) : Sprite();
    }
}

}  // namespace

// Falls back to the first weapon of the creator's list whenever the slot has no usable id. With
// slots {3, 5}, slot 1 gives weapon 5; slot 2, or slot 1 once weapon 5 has left the list, gives
// the first weapon. Null means that the list is empty. The pointer leads into the scene's
// settings, so it must not be kept across a change of that list.
const LoadOutWeaponData* SlotWeapon(int slot) {
    const LoadOutCreatorData& creator = Scene::Settings.LoadOutCreatorData;
    if (creator.weapons.empty()) {
        return nullptr;
    }
    const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer();
    if (player && player->LoadOutPlayerData && slot >= 0 && slot < std::ssize(player->LoadOutPlayerData->LoadOutIds)) {
        const int id = player->LoadOutPlayerData->LoadOutIds[slot];
        // Tested first because the lookup throws for an id that the list does not hold, as a saved
        // choice may after the loadout was edited.
        if (creator.HasLoadOutId(id)) {
            return &creator.GetWeaponDataByLoadOutId(id);
        }
    }
    return &creator.weapons.front();
}

Ref<X_Weapon> LoadOutWeaponItem(const std::string& slug) {
    return TavrikAssetBundles::GetLoadedCustomItemBySlug(slug).As<X_Weapon>();
}

// The entrance.

void LoadOutEntrance::Describe(Fields<LoadOutEntrance>& fields) {
    fields.Required("primaryIcon", &LoadOutEntrance::primaryIcon);
    fields.Required("secondaryIcon", &LoadOutEntrance::secondaryIcon);
    fields.Required("primaryBlockIcon", &LoadOutEntrance::primaryBlockIcon);
    fields.Required("secondaryBlockIcon", &LoadOutEntrance::secondaryBlockIcon);
    fields.Required("buttonGroup", &LoadOutEntrance::buttonGroup);
    fields.Method("OpenWeaponLoadoutSlot", &LoadOutEntrance::OpenWeaponLoadoutSlot);
}

void LoadOutEntrance::OnEnable() {
    Entrances().insert(this);
    const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer();
    if (player) {
        // Kept in a field so that OnDisable can remove the same handler that was added.
        characterChanged = {this, &LoadOutEntrance::SetUpUi};
        player->OnPlayerCharacterChanged.Add(characterChanged);
    }
    const Ref<X_FactionAsset> asset = TavrikObjectRegistry::CurrentPlayerAsset();
    const bool shows = LoadOutManagerPlayer::IsLoadOutEnabled() && asset && asset->Inventory;
    buttonGroup->SetActive(shows);
    if (shows) {
        SetUpUi();
    }
}

void LoadOutEntrance::OnDisable() {
    Entrances().erase(this);
    if (const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer()) {
        player->OnPlayerCharacterChanged.Remove(characterChanged);
    }
}

void LoadOutEntrance::RefreshAll() {
    // The loop walks the live set, so SetUpUi must not enable or disable an entrance: that would
    // change the set under the iteration.
    for (LoadOutEntrance* entrance : Entrances()) {
        entrance->SetUpUi();
    }
}

void LoadOutEntrance::SetUpUi() {
    const LoadOutWeaponData* primary = SlotWeapon(0);
    const LoadOutWeaponData* secondary = SlotWeapon(1);
    ShowIcon(primaryIcon.Get(), primary);
    ShowIcon(secondaryIcon.Get(), secondary);
    primaryBlockIcon->SetActive(primary && !PlayerCanEquip(primary->slug));
    secondaryBlockIcon->SetActive(secondary && !PlayerCanEquip(secondary->slug));
}

// An open lobby is told to change slot in place; otherwise the panel is opened straight at its
// loadout substate with the slot passed along.
void LoadOutEntrance::OpenWeaponLoadoutSlot(int slot) {
    const Ref<CharacterSelectLobbyMenu> lobby = CharacterSelectLobbyMenu::Current;
    if (lobby && lobby->IsActiveAndEnabled()) {
        lobby->ChangeLoadoutClicked(slot);
        return;
    }
    UiManager::OpenPanel<CharacterSelectLobbyMenu>(
        CharacterSelectMenuUIData(CharacterSelectMenuSubstate::Loadout, slot), UiLayer::AboveMenu);
}

// A slot.

void MenuLoadOut_PlayerSlotButton::Describe(Fields<MenuLoadOut_PlayerSlotButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("slotIndex", &MenuLoadOut_PlayerSlotButton::slotIndex);
    fields.Required("icon", &MenuLoadOut_PlayerSlotButton::icon);
    fields.Add("blockIcon", &MenuLoadOut_PlayerSlotButton::blockIcon);
    fields.Add("frame", &MenuLoadOut_PlayerSlotButton::frame);
}

void MenuLoadOut_PlayerSlotButton::Setup(const LoadOutWeaponData* weapon) {
    ShowIcon(icon.Get(), weapon);
    if (blockIcon) {
        blockIcon->SetActive(weapon && !PlayerCanEquip(weapon->slug));
    }
}

void MenuLoadOut_PlayerSlotButton::SelectButton() {
    SelectableButton::SelectButton();
    if (frame) {
        frame->SetActive(true);
    }
}

void MenuLoadOut_PlayerSlotButton::DeselectButton() {
    SelectableButton::DeselectButton();
    if (frame) {
        frame->SetActive(false);
    }
}

void MenuLoadOut_PlayerLoadOutSlotSelect::Describe(Fields<MenuLoadOut_PlayerLoadOutSlotSelect>& fields) {
    fields.Base<SelectionButtonGroup>();
    fields.Required("primarySlotButton", &MenuLoadOut_PlayerLoadOutSlotSelect::primarySlotButton);
    fields.Required("secondarySlotButton", &MenuLoadOut_PlayerLoadOutSlotSelect::secondarySlotButton);
    fields.Required("weaponSelectionBtnGroup", &MenuLoadOut_PlayerLoadOutSlotSelect::weaponSelectionBtnGroup);
}

void MenuLoadOut_PlayerLoadOutSlotSelect::OnEnable() {
    SelectionButtonGroup::OnEnable();
    Init();
    const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer();
    // The manager keeps the index while this group is disabled, so reopening returns to the slot
    // chosen last. An index other than 0 selects the secondary button.
    SelectButton(player && player->CurrentSlotIndex != 0 ? secondarySlotButton.Get() : primarySlotButton.Get());
}

// A button of another type is ignored. The slot index is stored before the routine starts, because
// SelectButtonForCurrentSlot reads it from the manager to find the weapon to mark.
void MenuLoadOut_PlayerLoadOutSlotSelect::SelectButton(SelectableButton* button) {
    auto* slot = dynamic_cast<MenuLoadOut_PlayerSlotButton*>(button);
    if (!slot) {
        return;
    }
    SelectionButtonGroup::SelectButton(slot);
    if (const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer()) {
        player->SelectSlotIndex(slot->slotIndex);
    }
    StartRoutine(SelectDefaultBtnRoutine());
}

Task<> MenuLoadOut_PlayerLoadOutSlotSelect::SelectDefaultBtnRoutine() {
    // When the whole menu is being enabled, the weapon list may not have run its own OnEnable yet.
    // The frame's wait gives its Refresh time to fill the buttons that are searched next.
    co_await NextFrame();
    weaponSelectionBtnGroup->SelectButtonForCurrentSlot();
}

// A weapon.

void MenuLoadOut_WeaponButton::Describe(Fields<MenuLoadOut_WeaponButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("blockerIcon", &MenuLoadOut_WeaponButton::blockerIcon);
    fields.Add("frame", &MenuLoadOut_WeaponButton::frame);
    fields.Required("iconImage", &MenuLoadOut_WeaponButton::iconImage);
}

// The id is kept beside the weapon because two loadout entries can share one slug and so one
// template, while differing in their stats; only the id tells their buttons apart.
void MenuLoadOut_WeaponButton::SetWeapon(X_Weapon& weapon, int loadOutId) {
    LoadOutId = loadOutId;
    Weapon = &weapon;
    iconImage->sprite = Sprite(weapon.icon);
    if (blockerIcon) {
        blockerIcon->SetActive(!PlayerCanEquip(weapon.slug));
    }
}

void MenuLoadOut_WeaponButton::SelectButton() {
    SelectableButton::SelectButton();
    if (frame) {
        frame->SetActive(true);
    }
    // The chosen button takes no further presses, so the same weapon is not set again;
    // DeselectButton gives the presses back.
    GetButton().SetInteractable(false);
}

void MenuLoadOut_WeaponButton::DeselectButton() {
    SelectableButton::DeselectButton();
    if (frame) {
        frame->SetActive(false);
    }
    GetButton().SetInteractable(true);
}

void MenuLoadOut_PlayerWeaponSelect::Describe(Fields<MenuLoadOut_PlayerWeaponSelect>& fields) {
    fields.Base<SelectionButtonGroup>();
    fields.Add("loadOutWeaponSelectMenu", &MenuLoadOut_PlayerWeaponSelect::loadOutWeaponSelectMenu);
    fields.Required("weaponButtonTemplate", &MenuLoadOut_PlayerWeaponSelect::weaponButtonTemplate);
    fields.Add("loadingSpinner", &MenuLoadOut_PlayerWeaponSelect::loadingSpinner);
    fields.Add("weaponButtonsHolder", &MenuLoadOut_PlayerWeaponSelect::weaponButtonsHolder);
}

// Fields left unset in the template are filled from the hierarchy: the holder is the button
// template's parent, the menu the nearest one above. The holder is handed to customButtonsHolder
// before the base Init runs, so that the base starts with it known.
void MenuLoadOut_PlayerWeaponSelect::Init() {
    if (IsInit) {
        return;
    }
    if (!weaponButtonsHolder) {
        weaponButtonsHolder = weaponButtonTemplate->transform->Parent();
    }
    if (!loadOutWeaponSelectMenu) {
        loadOutWeaponSelectMenu = GetComponentInParent<LoadOutWeaponSelectMenu>();
    }
    customButtonsHolder = weaponButtonsHolder;
    SelectionButtonGroup::Init();
}

void MenuLoadOut_PlayerWeaponSelect::OnEnable() {
    SelectionButtonGroup::OnEnable();
    Init();
    Refresh();
}

// Rebuilds the list from a pool that only grows. All pooled buttons are hidden, then shown again
// one by one as weapons need them: with five in the pool and three loaded weapons, the first three
// are reused and two stay hidden. A weapon whose bundle is not loaded is skipped and takes no
// button.
void MenuLoadOut_PlayerWeaponSelect::Refresh() {
    if (loadingSpinner) {
        loadingSpinner->SetActive(true);
    }
    for (const Ref<MenuLoadOut_WeaponButton>& button : buttonsPool) {
        button->sceneObject->SetActive(false);
    }
    std::size_t used = 0;
    for (const LoadOutWeaponData& data : Scene::Settings.LoadOutCreatorData.weapons) {
        const Ref<X_Weapon> weapon = LoadOutWeaponItem(data.slug);
        if (!weapon) {
            continue;
        }
        if (used == buttonsPool.size()) {
            buttonsPool.push_back(Instantiate(weaponButtonTemplate, weaponButtonsHolder.Get()));
        }
        MenuLoadOut_WeaponButton& button = *buttonsPool[used++];
        button.sceneObject->SetActive(true);
        button.sceneObject->name = "LoadoutWeapon" + std::to_string(data.loadOutId);
        // A reused button may still have the frame and the blocked presses of its last selection,
        // so it is reset before it takes its new weapon.
        button.DeselectButton();
        button.SetWeapon(*weapon, data.loadOutId);
    }
    if (loadingSpinner) {
        // New buttons are added after the existing children, so a spinner under the same holder is
        // moved behind them again.
        loadingSpinner->transform->SetAsLastSibling();
        loadingSpinner->SetActive(false);
    }
    // The base's list is refreshed first, so that the search below sees buttons just made. The old
    // selection is then dropped, because its button may now stand for another weapon.
    RefreshButtons();
    SelectedButton.reset();
    SelectButtonForCurrentSlot();
}

void MenuLoadOut_PlayerWeaponSelect::SelectButtonForCurrentSlot() {
    const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer();
    if (!player || !player->LoadOutPlayerData || player->LoadOutPlayerData->IsEmpty()) {
        return;
    }
    // SlotWeapon's fallback applies here too: a slot without a usable id marks the first weapon of
    // the creator's list.
    const LoadOutWeaponData* wanted = SlotWeapon(player->CurrentSlotIndex);
    for (const Ref<SelectableButton>& entry : Buttons) {
        const auto* button = dynamic_cast<MenuLoadOut_WeaponButton*>(entry.Get());
        // The test for an active button matters: hidden pool buttons still hold the weapon and id
        // of an earlier Refresh and could match by that old id.
        if (wanted && button && button->sceneObject->IsActiveSelf() && button->Weapon &&
            button->LoadOutId == wanted->loadOutId) {
            SelectButton(entry.Get());
            return;
        }
    }
}

// Pressing a weapon and the automatic choice for a slot both come through here, so both write the
// player's slot by way of SetLoadOut. Init is called because a selection may come before this list
// was enabled, when the menu's reference is not yet found.
void MenuLoadOut_PlayerWeaponSelect::SelectButton(SelectableButton* pressed) {
    auto* button = dynamic_cast<MenuLoadOut_WeaponButton*>(pressed);
    if (!button || !button->Weapon) {
        return;
    }
    SelectionButtonGroup::SelectButton(button);
    Init();
    loadOutWeaponSelectMenu->SetLoadOut(*button->Weapon, button->LoadOutId, button->Weapon->slug);
}

// The stats.

void LoadOutWeaponStatsGroup::Describe(Fields<LoadOutWeaponStatsGroup>& fields) {
    fields.Required("statsBarTemplate", &LoadOutWeaponStatsGroup::statsBarTemplate);
    fields.Required("contentForBars", &LoadOutWeaponStatsGroup::contentForBars);
}

void LoadOutWeaponStatsGroup::SetUp(int loadOutId) {
    constexpr LoadOutWeaponStatsType Types[] = {LoadOutWeaponStatsType::Attack, LoadOutWeaponStatsType::Force,
                                                LoadOutWeaponStatsType::Range, LoadOutWeaponStatsType::Rate,
                                                LoadOutWeaponStatsType::Defence};
    // The exchange returns the old flag and sets it in one step, so the bars are made on the first
    // call and only refilled later.
    if (!std::exchange(isStatsBarUiCreated, true)) {
        for (const LoadOutWeaponStatsType type : Types) {
            const Ref<SceneObject> bar = Instantiate(statsBarTemplate, contentForBars.Get());
            bar->name = WeaponStatsLocalizationKeyLookup::LocaLookUp.at(type);
            statsUis[type] = bar->GetComponent<GenericStatsBar>();
        }
    }
    const LoadOutCreatorData& creator = Scene::Settings.LoadOutCreatorData;
    // For an unknown id the bars keep what they showed before.
    if (!creator.HasLoadOutId(loadOutId)) {
        return;
    }
    const LoadOutWeaponData& weapon = creator.GetWeaponDataByLoadOutId(loadOutId);
    const std::map<LoadOutWeaponStatsType, float> most = creator.CalculateMaxStats();
    for (const LoadOutWeaponStatsType type : Types) {
        // Each bar gets the weapon's value against the highest in the loadout: 40 where the best
        // weapon has 80 is passed as 40 and 80. A stat left at the default is passed as no value,
        // and a stat without a maximum gets 0 as its top.
        const float value = weapon.GetStats(type);
        const auto top = most.find(type);
        statsUis.at(type)->SetBarValue(Localize(WeaponStatsLocalizationKeyLookup::LocaLookUp.at(type)),
                                       value == LoadOutWeaponData::DefaultValue ? std::nullopt : std::optional(value),
                                       top == most.end() ? 0 : top->second, false);
    }
}

// The menu.

void LoadOutWeaponSelectMenu::Describe(Fields<LoadOutWeaponSelectMenu>& fields) {
    fields.Required("backButton", &LoadOutWeaponSelectMenu::backButton);
    fields.Required("confirmButton", &LoadOutWeaponSelectMenu::confirmButton);
    fields.Add("characterSelectLobbyMenu", &LoadOutWeaponSelectMenu::characterSelectLobbyMenu);
    fields.Required("loadOutSlots", &LoadOutWeaponSelectMenu::loadOutSlots);
    fields.Required("weaponName", &LoadOutWeaponSelectMenu::weaponName);
    fields.Required("weaponDescription", &LoadOutWeaponSelectMenu::weaponDescription);
    fields.Required("loadOutWeaponStatsGroup", &LoadOutWeaponSelectMenu::loadOutWeaponStatsGroup);
    fields.Add("anim", &LoadOutWeaponSelectMenu::anim);
}

// The object is made active before the clip is played. Buttons and slots are set up on every
// showing, because the player may have died or changed weapons since the last one.
void LoadOutWeaponSelectMenu::Show(bool useTransition) {
    if (!characterSelectLobbyMenu) {
        characterSelectLobbyMenu = GetComponentInParent<CharacterSelectLobbyMenu>();
    }
    sceneObject->SetActive(true);
    if (anim && useTransition) {
        anim->Play(ShowLoadout);
    }
    SetUpButtons();
    SetUpSlots();
}

void LoadOutWeaponSelectMenu::Hide(bool useTransition) {
    // The clip needs an object that is active in the hierarchy; without that, or without a
    // transition, the menu is switched off at once.
    if (useTransition && anim && sceneObject->IsActiveInHierarchy()) {
        anim->Play(HideLoadout);
    } else {
        sceneObject->SetActive(false);
    }
}

void LoadOutWeaponSelectMenu::SetActive(bool active) {
    sceneObject->SetActive(active);
}

void LoadOutWeaponSelectMenu::SetUpSlots() {
    for (int slot = 0; slot < std::ssize(loadOutSlots); ++slot) {
        loadOutSlots[slot]->Setup(SlotWeapon(slot));
    }
}

// The handlers are cleared first, since each showing adds them again and one press would otherwise
// run several. What the buttons do is settled when the menu is shown, not when they are pressed:
// for a dead player back closes the lobby and confirm also equips, otherwise both return to the
// character selection.
void LoadOutWeaponSelectMenu::SetUpButtons() {
    backButton->onClick.Clear();
    confirmButton->onClick.Clear();
    const Ref<X_FactionAsset> player = TavrikObjectRegistry::CurrentPlayerAsset();
    if (player && player->IsDead()) {
        backButton->onClick.Add(this, [] { UiManager::ClosePanel<CharacterSelectLobbyMenu>(); });
        confirmButton->sceneObject->SetActive(true);
        confirmButton->onClick.Add(this, &LoadOutWeaponSelectMenu::ConfirmWhileDead);
    } else {
        backButton->onClick.Add(this, &LoadOutWeaponSelectMenu::BackToCharacterSelectMenu);
        confirmButton->onClick.Add(this, &LoadOutWeaponSelectMenu::BackToCharacterSelectMenu);
    }
}

// The entrances are redrawn and the new weapons handed over before the panel closes. Without a
// character the equipping is skipped, and the panel closes all the same.
void LoadOutWeaponSelectMenu::ConfirmWhileDead() {
    LoadOutEntrance::RefreshAll();
    if (X_CharacterAsset* character = PlayerCharacter()) {
        character->SetUpInventoryForLoadOut();
    }
    UiManager::ClosePanel<CharacterSelectLobbyMenu>();
}

void LoadOutWeaponSelectMenu::BackToCharacterSelectMenu() {
    if (const Ref<Ui3DModelRenderViewManager> models = Ui3DModelRenderViewManager::Instance()) {
        models->Hide3DWeapon();
    }
    if (characterSelectLobbyMenu) {
        characterSelectLobbyMenu->SetSubstate(CharacterSelectMenuSubstate::GameStart, true, false);
    }
    sceneObject->SetActive(false);
}

void LoadOutWeaponSelectMenu::SetLoadOut(X_Weapon& weapon, int loadOutId, const std::string& slug) {
    const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer();
    if (player && player->LoadOutPlayerData) {
        std::vector<int>& ids = player->LoadOutPlayerData->LoadOutIds;
        const int slot = player->CurrentSlotIndex;
        // A choice for a slot beyond the stored ones first lengthens the list, filling the gap
        // with the weapon that slot 0 shows. With no ids, slot 1 chosen, weapon 7 picked and
        // weapon 2 first in the creator's list, the result is {2, 7}. The pointer from SlotWeapon
        // leads into the creator's list, not into ids, so resizing does not disturb it.
        if (slot >= std::ssize(ids)) {
            const LoadOutWeaponData* first = SlotWeapon(0);
            ids.resize(slot + 1, first ? first->loadOutId : loadOutId);
        }
        ids[slot] = loadOutId;
    }
    SetWeaponInfo(weapon);
    // Must follow the write above, because the slots read their weapons back from the player's
    // data.
    SetUpSlots();
    if (const Ref<Ui3DModelRenderViewManager> models = Ui3DModelRenderViewManager::Instance()) {
        models->Render3DModel(slug, Ui3DModelRenderViewManager::RenderType::Weapon, true);
    }
    loadOutWeaponStatsGroup->SetUp(loadOutId);
}

void LoadOutWeaponSelectMenu::SetWeaponInfo(const X_Weapon& weapon) {
    // Names and descriptions are looked up under the pickup's slug, not the weapon's own.
    const std::string pickup = XAssetUtil::ToPickupSlug(weapon.slug);
    weaponName->SetPlainText(AssetsLocalizationService::Instance().GetName(pickup));
    weaponDescription->SetPlainText(AssetsLocalizationService::Instance().GetDescription(pickup));
}

// Covers the ways of closing that do not pass through BackToCharacterSelectMenu, such as a turn of
// the screen, so that the model does not outlast the menu.
void LoadOutWeaponSelectMenu::OnDisable() {
    if (const Ref<Ui3DModelRenderViewManager> models = Ui3DModelRenderViewManager::Instance()) {
        models->Hide3DWeapon();
    }
}

// Upright and sideways.

void LoadOutWeaponSelectMenus::Describe(Fields<LoadOutWeaponSelectMenus>& fields) {
    fields.Required("portrait", &LoadOutWeaponSelectMenus::portrait);
    fields.Required("landscape", &LoadOutWeaponSelectMenus::landscape);
}

// An orientation not yet known compares unequal and gives the portrait menu, in line with the
// default in OnEnable.
LoadOutWeaponSelectMenu& LoadOutWeaponSelectMenus::Current() const {
    return OrientationHandler::Instance().CurrentOrientation == ScreenOrientation::LandscapeLeft ? *landscape
                                                                                                 : *portrait;
}

void LoadOutWeaponSelectMenus::OnEnable() {
    turned = {this, &LoadOutWeaponSelectMenus::Adjust};
    OrientationHandler::Instance().Changed.Add(turned);
    // The event tells of later turns, so the present orientation is applied by hand.
    Adjust(OrientationHandler::Instance().CurrentOrientation.value_or(ScreenOrientation::Portrait));
}

void LoadOutWeaponSelectMenus::OnDisable() {
    OrientationHandler::Instance().Changed.Remove(turned);
}

// The menu going away is switched off before the other is shown. Its OnDisable hides the 3D
// weapon, and in the reverse order that could remove the model which the new menu's weapon list
// has just asked for.
void LoadOutWeaponSelectMenus::Adjust(ScreenOrientation orientation) {
    const bool upright = orientation != ScreenOrientation::LandscapeLeft;
    LoadOutWeaponSelectMenu& shown = upright ? *portrait : *landscape;
    (upright ? *landscape : *portrait).SetActive(false);
    // A menu that is already active is left as it is, so a repeated notice of the same orientation
    // does not set it up again.
    if (!shown.sceneObject->IsActiveSelf()) {
        shown.Show(false);
    }
}

}  // namespace tavrik
