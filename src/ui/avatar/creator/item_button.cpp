/*
 * Fills and recycles buttons that show one catalogue piece each, or "None". SetItem copies the
 * piece, sets its texts and colours at once and requests the icon, which arrives later and is
 * accepted only if the button still shows the same slug. Icons are released by the slug in Item,
 * so the old icon has to go before Item changes. TakePooled reuses hidden buttons, so each fill
 * must overwrite what the last piece left.
 */
#include "ui/avatar/creator/item_button.h"

#include <algorithm>

#include "assets/gameplay/items/x_custom_item.h"
#include "backend/pictures/remote_texture_loader.h"
#include "backend/pictures/texture_urls.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/io/enum_names.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "ui/avatar/item_buy_menu.h"

namespace tavrik {

TAVRIK_REGISTER(ItemButton);

void ItemButton::Describe(Fields<ItemButton>& fields) {
    fields.Base<SelectableButton>();
    // Most Required parts are used without a null test. The two lists may be empty, and stats are
    // written only when there are at least two labels.
    fields.Required("outline", &ItemButton::outline);
    fields.Required("iconBackGround", &ItemButton::iconBackGround);
    fields.Add("rarityBackgrounds", &ItemButton::rarityBackgrounds);
    fields.Required("loadingIndicator", &ItemButton::loadingIndicator);
    fields.Required("lockedOverlay", &ItemButton::lockedOverlay);
    fields.Required("iconImage", &ItemButton::iconImage);
    fields.Required("itemName", &ItemButton::itemName);
    fields.Required("rarity", &ItemButton::rarity);
    fields.Add("statTexts", &ItemButton::statTexts);
}

void ItemButton::Init() {
    if (!IsInit) {
        SelectableButton::Init();
        outline->SetEnabled(IsSelected);
    }
}

void ItemButton::OnDestroy() {
    ClearIcon();
}

void ItemButton::SetItem(const GameItem* entry) {
    Init();
    ClearIcon();
    if (!entry) {
        // A request for the previous piece may still be running on this path;
        // RemoteTextureCallBack turns its result away because Item is empty.
        SetEmpty();
        return;
    }
    Item = *entry;
    iconBackGround->SetEnabled(true);
    itemName->SetPlainText(entry->title);
    rarity->SetPlainText(entry->rarity);
    const Color color = X_CustomItem::GetRarityColor(RarityOfText(entry->rarity));
    for (const Ref<Image>& background : rarityBackgrounds) {
        // Each background keeps its own alpha and takes only the rarity's colour.
        background->color = color.WithAlpha(background->color.a);
    }
    iconImage->SetEnabled(false);
    loadingIndicator->SetActive(true);
    CheckLocked();
    SetStatTexts(*entry);
    // Ends the request for the piece shown before, so that its icon is not awaited any longer.
    iconRequest.Stop();
    iconRequest = StartRoutine(RequestIcon(entry->slug));
}

// The slug is taken by value because it is needed after the await, when the piece it came from may
// be gone.
Task<> ItemButton::RequestIcon(std::string slug) {
    std::shared_ptr<Texture> texture = co_await RemoteTextureUtil::LoadItemIconResized(slug);
    RemoteTextureCallBack(std::move(texture), slug);
}

void ItemButton::RemoteTextureCallBack(std::shared_ptr<Texture> texture, const std::string& slug) {
    if (!Item || Item->slug != slug) {
        // Reused for another piece meanwhile.
        RemoteTextureUtil::DestroyTexture(TextureURLs::ItemIcon(slug));
        return;
    }
    loadingIndicator->SetActive(false);
    // A null texture leaves the icon hidden, with the loading sign already off.
    if (texture) {
        iconImage->sprite = std::move(texture);
        iconImage->SetEnabled(true);
    }
}

void ItemButton::ClearIcon() {
    if (iconImage && iconImage->sprite.texture) {
        if (Item) {
            RemoteTextureUtil::DestroyTexture(TextureURLs::ItemIcon(Item->slug));
        }
        iconImage->sprite = nullptr;
    }
}

// Call ClearIcon first: resetting Item loses the slug by which the icon's texture is released.
void ItemButton::SetEmpty() {
    Item.reset();
    iconBackGround->SetEnabled(false);
    iconImage->SetEnabled(false);
    loadingIndicator->SetActive(false);
    lockedOverlay->SetActive(false);
    itemName->SetPlainText("");
    rarity->SetPlainText(ToUpper(Localize(None)));
    for (const Ref<Image>& background : rarityBackgrounds) {
        background->color = X_CustomItem::GetRarityColor(RarityType::Basic).WithAlpha(background->color.a);
    }
    for (const Ref<TextLabel>& stat : statTexts) {
        stat->SetPlainText("");
    }
}

void ItemButton::SetStatTexts(const GameItem& entry) {
    if (statTexts.size() >= 2) {
        ItemBuyMenu::SetStatTexts(entry, *statTexts[0], *statTexts[1]);
    }
}

void ItemButton::CheckLocked() {
    lockedOverlay->SetActive(Item && !Item->unlocked);
}

void ItemButton::SelectButton() {
    SelectableButton::SelectButton();
    outline->SetEnabled(true);
}

void ItemButton::DeselectButton() {
    SelectableButton::DeselectButton();
    outline->SetEnabled(false);
}

std::shared_ptr<Texture> ItemButton::ItemTexture() const {
    return iconImage ? iconImage->sprite.texture : nullptr;
}

// A piece with an unknown rarity is sorted and coloured as Basic, though SetItem still prints its
// text as it stands.
RarityType RarityOfText(std::string_view rarity) {
    return ParseEnum<RarityType>(rarity).value_or(RarityType::Basic);
}

Task<> LookAtCurrentItemButton(Ref<ScrollView> scrollRect, Ref<ItemButton> button) {
    co_await EndOfFrame();
    if (!scrollRect || !button) {
        co_return;
    }
    // The buttons were only just added and reordered, so their positions are brought up to date
    // before scrolling.
    UiRect::LayOutNow();
    if (const Ref<UiRect> rect = button->sceneObject->GetComponent<UiRect>()) {
        scrollRect->Reveal(*rect);
    }
}

Ref<ItemButton> ItemButton::TakePooled(std::vector<Ref<ItemButton>>& pool, ItemButton& prototype,
                                       Transform& container) {
    Ref<ItemButton> button;
    // Tests the button's own active flag, since inside a hidden panel every button would be
    // inactive by hierarchy. A reused button keeps its parent, so a pool should serve one
    // container.
    const auto pooled = std::ranges::find_if(
        pool, [](const Ref<ItemButton>& candidate) { return candidate && !candidate->sceneObject->IsActiveSelf(); });
    if (pooled != pool.end()) {
        // Copied before the erase, which invalidates the iterator.
        button = *pooled;
        pool.erase(pooled);
    } else {
        const Ref<SceneObject> copy = CharacterCreator::InstantiateChildObject(*prototype.sceneObject, container);
        button = copy ? copy->GetComponent<ItemButton>() : nullptr;
    }
    if (button) {
        button->sceneObject->SetActive(true);
    }
    return button;
}

}  // namespace tavrik
