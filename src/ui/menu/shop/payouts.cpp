/*
 * Turns coins into a dollar payout in three steps: verify the identity, choose an amount and a
 * payment method, then confirm a quote. PayoutPanelController shows the step that fits and makes
 * the requests between steps, while the step panels report back through events it listens to while
 * enabled. Verification status and balances are read from IEconomyDataStorageRead, and requests go
 * through EconomyService. The chosen coins and payment method id become a quote, and the quote's
 * payoutId is what the last request sends. Init has to run before the steps react to clicks.
 */
#include "ui/menu/shop/payouts.h"

#include <cmath>
#include <cstdio>

#include "backend/cloud/cloud_manager.h"
#include "backend/web/web_utils.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/platform/browser.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text_label.h"
#include "hosted/cloud_authentication.h"
#include "ui/account/sign_in/epl_authentication_view.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shell/menu_widgets.h"
#include "ui/menu/shell/web_view_panel.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {

namespace {

// snprintf cuts off and terminates whatever does not fit the buffer. 12.5 becomes "$12.50".
std::string Dollars(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(value));
    return text;
}

void ShowLoading(const char* key) {
    UiManager::OpenPanel<ModalLoadingOverlay>(LoadingOverlayUiData{.LoadingTextKey = key}, UiLayer::LoadingScreen);
}

void HideLoading() {
    if (UiManager::IsPanelOpen<ModalLoadingOverlay>()) {
        UiManager::ClosePanel<ModalLoadingOverlay>();
    }
}

}  // namespace

TAVRIK_REGISTER(VerifyIdentitySubPanel);
TAVRIK_REGISTER(PayoutConversionComponent);
TAVRIK_REGISTER(SelectPayoutMethodSubPanel);
TAVRIK_REGISTER(RequestPayoutSubPanel);
TAVRIK_REGISTER(PayoutPanelController);
TAVRIK_REGISTER(PayoutInfoPopup);
TAVRIK_REGISTER(PayoutRequestedPopup);

void VerifyIdentitySubPanel::Describe(Fields<VerifyIdentitySubPanel>& fields) {
    fields.Required("signInView", &VerifyIdentitySubPanel::signInView);
    fields.Required("signInHint", &VerifyIdentitySubPanel::signInHint);
    fields.Required("verifyButton", &VerifyIdentitySubPanel::verifyButton);
    fields.Required("verifyButtonLabel", &VerifyIdentitySubPanel::verifyButtonLabel);
    fields.Required("descriptionText", &VerifyIdentitySubPanel::descriptionText);
    fields.Method("OpenEconomyFaqUrl", &VerifyIdentitySubPanel::OpenEconomyFaqUrl);
}

// The sign-in view gets UpdateView as its callback, so that a sign-in can swap the hint for the
// verify button. A second call would add the click handler again.
void VerifyIdentitySubPanel::Init() {
    verifyButton->onClick.Add(this, &VerifyIdentitySubPanel::StartVerificationProcess);
    signInView->Init({this, &VerifyIdentitySubPanel::UpdateView});
}

void VerifyIdentitySubPanel::OpenEconomyFaqUrl() {
    ShopScreen::OpenEconomyFaqUrl();
}

// An anonymous user counts as not signed in. HasInit is tested first because Auth() is used only
// once the cloud is up.
bool VerifyIdentitySubPanel::IsUserSignedIn() {
    if (!CloudManager::HasInit()) {
        return false;
    }
    const auto user = CloudManager::Auth()->CurrentUser();
    return user && !user->IsAnonymous;
}

// Without economy data the user counts as NotSubmitted, so the flow starts at verification.
KycStatus VerifyIdentitySubPanel::GetKycStatus() {
    const auto data = ReadOnlyDataStorage::Instance().Get<IEconomyDataStorageRead>();
    return data ? data->EconomyUserData().kycStatus : KycStatus::NotSubmitted;
}

bool VerifyIdentitySubPanel::IsUserSignedInAndVerified() {
    return IsUserSignedIn() && GetKycStatus() == KycStatus::Accepted;
}

