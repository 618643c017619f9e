/*
 * Runs the challenge season's menu screens: the entry button with its level bar, the progress and
 * rewards panel, the premium pass purchase, the clothing preview and the cards for completed
 * challenges. The panels read the season from ChallengesService::Instance, which may be null, so
 * most paths test it first. UiManager opens each panel with a data struct that OnShow unpacks. A
 * purchase checks the wallet, waits for the service and then opens the unlocked panel. Panels and
 * entry follow changes through MessageBroker events, subscribed while enabled and dropped when
 * disabled. Waiting work runs as coroutines that may outlive what they show.
 */
#include "ui/menu/challenges/challenges_ui.h"

#include <algorithm>

#include "assets/gameplay/items/x_custom_item.h"
#include "backend/accounts/authenticator.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/custom_item_list.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/control_utils.h"
#include "core/preferences/preference_utils.h"
#include "core/timing/async_utils.h"
#include "core/timing/routines.h"
#include "economy/wallet/economy_service.h"
#include "engine/animation/clip_player.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/platform/screen.h"
#include "engine/render/effects/particle_system.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "ui/avatar/avatar_clothes_previewer.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/shell/menu_widgets.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {
namespace {

ChallengesService* Service() {
    return ChallengesService::Instance;
}

// Without a service the season is called "1", so titles can still be built before the challenges
// exist.
std::string SeasonName() {
    return Service() ? Service()->GetActiveChallengesMasterConfig().SeasonName() : "1";
}

// Needs a service: unlike its neighbours it does not test for null, so callers must do so first,
// as ChallengesProgressBar::UpdateUI does.
SeasonalRewardsConfig::Level UserLevel() {
    return Service()->GetActiveChallengesMasterConfig().GetSeasonalRewardsConfig().GetLevel(ChallengeUtils::SeasonXp());
}

// The price is 0 without a service, which a wallet check alone would let through. Both Purchase
// coroutines therefore test the service again before they buy.
int PassPrice() {
    return Service() ? Service()->GetActiveChallengesMasterConfig().PremiumPassCoinsCost() : 0;
}

/// True when the wallet last fetched holds the pass's price. Otherwise nothing is sent, and the not-enough-coins popup
/// leads to the shop, closing the pass's panel.
bool CanPayForPass(Object* owner) {
    const Ref<EconomyService> economy = EconomyService::Instance();
    // A missing economy service counts as not being able to pay. The comparison includes equality:
    // a balance of 500 pays a price of 500, while 499 brings up the popup.
    if (economy && economy->LastFetchedWalletBalance().totalBalance() >= PassPrice()) {
        return true;
    }
    UiManager::OpenPanel<GenericNotificationPanel>(
        GenericNotificationData{
            .TitleLocaKey = "notification.error.not_enough_coins.title",
            .MessageLocaKey = "notification.error.not_enough_coins.purchase_message",
            .ConfirmButtonLocaKey = "shop.get_coins.button",
            .ConfirmButtonCallback = {owner,
                                      [] {
                                          UiManager::ClosePanel<ChallengesPremiumPassPurchaseUIPanel>();
                                          UiManager::OpenPanel<ShopScreen>(UiLayer::AboveMenu);
                                      }}},
        UiLayer::Popup);
    return false;
}

// Shared end of both purchase paths, the panel's and the popup's. IsPassPurchase makes the
// unlocked panel drop the item icon and the avatar button, so no slug is passed.
void ShowPassUnlocked() {
    UiManager::OpenPanel<ChallengeItemUnlockedUIPanel>(
        ChallengesItemUnlockedUIData{.ItemName = Localize("challenges.premiumpass_title", {{"0", SeasonName()}}),
                                     .IsPassPurchase = true},
        UiLayer::Popup);
}

/// The spinner shows until the icon comes.
Task<> LoadIcon(Ref<Image> image, std::string slug, Ref<SceneObject> loading = {}) {
    if (loading) {
        loading->SetActive(true);
    }
    const auto texture = co_await RemoteTextureUtil::LoadItemIconResized(slug);
    if (loading) {
        loading->SetActive(false);
    }
    // Image and texture are tested only now because the load takes time: the image may have gone
    // meanwhile, or no texture may have come. In that case the image stays as the caller left it,
    // hidden in the unlocked panel.
    if (image && texture) {
        image->sprite = Sprite(texture);
        image->sceneObject->SetActive(true);
    }
}

}  // namespace

TAVRIK_REGISTER(TimerText);
TAVRIK_REGISTER(ChallengesProgressBar);
TAVRIK_REGISTER(ChallengesUIEntryPoint);
TAVRIK_REGISTER(ChallengesProgressionUIPanel);
TAVRIK_REGISTER(ChallengeItemUnlockedUIPanel);
TAVRIK_REGISTER(ChallengesAvatarClothingPreviewUIPanel);
TAVRIK_REGISTER(ChallengesPremiumPassPurchaseUIPanel);
TAVRIK_REGISTER(ConfirmPurchasePopup);
TAVRIK_REGISTER(CheckoutPremiumPassUIPanel);
TAVRIK_REGISTER(ChallengeCompleteUIPanel);

// Countdowns.

std::string DateTimeExtensions::ToTimerString(double seconds) {
    if (seconds < 0) {
        return "0m 0s";
    }
    const auto whole = static_cast<long long>(seconds);
    const long long days = whole / 86400, hours = whole % 86400 / 3600, minutes = whole % 3600 / 60;
    if (days > 0) {
        return Format("{0}d {1}h", days, hours);
    }
    if (hours == 0) {
        return Format("{0}m {1}s", minutes, whole % 60);
    }
    return Format("{0}h {1}m", hours, minutes);
}

void TimerText::Describe(Fields<TimerText>& fields) {
    fields.Required("timeText", &TimerText::timeText);
}

// Draws at once instead of waiting for the next tick, so the label does not show old text for up
// to a second. The running Tick picks up the new end date by itself.
void TimerText::Initialize(DateTime end) {
    endDate = end;
    DisplayTime(end - DateTime::Now());
}

void TimerText::DisplayTime(double seconds) {
    timeText->SetPlainText(DateTimeExtensions::ToTimerString(seconds));
}

void TimerText::OnEnable() {
    // A cancelled source stays cancelled, so each enable needs a new one; with the old token Tick
    // would end before its first pass.
    source = std::make_unique<CancellationSource>();
    Tick(source->Token()).IgnoreFailure();
}

void TimerText::OnDisable() {
    if (source) {
        source->Cancel();
    }
}

