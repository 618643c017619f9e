/*
 * Runs the clothing choice of the avatar creator as two button rows, one for the slots and one for
 * the pieces of the selected slot. Showing the tab collects the character's holders into the
 * static allItemHolders, where the slot buttons look themselves up by name. Selecting a slot hands
 * its holder to the piece row, which filters and sorts the catalogue, fills pooled buttons and
 * selects one. That selection starts a routine that loads the piece if needed, puts it on the
 * holder, then refreshes the skin and the slots.
 */
#include "ui/avatar/creator/cosmetics_panel.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom_item_holder.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/character_creator_cam.h"
#include "multiplayer/avatars/creator/characters.h"
#include "ui/avatar/creator/character_panel.h"
#include "ui/avatar/creator/item_button.h"

namespace tavrik {

TAVRIK_REGISTER(CosmeticsPanel);
TAVRIK_REGISTER(ItemHolderButton);
TAVRIK_REGISTER(ItemHolderButtonsPanel);
TAVRIK_REGISTER(ItemButtonsPanel);

namespace {

// Null when no panel is set or it is of another type, so callers test the result.
CosmeticsPanel* ClothesTab() {
    return dynamic_cast<CosmeticsPanel*>(CharacterCreator::Cosmetics.Get());
}

Ref<Image> HolderImage(const Component& owner, std::string_view name) {
    const Ref<Transform> child = owner.transform->Find(name);
    return child ? child->sceneObject->GetComponent<Image>() : nullptr;
}

}  // namespace

void CosmeticsPanel::Describe(Fields<CosmeticsPanel>& fields) {
    fields.Base<UIPanel>();
}

// ItemSelection is set up here, while HolderSelection sets itself up on its first Refresh.
void CosmeticsPanel::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    HolderSelection = GetComponentInChildren<ItemHolderButtonsPanel>(Include::Inactive);
    ItemSelection = GetComponentInChildren<ItemButtonsPanel>(Include::Inactive);
    ItemSelection->Init();
}

void CosmeticsPanel::OnDestroy() {
    // The list is static and outlives the panel, so it is emptied here to drop the references to
    // the character's holders.
    allItemHolders.clear();
    UIPanel::OnDestroy();
}

Task<> CosmeticsPanel::ShowRoutine() {
    sceneObject->SetActive(true);
    state = PanelStates::Transition;
    Init();
    const Ref<Characters> podium = CharacterCreator::Characters;
    // Must follow Init, as SetCharacter uses HolderSelection, and precede Show, so that the slot
    // buttons already match this character when they appear.
    SetCharacter(podium ? podium->CharacterObject.Get() : nullptr);
    HolderSelection->Show();
    ItemSelection->sceneObject->SetActive(false);
    co_await Until([this] { return !HolderSelection->IsInTransition(); });
    state = PanelStates::Active;
}

