/*
 * Declares the three step panels of a payout, the controller that switches between them and two
 * popups. The steps do not know the controller: they offer events, and it subscribes to them. The
 * amount lives in PayoutConversionComponent and the quote's id in the controller. Running requests
 * are held in TaskHandle members.
 */
#pragma once

#include "economy/wallet/economy_records.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class EPLAuthenticationView;
class InputField;
class Slider;
class TextLabel;
struct BrowserMessage;

/// Step one of a payout: the user's identity, checked in the payments provider's page.
class VerifyIdentitySubPanel : public Component {
public:
    static constexpr const char* DefaultVerificationDescriptionKey = "shop.payout.verify_identity.description";
    static constexpr const char* PendingVerificationDescriptionKey = "shop.payout.review_in_progress.description";
    static constexpr const char* VerifyIdentityButtonLabelKey = "shop.payout.verify_identity.button";
    static constexpr const char* PendingVerificationButtonLabelKey = "shop.payout.check_verification_status.button";

    static void Describe(Fields<VerifyIdentitySubPanel>& fields);

    // Raised by UpdateView, so possibly as soon as the step is enabled: a listener must be added
    // before the step is shown.
    Event<> UserSuccessfullyVerifiedEvent;

    void Init();
    static bool IsUserSignedIn();
    static KycStatus GetKycStatus();
    static bool IsUserSignedInAndVerified();
    void UpdateView();
    void StartVerificationProcess();
    void OpenEconomyFaqUrl();

private:
    void OnEnable() override { UpdateView(); }
    Task<> Verify();
    Task<> RefreshStatus();

    Ref<EPLAuthenticationView> signInView;
    Ref<SceneObject> signInHint;
    Ref<Button> verifyButton;
    Ref<TextLabel> verifyButtonLabel;
    Ref<TextLabel> descriptionText;
    // Holds whichever of Verify and RefreshStatus was started last. StartVerificationProcess tests
    // it to ignore clicks.
    TaskHandle refresh;
};

/// The amount to pay out: a slider and a field between 20 and the convertible balance, and its worth in dollars.
class PayoutConversionComponent : public Component {
public:
    // Dollars per coin, so 1,000 coins are worth 2.079 dollars.
    static constexpr double CoinToDollarConversionRate = 0.002079;
    // In coins. It is the slider's lower end, the floor for typed amounts, and the balance from
    // which a method can be chosen.
    static constexpr int MinCoinPayoutValue = 20;
    // In dollars: the least that is shown for one coin or more.
    static constexpr float MinPayoutValue = 0.01f;

    static void Describe(Fields<PayoutConversionComponent>& fields);

    void Init();
    // Sets the range and selects the whole balance. Call it with each new balance, as typed
    // amounts are cut to the last one given.
    void UpdateView(int convertible);
    int PayoutAmount() const { return payoutAmount; }
    /// "$2.08" for 1,000 coins.
    static std::string EstimateText(int coins);

private:
    void OnSliderChanged(float value);
    void OnInputEnded(const std::string& text);
    void OpenInfo();
    void ShowEstimate();

    Ref<TextLabel> estimateLabel;
    Ref<Slider> slider;
    Ref<InputField> input;
    Ref<Button> infoButton;
    int convertibleBalance = 0;
    // The amount last accepted from the slider, the field or UpdateView. It is below 20 only when
    // the balance is, or before the first UpdateView.
    int payoutAmount = 0;
};

/// Step two: how much, and to which payment method, chosen in the provider's page.
class SelectPayoutMethodSubPanel : public Component {
public:
    static constexpr const char* PaymentMethodIdKey = "id";

    static void Describe(Fields<SelectPayoutMethodSubPanel>& fields);

    // Carries the amount in coins and the payment method's id. The id is a reference into the
    // page's message, so a listener that needs it longer must copy it.
    Event<int, const std::string&> UserSuccessfullySelectedPayoutMethod;

