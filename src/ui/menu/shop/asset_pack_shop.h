#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class Button;
class Image;
class TextLabel;

/// One pack on sale: its cover, its name, its price, and a mark while it is new to the user. A tap buys it.
class AssetPackWidget : public Component {
public:
    static void Describe(Fields<AssetPackWidget>& fields);

    void Initialize(const std::string& packId, const std::string& name, int coins, const std::string& cover);
    void UpdateView();
    void OnEnable() override;

private:
    void OnPressed();
    Task<> Buy();
    Task<> LoadCover(std::string cover);

    Ref<TextLabel> nameText;
    Ref<TextLabel> coinsText;
    Ref<TextLabel> countText;
    Ref<Button> button;
    Ref<SceneObject> newAssetPackIcon;
    Ref<Image> coverPictureImage;
    Ref<SceneObject> loadingOverlay;
    std::string coverPicture;
    std::string id;
    int coinsAmount = 0;
    TaskHandle purchase;
};

/// The shop's packs, one widget each, in the catalogue's order. Hidden while there are none.
class ShopScreenAssetPacks : public Component {
public:
    static void Describe(Fields<ShopScreenAssetPacks>& fields);

    /// Builds the list once, and refreshes it afterwards.
    void Initialize();

private:
    Task<> Build();
    void Refresh();

    Ref<SceneObject> widgetTemplate;
    Ref<SceneObject> content;
    std::vector<Ref<AssetPackWidget>> assetPackWidgets;
    bool isInit = false;
    TaskHandle building;
};

}  // namespace tavrik
