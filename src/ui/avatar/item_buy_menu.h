#pragma once

#include <memory>

#include "catalogue/elements/custom_item_list.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class Image;
class TextLabel;
class Texture;

/// Whoever opened the buy menu, told when the piece has been bought.
class IItemUnlockListener {
public:
    virtual ~IItemUnlockListener() = default;
    virtual void OnUnlockedItem(const GameItem& item) = 0;
};

struct ItemBuyMenuData : IUiData {
    GameItem Item;
    std::shared_ptr<Texture> IconTexture;  ///< Null to fetch the item's icon.
    IItemUnlockListener* Opener = nullptr;
};

/// Offers one locked piece for coins: its name, rarity, icon, two stat lines and price. The buy button is enabled only
/// while the coins cover the price; buying takes them on the backend and unlocks the piece at once.
class ItemBuyMenu : public AnimatedPanel {
public:
    static void Describe(Fields<ItemBuyMenu>& fields);

    static constexpr const char* BoughtOrigin = "Bought in the buy menu.";

    static inline Ref<ItemBuyMenu> instance;
    static inline IItemUnlockListener* CurrentBuyMenu = nullptr;
    /// While set, a change of the game's UI sub-state closes the menu.
    static inline bool IsCoinsMenuOpen = false;
    static inline GameItem CurrentItem;

    static void Show(const GameItem& item, std::shared_ptr<Texture> iconTex, IItemUnlockListener* opener);
    static void HideMenu();
    /// The two labels show the first two of attack, defense, HP, speed and jump that are above 0.
    static void SetStatTexts(const GameItem& item, TextLabel& first, TextLabel& second);
    /// Whether the signed-in user's coins are known and cover the price.
    static bool CanAfford(int price);

    void Buy();
    Task<> BuyAndUnlockItem();
    void OpenCoinsMenu();

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow(const UiData& data) override;
    Task<> HideRoutine() override;
    Task<> LoadIcon(std::string slug);
    void LogMenuEvent(const char* gameEvent);

    Ref<TextLabel> itemName;
    Ref<Image> icon;
    Ref<Image> rarityBG;
    Ref<TextLabel> rarity;
    Ref<TextLabel> PriceText;
    Ref<TextLabel> BuyText;
    Ref<TextLabel> TooltipText;
    Ref<TextLabel> statText1;
    Ref<TextLabel> statText2;
    Ref<Button> buyButton;
    TaskHandle iconLoad;
    TaskHandle buying;
};

}  // namespace tavrik
