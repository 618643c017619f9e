/*
 * Shows the shop with its Get, Earn and Payout tabs and coin counter, along with a popup that
 * leads into it and its layout. ShopScreen::Init prepares the sub panels and switches them off;
 * ShowRoutine then picks one from the UI data through SwitchPanel, which leaves one active. The
 * last fetched balance is shown at once, and later ones arrive through BalanceChangedEvent. The
 * Earn tab chooses between introduction, sign-in and earnings, and its earnings panel calls back
 * into the shop for the loading overlay and to leave the tab on failure.
 */
#include "ui/menu/shop/shop_screen.h"

#include <algorithm>
#include <cmath>

#include "backend/cloud/cloud_manager.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_time.h"
#include "economy/packs/asset_pack_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/input/input.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/platform/desktop.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/ui_particle_system.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "hosted/cloud_authentication.h"
#include "ui/account/sign_in/epl_authentication_view.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/values/sliding_toggle.h"
#include "ui/menu/shell/menu_widgets.h"
#include "ui/menu/shop/asset_pack_shop.h"
#include "ui/menu/shop/payouts.h"
#include "ui/menu/shop/super_like_products.h"

namespace tavrik {

namespace {

bool IsSignedIn() {
    if (!CloudManager::HasInit()) {
        return false;
    }
    const auto user = CloudManager::Auth()->CurrentUser();
    return user && !user->IsAnonymous;
}

}  // namespace

TAVRIK_REGISTER(ShopGetPanel);
TAVRIK_REGISTER(GameEarningItem);
TAVRIK_REGISTER(GameEarningsSubPanel);
TAVRIK_REGISTER(EarnCoinsPanel);
TAVRIK_REGISTER(ShopScreen);
TAVRIK_REGISTER(ExploreCoinsPopupPanel);

void ShopGetPanel::Describe(Fields<ShopGetPanel>& fields) {
    fields.Required("scroller", &ShopGetPanel::scroller);
    fields.Required("assetPacksAnchor", &ShopGetPanel::assetPacksAnchor);
    fields.Required("superLikesAnchor", &ShopGetPanel::superLikesAnchor);
    fields.Required("superLikes", &ShopGetPanel::superLikes);
}

void ShopGetPanel::Init() {
    superLikes->Initialize();
}

// None keeps the earlier target, so opening the shop without an anchor does not undo one set
// before.
void ShopGetPanel::Show(ShopCategoryAnchor anchor) {
    if (anchor != ShopCategoryAnchor::None) {
        target = anchor;
    }
}

// Starts at the position SnapToTarget uses for the asset packs, then snaps to the target. In
// Studio the snap on enabling is left out, and just the two messages cause one.
void ShopGetPanel::OnEnable() {
    scroller->SetVerticalPosition(1);
    MessageBroker::Instance().Subscribe<ScrollToSuperLikesInShopEvent>({this, &ShopGetPanel::OnScrollToSuperLikes});
    MessageBroker::Instance().Subscribe<ScrollToCoinsInShopEvent>({this, &ShopGetPanel::OnScrollToCoins});
    if (!TavrikProduct::IsStudio()) {
        snapping = StartRoutine(SnapToTarget());
    }
}

void ShopGetPanel::OnDisable() {
    MessageBroker::Instance().Unsubscribe<ScrollToSuperLikesInShopEvent>({this, &ShopGetPanel::OnScrollToSuperLikes});
    MessageBroker::Instance().Unsubscribe<ScrollToCoinsInShopEvent>({this, &ShopGetPanel::OnScrollToCoins});
}

void ShopGetPanel::OnScrollToSuperLikes(const ScrollToSuperLikesInShopEvent&) {
    target = ShopCategoryAnchor::SuperLikes;
    snapping = StartRoutine(SnapToTarget());
}

void ShopGetPanel::OnScrollToCoins(const ScrollToCoinsInShopEvent&) {
    target = ShopCategoryAnchor::AssetPacks;
    snapping = StartRoutine(SnapToTarget());
}

// The target is read after the two frames, not at the start. ShopScreen::ShowRoutine calls Show
// when the panel is already active, and that later anchor still counts.
Task<> ShopGetPanel::SnapToTarget() {
    co_await NextFrame();
    co_await NextFrame();
    if (target == ShopCategoryAnchor::SuperLikes) {
        scroller->Reveal(*superLikesAnchor);
    } else if (target == ShopCategoryAnchor::AssetPacks) {
        scroller->SetVerticalPosition(1);
    }
}

void GameEarningItem::Describe(Fields<GameEarningItem>& fields) {
    fields.Required("gameTitle", &GameEarningItem::gameTitle);
    fields.Required("adViewsGroup", &GameEarningItem::adViewsGroup);
    fields.Required("adViewsAmount", &GameEarningItem::adViewsAmount);
    fields.Required("coinsGroup", &GameEarningItem::coinsGroup);
    fields.Required("coinsAmount", &GameEarningItem::coinsAmount);
    fields.Required("background", &GameEarningItem::background);
    fields.Add("evenItemIndexColor", &GameEarningItem::evenItemIndexColor);
    fields.Add("unevenItemIndexColor", &GameEarningItem::unevenItemIndexColor);
}

void GameEarningItem::UpdateData(const std::string& title, int adViews, int coins) {
    // The stripe follows the row's place among its siblings, so the sibling index has to be set
    // before this call. The first row, index 0, takes evenItemIndexColor.
    background->color = transform->SiblingIndex() % 2 == 0 ? evenItemIndexColor : unevenItemIndexColor;
    gameTitle->SetPlainText(title);
    adViewsGroup->SetActive(adViews > 0);
    coinsGroup->SetActive(coins > 0);
    coinsAmount->SetPlainText(std::to_string(coins));
    adViewsAmount->SetPlainText(std::to_string(adViews));
}

void GameEarningsSubPanel::Describe(Fields<GameEarningsSubPanel>& fields) {
    fields.Required("itemTemplate", &GameEarningsSubPanel::itemTemplate);
    fields.Required("container", &GameEarningsSubPanel::container);
    fields.Required("noRevenuesHint", &GameEarningsSubPanel::noRevenuesHint);
    fields.Required("adsValue", &GameEarningsSubPanel::adsValue);
    fields.Required("coinsEarnedValue", &GameEarningsSubPanel::coinsEarnedValue);
    fields.Required("totalValue", &GameEarningsSubPanel::totalValue);
    fields.Required("progressLabel", &GameEarningsSubPanel::progressLabel);
    fields.Required("descriptionLabel", &GameEarningsSubPanel::descriptionLabel);
    fields.Required("rewardAmountLabel", &GameEarningsSubPanel::rewardAmountLabel);
    fields.Required("progressFill", &GameEarningsSubPanel::progressFill);
}

void GameEarningsSubPanel::ShowPanel() {
    sceneObject->SetActive(true);
    fetch = StartRoutine(Fetch());
}

// Shows the overlay while the request runs and must take it down on every way out: an answer, an
// error or a cancellation. An empty optional afterwards means that no earnings were received.
Task<> GameEarningsSubPanel::Fetch() {
    shopScreen->ShowLoadingScreen("economy.game_earnings.fetching");
    std::optional<GameEarningsResponse> earnings;
    try {
        earnings = co_await EconomyService::Instance()->RequestGameEarningsAsync();
    } catch (const TaskCancelled&) {
        shopScreen->HideLoadingScreen();
        throw;
    } catch (const std::exception& error) {
        Logging::LogError(error.what());
    }
    shopScreen->HideLoadingScreen();
    if (earnings) {
        UpdateGameItems(*earnings);
        co_return;
    }
    // The callback captures its own Ref to the shop, so it does not reach through this sub panel
    // when it runs. It leads back to the Get tab, as there are no earnings to show here.
    const Ref<ShopScreen> shop = shopScreen;
    UiManager::OpenPanel<GenericNotificationPanel>(
        GenericNotificationData{.TitleLocaKey = "notification.error.title",
                                .MessageLocaKey = "notification.payment_error.server_not_available",
                                .ConfirmButtonLocaKey = "Ok"},
        {shop, [shop] { shop->SwitchPanel(ShopSubPanels::Get); }}, UiLayer::Popup, true, true);
}

Ref<GameEarningItem> GameEarningsSubPanel::TakeRow() {
    if (itemPool.empty()) {
        const Ref<SceneObject> row = Instantiate(itemTemplate, container->transform);
        row->SetActive(true);
        return row->GetComponent<GameEarningItem>();
    }
    const Ref<GameEarningItem> row = itemPool.back();
    itemPool.pop_back();
    row->sceneObject->SetActive(true);
    return row;
}

// Fills in the totals and the progress first, then rebuilds the list from pooled rows. With three
// rows showing and two games in the answer, all three go to the pool, two come back and one stays
// hidden.
void GameEarningsSubPanel::UpdateGameItems(const GameEarningsResponse& earnings) {
    // Static, so that the reference below stays valid when the answer has no list. A missing list
    // is then handled like an empty one, without a copy.
    static const std::vector<GameEarningRecord> None;
    const auto& games = earnings.earningsPerGame ? *earnings.earningsPerGame : None;
    noRevenuesHint->SetActive(games.empty());
    int premiumCoins = 0;
    for (const GameEarningRecord& game : games) {
        premiumCoins += game.coinsEarned;
    }
    const int adCoins = earnings.adsEarnings.totalEarnedCoins;
    adsValue->SetPlainText(std::to_string(adCoins));
    coinsEarnedValue->SetPlainText(std::to_string(premiumCoins));
    totalValue->SetPlainText(std::to_string(adCoins + premiumCoins));
    // A threshold of 0 would divide by zero, so it counts as complete. Otherwise 30 of 40 gives
    // 0.75, and 50 of 40 is capped at 1.
    const float progress = earnings.adsEarnings.coinProgressionThreshold == 0
                               ? 1.f
                               : std::min(1.f, static_cast<float>(earnings.adsEarnings.currentCoinProgression) /
                                                   static_cast<float>(earnings.adsEarnings.coinProgressionThreshold));
    progressFill->fillAmount = progress;
    // Rounded down, so that a nearly full bar does not read as complete: 199 of 200 shows 99.
    progressLabel->SetText(
        Localize("shop.earn.ads.progress", {{"0", std::to_string(static_cast<int>(std::floor(progress * 100)))}}));
    descriptionLabel->SetText(Localize("shop.earn.ads.progress_description", {{"0", std::to_string(AdRewardCoins)}}));
    rewardAmountLabel->SetPlainText("+" + std::to_string(AdRewardCoins));
    // Empty Refs are dropped here and not pooled. Moving the other rows to the end keeps the
    // hidden ones behind those placed by index below.
    for (const Ref<GameEarningItem>& row : activeGameItems) {
        if (row) {
            row->sceneObject->SetActive(false);
            row->transform->SetAsLastSibling();
            itemPool.push_back(row);
        }
    }
    activeGameItems.clear();
    for (std::size_t index = 0; index < games.size(); ++index) {
        const Ref<GameEarningItem> row = TakeRow();
        row->transform->SetSiblingIndex(static_cast<int>(index));
        row->UpdateData(games[index].gameTitle, games[index].inGameAdViews, games[index].coinsEarned);
        activeGameItems.push_back(row);
    }
}

void EarnCoinsPanel::Describe(Fields<EarnCoinsPanel>& fields) {
    fields.Required("skipToggle", &EarnCoinsPanel::skipToggle);
    fields.Required("skipGroup", &EarnCoinsPanel::skipGroup);
    fields.Required("introduction", &EarnCoinsPanel::introduction);
    fields.Required("signInHint", &EarnCoinsPanel::signInHint);
    fields.Required("signInView", &EarnCoinsPanel::signInView);
    fields.Required("gameEarnings", &EarnCoinsPanel::gameEarnings);
    fields.Method("ShowWalletPanel", &EarnCoinsPanel::ShowWalletPanel);
    fields.Method("OpenEconomyFaqUrl", &EarnCoinsPanel::OpenEconomyFaqUrl);
}

void EarnCoinsPanel::OpenEconomyFaqUrl() {
    ShopScreen::OpenEconomyFaqUrl();
}

// The body runs once. The sign-in view and EconomyUserCreated both lead to ShowPanel, so the tab
// moves on by itself after a sign-in or when an economy user is created.
void EarnCoinsPanel::Init(ShopScreen& shop) {
    if (std::exchange(isInit, true)) {
        return;
    }
    skipToggle->Init();
    gameEarnings->Init(shop);
    signInView->Init({this, &EarnCoinsPanel::ShowPanel});
    if (const auto economy = EconomyService::Instance()) {
        economy->EconomyUserCreated.Add(this, &EarnCoinsPanel::ShowPanel);
    }
}

void EarnCoinsPanel::OnEnable() {
    // Before Init the earnings panel has not been given the shop it shows its overlay on, so an
    // early enable is passed over.
    if (isInit) {
        ShowPanel();
    }
}

// The subscription was made in Init and not in OnEnable, so it lasts while the tab is hidden and
// ends here.
void EarnCoinsPanel::OnDestroy() {
    if (const auto economy = EconomyService::Instance()) {
        economy->EconomyUserCreated.RemoveAll(this);
    }
}

// Chooses what the tab shows: the earnings for a signed-in user who has skipped the introduction,
// the introduction with the skip group for other signed-in users, and the introduction with the
// sign-in view for the rest.
void EarnCoinsPanel::ShowPanel() {
    // EconomyUserCreated can arrive while the tab is hidden. OnEnable calls this again when the
    // tab is shown.
    if (!sceneObject->IsActiveInHierarchy()) {
        return;
    }
    const bool signedIn = IsSignedIn();
    const bool skipped = Preferences::HasKey(TavrikPreferenceConstants::EconomySkpIntroductionKey);
    skipGroup->SetActive(signedIn && !skipped);
    signInView->Show(!signedIn);
    signInHint->SetActive(!signedIn);
    if (signedIn && skipped) {
        introduction->SetActive(false);
        gameEarnings->ShowPanel();
    } else {
        introduction->SetActive(true);
        gameEarnings->HidePanel();
    }
}

// With the toggle off nothing is stored, so without an earlier skip the introduction returns the
// next time ShowPanel runs.
void EarnCoinsPanel::ShowWalletPanel() {
    if (skipToggle->GetToggle().IsOn()) {
        Preferences::SetInt(TavrikPreferenceConstants::EconomySkpIntroductionKey, 1);
    }
    introduction->SetActive(false);
    skipGroup->SetActive(false);
    gameEarnings->ShowPanel();
}

void ShopScreen::Describe(Fields<ShopScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("getTab", &ShopScreen::getTab);
    fields.Required("earnTab", &ShopScreen::earnTab);
    fields.Required("payoutTab", &ShopScreen::payoutTab);
    fields.Required("earnHighlight", &ShopScreen::earnHighlight);
    fields.Required("coinsCounter", &ShopScreen::coinsCounter);
    fields.Add("counters", &ShopScreen::counters);
    fields.Required("getPanel", &ShopScreen::getPanel);
    fields.Required("earnPanel", &ShopScreen::earnPanel);
    fields.Required("payoutPanel", &ShopScreen::payoutPanel);
    fields.Required("assetPacks", &ShopScreen::assetPacks);
    fields.Add("coinsAttractor", &ShopScreen::coinsAttractor);
    fields.Add("superLikesAttractor", &ShopScreen::superLikesAttractor);
    fields.Method("SwitchToGetCoinsPanel", &ShopScreen::SwitchToGetCoinsPanel);
    fields.Method("SwitchToEarnCoinsPanel", &ShopScreen::SwitchToEarnCoinsPanel);
    fields.Method("SwitchToPayoutPanel", &ShopScreen::SwitchToPayoutPanel);
}

void ShopScreen::OnWake() {
    Init();
}

// Each sub panel is switched off after its initialisation and stays off until SwitchPanel picks
// one. The flag makes a second call return at once. In Studio the Get panel is not initialised,
// and so neither are its super likes.
void ShopScreen::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    if (!TavrikProduct::IsStudio()) {
        getPanel->Init();
    }
    earnPanel->Init(*this);
    payoutPanel->Init();
    getPanel->sceneObject->SetActive(false);
    earnPanel->sceneObject->SetActive(false);
    payoutPanel->sceneObject->SetActive(false);
}

