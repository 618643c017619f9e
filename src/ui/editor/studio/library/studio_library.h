#pragma once

#include <vector>

#include "engine/ui/events/pointer_listeners.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/main_assets_library_panel.h"

namespace tavrik {

class AssetInventoryItem;
class ContextMenuLoadOutWeaponCard;
class MenuLoadOut_WeaponSelectButtonGroup;
class MenuLoadOutEditor_WeaponButton;
class TavrikStudioAssetLibraryItem;
class TextLabel;
class Toggle;
class ToggleGroup;

/// Studio's tab of one category of the library.
class TavrikStudioCollectionCategoryToggle : public Component {
public:
    static void Describe(Fields<TavrikStudioCollectionCategoryToggle>& fields);

    Ref<Toggle> toggle;
    Ref<TextLabel> label;
    int categoryIndex = 0;  ///< Its place in the list of categories; 0 is "All".

    /// Turning it on shows its category in the game scene's library.
    void Init(ToggleGroup& group, int index, const AssetCategory& category);
    void Select();

private:
    void OnToggled(bool on);
};

/// Studio's library, which stays beside the world: category tabs over a grid whose tiles can be dragged into the scene
/// as soon as their asset is loaded, which it loads in the background. A tick goes to the tray, and is saved, at once.
class TavrikStudioAssetsLibraryPanel : public MainAssetsLibraryPanel {
public:
    static void Describe(Fields<TavrikStudioAssetsLibraryPanel>& fields);

    /// Showing it opens it.
    Task<> Open() override;
    void ToggleDownloadingAssets(bool show);

    const std::vector<Ref<TavrikStudioAssetLibraryItem>>& LibraryItems() const { return libraryItems; }
    const std::vector<Ref<TavrikStudioCollectionCategoryToggle>>& CategoryToggles() const { return categoryToggles; }
    /// A page's bundles are loading.
    bool IsDownloading() const;

protected:
    void OnEnable() override;
    Task<bool> Initialize() override;
    Task<bool> LoadCategories() override;
    void Clear() override;
    void OnStartLoadingAssets() override;
    void OnFinishLoadingAssets() override;
    AssetLibraryItem& AddAssetLibraryItem(const GameElement& element) override;

private:
    static Task<> LoadBundlesOfPage(Ref<TavrikStudioAssetsLibraryPanel> panel, int batch,
                                    std::vector<tavrik::GameElement> elements);

    Ref<ToggleGroup> categoriesToggleGroup;
    Ref<TavrikStudioCollectionCategoryToggle> categoryToggleTemplate;
    Ref<SceneObject> downloadingAssets;
    std::vector<Ref<TavrikStudioCollectionCategoryToggle>> categoryToggles;
    std::vector<Ref<TavrikStudioAssetLibraryItem>> libraryItems;
    std::vector<tavrik::GameElement> activeGameElements;
    int batch = 0;  ///< Counts the loadings of bundles and the grid's refills: only the latest acts on the tiles.
    bool opening = false;
};

/// A tile of Studio's library. Once its asset is loaded an inventory tile lies over it, which is dragged into the
/// scene as the tray's entries are; the button in its corner puts it in the tray or takes it out.
class TavrikStudioAssetLibraryItem : public AssetLibraryItem, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<TavrikStudioAssetLibraryItem>& fields);

    static constexpr float NotLoadedAlpha = 0.3f;

    void Initialize(const tavrik::GameElement& element, std::shared_ptr<ISelectAssetAction> action,
                    const IAssetsRepository* repository, bool loadIcon) override;
    void SetIconTextureCallback(std::shared_ptr<Texture> texture, const std::string& slug) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

    /// Logs when the asset is not loaded yet.
    void InitializeInventory(const tavrik::GameElement& element);
    /// Gives whether it could.
    bool TryInitializeInventory(const tavrik::GameElement& element);
    void SetIconAlpha(float alpha);

    bool IsDraggable() const;
    Ref<AssetInventoryItem> Inventory() const { return assetInventory; }
    float IconAlpha() const;
    Ref<Button> AddToTrayButton() const { return addToTrayButton; }

protected:
    void OnWake() override;

private:
    Ref<Image> favoriteIcon;
    Ref<AssetInventoryItem> assetInventory;
    Ref<Button> addToTrayButton;
};

/// A tile of a picker that chooses one asset, lit while the pointer is over it.
class TavrikStudioChooseAssetItem : public AssetLibraryItem, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<TavrikStudioChooseAssetItem>& fields);

    void OnPointerEnter(PointerEvent&) override;
    void OnPointerExit(PointerEvent&) override;

private:
    void OnEnable() override;

    Ref<SceneObject> backgroundHover;
};

/// The tile of a weapon in Studio's loadout picker: choosing it only marks it, and the picker does the rest.
class TavrikStudioChooseLoadoutItem : public AssetLibraryItem {
public:
    static void Describe(Fields<TavrikStudioChooseLoadoutItem>& fields);

    void OnSelect() override { IsOn = true; }
};

/// Studio's one weapon picker of the loadout page, shown beside it for the card that is folded open. It stays awake,
/// so that the cards can reach it; its group's object is the window.
class TavrikStudioLoadoutPanel : public Component {
public:
    static void Describe(Fields<TavrikStudioLoadoutPanel>& fields);

    static Ref<TavrikStudioLoadoutPanel> Instance() { return instance; }

    /// The weapon's tile was chosen.
    void OnWeaponButtonSelected(MenuLoadOutEditor_WeaponButton& button);
    /// Shows the picker editing that card's weapon.
    void ShowFor(ContextMenuLoadOutWeaponCard& card);
    void Hide();
    bool IsShownFor(const ContextMenuLoadOutWeaponCard& card) const;

    Ref<MenuLoadOut_WeaponSelectButtonGroup> WeaponSelectButtonGroup() const { return weaponSelectButtonGroup; }
    Ref<AssetLibraryItem> CurrentSelection() const { return currentSelection; }

private:
    void OnWake() override;
    void OnDisable() override { Hide(); }
    void OnDestroy() override;

    static inline Ref<TavrikStudioLoadoutPanel> instance;

    Ref<MenuLoadOut_WeaponSelectButtonGroup> weaponSelectButtonGroup;
    Ref<AssetLibraryItem> currentSelection;
};

}  // namespace tavrik
