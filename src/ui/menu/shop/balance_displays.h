#pragma once

#include "core/messages/messages.h"
#include "engine/scene/component.h"
#include "engine/tasks/cancellation.h"

namespace tavrik {

class Button;
class TextLabel;

/// The header's coins: the wallet's total, counted to each new balance, and the way into the shop.
class CoinsBehaviour : public Component {
public:
    using UpdateWalletUiEvent = tavrik::UpdateWalletUiEvent;
    static constexpr const char* LastWalletBalanceKey = "LastWalletBalance";

    static void Describe(Fields<CoinsBehaviour>& fields);

    void OpenShop();
    void UpdateWalletUi(const UpdateWalletUiEvent& update) { UpdateBalanceAnimated(update.UpdatedWallet); }
    void UpdateBalanceAnimated(const Wallet& wallet);
    void UpdateBalanceInstantly(int balance);
    Task<> WaitForAuthentificationAndFetchBalance();

    /// The total shown last by any coin display, also before a restart.
    static int CurrentlyDisplayedBalance();

private:
    Task<> OnWakeAsync();
    Task<> OnEnableAsync();
    void OnWake() override { StartRoutine(OnWakeAsync()); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ShowAmount();
    Task<> Pulse();

    Ref<TextLabel> currentCoinsAmount;
    Ref<Button> openShopButton;
    Ref<SceneObject> loadingSpinner;
    float animationDuration = 1;
    float pulseScale = 1.25f;  ///< The number's largest scale in a pulse.
    int oldBalance = 0;
    Wallet newWalletBalance;
    TaskHandle valueTween;
    TaskHandle pulse;
    TaskHandle enabling;
    static inline std::optional<int> currentlyDisplayedBalance;
};

/// The header's super likes: the user's balance, a badge while a free one can be claimed, and the way to them in the
/// shop.
class TopBarSuperLikesButton : public Component {
public:
    static constexpr int UiUpdateFrameInterval = 30;

    static void Describe(Fields<TopBarSuperLikesButton>& fields);

    void OpenShop();
    void UpdateBalance(int balance, bool isInitializing);
    void UpdateBalanceInstantly(int balance);
    void CheckNotificationBadge();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { valueTween.Stop(); }
    void OnSuperLikesCountChanged(const SuperLikesCountChanged&);
    void OnCurrentUserLoggedIn(const CurrentUserLoggedInEvent&);
    void ShowCurrentBalance(bool isInitializing);
    Task<> BadgeLoop(CancellationToken token);

    Ref<TextLabel> currentSuperLikesAmount;
    Ref<Button> openShopButton;
    Ref<SceneObject> loadingSpinner;
    Ref<SceneObject> notificationBadge;
    float animationDuration = 1;
    int effectiveBalance = 0;
    int displayedBalance = 0;
    TaskHandle valueTween;
    CancellationSource badgeLoop;
};

/// Shows its content to a user who has signed in to an account, and hides it from an anonymous one.
class AccountOnlyView : public Component {
public:
    static void Describe(Fields<AccountOnlyView>& fields);

    void Refresh();

private:
    void OnWake() override;
    void OnEnable() override { Refresh(); }

    Ref<SceneObject> content;
};

}  // namespace tavrik