Task<> TimerText::Tick(CancellationToken token) {
    while (!token.IsCancelled()) {
        // The timer may be enabled before Initialize has given it a date. The loop then keeps
        // running without drawing, and begins to count once the date is set. The time left is
        // computed anew from the clock on each pass, so late ticks do not add up to an error.
        if (endDate) {
            DisplayTime(*endDate - DateTime::Now());
        }
        co_await Seconds(1, token);
    }
}

// The bar.

void ChallengesProgressBar::Describe(Fields<ChallengesProgressBar>& fields) {
    fields.Required("fill", &ChallengesProgressBar::fill);
    fields.Add("progress", &ChallengesProgressBar::progress);
    fields.Required("challengesLevelIconDisplay", &ChallengesProgressBar::challengesLevelIconDisplay);
    fields.Add("shouldDisplayTextValue", &ChallengesProgressBar::shouldDisplayTextValue);
    fields.Add("xpProgressText", &ChallengesProgressBar::xpProgressText);
}

// Brings the bar to the user's current XP, either by an animation or in one step. lastXp holds the
// filled share from 0 to 1, not XP points, and together with lastLevel it is where the next
// animation starts.
void ChallengesProgressBar::UpdateUI(bool animate) {
    if (!Service()) {
        return;
    }
    const auto level = UserLevel();
    if (shouldDisplayTextValue && xpProgressText) {
        xpProgressText->SetPlainText(Format("{0}/{1}", level.currentLevelProgression, level.xpToReach));
    }
    // A level with nothing to reach would divide by zero, so its share is 0. With 150 of 600 XP
    // the share is 0.25.
    const float share = level.xpToReach > 0 ? static_cast<float>(level.currentLevelProgression) / level.xpToReach : 0;
    // The first fill is set in one step: while lastXp and lastLevel are both 0 nothing has been
    // shown yet, and the bar would otherwise climb from empty each time it is made. A bar hidden
    // in the hierarchy is not animated either.
    if (animate && sceneObject->IsActiveInHierarchy() && !(lastXp == 0 && lastLevel == 0)) {
        Animate(share, level.level);
        return;
    }
    // A bar already on its way there goes on.
    if (animateTask.IsRunning() && heading == std::pair{share, level.level}) {
        return;
    }
    // Running and waiting animations must end before the values are set, or one of them would
    // write its own fill over them on a later frame.
    StopAnimations();
    fill->fillAmount = share;
    if (progress) {
        progress->fillAmount = share;
    }
    challengesLevelIconDisplay->Initialize(level.level);
    lastXp = share;
    lastLevel = level.level;
}

// Puts the bar at an earlier XP without moving it. The entry point calls this just before an
// animated UpdateUI, which then starts from the lastXp and lastLevel stored here.
void ChallengesProgressBar::ShowAt(int seasonXp) {
    if (!Service()) {
        return;
    }
    StopAnimations();
    const auto level = Service()->GetActiveChallengesMasterConfig().GetSeasonalRewardsConfig().GetLevel(seasonXp);
    lastXp = level.xpToReach > 0 ? static_cast<float>(level.currentLevelProgression) / level.xpToReach : 0;
    lastLevel = level.level;
    fill->fillAmount = lastXp;
    if (progress) {
        progress->fillAmount = lastXp;
    }
    challengesLevelIconDisplay->Initialize(level.level);
}

// Eases from one fill to the other along half a cosine wave, slow at both ends. From 0.2 to 0.6, a
// quarter of the way in time gives an eased value of about 0.146 and a fill of about 0.26; halfway
// gives exactly the middle, 0.4. Time advances by a sixtieth per frame rather than by the clock,
// so the number of frames is fixed.
Task<> ChallengesProgressBar::Tween(Ref<Image> image, float from, float to) {
    for (double time = 0; time < TransitionSpeed && image; time += 1.0 / 60) {
        const float t = static_cast<float>(time / TransitionSpeed);
        const float eased = 0.5f - 0.5f * std::cos(t * 3.14159265f);
        image->fillAmount = from + (to - from) * eased;
        co_await NextFrame();
    }
    // The loop stops short of its end time, so the exact target is written once more; later steps
    // start from this value. The image is tested here and in the loop because it may go away
    // between frames.
    if (image) {
        image->fillAmount = to;
    }
}

// Queues an animation instead of replacing the running one. Handles of finished tasks are dropped
// first so the list does not grow, and the others are kept so that StopAnimations can also stop
// those still waiting their turn. heading records the latest target, which UpdateUI compares to
// leave a fitting animation alone.
void ChallengesProgressBar::Animate(float share, int level) {
    std::erase_if(animateTasks, [](const TaskHandle& task) { return task.IsDone(); });
    animateTask = AnimateAsync(share, level);
    animateTasks.push_back(animateTask);
    heading = {share, level};
}

void ChallengesProgressBar::StopAnimations() {
    for (const TaskHandle& task : animateTasks) {
        task.Stop();
    }
    animateTasks.clear();
    // A stopped coroutine never reaches its own reset of this flag. Left true, it would make the
    // next animation wait until its timeout.
    isAnimating = false;
}

// Moves the bar to a share of a level. Starting values are read after the waits, so a queued
// animation begins where the one before it ended.
Task<> ChallengesProgressBar::AnimateAsync(float share, int level) {
    // One animation follows the other, unless the one before takes longer than it ever should.
    if (isAnimating) {
        co_await AsyncUtils::WaitUntilWithTimeoutAsync(
            {}, [this] { return !isAnimating; }, AsyncUtils::UsualPollDelayMs, 4000);
    }
    // Not behind the loading screen, as when the play page comes back from a game.
    co_await Until([] { return !LoadingScreen::IsVisible(); });
    isAnimating = true;
    // However many levels were gained, the bar fills up once and jumps to the final level. From
    // level 3 at 0.8 to level 5 at 0.3, the fill runs from 0.8 to 1, the icon changes to 5, and
    // the fill then runs from 0 to 0.3.
    const bool levelUp = lastLevel < level;
    if (progress) {
        // The second bar goes ahead and shows where the fill will arrive: full on a level-up,
        // otherwise the larger of the old and new share. The short pause below lets it be seen
        // before the fill follows.
        progress->fillAmount = levelUp ? 1 : std::max(share, lastXp);
    }
    co_await Seconds(0.4);
    if (levelUp) {
        co_await Tween(fill, lastXp, 1);
        Logging::Log(Format("Set the challenge level to: {0} via animation ", level), LogLevel::Debug);
        fill->fillAmount = 0;
        challengesLevelIconDisplay->Initialize(level);
        // After the level-up the second bar again runs first, from 0 to the new share, and the
        // fill starts only once that tween is done.
        if (progress) {
            co_await Tween(progress, 0, share);
        }
        co_await Tween(fill, 0, share);
    } else {
        co_await Tween(fill, lastXp, share);
    }
    // Stored only when the whole movement is done. isAnimating is cleared last, so a waiting
    // animation finds these values already in place.
    lastXp = share;
    lastLevel = level;
    isAnimating = false;
}