Task<> CosmeticsPanel::HideRoutine() {
    state = PanelStates::Transition;
    co_await EndOfFrame();
    ItemSelection->Hide();
    HolderSelection->Hide();
    co_await Until([this] { return !HolderSelection->IsInTransition(); });
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

void CosmeticsPanel::SetCharacter(SceneObject* character) {
    // Inactive holders count too. A null character gives an empty list, so the Refresh below finds
    // no holder for any button and hides them all.
    allItemHolders = character ? character->GetComponentsInChildren<X_CustomItemHolder>(Include::Inactive)
                               : std::vector<Ref<X_CustomItemHolder>>{};
    if (character) {
        if (const Ref<X_CharacterAsset> asset = character->GetComponent<X_CharacterAsset>()) {
            asset->InitComponents();
        }
    }
    HolderSelection->Refresh();
}

// Compares the holder's Name, not the BltName that picks the catalogue list. Null entries are
// skipped, the first match wins, and no match gives null.
Ref<X_CustomItemHolder> CosmeticsPanel::GetItemHolder(std::string_view name) {
    const auto found = std::ranges::find_if(
        allItemHolders, [&](const Ref<X_CustomItemHolder>& holder) { return holder && holder->Name == name; });
    return found == allItemHolders.end() ? nullptr : *found;
}

void CosmeticsPanel::ShowItemSelection(X_CustomItemHolder& holder) {
    ItemSelection->sceneObject->SetActive(true);
    // Has to come before Show: it selects a button, and ItemButtonsPanel::SelectButton does
    // nothing once ShowRoutine has put the panel into transition.
    ItemSelection->SetItemHolder(holder);
    ItemSelection->Show();
}

void ItemHolderButton::Describe(Fields<ItemHolderButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("Name", &ItemHolderButton::Name);
}

void ItemHolderButton::Init() {
    if (IsInit) {
        return;
    }
    // Refresh below calls Init again, so IsInit has to be set by this base call; otherwise the two
    // would call each other without end.
    SelectableButton::Init();
    icon = HolderImage(*this, "Icon");
    selected = HolderImage(*this, "Selected");
    anim = GetComponent<ClipPlayer>();
    Refresh();
}

// Looks the holder up afresh each time, since allItemHolders is refilled with the character.
// ItemHolder is null when the character lacks the slot.
void ItemHolderButton::Refresh() {
    Init();
    ItemHolder = CosmeticsPanel::GetItemHolder(Name);
}

// Sets the starting pose for Appear, with a transparent icon and a flattened selection mark.
// Whether the object is active is left to the panel.
void ItemHolderButton::Hide() {
    if (icon) {
        icon->color.a = 0;
    }
    if (selected) {
        const Vector3 scale = selected->transform->LocalScale();
        selected->transform->SetLocalScale({scale.x, 0, scale.z});
    }
}

void ItemHolderButton::Appear() {
    if (icon) {
        icon->color.a = 1;
    }
    if (anim) {
        anim->Play("UIItemButtonAppear");
    }
}

void ItemHolderButton::Disappear() {
    if (anim) {
        anim->Play("UIItemButtonDisappear");
    }
}

void ItemHolderButton::SelectButton() {
    SelectableButton::SelectButton();
    if (selected) {
        // The mark shows its state by its height: y is 1 when selected and 0 when not, while x and
        // z are kept.
        const Vector3 scale = selected->transform->LocalScale();
        selected->transform->SetLocalScale({scale.x, 1, scale.z});
    }
    if (anim) {
        anim->Play("UIItemButtonSelect");
    }
}

void ItemHolderButton::DeselectButton() {
    SelectableButton::DeselectButton();
    if (selected) {
        const Vector3 scale = selected->transform->LocalScale();
        selected->transform->SetLocalScale({scale.x, 0, scale.z});
    }
    if (anim) {
        anim->Play("UIItemButtonDeselect");
    }
}

void ItemHolderButtonsPanel::Describe(Fields<ItemHolderButtonsPanel>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void ItemHolderButtonsPanel::Init() {
    if (IsInit) {
        return;
    }
    SelectionButtonGroup::Init();
    // Inactive buttons are included because Refresh switches off those without a holder and must
    // find them again for the next character.
    holderButtons = GetComponentsInChildren<ItemHolderButton>(Include::Inactive);
}

void ItemHolderButtonsPanel::Refresh() {
    Init();
    for (const Ref<ItemHolderButton>& button : holderButtons) {
        button->Refresh();
        // A character without such a holder has no such slot.
        button->sceneObject->SetActive(static_cast<bool>(button->ItemHolder));
    }
}

void ItemHolderButtonsPanel::SelectButton(SelectableButton* button) {
    CosmeticsPanel* tab = ClothesTab();
    // A click is dropped before the base call, so the selection, the piece row and the camera stay
    // in step.
    if (!button || !tab || tab->ItemSelection->IsInTransition() || TavrikAssetBundles::IsLoadingAssets()) {
        return;
    }
    SelectionButtonGroup::SelectButton(button);
    auto* holderButton = dynamic_cast<ItemHolderButton*>(button);
    // Read after the base call, which settles IsSelected. Selected opens the slot's pieces and
    // sends the camera to the view of that name; deselected closes the row and returns to the
    // "Cosmetics" view. A selected button without a holder changes neither.
    if (button->IsSelected && holderButton && holderButton->ItemHolder) {
        tab->ShowItemSelection(*holderButton->ItemHolder);
        CharacterCreatorCam::StartLerp(holderButton->Name);
    } else if (!button->IsSelected) {
        tab->ItemSelection->Hide();
        CharacterCreatorCam::StartLerp(Cosmetics);
    }
}

Task<> ItemHolderButtonsPanel::ShowRoutine() {
    Init();
    state = PanelStates::Transition;
    // Buttons are blanked before the panel is activated, so that none shows in full ahead of its
    // appear clip.
    for (const Ref<ItemHolderButton>& button : holderButtons) {
        button->Init();
        button->Hide();
    }
    sceneObject->SetActive(true);
    for (const Ref<ItemHolderButton>& button : holderButtons) {
        button->Appear();
    }
    co_await Seconds(0.04f);
    state = PanelStates::Active;
}

Task<> ItemHolderButtonsPanel::HideRoutine() {
    state = PanelStates::Transition;
    for (const Ref<ItemHolderButton>& button : holderButtons) {
        button->Disappear();
        // The wait follows each button, even an inactive one and the last, so six buttons take at
        // least 6 x 0.04 = 0.24 seconds.
        co_await Seconds(0.04f);
    }
    sceneObject->SetActive(false);
    // Lets the next opening start with no slot chosen.
    DeselectAllButtons();
    state = PanelStates::Inactive;
}

void ItemButtonsPanel::Describe(Fields<ItemButtonsPanel>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void ItemButtonsPanel::Init() {
    if (IsInit) {
        return;
    }
    // The flag is set by hand because this Init does not call the one of SelectionButtonGroup.
    IsInit = true;
    scrollRect = GetComponentInChildren<ScrollView>(Include::Inactive);
    itemButtonTemplate = GetComponentInChildren<ItemButton>(Include::Inactive);
    // Copies go beside the template, under the same parent. The template is used without a test,
    // so the hierarchy must contain one.
    container = itemButtonTemplate->transform->Parent();
    customButtonsHolder = container;
    itemButtonTemplate->sceneObject->SetActive(false);
    anim = GetComponent<ClipPlayer>();
    RefreshButtons();
}

// The slot must match a name exactly, case included: "HEAD" gives the head list, "head" gives
// null. The pointer leads into the shared catalogue and is not the caller's to free.
const std::vector<GameItem>* ItemButtonsPanel::GetGameItems(std::string_view slot) {
    auto& armor = CustomItemList::GameItems.ARMOR;
    for (const auto& [name, list] :
         {std::pair{"HEAD", &armor.HEAD}, std::pair{"FACE", &armor.FACE}, std::pair{"CHEST", &armor.CHEST},
          std::pair{"CHEST_OVERWEAR", &armor.CHEST_OVERWEAR}, std::pair{"LEGS", &armor.LEGS},
          std::pair{"FEET", &armor.FEET}}) {
        if (slot == name) {
            return list;
        }
    }
    return nullptr;
}

void ItemButtonsPanel::SetItemHolder(X_CustomItemHolder& holder) {
    // Choosing the slot that is already on show closes the row.
    if (sceneObject->IsActiveInHierarchy() && CurrentItemHolder == &holder && IsActive()) {
        Hide();
        return;
    }
    Init();
    DeselectAllButtons();
    CurrentItemHolder = &holder;
    itemsList.clear();
    if (const std::vector<GameItem>* catalogue = GetGameItems(holder.BltName)) {
        for (const GameItem& entry : *catalogue) {
            if (!entry.slug.empty() && holder.CanEquip(entry.slug)) {
                itemsList.emplace_back(entry);
            }
        }
    }
    // The list runs back to front, because InstantiateItemButton puts each new button at the start
    // of the row. Unlocked pieces A of rank 0 and B of rank 2 are listed A, B and shown B, A.
    // Equal rarities keep their catalogue order here and so appear reversed in the row.
    std::ranges::stable_sort(itemsList, [](const std::optional<GameItem>& a, const std::optional<GameItem>& b) {
        if (a->unlocked != b->unlocked) {
            return !a->unlocked;
        }
        return RarityOfText(a->rarity) < RarityOfText(b->rarity);
    });
    // Added after the sort, whose comparison dereferences both entries and must not meet an empty
    // one. As the last entry it becomes the first button.
    if (holder.CanEquip("")) {
        itemsList.emplace_back(std::nullopt);
    }
    RefreshItemButtons();
    Ref<ItemButton> chosen;
    // Only the first worn slug is matched. A worn piece without a button, such as a locked one,
    // leaves chosen empty, and the first button in the row is taken.
    if (holder.Items.HasItem()) {
        const std::string& worn = holder.Items.CurrentItemSlugs.at(0);
        for (const Ref<ItemButton>& button : itemButtons) {
            if (button->Item && button->Item->slug == worn) {
                chosen = button;
                break;
            }
        }
    }
    if (!chosen && !Buttons.empty()) {
        // The first in the row, which the newest button is.
        chosen = itemButtons.empty() ? nullptr : itemButtons.back();
    }
    if (chosen) {
        // This is a full selection that also equips the piece through SelectItemRoutine, so
        // opening a slot can change what the character wears.
        SelectButton(chosen.Get());
    }
    if (scrollRect) {
        scrollRect->StopMovement();
    }
    if (anim) {
        anim->Play("UIItemsPanelAppear");
    }
    StartRoutine(LookAtCurrentItemButton(scrollRect, chosen));
}

void ItemButtonsPanel::RefreshItemButtons() {
    ClearItemButtons();
    for (const std::optional<GameItem>& entry : itemsList) {
        InstantiateItemButton(entry);
    }
    RefreshButtons();
}

void ItemButtonsPanel::ClearItemButtons() {
    for (const Ref<ItemButton>& button : itemButtons) {
        button->DeselectButton();
        // Must be inactive before it can be reused, because TakePooled passes over buttons that
        // are still active.
        button->sceneObject->SetActive(false);
        itemButtonsPool.push_back(button);
    }
    itemButtons.clear();
    // The selected button now lies in the pool, so the group must not go on pointing at it.
    SelectedButton.reset();
}

void ItemButtonsPanel::InstantiateItemButton(const std::optional<GameItem>& entry) {
    // Locked pieces stay in itemsList but get no button.
    if (entry && !entry->unlocked) {
        return;
    }
    if (const Ref<ItemButton> button = GetPooledButton()) {
        button->SetItem(entry ? &*entry : nullptr);
        button->transform->SetSiblingIndex(0);
        button->sceneObject->SetActive(true);
    }
}

Ref<ItemButton> ItemButtonsPanel::GetPooledButton() {
    const Ref<ItemButton> button = ItemButton::TakePooled(itemButtonsPool, *itemButtonTemplate, *container);
    if (button) {
        // Recorded in order of creation, which is why back() is the first button in the row.
        itemButtons.push_back(button);
    }
    return button;
}

void ItemButtonsPanel::SelectButton(SelectableButton* button) {
    auto* piece = dynamic_cast<ItemButton*>(button);
    if (!piece || IsInTransition()) {
        return;
    }
    SelectionButtonGroup::SelectButton(button);
    // Set before the routine starts, because the routine compares it with its own slug after a
    // load. Empty stands for "None".
    currentItemToSelect = piece->Item ? std::optional(piece->Item->slug) : std::nullopt;
    StartRoutine(SelectItemRoutine(piece->Item));
}

// The entry is a copy, since the button may be given another piece while the load is awaited.
Task<> ItemButtonsPanel::SelectItemRoutine(std::optional<GameItem> entry) {
    const Ref<X_CustomItemHolder> holder = CurrentItemHolder;
    if (!holder) {
        co_return;
    }
    if (entry && !entry->slug.empty()) {
        if (!TavrikAssetBundles::GetLoadedCustomItemBySlug(entry->slug)) {
            co_await CharacterCreatorBundlesLoader::LoadCustomItem(&*entry);
            // If B is clicked while A loads, this holds B's slug when A arrives, so A's routine
            // ends without equipping. The holder is tested again as it may have gone during the
            // wait.
            if (currentItemToSelect != entry->slug || !holder) {
                co_return;
            }
        }
        holder->SelectItem(entry->slug, 0, false);
    } else {
        holder->SelectItem("", 0, false);
    }
    // The list records holders, not pieces, so an unlocked or empty choice searches it for this
    // holder.
    std::vector<Ref<X_CustomItemHolder>>& locked = CharacterCreator::EquippedLockedItems;
    if (!entry || entry->unlocked) {
        if (const auto found = std::ranges::find(locked, holder); found != locked.end()) {
            locked.erase(found);
        }
    } else {
        locked.push_back(holder);
    }
    if (CharacterCreator::Characters) {
        CharacterCreator::Characters->RefreshSkin();
    }
    if (CosmeticsPanel* tab = ClothesTab()) {
        tab->HolderSelection->Refresh();
    }
}

// Changes the button's own copy of the piece, not itemsList, and CheckLocked then updates the
// overlay. With no match and nothing worn, the first button in the row is checked instead.
void ItemButtonsPanel::OnUnlockedItem(const GameItem& item) {
    Ref<ItemButton> shown;
    for (const Ref<ItemButton>& button : itemButtons) {
        if (button->Item && button->Item->slug == item.slug) {
            button->Item->unlocked = true;
            shown = button;
        }
    }
    if (!shown && CurrentItemHolder && !CurrentItemHolder->Items.HasItem() && !itemButtons.empty()) {
        shown = itemButtons.back();
    }
    if (shown) {
        shown->CheckLocked();
    }
}

void ItemButtonsPanel::BuyItem(ItemButton& button) {
    // The "None" button has no Item, so there is nothing to buy.
    if (button.Item) {
        ItemBuyMenu::Show(*button.Item, button.ItemTexture(), this);
    }
}

Task<> ItemButtonsPanel::ShowRoutine() {
    state = PanelStates::Transition;
    sceneObject->SetActive(true);
    // The state stays in transition until this returns, and SelectButton ignores clicks all that
    // time.
    co_await PlayCreatorClip(anim, "UIItemsPanelAppear");
    state = PanelStates::Active;
}

Task<> ItemButtonsPanel::HideRoutine() {
    state = PanelStates::Transition;
    // Awaited before the object is switched off, so that the clip has an active panel to play on.
    co_await PlayCreatorClip(anim, "UIItemsPanelDisappear");
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

}  // namespace tavrik
