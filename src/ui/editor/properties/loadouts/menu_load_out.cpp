/*
 * Shows the loadout as cards, one for each record of the manager's working copy, matched by
 * loadout id. Opening the page loads the records and builds the cards, the manager's added and
 * removed events keep them in step, and closing the page applies the working copy and saves if the
 * scene's loadout changed. Picking a weapon writes its slug into the record and sets the card up
 * again, which loads the weapon and refreshes the stat widgets from a callback. Studio differs: it
 * applies adds and removes at once and edits the open card through one shared picker panel.
 */
#include "ui/editor/properties/loadouts/menu_load_out.h"

#include <algorithm>
#include "engine/io/format.h"

#include "assets/weapons/x_weapon.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/config/game_configs.h"
#include "core/helpers/x_asset_util.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/timing/routines.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/library_actions.h"
#include "ui/editor/properties/loadouts/weapon_badges.h"
#include "ui/editor/properties/loadouts/weapons_missing.h"
#include "ui/editor/properties/widgets/load_out_weapon_stats.h"
#include "ui/editor/studio/library/studio_library.h"

namespace tavrik {

TAVRIK_REGISTER(MenuLoadOut);
TAVRIK_REGISTER(ContextMenuLoadOutEmptySlot);
TAVRIK_REGISTER(ContextMenuLoadOutWeaponCardSummaryStats);
TAVRIK_REGISTER(ContextMenuLoadOutWeaponCardSummary);
TAVRIK_REGISTER(LoadOutWeaponIcon);
TAVRIK_REGISTER(MenuLoadOutEditor_WeaponButton);
TAVRIK_REGISTER(MenuLoadOut_WeaponSelectButtonGroup);
TAVRIK_REGISTER(ContextMenuLoadOutWeaponCard);

namespace {

/// Studio writes every add and remove back to the scene as it happens, and saves it.
void ApplyAtOnce(LoadOutManagerCreator& manager) {
    // The working copy goes to the scene before the save starts, so that the save takes in the
    // edit.
    manager.ApplyLoadOut();
    SaveGameController::StartSaveRoutine();
}

void HideStudioPicker() {
    if (const Ref<TavrikStudioLoadoutPanel> panel = TavrikStudioLoadoutPanel::Instance()) {
        panel->Hide();
    }
}

}  // namespace

// The page.

void MenuLoadOut::Describe(Fields<MenuLoadOut>& fields) {
    fields.Required("content", &MenuLoadOut::content);
    fields.Required("emptySlot", &MenuLoadOut::emptySlot);
    // Optional, since OnWake falls back to a ScrollView found above the page.
    fields.Add("scrollRect", &MenuLoadOut::scrollRect);
    fields.Add("onLayoutRebuilt", &MenuLoadOut::onLayoutRebuilt);
}

void MenuLoadOut::OnWake() {
    loadOutManagerCreator = Scene::LoadOutManagerCreator();
    if (loadOutManagerCreator) {
        // Cards and the add slot find the page again through this pointer, by casting it back to
        // MenuLoadOut.
        loadOutManagerCreator->LoadOutMenu = this;
        loadOutConfig = loadOutManagerCreator->LoadOutConfig;
    }
    // Covers both a missing manager and a manager that carries no config. CreateCard needs the
    // config for the card template.
    if (!loadOutConfig) {
        loadOutConfig = &GameConfigService::GetLoadOutConfig();
    }
    if (!scrollRect) {
        scrollRect = GetComponentInParent<ScrollView>();
    }
    // The handlers are members because OnDisable has to remove the same ones that OnEnable added.
    added = {this, &MenuLoadOut::OnWeaponAdded};
    removed = {this, &MenuLoadOut::OnWeaponRemoved};
    missing = {this, &MenuLoadOut::OnWeaponsMissing};
}

void MenuLoadOut::OnEnable() {
    // The manager may not have existed when the page woke, so it is looked up once more. If it is
    // still missing, the page opens without cards or listeners, and OnDisable returns early to
    // match.
    if (!loadOutManagerCreator) {
        loadOutManagerCreator = Scene::LoadOutManagerCreator();
        if (!loadOutManagerCreator) {
            return;
        }
        loadOutManagerCreator->LoadOutMenu = this;
    }
    // This is a copy by value, so later changes to the scene's settings leave it alone and
    // OnDisable can compare against it.
    openedWith = Scene::Settings.LoadOutCreatorData;
    // Added before the load is asked for, so that a report raised during that call still reaches
    // the page.
    loadOutManagerCreator->OnWeaponBundlesMissing.Add(missing);
    loadOutManagerCreator->LoadWeaponBundles();
    loadOutManagerCreator->AddWeaponAddedListener(added);
    loadOutManagerCreator->AddWeaponRemovedListener(removed);
    RefreshUI();
}

void MenuLoadOut::OnDisable() {
    if (!loadOutManagerCreator) {
        return;
    }
    // Applied before the comparison below, which needs the scene to hold the edited loadout
    // already. If it equals the copy taken at opening, no save starts.
    loadOutManagerCreator->ApplyLoadOut();
    // The loadout's edits record no undo step, so nothing else would start the draft's save.
    if (!(Scene::Settings.LoadOutCreatorData == openedWith)) {
        SaveGameController::StartSaveRoutine();
    }
    DestroyCards();
    loadOutManagerCreator->RemoveWeaponAddedListener(added);
    loadOutManagerCreator->RemoveWeaponRemovedListener(removed);
    loadOutManagerCreator->OnWeaponBundlesMissing.Remove(missing);
}

// Rebuilds the page from scratch. The old cards go first and the lookup is emptied, so no entry is
// left behind for a record that the fresh data no longer has.
void MenuLoadOut::RefreshUI() {
    DestroyCards();
    loadOutManagerCreator->LoadLoadOutData();
    for (const LoadOutWeaponData& data : loadOutManagerCreator->CachedLoadOutCreatorData.weapons) {
        dataUiLookUp[data.loadOutId] = CreateCard(data);
    }
    ForceRebuildLayoutImmediate(false);
}

// Makes the card but does not enter it in dataUiLookUp; the callers do that. A record with loadout
// id 3 gets an object named LoadoutWeapon3.
Ref<ContextMenuLoadOutWeaponCard> MenuLoadOut::CreateCard(const LoadOutWeaponData& data) {
    const Ref<SceneObject> object = Instantiate(loadOutConfig->CreatorWeaponCardTemplate, content.Get());
    object->name = "LoadoutWeapon" + std::to_string(data.loadOutId);
    const Ref<ContextMenuLoadOutWeaponCard> card = object->GetComponent<ContextMenuLoadOutWeaponCard>();
    card->Setup(data);
    // The new card was just added to the content, so the add slot is moved behind it again to stay
    // last.
    emptySlot->transform->SetAsLastSibling();
    return card;
}

void MenuLoadOut::DestroyCards() {
    // The shared picker may be showing for one of these cards, so it is hidden before they are
    // destroyed.
    HideStudioPicker();
    for (const auto& [id, card] : dataUiLookUp) {
        // An entry can hold an empty reference, which is passed over.
        if (card) {
            DestroyNow(card->sceneObject);
        }
    }
    dataUiLookUp.clear();
}

void MenuLoadOut::ForceRebuildLayoutImmediate(bool scrollToBottom) {
    // The layout has to be current before the scroll, or the slot would be revealed at its old
    // position.
    UiRect::LayOutNow();
    if (scrollToBottom && scrollRect) {
        if (const Ref<UiRect> slot = emptySlot->GetComponent<UiRect>()) {
            scrollRect->Reveal(*slot);
        }
    }
    // Raised after each rebuild, whether or not the page scrolled.
    onLayoutRebuilt();
}

void MenuLoadOut::FoldOtherCards(const ContextMenuLoadOutWeaponCard* card) {
    for (const auto& [id, other] : dataUiLookUp) {
        // Passing null folds every open card, since no card in the lookup compares equal to it.
        // ToggleCard(false) does not call back into this method, so the folding cannot recurse.
        if (other && other.Get() != card && other->IsExpanded()) {
            other->ToggleCard(false);
        }
    }
}

void MenuLoadOut::UpdateLoadOutDataUi(const LoadOutWeaponData& data) {
    // A record without a card is ignored.
    if (const Ref<ContextMenuLoadOutWeaponCard> card = GetUiByData(data)) {
        card->Setup(data);
    }
}

Ref<ContextMenuLoadOutWeaponCard> MenuLoadOut::GetUiByData(const LoadOutWeaponData& data) const {
    // Just the id is compared, so a record whose slug or stats have changed still finds its card.
    const auto found = dataUiLookUp.find(data.loadOutId);
    return found == dataUiLookUp.end() ? nullptr : found->second;
}

void MenuLoadOut::OnWeaponAdded(const LoadOutWeaponData& data) {
    const Ref<ContextMenuLoadOutWeaponCard> card = CreateCard(data);
    // Entered in the lookup before it opens, so that anything that looks the card up by id from
    // then on finds it.
    dataUiLookUp[data.loadOutId] = card;
    // The new weapon is the one the creator means to edit.
    card->ToggleCard(true);
    // Scrolls to the add slot, which sits right behind the new card.
    ForceRebuildLayoutImmediate(true);
}

void MenuLoadOut::OnWeaponRemoved(const LoadOutWeaponData& data) {
    const auto found = dataUiLookUp.find(data.loadOutId);
    if (found == dataUiLookUp.end()) {
        return;
    }
    // The reference is copied out and the entry erased before the card is destroyed, so nothing
    // that runs during the destruction can find the card in the lookup.
    const Ref<ContextMenuLoadOutWeaponCard> card = found->second;
    dataUiLookUp.erase(found);
    if (card) {
        DestroyNow(card->sceneObject);
    }
    ForceRebuildLayoutImmediate(false);
}

void MenuLoadOut::OnWeaponsMissing(const std::vector<std::string>&) {
    ShowWeaponsMissing();
}

// The add slot.

void ContextMenuLoadOutEmptySlot::Describe(Fields<ContextMenuLoadOutEmptySlot>& fields) {
    fields.Required("button", &ContextMenuLoadOutEmptySlot::button);
    fields.Required("loadingSpinner", &ContextMenuLoadOutEmptySlot::loadingSpinner);
    fields.Required("readyIndicator", &ContextMenuLoadOutEmptySlot::readyIndicator);
    fields.Method("OnPressed", &ContextMenuLoadOutEmptySlot::OnPressed);
}

void ContextMenuLoadOutEmptySlot::OnWake() {
    loadOutManagerCreator = Scene::LoadOutManagerCreator();
    button->onClick.Add(this, &ContextMenuLoadOutEmptySlot::OnPressed);
}

void ContextMenuLoadOutEmptySlot::OnEnable() {
    // The wait starts over each time the slot is enabled, and OnDisable stops it, so a hidden slot
    // leaves no routine polling.
    waiting = Routines::StartRoutine(WaitForBundles());
}

void ContextMenuLoadOutEmptySlot::OnDisable() {
    Routines::StopRoutine(waiting);
}

Task<> ContextMenuLoadOutEmptySlot::WaitForBundles() {
    // Both references are held in locals of the routine, so the wait reads the manager without
    // going through the slot, and the slot can be tested again afterwards.
    const Ref<ContextMenuLoadOutEmptySlot> slot = this;
    const Ref<LoadOutManagerCreator> manager = loadOutManagerCreator;
    slot->loadingSpinner->SetActive(true);
    slot->readyIndicator->SetActive(false);
    // A missing manager ends the wait as well, so the spinner does not turn forever. A press then
    // does nothing, because OnPressed checks for the manager itself.
    co_await Until([manager] { return !manager || manager->IsLoadOutEditorBundlesLoaded; });
    // The slot may have been destroyed during the wait.
    if (slot) {
        slot->loadingSpinner->SetActive(false);
        slot->readyIndicator->SetActive(true);
    }
}

void ContextMenuLoadOutEmptySlot::OnPressed() {
    if (!loadOutManagerCreator) {
        return;
    }
    // No card is made here. The page builds and opens it in OnWeaponAdded, when the manager
    // reports the new record.
    loadOutManagerCreator->AddNewWeapon();
    MessageBroker::Instance().Publish(EnableLoadoutEvent{});
    if (TavrikProduct::IsStudio()) {
        ApplyAtOnce(*loadOutManagerCreator);
        if (auto* menu = dynamic_cast<MenuLoadOut*>(loadOutManagerCreator->LoadOutMenu.Get())) {
            // Null spares no card, so the new one folds too if OnWeaponAdded has already opened
            // it.
            menu->FoldOtherCards(nullptr);
        }
    }
}

// The summary.

void ContextMenuLoadOutWeaponCardSummaryStats::Describe(Fields<ContextMenuLoadOutWeaponCardSummaryStats>& fields) {
    fields.Add("statsType", &ContextMenuLoadOutWeaponCardSummaryStats::statsType);
    fields.Required("valueTxt", &ContextMenuLoadOutWeaponCardSummaryStats::valueTxt);
}

void ContextMenuLoadOutWeaponCardSummaryStats::UpdateStats(const LoadOutWeaponData& data) {
    const float value = data.GetStats(statsType);
    valueTxt->SetPlainText(ToText(value, "0.##"));
    // DefaultValue marks a stat that is not overridden, and such a row hides itself. Stats set to
    // any other value, zero included if that is not the default, stay visible.
    sceneObject->SetActive(value != LoadOutWeaponData::DefaultValue);
}

void ContextMenuLoadOutWeaponCardSummary::Describe(Fields<ContextMenuLoadOutWeaponCardSummary>& fields) {
    fields.Add("allStats", &ContextMenuLoadOutWeaponCardSummary::allStats);
}

void ContextMenuLoadOutWeaponCardSummary::UpdateSummary(const LoadOutWeaponData& data) {
    for (const Ref<ContextMenuLoadOutWeaponCardSummaryStats>& row : allStats) {
        // Rows are switched on first, and UpdateStats then has the last word on whether each one
        // stays. A row hidden earlier thus returns once its stat is overridden.
        row->sceneObject->SetActive(true);
        row->UpdateStats(data);
    }
}

// The icon.

void LoadOutWeaponIcon::Describe(Fields<LoadOutWeaponIcon>& fields) {
    fields.Required("icon", &LoadOutWeaponIcon::icon);
}

void LoadOutWeaponIcon::OnWake() {
    loadOutManagerCreator = Scene::LoadOutManagerCreator();
}

void LoadOutWeaponIcon::SetWeapon(const std::string& slug) {
    if (!loadOutManagerCreator) {
        return;
    }
    // The texture arrives through the callback, and the icon keeps its previous sprite until then.
    loadOutManagerCreator->GetWeaponIconAsync(
        slug, {this, [this](std::shared_ptr<Texture> texture) { icon->sprite = Sprite(std::move(texture)); }});
}

// A weapon of a card's picker.

void MenuLoadOutEditor_WeaponButton::Describe(Fields<MenuLoadOutEditor_WeaponButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("blockerIcon", &MenuLoadOutEditor_WeaponButton::blockerIcon);
    fields.Required("iconImage", &MenuLoadOutEditor_WeaponButton::iconImage);
    fields.Add("assetPackIconImage", &MenuLoadOutEditor_WeaponButton::assetPackIconImage);
    fields.Add("ProAssetIconImage", &MenuLoadOutEditor_WeaponButton::ProAssetIconImage);
}

void MenuLoadOutEditor_WeaponButton::SetWeapon(X_Weapon& weapon, bool canEquip) {
    // Buttons are pooled and come here again with other weapons, so the blocker and the badges
    // below are set both on and off, never just on.
    Weapon = &weapon;
    iconImage->sprite = Sprite(weapon.icon);
    if (blockerIcon) {
        blockerIcon->SetActive(!canEquip);
    }
    const WeaponBadges badges = BadgesOfWeapon(weapon.slug);
    AssetPackId = badges.AssetPackId;
    IsProAsset = badges.IsProAsset;
    if (assetPackIconImage) {
        assetPackIconImage->SetActive(!AssetPackId.empty());
    }
    if (ProAssetIconImage) {
        ProAssetIconImage->SetActive(IsProAsset);
    }
    // Studio's shared picker chooses through the tile's library item.
    const Ref<AssetLibraryItem> tile = GetComponent<AssetLibraryItem>();
    // Without a catalogue, or without an entry for the pickup, element stays null and the tile is
    // not set up as a library item.
    const Ref<GameElementCache> catalogue = GameElementCache::Instance();
    // The catalogue lists a weapon by its pickup.
    const GameElement* element =
        catalogue ? catalogue->GetCachedGameElement(XAssetUtil::ToPickupSlug(weapon.slug)) : nullptr;
    if (TavrikProduct::IsStudio() && tile && element) {
        const auto action = std::make_shared<SelectAssetAction>(nullptr);
        // Choosing the tile hands this button to the shared panel, if one exists at that moment.
        action->OnSelect.Add(this, [this](AssetLibraryItem*) {
            if (const Ref<TavrikStudioLoadoutPanel> panel = TavrikStudioLoadoutPanel::Instance()) {
                panel->OnWeaponButtonSelected(*this);
            }
        });
        tile->Initialize(*element, action, nullptr, false);
        sceneObject->name = weapon.slug;  // Not the pickup's, which the tile takes.
    }
}

void MenuLoadOutEditor_WeaponButton::SelectButton() {
    Init();
    SelectableButton::SelectButton();
    // The chosen button can't be pressed again. The group makes it interactable once more when
    // another button is selected.
    GetButton().SetInteractable(false);
}

// A card's picker.

void MenuLoadOut_WeaponSelectButtonGroup::Describe(Fields<MenuLoadOut_WeaponSelectButtonGroup>& fields) {
    fields.Base<SelectionButtonGroup>();
    fields.Required("weaponButtonTemplate", &MenuLoadOut_WeaponSelectButtonGroup::weaponButtonTemplate);
    fields.Required("loadingSpinner", &MenuLoadOut_WeaponSelectButtonGroup::loadingSpinner);
    fields.Add("card", &MenuLoadOut_WeaponSelectButtonGroup::card);
}

void MenuLoadOut_WeaponSelectButtonGroup::OnWake() {
    SelectionButtonGroup::OnWake();
    loadOutManagerCreator = Scene::LoadOutManagerCreator();
}

void MenuLoadOut_WeaponSelectButtonGroup::OnEnable() {
    SelectionButtonGroup::OnEnable();
    Init();
    // The list is built anew on each enable, so it follows the characters that are in the scene at
    // that time.
    Refresh();
}

void MenuLoadOut_WeaponSelectButtonGroup::Refresh() {
    loadingSpinner->SetActive(true);
    // All pooled buttons are hidden first, and the build shows the ones it needs. With fewer
    // weapons than last time, the surplus simply stays hidden.
    for (const Ref<MenuLoadOutEditor_WeaponButton>& button : buttonsPool) {
        button->sceneObject->SetActive(false);
    }
    // A build that is still waiting for the bundles is stopped, or two of them would fill the same
    // pool.
    building.Stop();
    building = StartRoutine(BuildRoutine());
}

Task<> MenuLoadOut_WeaponSelectButtonGroup::BuildRoutine() {
    if (!loadOutManagerCreator) {
        co_return;
    }
    // Taken once, before the wait, so characters that change while the bundles load do not count
    // until the next Refresh.
    const std::vector<std::string> equippable = LoadOutManagerCreator::GetAllEquippableSlugsFromCharactersInScene();
    co_await Until([this] { return loadOutManagerCreator->IsLoadOutEditorBundlesLoaded; });
    const auto canEquip = [&](const X_Weapon& weapon) {
        return std::ranges::find(equippable, weapon.slug) != equippable.end();
    };
    std::vector<Ref<X_Weapon>> weapons;
    // Two passes over the same list put the equippable weapons first and keep the loaded order
    // within each part. If A, B and C are loaded and a character can hold just B, the result is B,
    // A, C.
    for (const bool first : {true, false}) {
        for (const Ref<X_Weapon>& weapon : loadOutManagerCreator->LoadedWeaponBundles) {
            if (weapon && canEquip(*weapon) == first) {
                weapons.push_back(weapon);
            }
        }
    }
    std::size_t used = 0;
    for (const Ref<X_Weapon>& weapon : weapons) {
        // The pool grows when it runs out and does not shrink. With four buttons and six weapons,
        // four are reused and two are created beside the template.
        if (used == buttonsPool.size()) {
            buttonsPool.push_back(Instantiate(weaponButtonTemplate, weaponButtonTemplate->transform->Parent()));
        }
        MenuLoadOutEditor_WeaponButton& button = *buttonsPool[used++];
        button.sceneObject->SetActive(true);
        button.sceneObject->name = weapon->slug;
        button.SetWeapon(*weapon, canEquip(*weapon));
    }
    // New buttons were added behind the spinner, so it is moved to the end again.
    loadingSpinner->transform->SetAsLastSibling();
    loadingSpinner->SetActive(false);
    // SelectCurrentWeapon searches Buttons, so the group is refreshed before it runs.
    RefreshButtons();
    SelectCurrentWeapon();
}

void MenuLoadOut_WeaponSelectButtonGroup::SelectCurrentWeapon() {
    // A picker without a card, or whose card has lost its record, has nothing to mark.
    const LoadOutWeaponData* data = card ? card->Data() : nullptr;
    if (!data) {
        return;
    }
    for (std::size_t index = 0; index < Buttons.size(); ++index) {
        const auto* button = dynamic_cast<MenuLoadOutEditor_WeaponButton*>(Buttons[index].Get());
        // Hidden buttons are passed over, because a pooled one may still hold a weapon from an
        // earlier build.
        if (button && button->sceneObject->IsActiveSelf() && button->Weapon && button->Weapon->slug == data->slug) {
            // Skipped when this button is already the selected one, both by the group's index and
            // by its own flag.
            if (SelectedButton != static_cast<int>(index) || !button->IsSelected) {
                // Calls the base version, since this only marks the weapon the record already has
                // and must not go through the override that edits records.
                SelectionButtonGroup::SelectButton(Buttons[index].Get());
            }
            return;
        }
    }
}

void MenuLoadOut_WeaponSelectButtonGroup::SelectButton(SelectableButton* pressed) {
    const auto* button = dynamic_cast<MenuLoadOutEditor_WeaponButton*>(pressed);
    LoadOutWeaponData* data = card ? card->Data() : nullptr;
    SelectionButtonGroup::SelectButton(pressed);
    // A selected button switches off its own interaction, so the others are switched back on here.
    // Without this, a weapon once chosen could not be chosen again.
    for (const Ref<SelectableButton>& other : Buttons) {
        if (other.Get() != pressed && other->sceneObject->IsActiveSelf()) {
            other->GetButton().SetInteractable(true);
        }
    }
    // The weapon the record already has ends here too, so selecting it again does not reload the
    // card.
    if (!button || !button->Weapon || !data || data->slug == button->Weapon->slug) {
        return;
    }
    // Writes into the working copy. The slug is the one field changed here, so the record's stat
    // values carry over to the new weapon.
    data->slug = button->Weapon->slug;
    // Setup runs after the slug is written, because it loads the weapon by the slug in the record.
    card->Setup(*data);
    if (loadOutManagerCreator) {
        loadOutManagerCreator->ReBuildLayOut();
    }
}

// The card.

void ContextMenuLoadOutWeaponCard::Describe(Fields<ContextMenuLoadOutWeaponCard>& fields) {
    fields.Required("confirmButton", &ContextMenuLoadOutWeaponCard::confirmButton);
    fields.Required("cancelButton", &ContextMenuLoadOutWeaponCard::cancelButton);
    fields.Add("cardToggle", &ContextMenuLoadOutWeaponCard::cardToggle);
    fields.Required("weaponSelectButtonGroup", &ContextMenuLoadOutWeaponCard::weaponSelectButtonGroup);
    fields.Required("loadOutWeaponIcon", &ContextMenuLoadOutWeaponCard::loadOutWeaponIcon);
    fields.Add("debugIds", &ContextMenuLoadOutWeaponCard::debugIds);
    fields.Required("weaponName", &ContextMenuLoadOutWeaponCard::weaponName);
    fields.Required("expandRoot", &ContextMenuLoadOutWeaponCard::expandRoot);
    fields.Add("edit", &ContextMenuLoadOutWeaponCard::edit);
    fields.Add("confirm", &ContextMenuLoadOutWeaponCard::confirm);
    fields.Add("editColor", &ContextMenuLoadOutWeaponCard::editColor);
    fields.Add("confirColor", &ContextMenuLoadOutWeaponCard::confirColor);
    fields.Required("toggleImage", &ContextMenuLoadOutWeaponCard::toggleImage);
    fields.Add("contextMenuLoadOutWeaponCardSummary",
               &ContextMenuLoadOutWeaponCard::contextMenuLoadOutWeaponCardSummary);
    fields.Required("loadingSpinner", &ContextMenuLoadOutWeaponCard::loadingSpinner);
    fields.Add("content", &ContextMenuLoadOutWeaponCard::content);
}

void ContextMenuLoadOutWeaponCard::OnWake() {
    loadOutManagerCreator = Scene::LoadOutManagerCreator();
    cancelButton->onClick.Add(this, &ContextMenuLoadOutWeaponCard::RemoveThisLoadOut);
    confirmButton->onClick.Add(this, &ContextMenuLoadOutWeaponCard::FlipCard);
    if (cardToggle) {
        cardToggle->onClick.Add(this, &ContextMenuLoadOutWeaponCard::FlipCard);
    }
    // The picker reads and edits its record through this link, and without it selections would
    // change nothing.
    weaponSelectButtonGroup->card = this;
    if (TavrikProduct::IsStudio()) {
        weaponSelectButtonGroup->sceneObject->SetActive(false);  // Studio's shared picker stands in for it.
    }
    // ToggleCard leaves expandRoot alone in Studio, so it is closed here for both products. In
    // Studio it opens when the weapon has loaded.
    expandRoot->SetActive(false);
    ToggleCard(false);
}

LoadOutWeaponData* ContextMenuLoadOutWeaponCard::Data() const {
    // Looked up by id on each call instead of being kept, so a removed record gives null and not a
    // stale pointer. The id is tested first because the getter's result is used directly as a
    // record.
    if (!loadOutManagerCreator || !loadOutManagerCreator->CachedLoadOutCreatorData.HasLoadOutId(loadOutId)) {
        return nullptr;
    }
    return &loadOutManagerCreator->CachedLoadOutCreatorData.GetWeaponDataByLoadOutId(loadOutId);
}

MenuLoadOut* ContextMenuLoadOutWeaponCard::Menu() const {
    // Null when there is no manager, or when the registered menu is not a MenuLoadOut.
    return loadOutManagerCreator ? dynamic_cast<MenuLoadOut*>(loadOutManagerCreator->LoadOutMenu.Get()) : nullptr;
}

// Runs for a new card and again whenever its weapon changes. The summary is filled from the record
// at once, while the name, icon and stat widgets wait for OnWeaponLoaded. Until then currentWeapon
// is still the previous weapon, or null on a new card.
void ContextMenuLoadOutWeaponCard::Setup(const LoadOutWeaponData& data) {
    loadOutId = data.loadOutId;
    // Inactive children are included, because the stat widgets may sit under a folded expandRoot.
    allSlider = sceneObject->GetComponentsInChildren<LoadOutWeaponStatsItem>(Include::Inactive);
    if (contextMenuLoadOutWeaponCardSummary) {
        contextMenuLoadOutWeaponCardSummary->UpdateSummary(data);
    }
    loadingSpinner->SetActive(true);
    if (loadOutManagerCreator) {
        loadOutManagerCreator->LoadWeapon(data.slug, sceneObject,
                                          {this, &ContextMenuLoadOutWeaponCard::OnWeaponLoaded});
    }
}

void ContextMenuLoadOutWeaponCard::OnWeaponLoaded(X_Weapon& weapon) {
    // The load can finish after the page was closed, and a card that is not showing ignores the
    // result.
    if (!sceneObject->IsActiveInHierarchy()) {
        return;
    }
    if (TavrikProduct::IsStudio()) {
        expandRoot->SetActive(true);
    }
    // Set before RefreshWeaponSetup, which returns without doing anything while there is no
    // current weapon.
    currentWeapon = &weapon;
    if (debugIds) {
        debugIds->SetPlainText(std::to_string(loadOutId));
    }
    weaponName->SetPlainText(weapon.Name);
    loadingSpinner->SetActive(false);
    loadOutWeaponIcon->SetWeapon(weapon.slug);
    RefreshWeaponSetup();
}

void ContextMenuLoadOutWeaponCard::ToggleCard(bool expand) {
    isExpended = expand;
    if (expand) {
        // The other cards fold before this one opens, so opening one leaves no second card open.
        // They fold with false and so never enter this branch.
        if (MenuLoadOut* menu = Menu()) {
            menu->FoldOtherCards(this);
        }
    }
    toggleImage->sprite = expand ? confirm : edit;
    toggleImage->color = expand ? confirColor : editColor;
    if (!TavrikProduct::IsStudio()) {
        expandRoot->SetActive(expand);
        // During OnWake no weapon is loaded yet, so this call returns at once.
        RefreshWeaponSetup();
        return;
    }
    // Studio's cards keep their stats open, and one picker beside the page edits the card that is open.
    if (const Ref<TavrikStudioLoadoutPanel> panel = TavrikStudioLoadoutPanel::Instance()) {
        // A folding card hides the panel just when it is showing for that card. Otherwise, folding
        // one card would close the picker that another card has open.
        if (expand) {
            panel->ShowFor(*this);
        } else if (panel->IsShownFor(*this)) {
            panel->Hide();
        }
    }
    if (expand) {
        RefreshWeaponSetup();
    }
}

void ContextMenuLoadOutWeaponCard::RefreshWeaponSetup() {
    // Needs both the loaded weapon and a live record; either can be missing, before the first load
    // or after a removal.
    if (!currentWeapon || !Data()) {
        return;
    }
    for (const Ref<LoadOutWeaponStatsItem>& widget : allSlider) {
        widget->SetWeaponData(*this, *currentWeapon);
    }
    UpdateSummary();
    if (loadOutManagerCreator) {
        // Asked for last, once the widgets and the summary have their new contents, since summary
        // rows that appear or vanish change the card's height.
        loadOutManagerCreator->ReBuildLayOut();
    }
}

void ContextMenuLoadOutWeaponCard::RemoveThisLoadOut() {
    // RemoveWeapon destroys this card, so what is needed afterwards is copied to locals first. No
    // member may be read after that call.
    const Ref<LoadOutManagerCreator> manager = loadOutManagerCreator;
    const bool wasExpanded = isExpended;
    if (const LoadOutWeaponData* data = Data(); data && manager) {
        manager->RemoveWeapon(*data);  // Which destroys this card.
    }
    if (TavrikProduct::IsStudio() && manager) {
        // The picker follows the open card, so removing a folded one leaves it where it is.
        if (wasExpanded) {
            HideStudioPicker();
        }
        ApplyAtOnce(*manager);
    }
}

void ContextMenuLoadOutWeaponCard::UpdateSummary() {
    if (contextMenuLoadOutWeaponCardSummary) {
        // If the record is gone, the rows keep what they last showed.
        if (const LoadOutWeaponData* data = Data()) {
            contextMenuLoadOutWeaponCardSummary->UpdateSummary(*data);
        }
    }
}

}  // namespace tavrik