// The entry.

void ChallengesUIEntryPoint::Describe(Fields<ChallengesUIEntryPoint>& fields) {
    fields.Add("openChallengesPanelButton", &ChallengesUIEntryPoint::openChallengesPanelButton);
    fields.Required("challengesProgressBar", &ChallengesUIEntryPoint::challengesProgressBar);
    fields.Add("highlightObjects", &ChallengesUIEntryPoint::highlightObjects);
    fields.Required("amountContainer", &ChallengesUIEntryPoint::amountContainer);
    fields.Required("amountText", &ChallengesUIEntryPoint::amountText);
    fields.Add("highlightAnimation", &ChallengesUIEntryPoint::highlightAnimation);
    fields.Add("pointsParticles", &ChallengesUIEntryPoint::pointsParticles);
    fields.Add("remembersXp", &ChallengesUIEntryPoint::remembersXp);
    fields.Method("Open", &ChallengesUIEntryPoint::Open);
}

void ChallengesUIEntryPoint::OnWake() {
    if (TavrikProduct::IsStudio()) {
        sceneObject->SetActive(false);
        return;
    }
    // Must be set before UpdateUI below, which passes this flag on to the object's SetActive; a
    // false flag would hide the entry.
    isActive = true;
    // A user signed in before the entry was made counts as a login seen.
    hasLoggedIn = Authenticator::HasUser();
    // A button assigned in the template wins; otherwise the one on this object is taken. With
    // neither, the entry still shows progress but cannot be pressed.
    if (!openChallengesPanelButton) {
        openChallengesPanelButton = GetComponent<Button>();
    }
    if (openChallengesPanelButton) {
        openChallengesPanelButton->onClick.Add(this, &ChallengesUIEntryPoint::Open);
    }
    UpdateUI(false);
}

void ChallengesUIEntryPoint::OnDestroy() {
    if (openChallengesPanelButton) {
        openChallengesPanelButton->onClick.RemoveAll(this);
    }
}

// The item list may fill before anybody has signed in. Such a notification is passed over, and
// OnLoggedIn does the update later.
void ChallengesUIEntryPoint::OnItemsListed(const CustomItemListPopulatedNotification&) {
    if (hasLoggedIn) {
        UpdateUI(false);
    }
}

void ChallengesUIEntryPoint::OnLoggedIn(const CurrentUserLoggedInEvent&) {
    hasLoggedIn = true;
    UpdateUI(false);
}

// Each subscription here needs its counterpart in OnDisable, as this runs again every time the
// object is enabled. The closing UpdateUI catches up on whatever was published while the entry was
// not listening.
void ChallengesUIEntryPoint::OnEnable() {
    MessageBroker& broker = MessageBroker::Instance();
    broker.Subscribe<CustomItemListPopulatedNotification>({this, &ChallengesUIEntryPoint::OnItemsListed});
    broker.Subscribe<CurrentUserLoggedInEvent>({this, &ChallengesUIEntryPoint::OnLoggedIn});
    broker.Subscribe<ChallengeCompleteAnimationTriggeredEvent>({this, &ChallengesUIEntryPoint::OnCardsPlayed});
    broker.Subscribe<ChallengeRewardClaimedEvent>({this, &ChallengesUIEntryPoint::OnClaimed});
    broker.Subscribe<ChallengesPremiumPassWasPurchasedEvent>({this, &ChallengesUIEntryPoint::OnPassBought});
    UpdateUI(false);
}

void ChallengesUIEntryPoint::OnDisable() {
    MessageBroker& broker = MessageBroker::Instance();
    broker.Unsubscribe<CustomItemListPopulatedNotification>({this, &ChallengesUIEntryPoint::OnItemsListed});
    broker.Unsubscribe<CurrentUserLoggedInEvent>({this, &ChallengesUIEntryPoint::OnLoggedIn});
    broker.Unsubscribe<ChallengeCompleteAnimationTriggeredEvent>({this, &ChallengesUIEntryPoint::OnCardsPlayed});
    broker.Unsubscribe<ChallengeRewardClaimedEvent>({this, &ChallengesUIEntryPoint::OnClaimed});
    broker.Unsubscribe<ChallengesPremiumPassWasPurchasedEvent>({this, &ChallengesUIEntryPoint::OnPassBought});
}

// Redraws the whole entry: bar, count of claimable rewards and highlights. It needs the service, a
// user and the loaded item list, which can arrive in any order; until all three are there the
// count stays hidden, and the events handled above call it again.
void ChallengesUIEntryPoint::UpdateUI(bool animate) {
    const bool ready = Service() && Authenticator::HasUser() && CustomItemList::IsLoaded();
    challengesProgressBar->sceneObject->SetActive(Service() != nullptr);
    if (!ready) {
        amountContainer->SetActive(false);
        return;
    }
    const int xp = ChallengeUtils::SeasonXp();
    // XP is remembered only while the entry can be seen, so what is earned while it is hidden
    // remains a difference for its return. If 120 was shown last and the user now has 180, the bar
    // is put back to 120 and then animates to 180. On the first pass shownXp is empty, and nothing
    // is replayed.
    if (remembersXp && isActive && sceneObject->IsActiveInHierarchy()) {
        if (shownXp && *shownXp != xp) {
            // XP earned while the page was away, in a game, moves the bar as the page comes back.
            challengesProgressBar->ShowAt(*shownXp);
            animate = true;
        }
        shownXp = xp;
    }
    challengesProgressBar->UpdateUI(animate && isActive);
    sceneObject->SetActive(isActive);
    // The service fills in the count through this reference. Its return value is not needed, as
    // every choice below rests on the count.
    int count = 0;
    Service()->AreThereAnyClaimableRewards(count);
    amountContainer->SetActive(count > 0);
    for (const Ref<SceneObject>& highlight : highlightObjects) {
        if (highlight) {
            highlight->SetActive(count > 0);
        }
    }
    amountText->SetPlainText(std::to_string(count));
    if (highlightAnimation) {
        // UpdateUI runs on many events, so a clip already playing is left alone; starting it again
        // would make it jump back to its beginning each time.
        if (count > 0 && !highlightAnimation->IsPlaying("Claimable")) {
            highlightAnimation->Play("Claimable");
        } else if (count == 0 && highlightAnimation->IsPlaying()) {
            highlightAnimation->Stop();
            // Stopping alone would leave the objects in whatever pose the clip had reached, so the
            // pose at time 0 is put back.
            highlightAnimation->ShowPose("Claimable", 0);
        }
    }
}

