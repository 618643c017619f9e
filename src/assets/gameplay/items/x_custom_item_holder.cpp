/*
 * Manages the slots in which a character holds one kind of item, creating and destroying the
 * pieces as items are chosen. Choices by index, by stepping and by default all end in the virtual
 * SelectItem that takes a slug, so the skin holder can add its skin change there. Items keeps
 * three parallel lists of piece, slug and index, which SetItemAt updates together. Init must size
 * them before a slot can be filled.
 */
#include "assets/gameplay/items/x_custom_item_holder.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item.h"
#include "core/facades/x_asset_storage.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"

namespace tavrik {

void ItemHolderEquippedItems::Init(X_CustomItemHolder& holder) {
    Holder = &holder;
    // A negative count is clamped first, since it would turn into a huge size when converted.
    const std::size_t slots = std::max(holder.MaxEquippableItemCount, 0);
    CurrentItems.resize(slots);
    CurrentItemSlugs.resize(slots);
    CurrentItemIndeces.resize(slots);
}

void ItemHolderEquippedItems::SetItemAt(X_CustomItem* item, int slot) {
    // The checked access throws for a bad slot before any list has changed, and so covers the
    // unchecked ones below. An empty slot has an empty slug, and normally the index -1.
    CurrentItems.at(slot) = item;
    CurrentItemSlugs[slot] = item ? item->slug : "";
    CurrentItemIndeces[slot] = Holder->IndexOf(CurrentItemSlugs[slot]);
}

bool ItemHolderEquippedItems::HasItemAt(int slot) const {
    return slot >= 0 && slot < std::ssize(CurrentItems) && CurrentItems[slot];
}

TAVRIK_REGISTER(X_CustomItemHolder);
TAVRIK_REGISTER(X_CustomItemHolder_Skin);

void X_CustomItemHolder::Describe(Fields<X_CustomItemHolder>& fields) {
    fields.Add("Name", &X_CustomItemHolder::Name);
    fields.Add("BltName", &X_CustomItemHolder::BltName);
    fields.Add("MaxEquippableItemCount", &X_CustomItemHolder::MaxEquippableItemCount);
    fields.Add("AvailableItemSlugs", &X_CustomItemHolder::AvailableItemSlugs);
    fields.Add("DefaultItems", &X_CustomItemHolder::DefaultItems);
}

void X_CustomItemHolder::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    Items.Init(*this);
    // Placeholders go before the defaults are chosen; afterwards this loop would also find the
    // renderers of the new items.
    for (const Ref<Renderer>& placeholder : GetComponentsInChildren<Renderer>()) {
        Destroy(placeholder->sceneObject);
    }
    for (int slot = 0; slot < std::min<int>(DefaultItems.size(), MaxEquippableItemCount); ++slot) {
        SelectItem(DefaultItems[slot], slot, false);
    }
}

int X_CustomItemHolder::IndexOf(std::string_view slug) const {
    const auto found = std::ranges::find(AvailableItemSlugs, slug);
    return found == AvailableItemSlugs.end() ? -1 : static_cast<int>(found - AvailableItemSlugs.begin());
}

std::string X_CustomItemHolder::DefaultItemAt(int holderIndex) const {
    return holderIndex < std::ssize(DefaultItems) ? DefaultItems[holderIndex] : "";
}

// The result has one entry for each slot. Before Init the slug list is empty, so even the current
// outfit is reported as the defaults. With two slots and one default "a", the defaults are "a" and
// an empty slug.
CustomItemInfo X_CustomItemHolder::GetCustomItemInfo(bool useDefault) const {
    CustomItemInfo info{.Name = Name};
    for (int slot = 0; slot < MaxEquippableItemCount; ++slot) {
        const bool hasSlot = slot < std::ssize(Items.CurrentItemSlugs);
        info.CurrentItemSlugs.push_back(useDefault || !hasSlot ? DefaultItemAt(slot) : Items.CurrentItemSlugs[slot]);
    }
    return info;
}

void X_CustomItemHolder::SelectItem(int itemIndex, int holderIndex) {
    SelectItem(AvailableItemSlugs.at(itemIndex), holderIndex, false);
}

void X_CustomItemHolder::SelectItem(const std::string& slug, int holderIndex, bool forceNew) {
    if (const Ref<X_CustomItem> held = Items.CurrentItems.at(holderIndex)) {
        if (!forceNew && held->slug == slug) {
            return;
        }
        // The held piece goes before the new one is looked up, so an empty or unknown slug leaves
        // the slot empty.
        Item->DestroyChild(held->sceneObject);
    }
    const Ref<X_CustomItem> original = slug.empty() ? nullptr : XAssetStorage::GetCustomItemBySlug(slug);
    if (!original) {
        Items.SetItemAt(nullptr, holderIndex);
        return;
    }
    const Ref<SceneObject> piece = Item->InstantiateChild(original->sceneObject, transform);
    // It is seen as its wearer is, also by the cameras that see only characters.
    piece->SetLayerWithChildren(sceneObject->Layer());
    Items.SetItemAt(piece->GetComponent<X_CustomItem>(), holderIndex);
    // The new piece comes with the materials of its original, so the current skin has to be
    // applied again to cover it.
    if (X_Custom* custom = GetComponentInParent<X_Custom>(); custom && custom->GetCurrentSkin()) {
        custom->ApplySkin(*custom->GetCurrentSkin());
    }
}

void X_CustomItemHolder::SelectNextItem(int holderIndex) {
    if (TotalItemCount() > 0) {
        // An unlisted item has index -1, so the next one is 0, the first. With three items, index
        // 2 wraps to 0. The count test above also prevents a modulo by zero.
        SelectItem((Items.CurrentItemIndeces.at(holderIndex) + 1) % TotalItemCount(), holderIndex);
    }
}

void X_CustomItemHolder::SelectPreviousItem(int holderIndex) {
    if (TotalItemCount() > 0) {
        const int current = Items.CurrentItemIndeces.at(holderIndex);
        // Both 0 and -1 wrap to the last item: with three items they give 2, while 2 gives 1.
        SelectItem((current > 0 ? current : TotalItemCount()) - 1, holderIndex);
    }
}

void X_CustomItemHolder_Skin::SelectItem(const std::string& slug, int holderIndex, bool forceNew) {
    // Compares the stored slug and not the piece, so asking for an empty slug in an empty slot
    // also ends here.
    if (!forceNew && slug == Items.CurrentItemSlugs.at(holderIndex)) {
        return;
    }
    // Must come before the skin change, because it sets the index that chooses the skin.
    X_CustomItemHolder::SelectItem(slug, holderIndex, forceNew);
    if (X_Custom* custom = GetComponentInParent<X_Custom>()) {
        custom->ApplySkin(Items.CurrentItemIndeces[holderIndex]);
    }
}

}  // namespace tavrik