void ShopScreen::OnEnable() {
    MessageBroker::Instance().Subscribe<AttachSuperLikeParticleAttractorEvent>(
        {this, &ShopScreen::OnAttachSuperLikeAttractor});
    MessageBroker::Instance().Subscribe<AttachCoinsParticleAttractorEvent>({this, &ShopScreen::OnAttachCoinsAttractor});
    assetPacks->Initialize();
}

void ShopScreen::OnAttachSuperLikeAttractor(const AttachSuperLikeParticleAttractorEvent& message) {
    if (message.UIParticleSystem) {
        if (const auto drawn = message.UIParticleSystem->GetComponent<UIParticleSystem>()) {
            drawn->attractor = superLikesAttractor;
        }
    }
}

void ShopScreen::OnAttachCoinsAttractor(const AttachCoinsParticleAttractorEvent& message) {
    if (message.UIParticleSystem) {
        if (const auto drawn = message.UIParticleSystem->GetComponent<UIParticleSystem>()) {
            drawn->attractor = coinsAttractor;
        }
    }
}

// BalanceChangedEvent is added in ShowRoutine but removed here, so a hidden shop does not update
// its counter. Forgetting the active sub panel lets the next showing choose afresh.
void ShopScreen::OnDisable() {
    MessageBroker::Instance().Unsubscribe<AttachSuperLikeParticleAttractorEvent>(
        {this, &ShopScreen::OnAttachSuperLikeAttractor});
    MessageBroker::Instance().Unsubscribe<AttachCoinsParticleAttractorEvent>(
        {this, &ShopScreen::OnAttachCoinsAttractor});
    if (const auto economy = EconomyService::Instance()) {
        economy->BalanceChangedEvent.RemoveAll(this);
    }
    if (activeSubPanel) {
        activeSubPanel->sceneObject->SetActive(false);
    }
    activeSubPanel = nullptr;
}