// Answers the event PlayCards publishes after the last card: the bar moves, and the particles
// burst if the entry can be seen. Clearing first removes particles left from an earlier burst.
void ChallengesUIEntryPoint::OnCardsPlayed(const ChallengeCompleteAnimationTriggeredEvent&) {
    UpdateUI(true);
    if (isActive && pointsParticles && sceneObject->IsActiveInHierarchy()) {
        pointsParticles->Clear();
        pointsParticles->Play();
    }
}

void ChallengesUIEntryPoint::Open() {
    if (Service()) {
        UiManager::OpenPanel<ChallengesProgressionUIPanel>(
            ChallengeProgressionUIPanelData{.SubstateToOpenIn = ChallengesUIPanelSubstate::RewardsTab},
            UiLayer::AboveMenu);
    }
}

// The flag is kept besides the object's own state because UpdateUI applies it again. Setting only
// the object would let the next update undo the change.
void ChallengesUIEntryPoint::SetActiveState(bool active) {
    isActive = active;
    sceneObject->SetActive(active);
}

void ChallengesUIEntryPoint::DisableButtonInteraction() {
    if (const Ref<Button> button = GetComponent<Button>()) {
        button->SetInteractable(false);
    }
}

// The panel.

void ChallengesProgressionUIPanel::Describe(Fields<ChallengesProgressionUIPanel>& fields) {
    fields.Base<UIPanel>();
    using Self = ChallengesProgressionUIPanel;
    fields.Required("seasonTitleText", &Self::seasonTitleText);
    fields.Add("tavrikPremiumPassButtonText", &Self::tavrikPremiumPassButtonText);
    fields.Required("challengeSeasonTimer", &Self::challengeSeasonTimer);
    fields.Required("challengesTabButton", &Self::challengesTabButton);
    fields.Required("rewardsTabButton", &Self::rewardsTabButton);
    fields.Required("backButton", &Self::backButton);
    fields.Required("openInfoPanelButton", &Self::openInfoPanelButton);
    fields.Required("openPremiumPurchasePanelButton", &Self::openPremiumPurchasePanelButton);
    fields.Required("premiumPurchaseSeasonEndContainer", &Self::premiumPurchaseSeasonEndContainer);
    fields.Required("tavrikSeasonEndText", &Self::tavrikSeasonEndText);
    fields.Required("selectionButtonGroup", &Self::selectionButtonGroup);
    fields.Required("challengesProgressTab", &Self::challengesProgressTab);
    fields.Required("challengesRewardsTab", &Self::challengesRewardsTab);
    fields.Required("challengesProgressBar", &Self::challengesProgressBar);
    fields.Method("ShowProgress", &Self::ShowProgress);
    fields.Method("ShowRewards", &Self::ShowRewards);
    fields.Method("OpenPremiumPurchase", &Self::OpenPremiumPurchase);
    fields.Method("OpenInfo", &Self::OpenInfo);
}

void ChallengesProgressionUIPanel::OnWake() {
    UIPanel::OnWake();
    challengesTabButton->onClick.Add(this, &Self::ShowProgress);
    rewardsTabButton->onClick.Add(this, &Self::ShowRewards);
    backButton->onClick.Add(this, &Self::Back);
    openInfoPanelButton->onClick.Add(this, &Self::OpenInfo);
    openPremiumPurchasePanelButton->onClick.Add(this, &Self::OpenPremiumPurchase);
}

void ChallengesProgressionUIPanel::OnDestroy() {
    // At destruction some buttons may already be gone, so each is tested before its listeners are
    // removed.
    for (const Ref<Button>& button :
         {challengesTabButton, rewardsTabButton, backButton, openInfoPanelButton, openPremiumPurchasePanelButton}) {
        if (button) {
            button->onClick.RemoveAll(this);
        }
    }
    UIPanel::OnDestroy();
}

void ChallengesProgressionUIPanel::OnEnable() {
    UIPanel::OnEnable();
    TransitionScreen(Transitions::InRight);
    MessageBroker::Instance().Subscribe<ChallengesPremiumPassWasPurchasedEvent>({this, &Self::OnPassBought});
}

void ChallengesProgressionUIPanel::OnDisable() {
    UIPanel::OnDisable();
    MessageBroker::Instance().Unsubscribe<ChallengesPremiumPassWasPurchasedEvent>({this, &Self::OnPassBought});
}

// Each opening passes through here, also for a panel that was built before. Texts, bar, tab, timer
// and pass state are all set anew; only the challenges tab is set up a single time.
void ChallengesProgressionUIPanel::OnShow(const UiData& data) {
    const auto* given = data.As<ChallengeProgressionUIPanelData>();
    if (!given) {
        throw std::invalid_argument("The season's screen needs a ChallengeProgressionUIPanelData");
    }
    // The service is tested first, so the flag is not spent without one: the tab then stays
    // uninitialized and the next opening tries again.
    if (Service() && !std::exchange(isInitialized, true)) {
        challengesProgressTab->Initialize(Service()->GetActiveChallengesMasterConfig().GetChallengesSeasonConfig());
    }
    seasonTitleText->SetPlainText(Localize(SeasonPassTitleLocaId, {{"0", SeasonName()}}));
    if (tavrikPremiumPassButtonText) {
        tavrikPremiumPassButtonText->SetPlainText(Localize(GetTavrikPremiumPassLocaId, {{"0", SeasonName()}}));
    }
    challengesProgressBar->UpdateUI(false);
    // The data is copied because OnPassBought needs the open tab later. SetSubstate keeps the copy
    // up to date whenever the tab changes.
    challengeProgressionPanelUIData = *given;
    SetSubstate(given->SubstateToOpenIn);
    if (Service()) {
        challengeSeasonTimer->Initialize(Service()->GetActiveChallengesMasterConfig().SeasonEndDate());
    }
    RefreshPremiumState();
}

