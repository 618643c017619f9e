#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/elements/game_element.h"
#include "engine/platform/screen.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class Button;
class Light;
class PreviewGameElementItem;
class ProAssetsPreviewPanel;
class RichTranslationText;
class TextLabel;

/// What the preview opens with: the pack, and the element to show first (empty for the pack's first).
struct ProAssetsPreviewPanelUIData : IUiData {
    std::string AssetPackId;
    std::string AssetSlug;  ///< Kept up to date with the element on show.
};

/// A live model of one element, turning by itself, with a spinner while its bundles load.
class AssetPreviewer : public Component {
public:
    static constexpr double WaitForRenderTime = 0.2;

    static void Describe(Fields<AssetPreviewer>& fields);

    void LoadAsset(const std::string& slug);
    void Clear();
    const std::string& Slug() const { return assetSlug; }
    bool IsLoading() const { return loadingRoutine.IsRunning(); }

private:
    Task<> LoadRoutine(std::string slug);
    void Render(const std::string& slug);

    Ref<SceneObject> loadingIndicator;
    Ref<SceneObject> assetRenderImage;
    std::string assetSlug;
    TaskHandle loadingRoutine;
};

/// The bottom of a preview. It has room for the pack's assets and for another view, of which the panel shows the first.
class ProAssetsPreviewFooter : public Component {
public:
    static void Describe(Fields<ProAssetsPreviewFooter>& fields);

    void ShowAssetPackView();

private:
    Ref<SceneObject> viewAssetPackAssets;
    Ref<SceneObject> otherView;
};

/// The pack's elements, a page at a time, of which the one selected is shown in the preview.
class ProAssetsPreviewGameElementButtons : public SelectionButtonGroup {
public:
    static constexpr int MinimumPooled = 10;
    static constexpr int MaximumPooled = 10000;

    static void Describe(Fields<ProAssetsPreviewGameElementButtons>& fields);

    void Init() override;
    void AddButtons(const std::vector<GameElement>& elements);
    void SelectButton(SelectableButton* button) override;
    using SelectionButtonGroup::SelectButton;
    /// Shows the button of that element as selected, if it is on the strip, without previewing it again.
    void MarkSelected(const std::string& slug);
    void Clear();
    Ref<Button> LoadMoreButton() const { return loadMoreButton; }
    const std::vector<Ref<PreviewGameElementItem>>& ActiveItems() const { return activeItems; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void LoadMore();
    Ref<PreviewGameElementItem> Take();
    void Return(const Ref<PreviewGameElementItem>& item);

    Ref<ProAssetsPreviewPanel> assetsPreviewPanel;
    Ref<SceneObject> elementButtonTemplate;
    Ref<Button> loadMoreButton;
    Ref<Transform> buttonHolderPortrait;
    Ref<Transform> buttonHolderLandscape;
    std::vector<Ref<PreviewGameElementItem>> itemPool;
    std::vector<Ref<PreviewGameElementItem>> activeItems;
    bool isPoolInit = false;
};

/// A pack before it is bought: what it holds, a live model of each element, and its price.
class ProAssetsPreviewPanel : public UIPanel {
public:
    static constexpr int Limit = 29;

    static void Describe(Fields<ProAssetsPreviewPanel>& fields);

    void PreviewAsset(const std::string& slug);
    void LoadPage();
    void Close();
    void GoBack();
    void OnBuyPressed();
    /// The element on show.
    const std::string& PreviewedSlug() const { return previewData.AssetSlug; }
    int AssetPackItemCount() const { return assetPackItemCount; }

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Close(); }

private:
    void OnShow(const UiData& data) override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> BackRoutine() override;
    void OnEnable() override;
    void OnDisable() override;
    Task<> InnerShow();
    void LayOut(std::optional<ScreenOrientation> orientation);
    void UpdateAssetPackView();
    void PreviewFirstAsset();
    void OnOrientationChanged(ScreenOrientation orientation);
    void Reset();
    Task<> Purchase();
    void GoToShop();
    AssetPreviewer& CurrentPreviewer() const;

    Ref<Button> closeButton;
    Ref<Button> backButton;
    Ref<RichTranslationText> descriptionPortrait;
    Ref<RichTranslationText> descriptionLandscape;
    Ref<Button> buyAssetPackButtonPortrait;
    Ref<Button> buyAssetPackButtonLandscape;
    Ref<TextLabel> buyAssetPackButtonPortraitLabel;
    Ref<TextLabel> buyAssetPackButtonLandscapeLabel;
    Ref<ProAssetsPreviewFooter> footerPortrait;
    Ref<ProAssetsPreviewFooter> footerLandscape;
    Ref<SceneObject> viewPortrait;
    Ref<SceneObject> viewLandscape;
    Ref<SceneObject> loadingOverlay;
    Ref<ProAssetsPreviewGameElementButtons> assetPreviewButtons;
    Ref<AssetPreviewer> assetPreviewerPortrait;
    Ref<AssetPreviewer> assetPreviewerLandscape;
    Ref<Light> directionalLight;
    Ref<TextLabel> titlePortrait;
    Ref<TextLabel> titleLandscape;

    std::string assetPackId;
    int offset = 0;
    ProAssetsPreviewPanelUIData previewData;
    int assetPackItemCount = 0;
    TaskHandle purchase;
};

}  // namespace tavrik
