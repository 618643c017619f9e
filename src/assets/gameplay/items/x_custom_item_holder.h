#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

class X_CustomItem;
class X_CustomItemHolder;
struct CustomItemInfo;

/// What a holder's slots hold, with one entry to a slot in each list.
struct ItemHolderEquippedItems {
    Ref<X_CustomItemHolder> Holder;
    std::vector<Ref<X_CustomItem>> CurrentItems;
    std::vector<std::string> CurrentItemSlugs;
    std::vector<int> CurrentItemIndeces;  ///< In the holder's AvailableItemSlugs; -1 when not listed.

    void Init(X_CustomItemHolder& holder);
    /// Null empties the slot.
    void SetItemAt(X_CustomItem* item, int slot);
    bool HasItemAt(int slot) const;
    bool HasItem() const { return HasItemAt(0) || HasItemAt(1); }
};

/// The slots in which a character wears or holds one kind of item.
class X_CustomItemHolder : public X_Power {
public:
    static void Describe(Fields<X_CustomItemHolder>& fields);

    std::string Name;     ///< Its key in a saved outfit.
    std::string BltName;  ///< The category of its game items.
    int MaxEquippableItemCount = 1;
    std::vector<std::string> AvailableItemSlugs;
    std::vector<std::string> DefaultItems{""};  ///< By slot.
    ItemHolderEquippedItems Items;

    void Init() override;
    /// By its place in AvailableItemSlugs.
    void SelectItem(int itemIndex, int holderIndex);
    /// Without `forceNew`, an item of that slug that the slot already holds stays.
    virtual void SelectItem(const std::string& slug, int holderIndex, bool forceNew);
    void SelectNextItem(int holderIndex);
    void SelectPreviousItem(int holderIndex);

    bool CanEquip(std::string_view slug) const { return IndexOf(slug) >= 0; }
    /// In AvailableItemSlugs, or -1.
    int IndexOf(std::string_view slug) const;
    int TotalItemCount() const { return static_cast<int>(AvailableItemSlugs.size()); }
    std::string DefaultItemAt(int holderIndex) const;
    CustomItemInfo GetCustomItemInfo(bool useDefault) const;
};

/// Choosing one of its items also gives the character the skin of the same index.
class X_CustomItemHolder_Skin : public X_CustomItemHolder {
public:
    using X_CustomItemHolder::SelectItem;
    void SelectItem(const std::string& slug, int holderIndex, bool forceNew) override;
};

}  // namespace tavrik