// Gives the page its own sorting while a game is running. A canvas is added only then, and only if
// the page has none; later showings reuse it and just switch overridesSorting, which goes off
// again when no game runs.
void PlaceShopPageOverGame(UIPanel& page) {
    const bool isOverGame = TavrikGameState::IsAvailable() && TavrikGameState::IsRunning();
    Ref<Canvas> canvas = page.GetCanvas();
    if (isOverGame && !canvas) {
        canvas = page.sceneObject->AddComponent<Canvas>();
        canvas->sortOrder = static_cast<int>(UiManager::GetLayer(page).value_or(UiLayer::Menu2));
    }
    if (canvas) {
        canvas->overridesSorting = isOverGame;
    }
}

// Fills the page before the transition starts: the last fetched balance, then the tab, then the
// anchor. A new balance is requested only after the transition, and changes reach the counter
// through UpdateWalletBalance.
Task<> ShopScreen::ShowRoutine() {
    state = PanelStates::Transition;
    sceneObject->SetActive(true);
    PlaceShopPageOverGame(*this);
    if (!Preferences::HasKey(TavrikPreferenceConstants::UserVisitedEarnCoinsOnceKey)) {
        SetHighlightState(1);
    }
    if (const auto economy = EconomyService::Instance()) {
        // Removed first, so that showing the shop again without a disable in between does not
        // leave two handlers for each change.
        economy->BalanceChangedEvent.RemoveAll(this);
        economy->BalanceChangedEvent.Add(this, &ShopScreen::UpdateWalletBalance);
        Wallet = economy->LastFetchedWalletBalance();
        coinsCounter->SetPlainText(std::to_string(Wallet.totalBalance()));
    }
    const auto* data = UIData.As<ShopScreenUiData>();
    const ShopScreenUiData shown = data ? *data : ShopScreenUiData{};
    SwitchPanel(shown.SubPanel);
    getPanel->Show(shown.TargetAnchor);
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupIn : Transitions::InRight);
    co_await TransitionEnd();
    state = PanelStates::Active;
    if (const auto economy = EconomyService::Instance()) {
        economy->RequestWalletBalance();
    }
}

