/*
 * Lists the loaded pieces that a holder offers, as copies of one template button. Each refresh
 * destroys the copies made before and builds new ones, so nothing is pooled. The template is
 * looked up once, before any copy exists, and is not kept in currentButtons, so clearing leaves it
 * alone.
 */
#include "ui/avatar/creator/select_items_panel.h"

#include "assets/gameplay/items/x_custom_item.h"
#include "assets/gameplay/items/x_custom_item_holder.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "multiplayer/avatars/creator/character_creator.h"

namespace tavrik {

TAVRIK_REGISTER(SelectItemButton);
TAVRIK_REGISTER(SelectItemsPanel);

void SelectItemButton::Describe(Fields<SelectItemButton>&) {}

void SelectItemButton::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    // Depends on the child path "IconBG/icon"; if it is not found, iconImage is null and
    // SetCustomItem leaves the picture out.
    const Ref<Transform> icon = transform->Find("IconBG/icon");
    iconImage = icon ? icon->sceneObject->GetComponent<Image>() : nullptr;
    itemDescription = GetComponentInChildren<TextLabel>(Include::Inactive);
}

void SelectItemButton::SetCustomItem(X_CustomItem& item) {
    // A fresh copy may not be set up yet, and the parts below are found by Init.
    Init();
    myCustomItem = &item;
    if (iconImage) {
        iconImage->sprite = item.icon;
    }
    if (itemDescription) {
        itemDescription->SetPlainText(item.description);
    }
}

void SelectItemsPanel::Describe(Fields<SelectItemsPanel>&) {}

void SelectItemsPanel::Init() {
    if (!std::exchange(IsInit, true)) {
        buttonTemplate = GetComponentInChildren<SelectItemButton>(Include::Inactive);
    }
}

void SelectItemsPanel::Show(X_CustomItemHolder& holder) {
    sceneObject->SetActive(true);
    RefreshItemButtons(holder);
}

void SelectItemsPanel::Hide() {
    sceneObject->SetActive(false);
}

void SelectItemsPanel::RefreshItemButtons(X_CustomItemHolder& holder) {
    Init();
    ClearItemButtons();
    for (const std::string& slug : holder.AvailableItemSlugs) {
        if (slug.empty()) {
            continue;
        }
        // Nothing is loaded here: slugs "", "a" and "b" with only "b" loaded give a single button.
        if (const Ref<X_CustomItem> item = TavrikAssetBundles::GetLoadedCustomItemBySlug(slug)) {
            InstantiateItemButton(*item);
        }
    }
}

void SelectItemsPanel::ClearItemButtons() {
    for (const Ref<SelectItemButton>& button : currentButtons) {
        // Skips references that no longer lead to a button.
        if (button) {
            CharacterCreator::DestroyChildObject(*button->sceneObject);
        }
    }
    currentButtons.clear();
}

void SelectItemsPanel::InstantiateItemButton(X_CustomItem& item) {
    // Without a template the panel simply stays empty.
    if (!buttonTemplate) {
        return;
    }
    const Ref<SceneObject> copy =
        CharacterCreator::InstantiateChildObject(*buttonTemplate->sceneObject, *buttonTemplate->transform->Parent());
    const Ref<SelectItemButton> button = copy ? copy->GetComponent<SelectItemButton>() : nullptr;
    if (!button) {
        return;
    }
    currentButtons.push_back(button);
    button->SetCustomItem(item);
    // Activated last, so that a copy of a hidden template appears only once it is filled.
    copy->SetActive(true);
}

}  // namespace tavrik