// Selects a tab and shows its page. The enum's number is used directly as the button's index in
// the group, so the order of the enum's values and that of the tab buttons must agree. A value
// that is neither tab throws before anything has changed.
void ChallengesProgressionUIPanel::SetSubstate(ChallengesUIPanelSubstate state) {
    if (state != ChallengesUIPanelSubstate::ProgressTab && state != ChallengesUIPanelSubstate::RewardsTab) {
        throw std::out_of_range("Not a correct substate");
    }
    challengeProgressionPanelUIData.SubstateToOpenIn = state;
    selectionButtonGroup->SelectTabButton(static_cast<int>(state));
    if (state == ChallengesUIPanelSubstate::RewardsTab) {
        challengesProgressTab->Hide();
        challengesRewardsTab->Show();
    } else {
        challengesRewardsTab->Hide();
        challengesProgressTab->Show();
    }
}

// Without the pass, the container and its purchase button show, whether the season is over or not.
// With the pass in a running season the container hides. With the pass in a season that is over,
// the container shows the closing text in place of the button.
void ChallengesProgressionUIPanel::RefreshPremiumState() {
    const bool bought = ChallengeUtils::HasPremiumPass();
    const bool over = Service() && Service()->GetActiveChallengesMasterConfig().IsSeasonOver();
    premiumPurchaseSeasonEndContainer->SetActive(over || !bought);
    openPremiumPurchasePanelButton->sceneObject->SetActive(!bought);
    tavrikSeasonEndText->SetPlainText(Localize(TavrikSeasonEndDescription, {{"0", SeasonName()}}));
    tavrikSeasonEndText->sceneObject->SetActive(bought && over);
}

// The rewards list is reloaded only while its tab is the open one; the purchase button and
// container are refreshed for both tabs.
void ChallengesProgressionUIPanel::OnPassBought(const ChallengesPremiumPassWasPurchasedEvent&) {
    if (challengeProgressionPanelUIData.SubstateToOpenIn == ChallengesUIPanelSubstate::RewardsTab) {
        challengesRewardsTab->ReloadScroller();
    }
    RefreshPremiumState();
}

Task<> ChallengesProgressionUIPanel::BackRoutine() {
    // The slide out starts before the base routine runs, so the panel leaves by the side from
    // which OnEnable brought it in.
    TransitionScreen(Transitions::OutRight);
    co_await UIPanel::BackRoutine();
}

void ChallengesProgressionUIPanel::OpenPremiumPurchase() {
    UiManager::OpenPanel<ChallengesPremiumPassPurchaseUIPanel>(UiLayer::BelowPopup);
}

void ChallengesProgressionUIPanel::OpenInfo() {
    UiManager::OpenPanel<CheckoutPremiumPassUIPanel>(UiLayer::Popup);
}

// Unlocked.

void ChallengeItemUnlockedUIPanel::Describe(Fields<ChallengeItemUnlockedUIPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("titleText", &ChallengeItemUnlockedUIPanel::titleText);
    fields.Required("itemName", &ChallengeItemUnlockedUIPanel::itemName);
    fields.Required("itemIcon", &ChallengeItemUnlockedUIPanel::itemIcon);
    fields.Required("avatarCreatorButton", &ChallengeItemUnlockedUIPanel::avatarCreatorButton);
    fields.Required("continueButton", &ChallengeItemUnlockedUIPanel::continueButton);
    fields.Add("unlockAnimation", &ChallengeItemUnlockedUIPanel::unlockAnimation);
    fields.Method("OpenAvatarCreator", &ChallengeItemUnlockedUIPanel::OpenAvatarCreator);
    fields.Method("Continue", &ChallengeItemUnlockedUIPanel::Continue);
}

// Serves both unlocked items and the bought pass. Missing data does not throw here: the panel then
// shows an item without a name or icon. The icon stays hidden until LoadIcon has its texture, so a
// reused panel does not show the previous item's picture.
void ChallengeItemUnlockedUIPanel::OnShow(const UiData& data) {
    const auto* given = data.As<ChallengesItemUnlockedUIData>();
    itemSlug = given ? given->ItemSlug : "";
    isPassPurchase = given && given->IsPassPurchase;
    titleText->SetText(Localize(isPassPurchase ? PuchaseSuccessfulLocaId : ChallengesUnlockedLoca));
    itemName->SetPlainText(given ? given->ItemName : "");
    itemIcon->sceneObject->SetActive(false);
    avatarCreatorButton->sceneObject->SetActive(!isPassPurchase);
    if (!unlockAnimation) {
        unlockAnimation = GetComponent<ClipPlayer>();
    }
    if (unlockAnimation) {
        unlockAnimation->Play(isPassPurchase ? "PassUnlocked" : "ItemUnlocked");
    }
    if (!isPassPurchase && !itemSlug.empty()) {
        LoadIcon(itemIcon, itemSlug).IgnoreFailure();
    }
}

// The listeners are added on each enable and removed on each disable. If one half were dropped, a
// panel opened twice would answer one press twice.
void ChallengeItemUnlockedUIPanel::OnEnable() {
    avatarCreatorButton->onClick.Add(this, &ChallengeItemUnlockedUIPanel::OpenAvatarCreator);
    continueButton->onClick.Add(this, &ChallengeItemUnlockedUIPanel::Continue);
}

void ChallengeItemUnlockedUIPanel::OnDisable() {
    avatarCreatorButton->onClick.RemoveAll(this);
    continueButton->onClick.RemoveAll(this);
}

// All panels close in any case. If the avatar creator is already loaded, closing them is enough to
// reveal it, and no second load begins.
void ChallengeItemUnlockedUIPanel::OpenAvatarCreator() {
    UiManager::CloseAll();
    if (!AsyncSceneLoader::IsSceneLoaded(AsyncSceneLoader::Scenes::AvatarCreator)) {
        AsyncSceneLoader::OpenAvatarCreator();
    }
}

// Preview.

void ChallengesAvatarClothingPreviewUIPanel::Describe(Fields<ChallengesAvatarClothingPreviewUIPanel>& fields) {
    fields.Base<AnimatedPanel>();
    using Self = ChallengesAvatarClothingPreviewUIPanel;
    fields.Required("avatarClothesPreviewer", &Self::avatarClothesPreviewer);
    fields.Required("itemHeadlineText", &Self::itemHeadlineText);
    fields.Required("getTavrikPremiumButtonText", &Self::getTavrikPremiumButtonText);
    fields.Required("passButton", &Self::passButton);
    fields.Required("closeButton", &Self::closeButton);
    fields.Method("OpenPass", &Self::OpenPass);
    fields.Method("Close", &Self::Close);
}

