#pragma once

#include <optional>
#include <vector>

#include "core/messages/messages.h"
#include "economy/wallet/economy_records.h"
#include "engine/math/color.h"
#include "ui/framework/orientation/screen_orientation_dynamic_layout.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class SelectableButton;
class EPLAuthenticationView;
class Image;
class ScrollView;
class Slider;
class SlidingToggle;
class TextLabel;
class UIParticleSystem;
class PayoutPanelController;
class ShopScreen;
class SuperLikesProductCategoryView;
class ShopScreenAssetPacks;

enum class ShopSubPanels { None, Get, Earn, Payout };
enum class ShopCategoryAnchor { None = -1, AssetPacks = 1, SuperLikes = 2 };

struct ShopScreenUiData : IUiData {
    ShopSubPanels SubPanel = ShopSubPanels::None;
    ShopCategoryAnchor TargetAnchor = ShopCategoryAnchor::AssetPacks;
};

/// The Get tab: a scrolling list of what coins buy, each category marking its anchor.
class ShopGetPanel : public Component {
public:
    static void Describe(Fields<ShopGetPanel>& fields);

    void Init();
    void Show(ShopCategoryAnchor anchor);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnScrollToSuperLikes(const ScrollToSuperLikesInShopEvent&);
    void OnScrollToCoins(const ScrollToCoinsInShopEvent&);
    Task<> SnapToTarget();

    Ref<ScrollView> scroller;
    Ref<UiRect> assetPacksAnchor;
    Ref<UiRect> superLikesAnchor;
    Ref<SuperLikesProductCategoryView> superLikes;
    ShopCategoryAnchor target = ShopCategoryAnchor::None;
    TaskHandle snapping;
};

/// One game's earnings on the Earn tab.
class GameEarningItem : public Component {
public:
    static void Describe(Fields<GameEarningItem>& fields);

    void UpdateData(const std::string& title, int adViews, int coins);

private:
    Ref<TextLabel> gameTitle;
    Ref<SceneObject> adViewsGroup;
    Ref<TextLabel> adViewsAmount;
    Ref<SceneObject> coinsGroup;
    Ref<TextLabel> coinsAmount;
    Ref<Image> background;
    Color evenItemIndexColor;
    Color unevenItemIndexColor;
};

/// A signed-in creator's earnings: the totals, the way to the next ad reward, and a row for each game.
class GameEarningsSubPanel : public Component {
public:
    static constexpr int AdRewardCoins = 5;

    static void Describe(Fields<GameEarningsSubPanel>& fields);

    void Init(ShopScreen& shop) { shopScreen = &shop; }
    void ShowPanel();
    void HidePanel() { sceneObject->SetActive(false); }
    void UpdateGameItems(const GameEarningsResponse& earnings);

private:
    Task<> Fetch();
    Ref<GameEarningItem> TakeRow();

    Ref<SceneObject> itemTemplate;
    Ref<SceneObject> container;
    Ref<SceneObject> noRevenuesHint;
    Ref<TextLabel> adsValue;
    Ref<TextLabel> coinsEarnedValue;
    Ref<TextLabel> totalValue;
    Ref<TextLabel> progressLabel;
    Ref<TextLabel> descriptionLabel;
    Ref<TextLabel> rewardAmountLabel;
    Ref<Image> progressFill;
    std::vector<Ref<GameEarningItem>> itemPool;
    std::vector<Ref<GameEarningItem>> activeGameItems;
    Ref<ShopScreen> shopScreen;
    TaskHandle fetch;
};

/// The Earn tab: what creators earn, and for a signed-in one their earnings.
class EarnCoinsPanel : public Component {
public:
    static void Describe(Fields<EarnCoinsPanel>& fields);

    void Init(ShopScreen& shop);
    void ShowPanel();
    void ShowWalletPanel();
    void OpenEconomyFaqUrl();

private:
    void OnEnable() override;
    void OnDestroy() override;