void VerifyIdentitySubPanel::UpdateView() {
    const KycStatus status = GetKycStatus();
    const bool signedIn = IsUserSignedIn();
    // An accepted status of a user who is not signed in still asks them to sign in, rather than go round between the
    // controller and this step.
    if (status == KycStatus::Accepted && signedIn) {
        UserSuccessfullyVerifiedEvent();
        return;
    }
    signInView->Show(!signedIn);
    signInHint->SetActive(!signedIn);
    verifyButton->sceneObject->SetActive(signedIn);
    // Every status besides NotSubmitted and Accepted reads as pending. Accepted can still get here
    // for a signed-out user, who then sees the default texts.
    const bool isPending = status != KycStatus::NotSubmitted && status != KycStatus::Accepted;
    verifyButtonLabel->SetText(Localize(isPending ? PendingVerificationButtonLabelKey : VerifyIdentityButtonLabelKey));
    descriptionText->SetText(
        Localize(isPending ? PendingVerificationDescriptionKey : DefaultVerificationDescriptionKey));
}

// Verify and RefreshStatus both run under the refresh handle, so a click during either is ignored.
void VerifyIdentitySubPanel::StartVerificationProcess() {
    if (!refresh.IsRunning()) {
        refresh = Verify();
    }
}

Task<> VerifyIdentitySubPanel::Verify() {
    const auto url = co_await EconomyService::Instance()->RequestComponentURL(PaymentsComponentTypes::KnowYourCustomer);
    if (!url) {
        co_return;
    }
    // A message from the page and a cancelled page are treated alike: neither is taken as proof of
    // verification, and the status is requested from the economy service again.
    UiManager::OpenPanel<WebViewPanel>(
        WebViewUiData{.ResponseMessageReceivedCallback = {this, [this] { refresh = RefreshStatus(); }},
                      .WebViewCancelCallback = {this, [this] { refresh = RefreshStatus(); }},
                      .Url = *url},
        UiLayer::System);
}

Task<> VerifyIdentitySubPanel::RefreshStatus() {
    // A failed request is logged, yet the view is still updated, from the status already stored.
    if (!co_await EconomyService::Instance()->RequestEconomyUser()) {
        Logging::LogError("Something went wrong requesting the user. UserResponse is invalid");
    }
    UpdateView();
}

void PayoutConversionComponent::Describe(Fields<PayoutConversionComponent>& fields) {
    fields.Required("estimateLabel", &PayoutConversionComponent::estimateLabel);
    fields.Required("slider", &PayoutConversionComponent::slider);
    fields.Required("input", &PayoutConversionComponent::input);
    fields.Required("infoButton", &PayoutConversionComponent::infoButton);
}

// Whole numbers keep the slider on values that survive the cast to int in OnSliderChanged. Call
// this once, or each handler is added twice.
void PayoutConversionComponent::Init() {
    slider->wholeNumbers = true;
    slider->onValueChanged.Add(this, &PayoutConversionComponent::OnSliderChanged);
    input->onEndEdit.Add(this, &PayoutConversionComponent::OnInputEnded);
    infoButton->onClick.Add(this, &PayoutConversionComponent::OpenInfo);
}

void PayoutConversionComponent::OpenInfo() {
    UiManager::OpenPanel<PayoutInfoPopup>(UiLayer::Popup);
}

// Preselects the whole convertible balance. With 300 coins the slider runs from 20 to 300 and is
// set to 300. With 5 the slider and the field are disabled, and the range becomes 20 to 20, so the
// upper end never falls below the lower one.
void PayoutConversionComponent::UpdateView(int convertible) {
    convertibleBalance = convertible;
    const bool isEnough = convertible > MinCoinPayoutValue - 1;
    slider->SetInteractable(isEnough);
    input->SetInteractable(isEnough);
    slider->SetMinValue(MinCoinPayoutValue);
    slider->SetMaxValue(static_cast<float>(std::max(convertible, MinCoinPayoutValue)));
    // The slider and the field mirror each other, so both are set through the silent setters, and
    // the amount and estimate are updated here instead of through OnSliderChanged.
    slider->SetValueSilently(static_cast<float>(convertible));
    input->SetTextSilently(std::to_string(convertible));
    payoutAmount = convertible;
    ShowEstimate();
}

void PayoutConversionComponent::OnSliderChanged(float value) {
    payoutAmount = static_cast<int>(value);
    input->SetTextSilently(std::to_string(payoutAmount));
    ShowEstimate();
}