void ChallengesAvatarClothingPreviewUIPanel::OnShow(const UiData& data) {
    const auto* given = data.As<ChallengesItemPreviewUIData>();
    if (!given) {
        throw std::invalid_argument("The preview needs a ChallengesItemPreviewUIData");
    }
    // Kept because LoadPreview compares its slug after the wait, to see whether the panel has
    // moved on to another item. It must be stored before the routine starts.
    previewData = *given;
    itemHeadlineText->SetPlainText(given->ItemName);
    getTavrikPremiumButtonText->SetPlainText(Localize(getPremiumButtonTextLocaId, {{"0", SeasonName()}}));
    // The way to the pass is offered only for a premium item the user cannot have yet; free items
    // and pass holders see the preview alone.
    passButton->sceneObject->SetActive(given->PremiumItem && !given->HasPremiumPass);
    Routines::StartRoutine(LoadPreview(this, given->ItemSlug));
}

// Builds the avatar to preview without touching the user's own, which is cloned. If the piece does
// not support the user's character, a new avatar of the first supported one is used, or of a
// default when the list is empty. For example, a piece supporting only "b" shown to a user playing
// "a" appears on a fresh "b".
UserAvatar ChallengesAvatarClothingPreviewUIPanel::DressForPreview(const UserAvatar* current, const std::string& slug,
                                                                   CustomItemType type,
                                                                   const std::vector<std::string>& supported) {
    const bool fits = current && std::ranges::find(supported, current->asset) != supported.end();
    UserAvatar avatar = fits ? current->Clone() : UserAvatar(supported.empty() ? "x_teen_boy" : supported.front());
    // The slot's name in the avatar's data is the enum value's name, so renaming a CustomItemType
    // value would break this match, and the piece would be added as a new entry instead.
    const std::string slot = EnumName(type);
    bool placed = false;
    for (CustomItemInfo& info : avatar.customInfos.Infos) {
        if (info.Name == slot) {
            info.CurrentItemSlugs = {slug};
            placed = true;
        } else if (type == CustomItemType::Top && info.Name == "Armor") {
            // A top shows only without what is worn over it.
            info.CurrentItemSlugs = {"", ""};
        }
    }
    // The avatar may have no entry for the slot, as when nothing is worn there. The piece then
    // needs its own entry, or the preview would not include it.
    if (!placed) {
        avatar.customInfos.Infos.push_back({.Name = slot, .CurrentItemSlugs = {slug}});
    }
    return avatar;
}

Task<> ChallengesAvatarClothingPreviewUIPanel::LoadPreview(Ref<ChallengesAvatarClothingPreviewUIPanel> panel,
                                                           std::string slug) {
    panel->avatarClothesPreviewer->StartLoadingProcess();
    // The piece's own bundles first: only the loaded piece tells its slot and the characters it fits.
    co_await AvatarClothesPreviewer::LoadForAvatarCreator({slug});
    // The panel may be gone after the wait, or may have been opened for another item. That item
    // has its own LoadPreview running, so this one leaves without touching the previewer;
    // otherwise a slow older load could replace the newer piece.
    if (!panel || panel->previewData.ItemSlug != slug) {
        co_return;
    }
    const Ref<X_CustomItem> item = TavrikAssetBundles::GetLoadedCustomItemBySlug(slug);
    if (!item) {
        Logging::LogError(Format("{0}The reward {1} could not be loaded to preview it.",
                                 LoggingCategory::ChallengesSeasonPass, slug));
        // The loading state begun at the top has to be ended on this path, since no avatar will be
        // handed over to the previewer.
        panel->avatarClothesPreviewer->EndLoadingProcess();
        co_return;
    }
    panel->avatarToLoad = DressForPreview(AvatarSwitch::Avatar.get(), slug, item->ItemType, item->SupportedAssets);
    panel->avatarClothesPreviewer->LoadUserAvatarWithPreviewItems(*panel->avatarToLoad);
}

void ChallengesAvatarClothingPreviewUIPanel::OnEnable() {
    passButton->onClick.Add(this, &ChallengesAvatarClothingPreviewUIPanel::OpenPass);
    closeButton->onClick.Add(this, &ChallengesAvatarClothingPreviewUIPanel::Close);
}

void ChallengesAvatarClothingPreviewUIPanel::OnDisable() {
    passButton->onClick.RemoveAll(this);
    closeButton->onClick.RemoveAll(this);
}

void ChallengesAvatarClothingPreviewUIPanel::OpenPass() {
    // The preview goes first, so it does not stay open over the purchase panel that takes its
    // place.
    Hide();
    UiManager::OpenPanel<ChallengesPremiumPassPurchaseUIPanel>(UiLayer::BelowPopup);
}

// The pass.

void ChallengesPremiumPassPurchaseUIPanel::Describe(Fields<ChallengesPremiumPassPurchaseUIPanel>& fields) {
    fields.Base<AnimatedPanel>();
    using Self = ChallengesPremiumPassPurchaseUIPanel;
    fields.Required("avatarClothesPreviewer", &Self::avatarClothesPreviewer);
    fields.Required("premiumPassTitleText", &Self::premiumPassTitleText);
    fields.Required("closeButton", &Self::closeButton);
    fields.Required("buyPremiumPassButton", &Self::buyPremiumPassButton);
    fields.Required("priceText", &Self::priceText);
    fields.Method("Buy", &Self::Buy);
    fields.Method("Close", &Self::Close);
}

// These listeners last as long as the panel itself, unlike those of the other animated panels
// here, so they are removed in OnDestroy and not on each disable.
void ChallengesPremiumPassPurchaseUIPanel::OnWake() {
    closeButton->onClick.Add(this, &ChallengesPremiumPassPurchaseUIPanel::Close);
    buyPremiumPassButton->onClick.Add(this, &ChallengesPremiumPassPurchaseUIPanel::Buy);
}

void ChallengesPremiumPassPurchaseUIPanel::OnDestroy() {
    if (closeButton) {
        closeButton->onClick.RemoveAll(this);
    }
    if (buyPremiumPassButton) {
        buyPremiumPassButton->onClick.RemoveAll(this);
    }
}

void ChallengesPremiumPassPurchaseUIPanel::OnShow(const UiData&) {
    // The title is put in capitals while the season's name keeps its own spelling: a control
    // character stands in for the name during ToUpper and is replaced afterwards. With the text
    // "Season {0} pass" and the name "Ice", this gives "SEASON Ice PASS". A translation without
    // the placeholder is left as it is.
    std::string title = ToUpper(Localize(PremiumPassTitleLocaId, {{"0", "\x01"}}));
    if (const auto at = title.find('\x01'); at != std::string::npos) {
        title.replace(at, 1, SeasonName());
    }
    premiumPassTitleText->SetPlainText(title);
    priceText->SetPlainText(std::to_string(PassPrice()));
    LoadPreviewAvatar();
}

