#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/gameplay/items/x_custom_item.h"
#include "catalogue/elements/custom_item_list.h"
#include "ui/framework/selection/selectable_button.h"

namespace tavrik {

class Image;
class ScrollView;
class TextLabel;
class Texture;

/// One catalogue piece of the creator's lists, or "None": its icon on its rarity's colour, name, rarity and stats, and
/// a lock while it is not unlocked.
class ItemButton : public SelectableButton {
public:
    static void Describe(Fields<ItemButton>& fields);

    static constexpr const char* None = "None";

    std::optional<GameItem> Item;  ///< None for the "None" button.

    void Init() override;
    virtual void SetItem(const GameItem* entry);
    void SetEmpty();
    void ClearIcon();
    void SetStatTexts(const GameItem& entry);
    void CheckLocked();
    void SelectButton() override;
    void DeselectButton() override;
    std::shared_ptr<Texture> ItemTexture() const;
    /// A hidden button of the pool, taken out of it, or else a new copy of the template in the container; shown.
    static Ref<ItemButton> TakePooled(std::vector<Ref<ItemButton>>& pool, ItemButton& prototype, Transform& container);

private:
    void OnDestroy() override;
    Task<> RequestIcon(std::string slug);
    void RemoteTextureCallBack(std::shared_ptr<Texture> texture, const std::string& slug);

    Ref<Image> outline;
    Ref<Image> iconBackGround;
    std::vector<Ref<Image>> rarityBackgrounds;
    Ref<SceneObject> loadingIndicator;
    Ref<SceneObject> lockedOverlay;
    Ref<Image> iconImage;
    Ref<TextLabel> itemName;
    Ref<TextLabel> rarity;
    std::vector<Ref<TextLabel>> statTexts;
    TaskHandle iconRequest;
};

/// A catalogue rarity, in any case; Basic when it names none.
RarityType RarityOfText(std::string_view rarity);

/// At the end of the frame, scrolls the row of item buttons just so far that this one shows.
Task<> LookAtCurrentItemButton(Ref<ScrollView> scrollRect, Ref<ItemButton> button);

}  // namespace tavrik