    Ref<SlidingToggle> skipToggle;
    Ref<SceneObject> skipGroup;
    Ref<SceneObject> introduction;
    Ref<SceneObject> signInHint;
    Ref<EPLAuthenticationView> signInView;
    Ref<GameEarningsSubPanel> gameEarnings;
    bool isInit = false;
};

/// Over a game, a shop page is drawn in its layer's place, in front of the game's controls; in the menu, among the
/// menu's pages. For the pages that have no canvas of their own.
void PlaceShopPageOverGame(UIPanel& page);

/// Everything around the coin wallet, in three tabs: Get, Earn and Payout.
class ShopScreen : public UIPanel {
public:
    static constexpr const char* HighlightStateKey = "HighlightState";

    static void Describe(Fields<ShopScreen>& fields);

    bool IsInit = false;
    Wallet Wallet;

    void SwitchPanel(ShopSubPanels subPanel);
    void SwitchToGetCoinsPanel() { SwitchPanel(ShopSubPanels::Get); }
    void SwitchToEarnCoinsPanel() { SwitchPanel(ShopSubPanels::Earn); }
    void SwitchToPayoutPanel() { SwitchPanel(ShopSubPanels::Payout); }
    void ShowLoadingScreen(const std::string& textKey);
    void HideLoadingScreen();
    static void OpenEconomyFaqUrl();
    /// 0 plain, 1 calling for attention, 2 open.
    int EarnHighlightState() const { return highlightState; }

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    Task<> ShowRoutine() override;
    Task<> BackRoutine() override;
    void Init();
    void UpdateWalletBalance(const tavrik::Wallet& wallet);
    void SetHighlightState(int state);
    void RefreshEarnHighlight();
    void OnAttachSuperLikeAttractor(const AttachSuperLikeParticleAttractorEvent& message);
    void OnAttachCoinsAttractor(const AttachCoinsParticleAttractorEvent& message);

    Ref<SelectableButton> getTab;
    Ref<SelectableButton> earnTab;
    Ref<SelectableButton> payoutTab;
    Ref<SceneObject> earnHighlight;
    Ref<TextLabel> coinsCounter;
    Ref<UiRect> counters;
    Ref<ShopGetPanel> getPanel;
    Ref<EarnCoinsPanel> earnPanel;
    Ref<PayoutPanelController> payoutPanel;
    Ref<ShopScreenAssetPacks> assetPacks;
    Ref<Transform> coinsAttractor;
    Ref<Transform> superLikesAttractor;
    Ref<Component> activeSubPanel;
    int highlightState = 0;
};

/// The Get tab's packs, moved between a column upright and a grid of two sideways, with the heights of its category
/// views for each shape.
class ShopScreenDynamicLayout : public ScreenOrientationDynamicLayout {
public:
    static void Describe(Fields<ShopScreenDynamicLayout>& fields);

    /// 0 without packs. Sideways two stand in each row, so a third takes a row of its own.
    static float AssetPackViewHeight(int packs, bool portrait, float portraitSize, float landscapeSize, float spacing);

    void UpdateUIOrientation(std::optional<ScreenOrientation> orientation) override;

private:
    float SuperLikesViewSizePortrait = 1075;
    float SuperLikesViewSizeLandscape = 390;
    float AssetPackWidgetSizePortrait = 480;
    float AssetPackWidgetSizeLandscape = 400;
    float AssetPacksSpacing = 20;
    std::vector<Ref<UiRect>> fixedHeightViews;  ///< The super likes' among them.
    Ref<UiRect> assetPackView;                  ///< Unless it is bound, the holder in use.
};

/// Once for each installation, a day after it, points the user to the shop.
class ExploreCoinsPopupPanel : public AnimatedPanel {
public:
    static constexpr int ShowDelayInDays = 1;
    static constexpr const char* HasSeenExplorePopup = "HasSeenExploreCoinsPopup";

    static void Describe(Fields<ExploreCoinsPopupPanel>& fields);
    /// Not yet seen, and the install a day old or of no known time.
    static bool IsDue();

    void OpenShop();
    void Skip() { Hide(); }

private:
    Task<> ShowRoutine() override;
};

}  // namespace tavrik
