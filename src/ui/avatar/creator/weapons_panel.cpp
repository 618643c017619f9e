/*
 * Runs the weapons tab of the character creator, from choosing a hand to equipping a weapon in it.
 * A tap on a hand button stores the hand in the tab's selectedHand and opens the weapon list. The
 * filter tabs decide which catalogue entries get a button there, and a tap on a weapon loads its
 * bundle if needed and passes it to the character's weapons holder. The panels find one another
 * through CharacterCreator::Weapons, so hand icons and equipping depend on that reference and on
 * the WeaponsHolder set by SetCharacter. Each panel's Init must run before its child references
 * are used.
 */
#include "ui/avatar/creator/weapons_panel.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/characters.h"
#include "ui/avatar/creator/character_panel.h"
#include "ui/avatar/creator/item_button.h"

namespace tavrik {

TAVRIK_REGISTER(WeaponsPanel);
TAVRIK_REGISTER(HandButton);
TAVRIK_REGISTER(HandButtonsPanel);
TAVRIK_REGISTER(FilterTabsPanel);
TAVRIK_REGISTER(WeaponButtonsPanel);

namespace {

// Gives null when the creator has no weapons tab or holds a panel of another type there, so
// callers test the result before using it.
WeaponsPanel* WeaponsTab() {
    return dynamic_cast<WeaponsPanel*>(CharacterCreator::Weapons.Get());
}

}  // namespace

void WeaponsPanel::Describe(Fields<WeaponsPanel>& fields) {
    fields.Base<UIPanel>();
}

void WeaponsPanel::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    HandSelection = GetComponentInChildren<HandButtonsPanel>(Include::Inactive);
    WeaponSelection = GetComponentInChildren<WeaponButtonsPanel>(Include::Inactive);
    HandSelection->Init();
    WeaponSelection->Init();
}

// Init comes before SetCharacter, which goes through HandSelection to redraw the hand icons. The
// weapon list starts out inactive and appears only once a hand is chosen. The tab counts as active
// when the hand buttons have finished their entrance.
Task<> WeaponsPanel::ShowRoutine() {
    sceneObject->SetActive(true);
    state = PanelStates::Transition;
    Init();
    const Ref<Characters> podium = CharacterCreator::Characters;
    SetCharacter(podium ? podium->CharacterObject.Get() : nullptr);
    HandSelection->Show();
    WeaponSelection->sceneObject->SetActive(false);
    co_await Until([this] { return !HandSelection->IsInTransition(); });
    state = PanelStates::Active;
}

