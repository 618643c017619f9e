#pragma once

#include <optional>
#include <vector>

#include "catalogue/elements/asset_pack_cache.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class ScreenOrientationDynamicLayout;
class Image;
class TextLabel;

/// One pack on sale: its cover, its name, its price, and a mark while it is new to the user. A tap opens its preview,
/// where it is bought.
class AssetPackWidget : public Component {
public:
    static void Describe(Fields<AssetPackWidget>& fields);

    void Initialize(const std::string& packId, const std::string& name, int coins, const std::string& cover);
    void UpdateView();
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPressed();
    Task<> LoadCover(std::string cover);

    Ref<TextLabel> nameText;
    Ref<TextLabel> coinsText;
    Ref<TextLabel> countText;
    Ref<Button> button;
    Ref<SceneObject> newAssetPackIcon;
    Ref<Image> coverPictureImage;
    Ref<SceneObject> loadingOverlay;
    Ref<SceneObject> coinsContainer;
    Ref<SceneObject> coinsIcon;
    std::string coverPicture;
    std::string id;
    int coinsAmount = 0;
    std::optional<AssetPack> assetPack;  ///< As the cache last held it.
};

/// The shop's packs, one widget each, in the catalogue's order. Hidden while there are none.
class ShopScreenAssetPacks : public Component {
public:
    static void Describe(Fields<ShopScreenAssetPacks>& fields);

    /// Builds the list once, and refreshes it afterwards.
    void Initialize();
    const std::vector<Ref<AssetPackWidget>>& Widgets() const { return assetPackWidgets; }

private:
    Task<> Build();
    void Refresh();

    Ref<SceneObject> widgetTemplate;
    Ref<ScreenOrientationDynamicLayout> dynamicLayout;
    std::vector<Ref<AssetPackWidget>> assetPackWidgets;
    bool isInit = false;
    TaskHandle building;
};

/// The packs on their own, for the main menu's collection-shop button.
class AssetPacksPanel : public UIPanel {
public:
    static void Describe(Fields<AssetPacksPanel>& fields);

    void Close();
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    Task<> ShowRoutine() override;
    Task<> BackRoutine() override;

    Ref<ShopScreenAssetPacks> assetPacks;
    Ref<Button> closeButton;
    Ref<Button> backButton;
};

}  // namespace tavrik