    void Init();
    void OnSelectPaymentMethodPanelClosed(const BrowserMessage& message);

private:
    void OnEnable() override;
    void OpenSelectPayoutMethodWebView() { opening = OpenWebView(PaymentsComponentTypes::PaymentMethod); }
    void ShowPayoutHistory() { opening = OpenWebView(PaymentsComponentTypes::TransactionHistory); }
    Task<> OpenWebView(PaymentsComponentTypes type);

    Ref<TextLabel> totalCoins;
    Ref<TextLabel> lockedCoins;
    Ref<TextLabel> availableCoins;
    Ref<Button> selectMethodButton;
    Ref<Button> historyButton;
    Ref<PayoutConversionComponent> conversion;
    TaskHandle opening;
};

/// Step three: the provider's quote, to request or to cancel.
class RequestPayoutSubPanel : public Component {
public:
    static constexpr const char* ExchangeRateLabelKey = "shop.payout.exchange_rate";
    static constexpr const char* PayoutMethodLabelKey = "shop.payout.payout_method.label";

    static void Describe(Fields<RequestPayoutSubPanel>& fields);

    Event<> PayoutExecutionRequestedEvent;
    Event<> PayoutRequestCanceledEvent;

    void Init();
    void Show(int coinAmount, const PayoutRequestResponse& quote);

private:
    Ref<TextLabel> totalCoins;
    Ref<TextLabel> grossAmount;
    Ref<TextLabel> transactionFee;
    Ref<TextLabel> netPayout;
    Ref<TextLabel> exchangeRate;
    Ref<TextLabel> payoutMethod;
    Ref<Button> requestButton;
    Ref<Button> cancelButton;
};

/// The Payout tab: which of the three steps shows, and the requests between them. Upright only.
class PayoutPanelController : public Component {
public:
    static constexpr const char* RequestingPayoutLoadingLabel = "shop.payout.request_payout.loading_label";
    static constexpr const char* RequestingPayoutDetailsLoadingLabel =
        "shop.payout.request_payout_method.loading_label";
    static constexpr const char* LoadingTextKey = "Loading";
    static constexpr const char* ErrorMessageKey =
        "An unexpected error happened. It has been reported, however you can contact us in Discord for support";

    static void Describe(Fields<PayoutPanelController>& fields);

    void Init();

private:
    void OnEnable() override;
    void OnDisable() override;
    void StartCheck() { checking = CheckKycStateAsync(); }
    Task<> CheckKycStateAsync();
    void UpdatePanelState();
    void HideAll();
    void OnUserSelectedPayoutMethod(int coinAmount, const std::string& paymentMethodId);
    Task<> RequestQuote(int coinAmount, std::string paymentMethodId);
    void OnPayoutExecutionRequest() { executing = ExecutePayout(); }
    Task<> ExecutePayout();
    void ResetPayoutState() { resetting = Reset(); }
    Task<> Reset();
    static void ShowError();

    Ref<VerifyIdentitySubPanel> verifyStep;
    Ref<SelectPayoutMethodSubPanel> selectStep;
    Ref<RequestPayoutSubPanel> requestStep;
    Ref<SceneObject> portraitNotice;
    // Guards Init, so that the steps' handlers are added once.
    bool isInit = false;
    // True from a received quote until a reset or until the controller is disabled. Together with
    // isUserSignedInAndVerified it decides which step shows.
    bool hasPayoutMethodSelected = false;
    // The quote's payoutId, not the payment method id the user picked. RequestQuote sets it,
    // ExecutePayout sends it and Reset clears it.
    std::string payoutMethodId;
    bool isUserSignedInAndVerified = false;
    // The four flows have a handle each, so starting a new check does not overwrite the handle of
    // a quote or a payout.
    TaskHandle checking;
    TaskHandle quoting;
    TaskHandle executing;
    TaskHandle resetting;
};

/// How coins become dollars.
class PayoutInfoPopup : public AnimatedPanel {
public:
    static void Describe(Fields<PayoutInfoPopup>& fields);
    // The popup claims the Escape key and hides itself on it.
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }
};

/// A payout has been requested.
class PayoutRequestedPopup : public AnimatedPanel {
public:
    static void Describe(Fields<PayoutRequestedPopup>& fields);
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }
};

}  // namespace tavrik