// The exit has to finish before the base class goes on with closing the page. It mirrors the
// entrance chosen in ShowRoutine.
Task<> ShopScreen::BackRoutine() {
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupOut : Transitions::OutRight);
    co_await TransitionEnd();
    co_await UIPanel::BackRoutine();
}

// The old sub panel is switched off and the tabs are deselected before the choice, so picking the
// open tab again disables and re-enables its panel, which runs its OnEnable once more.
void ShopScreen::SwitchPanel(ShopSubPanels subPanel) {
    if (activeSubPanel) {
        activeSubPanel->sceneObject->SetActive(false);
    }
    activeSubPanel = nullptr;
    for (const Ref<SelectableButton>& tab : {getTab, earnTab, payoutTab}) {
        tab->DeselectButton();
    }
    switch (subPanel) {
        case ShopSubPanels::None:
        case ShopSubPanels::Get: {
            activeSubPanel = getPanel;
            getTab->SelectButton();
            RefreshEarnHighlight();
            const auto* data = UIData.As<ShopScreenUiData>();
            // Set before the panel is activated below. The anchor the shop was opened with is used
            // again each time the user comes back to this tab.
            getPanel->Show(data ? data->TargetAnchor : ShopCategoryAnchor::None);
            break;
        }
        case ShopSubPanels::Earn:
            activeSubPanel = earnPanel;
            earnTab->SelectButton();
            // State 2 hides the highlight as 0 does. The key stored next keeps it from returning,
            // because RefreshEarnHighlight gives 1 only while the key is missing.
            SetHighlightState(2);
            Preferences::SetInt(TavrikPreferenceConstants::UserVisitedEarnCoinsOnceKey, 1);
            break;
        case ShopSubPanels::Payout:
            activeSubPanel = payoutPanel;
            payoutTab->SelectButton();
            RefreshEarnHighlight();
            break;
        default:
            // An unknown value throws with no sub panel active, as the old one has already been
            // switched off.
            throw std::invalid_argument(Format("Given subtype is not supported {0};", static_cast<int>(subPanel)));
    }
    activeSubPanel->sceneObject->SetActive(true);
    state = PanelStates::Active;
}