void ChallengesPremiumPassPurchaseUIPanel::LoadPreviewAvatar() {
    if (!Service()) {
        return;
    }
    const auto& preview = Service()->GetActiveChallengesMasterConfig().GetPurchasePremiumPassAvatarConfig();
    UserAvatar avatar(PassPreviewCharacter);
    for (const CustomItemInfo& worn : preview.customInfosToEquip.Infos) {
        // The configured clothes are laid over the character's own by slot name: an entry of the
        // same name takes the configured slugs, and others are appended. Slots the configuration
        // does not mention keep what the character wears.
        const auto held = std::ranges::find(avatar.customInfos.Infos, worn.Name, &CustomItemInfo::Name);
        if (held != avatar.customInfos.Infos.end()) {
            held->CurrentItemSlugs = worn.CurrentItemSlugs;
        } else {
            avatar.customInfos.Infos.push_back(worn);
        }
    }
    avatarClothesPreviewer->StartLoadingProcess();
    avatarClothesPreviewer->LoadUserAvatarWithPreviewItems(avatar);
}

// Only checks the balance and asks. The purchase itself starts from the modal's custom action, so
// dismissing the question spends nothing.
void ChallengesPremiumPassPurchaseUIPanel::Buy() {
    if (!CanPayForPass(this)) {
        return;
    }
    Modal::ShowModal({.title = Localize(ChallengesPurchasePremiumTitle),
                      .message = Localize(ChallengesPurchasePremiumDescription, {{"0", SeasonName()}}),
                      .primaryLabel = Localize("shop.get_coins.title"),
                      .action = Modal::ButtonAction::CustomAction,
                      .customAction = {this, [this] { Purchase().IgnoreFailure(); }},
                      .secondaryLabel = Localize("Cancel")});
}

Task<> ChallengesPremiumPassPurchaseUIPanel::Purchase() {
    UiManager::OpenPanel<ModalLoadingOverlay>(LoadingOverlayUiData{.LoadingTextKey = "shop.connecting_to_store"},
                                              UiLayer::LoadingScreen);
    // Without a service the right side is never evaluated, so nothing is awaited and the result
    // counts as a failed purchase.
    const bool bought = Service() && co_await Service()->BuyThePremiumPass();
    UiManager::ClosePanel<ModalLoadingOverlay>();
    // The panel closes on success and on failure alike, before the result is shown.
    // ConfirmPurchasePopup differs here: it stays open after a failure.
    Hide();
    if (bought) {
        ShowPassUnlocked();
    } else {
        UiManager::OpenPanel<GenericNotificationPanel>(
            GenericNotificationData{.TitleLocaKey = "notification.error",
                                    .MessageLocaKey = ChallengesPurchasePremiumError,
                                    .ConfirmButtonLocaKey = "Ok"},
            UiLayer::Popup);
    }
}

// Confirmation.

void ConfirmPurchasePopup::Describe(Fields<ConfirmPurchasePopup>& fields) {
    fields.Base<UIPopup>();
    fields.Method("Close", &ConfirmPurchasePopup::Close);
}

void ConfirmPurchasePopup::OnConfirmButtonClicked() {
    // The running task blocks a second press from starting another purchase while the first still
    // waits for its answer. The balance is read again on each attempt.
    if (!buying.IsRunning() && CanPayForPass(this)) {
        buying = Purchase();
    }
}

Task<> ConfirmPurchasePopup::Purchase() {
    if (confirmButton) {
        confirmButton->SetInteractable(false);
    }
    const bool bought = Service() && co_await Service()->BuyThePremiumPass();
    // The button is enabled again whatever the result, since after a failure it is needed for
    // another try. It is tested anew because the popup may have closed during the wait.
    if (confirmButton) {
        confirmButton->SetInteractable(true);
    }
    // A failure has raised the app's network error already; the popup stays, to try again or close.
    if (bought) {
        // The popup stands over the purchase panel, and neither has a purpose once the pass is
        // bought, so both close before the unlocked panel opens.
        UiManager::ClosePanel(*this);
        UiManager::ClosePanel<ChallengesPremiumPassPurchaseUIPanel>();
        ShowPassUnlocked();
    }
}

// Welcome.

void CheckoutPremiumPassUIPanel::Describe(Fields<CheckoutPremiumPassUIPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("headlineText", &CheckoutPremiumPassUIPanel::headlineText);
    fields.Required("checkoutButton", &CheckoutPremiumPassUIPanel::checkoutButton);
    fields.Method("Checkout", &CheckoutPremiumPassUIPanel::Checkout);
}

void CheckoutPremiumPassUIPanel::OnShow(const UiData&) {
    headlineText->SetPlainText(Localize(challengesHeadlineKey, {{"0", SeasonName()}}));
}

void CheckoutPremiumPassUIPanel::OnEnable() {
    checkoutButton->onClick.Add(this, &CheckoutPremiumPassUIPanel::Checkout);
}

void CheckoutPremiumPassUIPanel::OnDisable() {
    checkoutButton->onClick.RemoveAll(this);
}

void CheckoutPremiumPassUIPanel::Checkout() {
    // Recorded as soon as the button is pressed, whether or not the season's panel still has to be
    // opened.
    TavrikPreferenceUtils::MarkChallengesCheckItOutPopupShown();
    Hide();
    // The season's panel can itself open this one through its info button. Then it is already
    // there underneath, and hiding this panel is enough.
    if (!UiManager::IsPanelOpen<ChallengesProgressionUIPanel>()) {
        UiManager::OpenPanel<ChallengesProgressionUIPanel>(
            ChallengeProgressionUIPanelData{.SubstateToOpenIn = ChallengesUIPanelSubstate::RewardsTab},
            UiLayer::AboveMenu);
    }
}

// Completion cards.

void ChallengeCompleteGameAreaLayout::Describe(Fields<ChallengeCompleteGameAreaLayout>& fields) {
    using Self = ChallengeCompleteGameAreaLayout;
    fields.Add("name", &Self::name);
    fields.Add("ScreenOrientation", &Self::ScreenOrientation);
    fields.Add("PosXPosY", &Self::PosXPosY);
    fields.Add("WidthHeight", &Self::WidthHeight);
    fields.Add("AnchorMin", &Self::AnchorMin);
    fields.Add("AnchorMax", &Self::AnchorMax);
    fields.Add("NumberOfElements", &Self::NumberOfElements);
    fields.Add("PosXPosYExpBar", &Self::PosXPosYExpBar);
    fields.Add("WidthHeightExpBar", &Self::WidthHeightExpBar);
}