// Both child panels begin hiding together, but only the hand buttons are waited for. The tab's
// object must stay active until then, since switching it off would also take its children off the
// screen in the middle of their clips.
Task<> WeaponsPanel::HideRoutine() {
    state = PanelStates::Transition;
    co_await EndOfFrame();
    WeaponSelection->Hide();
    HandSelection->Hide();
    selectedHand.reset();
    co_await Until([this] { return !HandSelection->IsInTransition(); });
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

// Needs Init to have run, because it ends in HandSelection. A null character clears WeaponsHolder,
// and the refresh then shows both hands without a weapon icon.
void WeaponsPanel::SetCharacter(SceneObject* character) {
    WeaponsHolder =
        character ? character->GetComponentInChildren<X_CustomItemHolder_Weapons>(Include::Inactive) : nullptr;
    if (character) {
        if (const Ref<X_CharacterAsset> asset = character->GetComponent<X_CharacterAsset>()) {
            asset->InitComponents();
        }
    }
    HandSelection->Refresh();
}

void WeaponsPanel::ShowItemSelection() {
    WeaponSelection->sceneObject->SetActive(true);
    WeaponSelection->Show();
}

void WeaponsPanel::ChangeSelectedHand() {
    // An unset hand compares unequal to 0, so it becomes 0. From there the calls alternate: unset,
    // 0, 1, 0.
    selectedHand = selectedHand == 0 ? 1 : 0;
    HandSelection->SelectButton(*selectedHand);
}

void HandButton::Describe(Fields<HandButton>& fields) {
    fields.Base<SelectableButton>();
}

void HandButton::Init() {
    if (IsInit) {
        return;
    }
    SelectableButton::Init();
    const Ref<Transform> iconObject = transform->Find("IconBG/Icon");
    icon = iconObject ? iconObject->sceneObject->GetComponent<Image>() : nullptr;
    anim = GetComponent<ClipPlayer>();
}

// Calls Init itself, so the icon is looked up even if the button was never shown. With no weapon,
// or a weapon without an icon, the image is disabled in place of being drawn with no sprite.
void HandButton::SetWeapon(X_Weapon* weapon) {
    Init();
    if (!icon) {
        return;
    }
    icon->sprite = weapon && weapon->icon ? Sprite(weapon->icon) : Sprite();
    icon->SetEnabled(static_cast<bool>(icon->sprite));
}

void HandButton::SelectButton() {
    SelectableButton::SelectButton();
    // The button stays tappable while selected, so a second tap can still reach the group, whose
    // SelectButton has a branch for a button that ends up deselected.
    GetButton().SetInteractable(true);
    if (anim) {
        anim->Play("UICCHandButtonSelect");
    }
}

void HandButton::DeselectButton() {
    SelectableButton::DeselectButton();
    if (anim) {
        anim->Play("UICCHandButtonDeselect");
    }
}

void HandButton::Appear() {
    if (anim) {
        anim->Play("UICCHandButtonAppear");
    }
}

void HandButton::Disappear() {
    if (anim) {
        anim->Play("UICCHandButtonDisappear");
    }
}

// Without a ClipPlayer this is false, so the panel's waits on the last button end at once.
bool HandButton::IsAnimating() const {
    return anim && anim->IsPlaying();
}

void HandButtonsPanel::Describe(Fields<HandButtonsPanel>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void HandButtonsPanel::Init() {
    if (IsInit) {
        return;
    }
    SelectionButtonGroup::Init();
    handButtons = GetComponentsInChildren<HandButton>(Include::Inactive);
    for (const Ref<HandButton>& button : handButtons) {
        button->Init();
    }
}

void HandButtonsPanel::Refresh() {
    Init();
    const WeaponsPanel* tab = WeaponsTab();
    const Ref<X_CustomItemHolder_Weapons> holder = tab ? tab->WeaponsHolder : nullptr;
    // The position in handButtons is the hand number given to the holder, so the order of the
    // child buttons decides which icon shows which hand.
    for (int hand = 0; hand < std::ssize(handButtons); ++hand) {
        handButtons[hand]->SetWeapon(holder ? holder->GetWeaponInHolder(hand).Get() : nullptr);
    }
}

// Taps are ignored while the weapon list is opening or closing, so its show and hide routines
// don't overlap. The base call decides whether the button ends up selected, and selectedHand
// follows that result: it is set and the list opened, or it is cleared and the list hidden.
void HandButtonsPanel::SelectButton(SelectableButton* button) {
    WeaponsPanel* tab = WeaponsTab();
    if (!button || !tab || tab->WeaponSelection->IsInTransition()) {
        return;
    }
    const std::optional<int> before = SelectedButton;
    SelectionButtonGroup::SelectButton(button);
    if (button->IsSelected) {
        tab->selectedHand = SelectedButton;
        tab->ShowItemSelection();
    } else {
        tab->selectedHand.reset();
        tab->WeaponSelection->Hide();
    }
    // When the list was closed, ShowItemSelection may already have put it in transition, and the
    // rebuild is then skipped. It is meant for a list that was already open, for example when
    // SelectedButton goes from 0 to 1.
    if (SelectedButton != before && SelectedButton && !tab->WeaponSelection->IsInTransition()) {
        // The other hand: its list is made anew, with its own weapon chosen.
        tab->selectedHand = SelectedButton;
        tab->WeaponSelection->ReShow();
    }
}

Task<> HandButtonsPanel::ShowRoutine() {
    state = PanelStates::Transition;
    sceneObject->SetActive(true);
    Init();
    for (const Ref<HandButton>& button : handButtons) {
        button->Appear();
        co_await Seconds(0.1f);
    }
    // Each button starts 0.1 s after the one before it, so with two buttons they start at 0 and
    // 0.1 s. The last to start is the only one watched, and an empty panel doesn't wait at all.
    co_await Until([this] { return handButtons.empty() || !handButtons.back()->IsAnimating(); });
    state = PanelStates::Active;
}

Task<> HandButtonsPanel::HideRoutine() {
    state = PanelStates::Transition;
    DeselectAllButtons();
    for (const Ref<HandButton>& button : handButtons) {
        button->Disappear();
        co_await Seconds(0.1f);
    }
    co_await Until([this] { return handButtons.empty() || !handButtons.back()->IsAnimating(); });
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

void FilterTabsPanel::Describe(Fields<FilterTabsPanel>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void FilterTabsPanel::Init() {
    if (IsInit) {
        return;
    }
    SelectionButtonGroup::Init();
    CreateFilters();
    // The filters must exist by now: SelectButton checks the tab's index against their count, and
    // with none made it would leave the list's filter unchanged.
    SelectButton(0);
}

void FilterTabsPanel::CreateFilters() {
    // The order must match the order of the tab buttons under their parent, since a tab finds its
    // filter by sibling index: the tab at index 3 gets RIFLE and PISTOL. The strings are compared
    // with an entry's categorySecondary. FIST appears only under the first filter.
    filters = {
        {"All",
         {"FIST", "SWORD_ONE_HAND", "SWORD_TWO_HANDS", "SHIELD", "BOW", "MAGIC_WAND_ONE_HAND", "MAGIC_WAND_TWO_HANDS",
          "PISTOL", "RIFLE"}},
        {"Swords", {"SWORD_ONE_HAND"}},
        {"TwoHandedSwords", {"SWORD_TWO_HANDS"}},
        {"RiflesPistols", {"RIFLE", "PISTOL"}},
        {"Bows", {"BOW"}},
        {"MagicWands", {"MAGIC_WAND_ONE_HAND", "MAGIC_WAND_TWO_HANDS"}},
        {"Shields", {"SHIELD"}},
    };
}

void FilterTabsPanel::SelectButton(SelectableButton* button) {
    SelectionButtonGroup::SelectButton(button);
    // A null button gives -1, which fails the range test below, so the list keeps the filter it
    // has.
    const int index = button ? button->SiblingIndex() : -1;
    const Ref<WeaponButtonsPanel> list = GetComponentInParent<WeaponButtonsPanel>();
    if (list && index >= 0 && index < std::ssize(filters)) {
        list->SetFilter(filters[index]);
    }
}

void WeaponButtonsPanel::Describe(Fields<WeaponButtonsPanel>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void WeaponButtonsPanel::Init() {
    if (IsInit) {
        return;
    }
    // Its buttons are the list's alone; the filter tabs keep their own.
    IsInit = true;
    filterTab = GetComponentInChildren<FilterTabsPanel>(Include::Inactive);
    scrollRect = GetComponentInChildren<ScrollView>(Include::Inactive);
    weaponButtonTemplate = GetComponentInChildren<ItemButton>(Include::Inactive);
    container = weaponButtonTemplate->transform->Parent();
    customButtonsHolder = container;
    weaponButtonTemplate->sceneObject->SetActive(false);
    anim = GetComponent<ClipPlayer>();
    itemsList = GetWeaponItems();
    currentFilter = {"All", {}};
    // Selecting the first tab calls back into SetFilter and RefreshWeaponButtons, so the template,
    // container, scroll view and itemsList all have to be set before this. Until that call
    // currentFilter allows no types and would list nothing.
    filterTab->Init();
    RefreshButtons();
}

// The entries are copied out of the catalogue, so a later unlock there doesn't reach them.
// OnUnlockedItem updates the copies for that reason.
std::vector<GameItem> WeaponButtonsPanel::GetWeaponItems() {
    const auto& weapons = CustomItemList::GameItems.WEAPON;
    std::vector<GameItem> all;
    for (const std::vector<GameItem>* kind :
         {&weapons.BOW, &weapons.FIST, &weapons.MAGIC_WAND_ONE_HAND, &weapons.MAGIC_WAND_TWO_HANDS, &weapons.PISTOL,
          &weapons.RIFLE, &weapons.SHIELD, &weapons.SWORD_ONE_HAND, &weapons.SWORD_TWO_HANDS}) {
        all.insert(all.end(), kind->begin(), kind->end());
    }
    return all;
}

void WeaponButtonsPanel::RefreshWeaponButtons() {
    if (!sceneObject->IsActiveInHierarchy()) {
        return;
    }
    ClearWeaponButtons();
    availableWeaponsFiltered.clear();
    for (const GameItem& entry : itemsList) {
        if (std::ranges::find(currentFilter.AllowedTypes, entry.categorySecondary) !=
            currentFilter.AllowedTypes.end()) {
            availableWeaponsFiltered.push_back(entry);
        }
    }
    // AddWeaponButton puts every new button at sibling index 0, so the last one added comes first.
    // Moving the fist to the end therefore shows it first, with the others reversed: bow, x_fist,
    // pistol become bow, pistol, x_fist here and appear as x_fist, pistol, bow.
    std::ranges::stable_partition(availableWeaponsFiltered,
                                  [](const GameItem& entry) { return entry.slug != "x_fist"; });
    for (const GameItem& entry : availableWeaponsFiltered) {
        AddWeaponButton(entry);
    }
    RefreshButtons();
    const WeaponsPanel* tab = WeaponsTab();
    if (!tab || !tab->WeaponsHolder || !tab->selectedHand) {
        return;
    }
    const std::vector<std::string>& held = tab->WeaponsHolder->Items.CurrentItemSlugs;
    const std::string slug = *tab->selectedHand < std::ssize(held) ? held[*tab->selectedHand] : "";
    for (const Ref<ItemButton>& button : weaponButtons) {
        if (button->Item && button->Item->slug == slug) {
            // The base version only marks the button. This class's own SelectButton would go on to
            // equip the weapon the hand already holds.
            SelectionButtonGroup::SelectButton(button.Get());
            StartRoutine(LookAtCurrentItemButton(scrollRect, button));
            break;
        }
    }
}

void WeaponButtonsPanel::ClearWeaponButtons() {
    for (const Ref<ItemButton>& button : weaponButtons) {
        button->DeselectButton();
        button->sceneObject->SetActive(false);
        weaponButtonsPool.push_back(button);
    }
    weaponButtons.clear();
    SelectedButton.reset();
}

Ref<ItemButton> WeaponButtonsPanel::GetPooledButton() {
    const Ref<ItemButton> button = ItemButton::TakePooled(weaponButtonsPool, *weaponButtonTemplate, *container);
    if (button) {
        weaponButtons.push_back(button);
    }
    return button;
}

void WeaponButtonsPanel::AddWeaponButton(const GameItem& entry) {
    if (const Ref<ItemButton> button = GetPooledButton()) {
        button->SetItem(&entry);
        button->transform->SetSiblingIndex(0);
        button->sceneObject->SetActive(true);
    }
}

void WeaponButtonsPanel::SelectButton(SelectableButton* button) {
    auto* weapon = dynamic_cast<ItemButton*>(button);
    if (!weapon || weapon->IsSelected || !weapon->Item) {
        return;
    }
    if (!weapon->Item->unlocked) {
        // A locked weapon is offered for coins in place of being taken.
        ItemBuyMenu::Show(*weapon->Item, weapon->ItemTexture(), this);
        return;
    }
    const WeaponsPanel* tab = WeaponsTab();
    if (!tab || !tab->WeaponsHolder || !tab->selectedHand) {
        return;
    }
    SelectionButtonGroup::SelectButton(button);
    // Set before the routine starts, because EquipRoutine compares it after loading to see whether
    // its weapon is still the wanted one.
    currentItemToSelect = weapon->Item->slug;
    StartRoutine(EquipRoutine(*weapon->Item, *tab->selectedHand));
}

// The entry and hand are taken by value, so they outlast a rebuilt list and a change of hand while
// the bundle loads. If weapon A is still loading when B is tapped, A's routine finds B's slug in
// currentItemToSelect and stops without equipping. The tab is looked up after the wait, as it may
// have changed by then.
Task<> WeaponButtonsPanel::EquipRoutine(GameItem entry, int hand) {
    if (!TavrikAssetBundles::GetLoadedCustomItemBySlug(entry.slug)) {
        co_await CharacterCreatorBundlesLoader::LoadCustomItem(&entry);
        if (currentItemToSelect != entry.slug) {
            co_return;
        }
    }
    WeaponsPanel* tab = WeaponsTab();
    if (tab && tab->WeaponsHolder) {
        tab->WeaponsHolder->SelectItem(entry.slug, hand, false);
        tab->HandSelection->Refresh();
    }
}

void WeaponButtonsPanel::OnUnlockedItem(const GameItem& item) {
    for (GameItem& entry : itemsList) {
        if (entry.slug == item.slug) {
            entry.unlocked = true;
        }
    }
    for (const Ref<ItemButton>& button : weaponButtons) {
        if (button->Item && button->Item->slug == item.slug) {
            // The flag is set before SelectButton runs, which would otherwise take the weapon for
            // locked and open the buy menu again.
            button->Item->unlocked = true;
            button->CheckLocked();
            SelectButton(button.Get());
        }
    }
}

void WeaponButtonsPanel::SetFilter(const WeaponFilter& filter) {
    currentFilter = filter;
    DeselectAllButtons();
    RefreshWeaponButtons();
}

void WeaponButtonsPanel::ReShow() {
    // Marks the open list as inactive so that Show treats it as closed and ShowRoutine rebuilds
    // its buttons for the new hand.
    state = PanelStates::Inactive;
    Show();
}

Task<> WeaponButtonsPanel::ShowRoutine() {
    state = PanelStates::Transition;
    // Must come before the refresh, which returns early while the object is inactive in the
    // hierarchy.
    sceneObject->SetActive(true);
    Init();
    RefreshWeaponButtons();
    co_await PlayCreatorClip(anim, "UIItemsPanelAppear");
    state = PanelStates::Active;
}

Task<> WeaponButtonsPanel::HideRoutine() {
    state = PanelStates::Transition;
    co_await PlayCreatorClip(anim, "UIItemsPanelDisappear");
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

}  // namespace tavrik