void ShopScreen::RefreshEarnHighlight() {
    SetHighlightState(Preferences::HasKey(TavrikPreferenceConstants::UserVisitedEarnCoinsOnceKey) ? 0 : 1);
}

void ShopScreen::SetHighlightState(int newState) {
    highlightState = newState;
    earnHighlight->SetActive(newState == 1);
}

// The counter is rewritten only when its text would change, but the message goes out on every
// call. The parameter's type is spelled tavrik::Wallet because the member Wallet hides the type's
// name inside the class.
void ShopScreen::UpdateWalletBalance(const tavrik::Wallet& wallet) {
    if (coinsCounter->Text() != std::to_string(wallet.totalBalance())) {
        Wallet = wallet;
        coinsCounter->SetPlainText(std::to_string(wallet.totalBalance()));
    }
    MessageBroker::Instance().Publish(UpdateWalletUiEvent{.UpdatedWallet = wallet});
    if (counters) {
        counters->MarkLayoutDirty();
    }
}

// Opens no overlay for a shop that is not showing. HideLoadingScreen has no such test, so an
// overlay can still be closed after the shop was hidden.
void ShopScreen::ShowLoadingScreen(const std::string& textKey) {
    if (!sceneObject->IsActiveInHierarchy()) {
        Logging::LogError("ShopScreen is not active");
        return;
    }
    UiManager::OpenPanel<ModalLoadingOverlay>(LoadingOverlayUiData{.LoadingTextKey = textKey}, UiLayer::LoadingScreen);
}