void ChallengeCompleteUIPanel::Describe(Fields<ChallengeCompleteUIPanel>& fields) {
    fields.Base<UIPanel>();
    using Self = ChallengeCompleteUIPanel;
    fields.Required("rectTransform", &Self::rectTransform);
    fields.Required("expBarRectTransform", &Self::expBarRectTransform);
    fields.Required("challengeProgressionCells", &Self::challengeProgressionCells);
    fields.Add("layouts", &Self::layouts);
    fields.Required("challengesUIEntryPointProgressBar", &Self::challengesUIEntryPointProgressBar);
    fields.Add("animationLength", &Self::animationLength);
    fields.Add("particleAnimationLength", &Self::particleAnimationLength);
}

// Does nothing if the cards are already showing: PlayCards looks at the queue again after each
// card, so completions added while it loops are played in the same run.
void ChallengeCompleteUIPanel::OpenForCompletion() {
    if (UiManager::IsPanelOpen<ChallengeCompleteUIPanel>()) {
        return;
    }
    // A square screen counts as portrait, because the width must be strictly greater.
    const bool landscape = Screen::Width() > Screen::Height();
    // The cards show over a game being played: they leave the cursor held, or a desktop player could no longer
    // look or steer until they go.
    UiManager::OpenPanel<ChallengeCompleteUIPanel>(
        ChallengeCompleteUIPanelData{.Orientation = landscape ? ChallengeAchievementScreenOrientation::Landscape
                                                              : ChallengeAchievementScreenOrientation::Portrait},
        {}, UiLayer::Notifications, true, false);
}

// Places the cards and the XP bar for the orientation. If no layout matches, the one applied last
// is used again; the error is logged, and the placing skipped, only when there has never been one.
void ChallengeCompleteUIPanel::ApplyLayout(ChallengeAchievementScreenOrientation orientation) {
    const auto found = std::ranges::find(layouts, orientation, &ChallengeCompleteGameAreaLayout::ScreenOrientation);
    if (found != layouts.end()) {
        currentLayout = *found;
    }
    if (!currentLayout) {
        Logging::LogError(
            Format("{0}There was no layout found for the game area. {1}", LoggingCategory::ChallengesSeasonPass,
                   orientation == ChallengeAchievementScreenOrientation::Landscape ? "Landscape" : "Portrait"));
        return;
    }
    rectTransform->SetAnchors(currentLayout->AnchorMin, currentLayout->AnchorMax);
    rectTransform->SetAnchoredPosition(currentLayout->PosXPosY);
    rectTransform->SetSizeDelta(currentLayout->WidthHeight);
    expBarRectTransform->SetAnchoredPosition(currentLayout->PosXPosYExpBar);
    expBarRectTransform->SetSizeDelta(currentLayout->WidthHeightExpBar);
    // Cells beyond the layout's number are switched off. With three cells and a number of 1, cell
    // 0 is active and cells 1 and 2 are not.
    for (size_t cell = 0; cell < challengeProgressionCells.size(); ++cell) {
        if (challengeProgressionCells[cell]) {
            challengeProgressionCells[cell]->sceneObject->SetActive(static_cast<int>(cell) <
                                                                    currentLayout->NumberOfElements);
        }
    }
}

void ChallengeCompleteUIPanel::OnShow(const UiData& data) {
    const auto* given = data.As<ChallengeCompleteUIPanelData>();
    // Without a service the storage stays null, which PlayCards takes as nothing to show and
    // closes the panel.
    completedChallengesDataStorage =
        Service() ? ReadOnlyDataStorage::Instance().Get<ICompletedChallengesToDisplayDataStorage>() : nullptr;
    challengeCompleteUIPanelData = given ? *given : ChallengeCompleteUIPanelData{};
    challengeAchievementScreenOrientation = challengeCompleteUIPanelData.Orientation;
    ApplyLayout(challengeAchievementScreenOrientation);
    // A run that another panel of the layer cut short would otherwise go on waiting, and close this one early.
    playing.Stop();
    playing = PlayCards();
}

// Leaves the entry unpressable and visible only if a game manager is active in the scene. The
// panel may have been closed already by someone else, so it is hidden only while still open.
void ChallengeCompleteUIPanel::Close() {
    challengesUIEntryPointProgressBar->DisableButtonInteraction();
    challengesUIEntryPointProgressBar->SetActiveState(GameManager::IsActiveInScene());
    if (UiManager::IsPanelOpen<ChallengeCompleteUIPanel>()) {
        Hide();
    }
}

Task<> ChallengeCompleteUIPanel::PlayCards() {
    if (challengeProgressionCells.empty() || !completedChallengesDataStorage) {
        Close();
        co_return;
    }
    for (const Ref<ChallengeProgressionCellView>& cell : challengeProgressionCells) {
        cell->SetVisible(false);
    }
    // One cell plays all cards in turn; the others stay invisible throughout.
    const Ref<ChallengeProgressionCellView> card = challengeProgressionCells.front();
    auto& queue = completedChallengesDataStorage->CompletedChallenges();
    const auto& season = Service()->GetActiveChallengesMasterConfig().GetChallengesSeasonConfig();
    while (!queue.empty()) {
        const ChallengeProgressionData record = queue.front();
        // The record is copied and removed before the wait. A run stopped in the middle of a card
        // therefore does not show that card again, and the next run goes on with the one after it.
        queue.pop_front();
        // Records whose challenge is not in the active season are dropped without a pause. Of
        // three records with one unknown, two are shown, taking twice animationLength.
        if (season.Find(record.ChallengeId)) {
            challengesUIEntryPointProgressBar->SetActiveState(false);
            card->SetVisible(false);
            card->SetData(record, true);
            card->Animate();
            co_await Seconds(animationLength);
        }
    }
    // Published once after the queue is empty, not per card, so the bar makes one movement for all
    // the XP together. The wait below keeps the panel open for the particles that listeners start
    // on this event.
    MessageBroker::Instance().Publish(ChallengeCompleteAnimationTriggeredEvent{});
    card->FadeOut();
    co_await Seconds(particleAnimationLength);
    card->SetVisible(false);
    Close();
}

}  // namespace tavrik