// Text that is not a number puts the last accepted amount back. Otherwise the amount is held
// between 20 and the convertible balance: with 300 coins, 5 becomes 20 and 900 becomes 300.
void PayoutConversionComponent::OnInputEnded(const std::string& text) {
    const auto typed = ParseInt(text);
    if (!typed) {
        input->SetTextSilently(std::to_string(payoutAmount));
        return;
    }
    payoutAmount = std::max(std::min(*typed, convertibleBalance), MinCoinPayoutValue);
    input->SetTextSilently(std::to_string(payoutAmount));
    slider->SetValueSilently(static_cast<float>(payoutAmount));
    ShowEstimate();
}

// Rate times coins, raised to one cent for any positive amount: 1,000 coins give 2.079 and so
// "$2.08", 1 coin gives 0.002079 and so "$0.01", and 0 coins give "$0.00".
std::string PayoutConversionComponent::EstimateText(int coins) {
    double value = CoinToDollarConversionRate * coins;
    if (coins >= 1) {
        value = std::max(static_cast<float>(value), MinPayoutValue);
    }
    return Dollars(static_cast<float>(value));
}

void PayoutConversionComponent::ShowEstimate() {
    estimateLabel->SetPlainText(EstimateText(payoutAmount));
}

void SelectPayoutMethodSubPanel::Describe(Fields<SelectPayoutMethodSubPanel>& fields) {
    fields.Required("totalCoins", &SelectPayoutMethodSubPanel::totalCoins);
    fields.Required("lockedCoins", &SelectPayoutMethodSubPanel::lockedCoins);
    fields.Required("availableCoins", &SelectPayoutMethodSubPanel::availableCoins);
    fields.Required("selectMethodButton", &SelectPayoutMethodSubPanel::selectMethodButton);
    fields.Required("historyButton", &SelectPayoutMethodSubPanel::historyButton);
    fields.Required("conversion", &SelectPayoutMethodSubPanel::conversion);
}

void SelectPayoutMethodSubPanel::Init() {
    selectMethodButton->onClick.Add(this, &SelectPayoutMethodSubPanel::OpenSelectPayoutMethodWebView);
    historyButton->onClick.Add(this, &SelectPayoutMethodSubPanel::ShowPayoutHistory);
    conversion->Init();
}

// Runs whenever the step is shown, so the balances and the chosen amount start over from the
// stored wallet each time. Without economy data a default Wallet is shown.
void SelectPayoutMethodSubPanel::OnEnable() {
    const auto data = ReadOnlyDataStorage::Instance().Get<IEconomyDataStorageRead>();
    const Wallet wallet = data ? data->Wallet() : Wallet{};
    totalCoins->SetPlainText(std::to_string(wallet.totalBalance()));
    lockedCoins->SetPlainText(std::to_string(wallet.standardBalance));
    availableCoins->SetPlainText(std::to_string(wallet.convertibleBalance));
    conversion->UpdateView(wallet.convertibleBalance);
    // The same threshold as the slider's: 19 convertible coins leave the button off, 20 turn it
    // on, whatever the total is.
    selectMethodButton->SetInteractable(wallet.convertibleBalance >= PayoutConversionComponent::MinCoinPayoutValue);
}

Task<> SelectPayoutMethodSubPanel::OpenWebView(PaymentsComponentTypes type) {
    const auto url = co_await EconomyService::Instance()->RequestComponentURL(type);
    if (!url) {
        co_return;
    }
    WebViewUiData page{.Url = *url};
    if (type == PaymentsComponentTypes::PaymentMethod) {
        page.ResponseMessageReceivedCallback = {this, &SelectPayoutMethodSubPanel::OnSelectPaymentMethodPanelClosed};
    }
    UiManager::OpenPanel<WebViewPanel>(std::move(page), UiLayer::System);
}

// A message without an id, or with an empty one, changes nothing. The amount is read when the
// message arrives, not when the page was opened.
void SelectPayoutMethodSubPanel::OnSelectPaymentMethodPanelClosed(const BrowserMessage& message) {
    const auto id = message.arguments.find(PaymentMethodIdKey);
    if (id != message.arguments.end() && !id->second.empty()) {
        UserSuccessfullySelectedPayoutMethod(conversion->PayoutAmount(), id->second);
    }
}