void ShopScreen::HideLoadingScreen() {
    if (UiManager::IsPanelOpen<ModalLoadingOverlay>()) {
        UiManager::ClosePanel<ModalLoadingOverlay>();
    }
}

void ShopScreen::OpenEconomyFaqUrl() {
    OpenLink(WebConstants::FaqUrl());
}

void ExploreCoinsPopupPanel::Describe(Fields<ExploreCoinsPopupPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("OpenShop", &ExploreCoinsPopupPanel::OpenShop);
    fields.Method("Skip", &ExploreCoinsPopupPanel::Skip);
}

// Due once, when enough time has passed since installation. A missing timestamp means not due,
// while one that cannot be parsed means due at once. A delay of 2 days would come to 172,800
// seconds.
bool ExploreCoinsPopupPanel::IsDue() {
    if (Preferences::GetInt(HasSeenExplorePopup, 0) != 0) {
        return false;
    }
    const std::string stamp = Preferences::GetString(TavrikPreferenceConstants::InstallTimestamp);
    if (stamp.empty()) {
        return false;
    }
    const auto installed = ParsePreferenceTime(stamp);
    return !installed || DateTime::Now() - *installed >= ShowDelayInDays * 86400.0;
}

Task<> ExploreCoinsPopupPanel::ShowRoutine() {
    // Stored before the animation, so the popup counts as seen even if showing it is cut short.
    Preferences::SetInt(HasSeenExplorePopup, 1);
    co_await AnimatedPanel::ShowRoutine();
}

