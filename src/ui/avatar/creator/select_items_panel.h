#pragma once

#include <vector>

#include "core/components/init_role.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;
class X_CustomItem;
class X_CustomItemHolder;

/// One loaded piece of the picker: its icon and description.
class SelectItemButton : public Component, public IInit {
public:
    static void Describe(Fields<SelectItemButton>& fields);

    Ref<X_CustomItem> myCustomItem;

    void Init() override;
    void SetCustomItem(X_CustomItem& item);

private:
    Ref<Image> iconImage;
    Ref<TextLabel> itemDescription;
};

/// A plain picker of the loaded pieces that one holder offers.
class SelectItemsPanel : public Component, public IInit {
public:
    static void Describe(Fields<SelectItemsPanel>& fields);

    std::vector<Ref<SelectItemButton>> currentButtons;

    void Init() override;
    void Show(X_CustomItemHolder& holder);
    void Hide();
    void RefreshItemButtons(X_CustomItemHolder& holder);
    void ClearItemButtons();
    void InstantiateItemButton(X_CustomItem& item);

private:
    Ref<SelectItemButton> buttonTemplate;
};

}  // namespace tavrik