void RequestPayoutSubPanel::Describe(Fields<RequestPayoutSubPanel>& fields) {
    fields.Required("totalCoins", &RequestPayoutSubPanel::totalCoins);
    fields.Required("grossAmount", &RequestPayoutSubPanel::grossAmount);
    fields.Required("transactionFee", &RequestPayoutSubPanel::transactionFee);
    fields.Required("netPayout", &RequestPayoutSubPanel::netPayout);
    fields.Required("exchangeRate", &RequestPayoutSubPanel::exchangeRate);
    fields.Required("payoutMethod", &RequestPayoutSubPanel::payoutMethod);
    fields.Required("requestButton", &RequestPayoutSubPanel::requestButton);
    fields.Required("cancelButton", &RequestPayoutSubPanel::cancelButton);
}

void RequestPayoutSubPanel::Init() {
    requestButton->onClick.Add(this, [this] { PayoutExecutionRequestedEvent(); });
    cancelButton->onClick.Add(this, [this] { PayoutRequestCanceledEvent(); });
}

// Fills the labels from a quote in cents. Gross is net plus fee: 195 net and 13 in fees show as
// $2.08, $1.95 and -$0.13.
void RequestPayoutSubPanel::Show(int coinAmount, const PayoutRequestResponse& quote) {
    sceneObject->SetActive(true);
    totalCoins->SetPlainText(std::to_string(coinAmount));
    grossAmount->SetPlainText(
        Dollars(static_cast<float>(quote.netPayoutUSDCents + quote.transactionFeeUSDCents) / 100.f));
    netPayout->SetPlainText(Dollars(static_cast<float>(quote.netPayoutUSDCents) / 100.f));
    transactionFee->SetPlainText("-" + Dollars(static_cast<float>(quote.transactionFeeUSDCents) / 100.f));
    exchangeRate->SetText(Localize(ExchangeRateLabelKey, {{"0", ToText(quote.exchangeRate)}}));
    payoutMethod->SetText(Localize(PayoutMethodLabelKey, {{"0", quote.paymentMethodDisplay}}));
}

void PayoutPanelController::Describe(Fields<PayoutPanelController>& fields) {
    fields.Required("verifyStep", &PayoutPanelController::verifyStep);
    fields.Required("selectStep", &PayoutPanelController::selectStep);
    fields.Required("requestStep", &PayoutPanelController::requestStep);
    fields.Required("portraitNotice", &PayoutPanelController::portraitNotice);
}

// std::exchange returns the old flag while setting it, so only the first call goes on. A repeat
// would add the steps' click handlers a second time.
void PayoutPanelController::Init() {
    if (std::exchange(isInit, true)) {
        return;
    }
    verifyStep->Init();
    selectStep->Init();
    requestStep->Init();
}

// Listens before the first check, so that an event a step raises on being shown is not missed.
// OnDisable removes the same handlers, which keeps one of each across repeated openings.
void PayoutPanelController::OnEnable() {
    verifyStep->UserSuccessfullyVerifiedEvent.Add(this, &PayoutPanelController::StartCheck);
    selectStep->UserSuccessfullySelectedPayoutMethod.Add(this, &PayoutPanelController::OnUserSelectedPayoutMethod);
    requestStep->PayoutExecutionRequestedEvent.Add(this, &PayoutPanelController::OnPayoutExecutionRequest);
    requestStep->PayoutRequestCanceledEvent.Add(this, &PayoutPanelController::ResetPayoutState);
    if (const auto economy = EconomyService::Instance()) {
        economy->EconomyUserCreated.Add(this, &PayoutPanelController::StartCheck);
    }
    StartCheck();
}

void PayoutPanelController::OnDisable() {
    hasPayoutMethodSelected = false;
    verifyStep->UserSuccessfullyVerifiedEvent.RemoveAll(this);
    selectStep->UserSuccessfullySelectedPayoutMethod.RemoveAll(this);
    requestStep->PayoutExecutionRequestedEvent.RemoveAll(this);
    requestStep->PayoutRequestCanceledEvent.RemoveAll(this);
    if (const auto economy = EconomyService::Instance()) {
        economy->EconomyUserCreated.RemoveAll(this);
    }
}

void PayoutPanelController::HideAll() {
    verifyStep->sceneObject->SetActive(false);
    selectStep->sceneObject->SetActive(false);
    requestStep->sceneObject->SetActive(false);
    portraitNotice->SetActive(false);
}

