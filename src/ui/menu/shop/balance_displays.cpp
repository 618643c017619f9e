/*
 * Shows the user's coin and super-like balances, and content that depends on having a full
 * account. The coin display waits for the economy service and a user, fetches the wallet, and
 * counts from the old number to the new one with a pulse; the number last shown is kept in the
 * preferences, so a change is noticed even in a later session. The super-like display takes its
 * number from the current user instead, and follows broker messages while it is enabled. Both show
 * a spinner until a balance is known, and stop a running count before starting another.
 */
#include "ui/menu/shop/balance_displays.h"

#include <cmath>
#include <numbers>

#include "backend/accounts/authenticator.h"
#include "core/config/edition.h"
#include "economy/super_likes/super_likes_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/animation/tween.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shop/shop_screen.h"
#include "ui/menu/shop/super_likes_ui.h"

namespace tavrik {

namespace {

/// Halves go to the even neighbour, as a balance that counts through them should.
int RoundHalfToEven(double value) {
    // std::nearbyint follows the current rounding mode, by default to nearest with ties to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

TAVRIK_REGISTER(CoinsBehaviour);
TAVRIK_REGISTER(TopBarSuperLikesButton);
TAVRIK_REGISTER(AccountOnlyView);

void AccountOnlyView::Describe(Fields<AccountOnlyView>& fields) {
    fields.Required("content", &AccountOnlyView::content);
}

void AccountOnlyView::OnWake() {
    // Refresh works the answer out anew from the authenticator, so the four events can share it
    // and arrive in any order.
    for (Event<>* change : {&Authenticator::OnLoginSuccess, &Authenticator::OnCloudLogout,
                            &Authenticator::OnReceivedUserFromDB, &Authenticator::OnCloudLogin}) {
        change->Add(this, &AccountOnlyView::Refresh);
    }
}

void AccountOnlyView::Refresh() {
    content->SetActive(Authenticator::IsAuthenticationComplete && Authenticator::HasUser() &&
                       !Authenticator::IsAnonymous());
}

void CoinsBehaviour::Describe(Fields<CoinsBehaviour>& fields) {
    fields.Required("currentCoinsAmount", &CoinsBehaviour::currentCoinsAmount);
    // Added rather than required, so it may be null and is tested before each use. The required
    // fields are used without a test.
    fields.Add("openShopButton", &CoinsBehaviour::openShopButton);
    fields.Required("loadingSpinner", &CoinsBehaviour::loadingSpinner);
    fields.Add("animationDuration", &CoinsBehaviour::animationDuration);
    fields.Add("pulseScale", &CoinsBehaviour::pulseScale);
    fields.Method("OpenShop", &CoinsBehaviour::OpenShop);
}

int CoinsBehaviour::CurrentlyDisplayedBalance() {
    // Read from the preferences on first use, with 0 when nothing was stored. From then on
    // UpdateBalanceInstantly keeps the member and the preference equal.
    if (!currentlyDisplayedBalance) {
        currentlyDisplayedBalance = Preferences::GetInt(LastWalletBalanceKey, 0);
    }
    return *currentlyDisplayedBalance;
}

Task<> CoinsBehaviour::OnWakeAsync() {
    co_await EconomyService::IsInitialized();
    currentCoinsAmount->sceneObject->SetActive(false);
    loadingSpinner->SetActive(true);
    CurrentlyDisplayedBalance();
}

void CoinsBehaviour::OnEnable() {
    if (openShopButton) {
        // Stays off until WaitForAuthentificationAndFetchBalance has found a user with an economy
        // account.
        openShopButton->SetInteractable(false);
    }
    enabling = StartRoutine(OnEnableAsync());
}

Task<> CoinsBehaviour::OnEnableAsync() {
    co_await EconomyService::IsInitialized();
    co_await EconomyService::AwaitInitialization();
    const auto economy = EconomyService::Instance();
    // A repeated enabling must not leave two handlers, which would fetch the balance twice for one
    // new user.
    economy->EconomyUserCreated.RemoveAll(this);
    economy->EconomyUserCreated.Add(this, &CoinsBehaviour::WaitForAuthentificationAndFetchBalance);
    MessageBroker::Instance().Subscribe<UpdateWalletUiEvent>({this, &CoinsBehaviour::UpdateWalletUi});
    co_await WaitForAuthentificationAndFetchBalance();
}

void CoinsBehaviour::OnDisable() {
    // Stopped before the handlers are removed. If the routine were still waiting for the economy,
    // it would otherwise go on to subscribe a disabled display.
    enabling.Stop();
    if (const auto economy = EconomyService::Instance()) {
        economy->EconomyUserCreated.RemoveAll(this);
    }
    MessageBroker::Instance().Unsubscribe<UpdateWalletUiEvent>({this, &CoinsBehaviour::UpdateWalletUi});
}

void CoinsBehaviour::OnDestroy() {
    // The tween's callback holds a pointer to this object, so it must not outlive it.
    valueTween.Stop();
    pulse.Stop();
}

Task<> CoinsBehaviour::WaitForAuthentificationAndFetchBalance() {
    co_await EconomyService::IsInitialized();
    co_await AsyncUtils::WaitUntilAsync({}, [] {
        return Authenticator::HasUser() && EconomyService::Instance() && EconomyService::Instance()->HasEconomyUser();
    });
    if (openShopButton) {
        openShopButton->SetInteractable(true);
    }
    co_await EconomyService::AwaitInitialization();
    const auto economy = EconomyService::Instance();
    co_await economy->RequestWalletBalanceAsync();
    const Wallet wallet = economy->LastFetchedWalletBalance();
    // Compared with the remembered number, not the label's text. If 100 was last shown and the
    // wallet holds 100, it appears at once; if the wallet holds 150, the display counts.
    if (CurrentlyDisplayedBalance() == wallet.totalBalance()) {
        ShowAmount();
        UpdateBalanceInstantly(wallet.totalBalance());
    } else {
        UpdateBalanceAnimated(wallet);
    }
}

void CoinsBehaviour::ShowAmount() {
    currentCoinsAmount->sceneObject->SetActive(true);
    loadingSpinner->SetActive(false);
}

void CoinsBehaviour::UpdateBalanceAnimated(const Wallet& wallet) {
    valueTween.Stop();
    // Nothing is recorded for a hidden display; the next OnEnable fetches the balance again and
    // compares afresh.
    if (!sceneObject->IsActiveInHierarchy()) {
        return;
    }
    ShowAmount();
    // The count starts from what the label reads, with 0 for text that is not a number. A count
    // from 100 to 200 cut off at 130 therefore continues from 130.
    oldBalance = ParseInt(currentCoinsAmount->Text()).value_or(0);
    newWalletBalance = wallet;
    const int target = wallet.totalBalance();
    if (target == oldBalance) {
        return;
    }
    pulse.Stop();
    // Captured by value, so that a later change to oldBalance cannot shift a count in progress.
    const int from = oldBalance;
    // Halfway by value from 100 to 201 is 150.5, shown as 150. Each step also stores its number,
    // so after an interruption the preference holds what was last on screen, and the next fetch
    // sees the difference.
    valueTween =
        Tween(this, {.seconds = animationDuration, .ease = Ease::InSine, .time = TimeBase::Real},
              [this, from, target](float t) { UpdateBalanceInstantly(RoundHalfToEven(from + (target - from) * t)); });
    pulse = StartRoutine(Pulse());
}

Task<> CoinsBehaviour::Pulse() {
    const Ref<Transform> amount = currentCoinsAmount->transform;
    constexpr int Pulses = 2;
    for (int round = 0; round < Pulses; ++round) {
        for (double elapsed = 0;; elapsed += DeltaTimeOf(TimeBase::Real)) {
            const double fraction = elapsed / animationDuration;
            // A beat ends when animationDuration has passed or after one second, whichever comes
            // first.
            if (fraction > 1 || elapsed >= 1) {
                break;
            }
            // Half a sine wave: the scale is 1 at the start, pulseScale at the middle and 1 again
            // at the end. With a pulseScale of 1.2, a quarter of the way through gives about 1.14.
            const float scale = 1 + (pulseScale - 1) * static_cast<float>(std::sin(fraction * std::numbers::pi));
            amount->SetLocalScale({scale, scale, scale});
            co_await NextFrame();
        }
    }
    // The loop leaves before drawing the end of the beat, so the last frame may still be slightly
    // enlarged. A pulse stopped midway needs no reset when another follows, as that one begins at
    // scale 1.
    amount->SetLocalScale({1, 1, 1});
}

void CoinsBehaviour::UpdateBalanceInstantly(int balance) {
    currentCoinsAmount->SetPlainText(std::to_string(balance));
    currentlyDisplayedBalance = balance;
    Preferences::SetInt(LastWalletBalanceKey, balance);
}

void CoinsBehaviour::OpenShop() {
    if (TavrikProduct::IsStudio()) {
        return;
    }
    // An open shop is scrolled to its coins instead of being opened a second time.
    if (UiManager::IsPanelOpen<ShopScreen>()) {
        MessageBroker::Instance().Publish(ScrollToCoinsInShopEvent{});
    } else {
        UiManager::OpenPanel<ShopScreen>(UiLayer::Menu2);
    }
}

void TopBarSuperLikesButton::Describe(Fields<TopBarSuperLikesButton>& fields) {
    fields.Required("currentSuperLikesAmount", &TopBarSuperLikesButton::currentSuperLikesAmount);
    fields.Required("openShopButton", &TopBarSuperLikesButton::openShopButton);
    fields.Required("loadingSpinner", &TopBarSuperLikesButton::loadingSpinner);
    fields.Add("notificationBadge", &TopBarSuperLikesButton::notificationBadge);
    fields.Add("animationDuration", &TopBarSuperLikesButton::animationDuration);
    fields.Method("OpenShop", &TopBarSuperLikesButton::OpenShop);
}

void TopBarSuperLikesButton::OnWake() {
    if (!TavrikProduct::IsStudio()) {
        openShopButton->onClick.Add(this, &TopBarSuperLikesButton::OpenShop);
    }
    // Tests whether the number is known, not whether it is above zero, so a balance of 0 is shown
    // and does not keep the spinner turning.
    if (Authenticator::HasUser() && Authenticator::CurrentUser.superLikes) {
        UpdateBalanceInstantly(*Authenticator::CurrentUser.superLikes);
        currentSuperLikesAmount->sceneObject->SetActive(true);
        loadingSpinner->SetActive(false);
    } else {
        currentSuperLikesAmount->sceneObject->SetActive(false);
        loadingSpinner->SetActive(true);
    }
}

void TopBarSuperLikesButton::OnEnable() {
    MessageBroker::Instance().Subscribe<SuperLikesCountChanged>(
        {this, &TopBarSuperLikesButton::OnSuperLikesCountChanged});
    MessageBroker::Instance().Subscribe<CurrentUserLoggedInEvent>(
        {this, &TopBarSuperLikesButton::OnCurrentUserLoggedIn});
    // Set without counting, to catch up with changes that came while the display was disabled and
    // unsubscribed.
    ShowCurrentBalance(true);
    // OnDisable cancels the previous source, so each enabling needs a new one for its loop to run.
    badgeLoop = CancellationSource();
    StartRoutine(BadgeLoop(badgeLoop.Token()));
}

void TopBarSuperLikesButton::OnDisable() {
    MessageBroker::Instance().Unsubscribe<SuperLikesCountChanged>(
        {this, &TopBarSuperLikesButton::OnSuperLikesCountChanged});
    MessageBroker::Instance().Unsubscribe<CurrentUserLoggedInEvent>(
        {this, &TopBarSuperLikesButton::OnCurrentUserLoggedIn});
    badgeLoop.Cancel();
}

void TopBarSuperLikesButton::OnSuperLikesCountChanged(const SuperLikesCountChanged&) {
    // The message serves only as a signal; the number itself is read from the current user.
    ShowCurrentBalance(false);
}

void TopBarSuperLikesButton::OnCurrentUserLoggedIn(const CurrentUserLoggedInEvent&) {
    // Shown at once, since counting up from a previous user's balance would mean nothing.
    ShowCurrentBalance(true);
}

void TopBarSuperLikesButton::ShowCurrentBalance(bool isInitializing) {
    // While the balance is unknown, the spinner or the last number stays as it is.
    if (Authenticator::HasUser() && Authenticator::CurrentUser.superLikes) {
        UpdateBalance(*Authenticator::CurrentUser.superLikes, isInitializing);
    }
}

Task<> TopBarSuperLikesButton::BadgeLoop(CancellationToken token) {
    while (!token.IsCancelled()) {
        // Checked at once and then every UiUpdateFrameInterval frames, because the cooldown runs
        // out with time and no message here announces it.
        CheckNotificationBadge();
        for (int frame = 0; frame < UiUpdateFrameInterval; ++frame) {
            co_await NextFrame(token);
        }
    }
}

void TopBarSuperLikesButton::CheckNotificationBadge() {
    if (notificationBadge) {
        notificationBadge->SetActive(SuperLikesService::Instance() && Authenticator::HasUser() &&
                                     SuperLikesService::IsClaimFreeSuperLikeCooldownFinished());
    }
}

void TopBarSuperLikesButton::UpdateBalance(int balance, bool isInitializing) {
    currentSuperLikesAmount->sceneObject->SetActive(true);
    loadingSpinner->SetActive(false);
    // Holds the target from the start, while displayedBalance follows the count. Going from 10 to
    // 20, they may be 20 and 15 midway, and a change to 25 then counts on from 15.
    effectiveBalance = balance;
    if (balance == displayedBalance || isInitializing) {
        // Needed even when the numbers match: if a count to 20 is just passing 15 when a balance
        // of 15 arrives, it would otherwise run on to 20.
        valueTween.Stop();
        UpdateBalanceInstantly(balance);
        return;
    }
    valueTween.Stop();
    const int from = displayedBalance;
    valueTween = Tween(this, {.seconds = animationDuration, .ease = Ease::InSine, .time = TimeBase::Real},
                       [this, from, balance](float t) {
                           const int shown = RoundHalfToEven(from + (balance - from) * t);
                           // Written here and not through UpdateBalanceInstantly, which would
                           // overwrite effectiveBalance with the number in passing.
                           currentSuperLikesAmount->SetPlainText(std::to_string(shown));
                           displayedBalance = shown;
                       });
}

void TopBarSuperLikesButton::UpdateBalanceInstantly(int balance) {
    effectiveBalance = balance;
    displayedBalance = balance;
    currentSuperLikesAmount->SetPlainText(std::to_string(balance));
}

void TopBarSuperLikesButton::OpenShop() {
    SuperLikesUI::GoToSuperLikesInShop();
}

}  // namespace tavrik