void ExploreCoinsPopupPanel::OpenShop() {
    Hide();
    UiManager::OpenPanel<ShopScreen>(UiLayer::Menu2);
}

TAVRIK_REGISTER(ShopScreenDynamicLayout);

void ShopScreenDynamicLayout::Describe(Fields<ShopScreenDynamicLayout>& fields) {
    fields.Base<ScreenOrientationDynamicLayout>();
    fields.Add("SuperLikesViewSizePortrait", &ShopScreenDynamicLayout::SuperLikesViewSizePortrait);
    fields.Add("SuperLikesViewSizeLandscape", &ShopScreenDynamicLayout::SuperLikesViewSizeLandscape);
    fields.Add("AssetPackWidgetSizePortrait", &ShopScreenDynamicLayout::AssetPackWidgetSizePortrait);
    fields.Add("AssetPackWidgetSizeLandscape", &ShopScreenDynamicLayout::AssetPackWidgetSizeLandscape);
    fields.Add("AssetPacksSpacing", &ShopScreenDynamicLayout::AssetPacksSpacing);
    fields.Add("fixedHeightViews", &ShopScreenDynamicLayout::fixedHeightViews);
    fields.Add("assetPackView", &ShopScreenDynamicLayout::assetPackView);
}

// Portrait has one pack per row, landscape two, with an odd one on a row of its own. Five packs of
// size 100 with spacing 10 need 3 rows in landscape, 3 * 100 + 2 * 10 = 320, and 5 rows in
// portrait, 540.
float ShopScreenDynamicLayout::AssetPackViewHeight(int packs, bool portrait, float portraitSize, float landscapeSize,
                                                   float spacing) {
    const int rows = portrait ? std::max(packs, 0) : (std::max(packs, 0) + 1) / 2;
    // No rows must give 0, since the formula would otherwise yield minus one spacing. A negative
    // count has already become 0 above.
    return rows == 0 ? 0 : rows * (portrait ? portraitSize : landscapeSize) + (rows - 1) * spacing;
}

// The height depends on the number of packs cached at this moment, so a later change in the cache
// needs another call to show. Without an orientation only the base class acts.
void ShopScreenDynamicLayout::UpdateUIOrientation(std::optional<ScreenOrientation> orientation) {
    ScreenOrientationDynamicLayout::UpdateUIOrientation(orientation);
    if (!orientation) {
        return;
    }
    const bool portrait = orientation == ScreenOrientation::Portrait;
    for (const Ref<UiRect>& view : fixedHeightViews) {
        if (view) {
            view->SetHeight(portrait ? SuperLikesViewSizePortrait : SuperLikesViewSizeLandscape);
        }
    }
    const auto service = AssetPackService::Instance();
    const int packs = service ? static_cast<int>(service->AssetPackCache.GetCachedAssetPacks().size()) : 0;
    UiRect& packView = assetPackView ? *assetPackView : GetCurrentContentTransform();
    packView.SetHeight(AssetPackViewHeight(packs, portrait, AssetPackWidgetSizePortrait, AssetPackWidgetSizeLandscape,
                                           AssetPacksSpacing));
}

}  // namespace tavrik