// Refreshes the user, publishes the fetched wallet for the coin displays, then shows the step that
// fits. It runs on enabling, after verification, and when an economy user is created.
Task<> PayoutPanelController::CheckKycStateAsync() {
    ShowLoading(LoadingTextKey);
    // The steps are hidden while the answer is awaited, so that nobody acts on an outdated state.
    // Showing one again later also runs its OnEnable.
    HideAll();
    const auto economy = EconomyService::Instance();
    co_await economy->RequestEconomyUser();
    MessageBroker::Instance().Publish(UpdateWalletUiEvent{.UpdatedWallet = economy->LastFetchedWalletBalance()});
    HideLoading();
    if (!Screen::IsPortrait()) {
        portraitNotice->SetActive(true);
        co_return;
    }
    UpdatePanelState();
}

// Exactly one step comes out active: not verified gives step one, verified without a quote step
// two, verified with a quote step three.
void PayoutPanelController::UpdatePanelState() {
    isUserSignedInAndVerified = VerifyIdentitySubPanel::IsUserSignedInAndVerified();
    verifyStep->sceneObject->SetActive(!isUserSignedInAndVerified);
    selectStep->sceneObject->SetActive(isUserSignedInAndVerified && !hasPayoutMethodSelected);
    requestStep->sceneObject->SetActive(isUserSignedInAndVerified && hasPayoutMethodSelected);
}

void PayoutPanelController::OnUserSelectedPayoutMethod(int coinAmount, const std::string& paymentMethodId) {
    quoting = RequestQuote(coinAmount, paymentMethodId);
}

// The id is taken by value because the coroutine can outlive the call that started it, and with it
// the reference that OnUserSelectedPayoutMethod was given.
Task<> PayoutPanelController::RequestQuote(int coinAmount, std::string paymentMethodId) {
    ShowLoading(RequestingPayoutDetailsLoadingLabel);
    HideAll();
    const auto quote = co_await EconomyService::Instance()->RequestPayoutRequestResponse(coinAmount, paymentMethodId);
    HideLoading();
    // On failure the user returns to the choice of method, as hasPayoutMethodSelected is not yet
    // set. That step starts over with the full convertible balance selected.
    if (!quote) {
        ShowError();
        UpdatePanelState();
        co_return;
    }
    hasPayoutMethodSelected = true;
    // From here on the quote's payoutId stands for the payout; the payment method id is not kept.
    payoutMethodId = quote->payoutId;
    requestStep->Show(coinAmount, *quote);
}

// Step three is not hidden, so after an error the same quote can be requested again or cancelled.
// On success the popup is given ResetPayoutState, which leads back to step two.
Task<> PayoutPanelController::ExecutePayout() {
    ShowLoading(RequestingPayoutLoadingLabel);
    const bool isPaid = co_await EconomyService::Instance()->RequestPayoutResponse(payoutMethodId);
    HideLoading();
    if (isPaid) {
        UiManager::OpenPanel<PayoutRequestedPopup>({}, {this, &PayoutPanelController::ResetPayoutState},
                                                   UiLayer::Overlay, false, true);
    } else {
        ShowError();
    }
}

// Serves both a cancelled quote and a finished payout. The wallet is awaited before a step is
// shown, because step two reads its balances when it becomes active, and HideAll makes sure it
// does go from inactive to active.
Task<> PayoutPanelController::Reset() {
    hasPayoutMethodSelected = false;
    payoutMethodId.clear();
    // A payout has just taken coins, however recent the last fetch.
    co_await EconomyService::Instance()->RequestWalletBalanceAsync(true);
    HideAll();
    UpdatePanelState();
}

void PayoutPanelController::ShowError() {
    UiManager::OpenPanel<GenericNotificationPanel>(GenericNotificationData{.TitleLocaKey = "notification.error.title",
                                                                           .MessageLocaKey = ErrorMessageKey,
                                                                           .ConfirmButtonLocaKey = "Ok"},
                                                   UiLayer::Popup);
}

void PayoutInfoPopup::Describe(Fields<PayoutInfoPopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("Hide", &PayoutInfoPopup::Hide);
}

void PayoutRequestedPopup::Describe(Fields<PayoutRequestedPopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("Hide", &PayoutRequestedPopup::Hide);
}

}  // namespace tavrik
