/*
 * Keeps the signed-in user's coin wallet in step with the economy service and pays for asset
 * packs, items in games and payouts. Construction starts InitAsync, which waits for an auth token
 * and then loads the economy user and the first balances into the shared storage. Purchases check
 * that storage first, then pay, and on success force a new wallet fetch. Fetched and pushed
 * balances are announced through BalanceChangedEvent. OnNetworkError makes the Authenticator
 * refresh its token, and since headers are built for each request, later calls pick up the new
 * one.
 */
#include "economy/wallet/economy_service.h"

#include "backend/accounts/authenticator.h"
#include "backend/cloud/cloud_manager.h"
#include "backend/graphql/queries.h"
#include "backend/rest/http_request_handler.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_screens.h"
#include "core/messages/messages.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"
#include "engine/platform/browser.h"
#include "hosted/cloud_authentication.h"

namespace tavrik {

namespace {

// The cloud user's id takes precedence, but Auth() is asked only after HasInit(). Without a cloud
// user, the id is that of the Authenticator's record.
std::string HostedUserId() {
    if (CloudManager::HasInit()) {
        if (const auto user = CloudManager::Auth()->CurrentUser()) {
            return user->UserId;
        }
    }
    return Authenticator::CurrentUser.id;
}

/// Covers the screen while a purchase runs, and uncovers it however the purchase ends.
class PurchaseCover {
public:
    PurchaseCover() { TavrikScreens::ShowLoadingOverlay("Connecting"); }
    ~PurchaseCover() { TavrikScreens::HideLoadingOverlay(); }
    // A copy would have a destructor of its own and uncover the screen while the purchase still
    // ran.
    PurchaseCover(const PurchaseCover&) = delete;
    PurchaseCover& operator=(const PurchaseCover&) = delete;
};

bool IsInTestPlay() {
    return TavrikGameState::IsAvailable() && TavrikGameState::SubState() == GuiSubstate::EditorPlay;
}

}  // namespace

// The emptied user has acceptedTos false, so IsAbleToPurchase refuses until a user is loaded
// again. The fetch time goes too, as it belongs to the wallet just cleared.
void EconomyDataStorage::Dispose() {
    wallet = {};
    lastWalletFetched = DateTime();
    economyUser = {};
    hasEconomyUser = false;
}

// The order matters. The check comes first, so a failed second construction subscribes and binds
// nothing. InitAsync comes last, because it goes through instance and may raise events, and by
// then the storage is bound and the token refresh attached.
EconomyService::EconomyService(std::shared_ptr<const ITavrikSerializer> tavrikSerializer)
    : tavrikSerializer(std::move(tavrikSerializer)) {
    if (instance) {
        throw std::logic_error("There is already an instance of EconomyService");
    }
    MessageBroker::Instance().Subscribe<WalletBalanceUpdatedEvent>(
        {this, [this](const WalletBalanceUpdatedEvent& update) {
             UpdateWallet(update.StandardBalance, update.ConvertibleBalance);
         }});
    instance = this;
    WritableDataStorage::Instance().Bind<IEconomyDataStorageRead>(storage);
    OnNetworkError.Add(&Authenticator::RefreshTokenUnlessFetching);
    initialization = InitAsync();
}

// The wallet is emptied directly and not through UpdateWallet, so no balance change is announced
// while the service goes away.
EconomyService::~EconomyService() {
    BalanceChangedEvent.Clear();
    OnNetworkError.Clear();
    storage->wallet = {};
}

// An exception other than a cancellation is logged and ends here, and isInitialized stays false,
// so callers of IsInitialized wait until their timeout.
Task<> EconomyService::InitAsync() {
    try {
        co_await instance->CreateEconomyUserIfNotExistent();
        co_await RequestEconomyUser();
        // Says only that the steps above ended without throwing. Whether the backend gave a user
        // is kept in hasEconomyUser.
        isInitialized = true;
    } catch (const TaskCancelled&) {
        throw;
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(Format("Economy Service initAsync failed! {0}", error.what()));
    }
}

// Polls until InitAsync is through or the time limit is reached. A timeout is logged and returned,
// not thrown, so the caller has to look at the result. The condition tests instance each time, as
// the service may not exist yet or no longer.
Task<AsyncUtils::Result> EconomyService::IsInitialized() {
    const AsyncUtils::Result result = co_await AsyncUtils::WaitUntilWithTimeoutAsync(
        {}, [] { return instance && instance->isInitialized; }, AsyncUtils::UsualPollDelayMs,
        InitializationTimeoutInMilliseconds);
    if (result == AsyncUtils::Result::TimedOut) {
        Logging::LogCrashReportException("Initializing Economy Service timed out!");
    }
    co_return result;
}

// Waits only for the service object to exist, with no time limit. Use IsInitialized to wait for
// the user's data.
Task<> EconomyService::AwaitInitialization() {
    co_await AsyncUtils::WaitUntilAsync({}, [] { return instance.IsAlive(); });
}

// Reads the token at each call. Build the headers anew for every request, as a kept copy would go
// on sending the old token after a refresh.
HttpHeaders EconomyService::GetJsonAuthHeader() {
    return {{"Authorization", "Bearer " + Authenticator::AuthToken()},
            {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
}

// The request needs the token in its header, so nothing is sent before there is one.
// EconomyUserCreated is raised only when the backend has answered with a valid user.
Task<> EconomyService::CreateEconomyUserIfNotExistent() {
    co_await AsyncUtils::WaitUntilAsync({}, [] { return Authenticator::HasAuthToken(); });
    storage->hasEconomyUser = co_await RequestEconomyUser();
    if (storage->hasEconomyUser) {
        EconomyUserCreated();
    }
}

// Fails in two ways: an invalid HTTP response gives false, while a body that can't be read as an
// EconomyUser is logged and thrown on to the caller.
Task<bool> EconomyService::RequestEconomyUser() {
    const HttpResponse response = co_await HttpRequestHandler::PostAsync(
        tavrikSerializer->SerializeObject(CreateUserRequest{.userId = HostedUserId()}),
        WebConstants::ECONOMY_URL() + "/users", GetJsonAuthHeader());
    Logging::Log(Format("[EconomyService] CreateEconomyUserIfNotExistent; Response: {0}", response.ToText()),
                 LogLevel::Debug);
    if (!response.IsValid()) {
        Logging::LogCrashReportException(Format("Unable to create economy user. Reason: {0}", response.ToText()));
        co_return false;
    }
    try {
        storage->economyUser = tavrikSerializer->DeserializeObject<EconomyUser>(response.body);
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            "EconomyUser data structure was in an unexpected format. Unable to deserialize EconomyUser. " +
            std::string(error.what()));
        throw;
    }
    // The first balances arrive with the user. They are stored without raising BalanceChangedEvent
    // and without touching lastWalletFetched, so they do not delay the next wallet fetch.
    storage->wallet = {storage->economyUser.standardBalance, storage->economyUser.convertibleBalance};
    co_return true;
}

Task<> EconomyService::RequestWalletBalanceAsync(bool force) {
    // One fetch runs at a time. Whoever calls during it, forced or not, waits for it to end and
    // then finds its result in the storage.
    if (isFetchingWallet) {
        co_await AsyncUtils::WaitUntilAsync({}, [this] { return !isFetchingWallet; });
        co_return;
    }
    // The difference is in seconds and the limit in milliseconds: a fetch 2.5 seconds ago counts
    // as 2500.
    if (!force && (DateTime::Now() - storage->lastWalletFetched) * 1000 <= MinWalletFetchRefreshTimeInMilliSeconds) {
        co_return;
    }
    isFetchingWallet = true;
    // Lowers the flag on every way out, including an exception from the request or from reading
    // the body. If it stayed up, every later call would wait without end.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isFetchingWallet};
    const std::string userId = Authenticator::CurrentUser.id;
    Logging::Log("[CoinService] Requesting Wallet balance for userID: '" + userId + "'...", LogLevel::Debug);
    const HttpResponse response = co_await HttpRequestHandler::GetAsync(
        WebConstants::ECONOMY_URL() + "/" + Format(WalletsEndpoint, userId), GetJsonAuthHeader());
    if (!response.IsValid()) {
        OnNetworkError();
        isFetchingWallet = false;
        Logging::LogError(Format("[CoinService] RequestBalanceAsync FAILED! Reason : {0}", response.ToText()));
        co_return;
    }
    // Set only after a valid response, so a failed request does not hold back the next try.
    storage->lastWalletFetched = DateTime::Now();
    const auto balance = tavrikSerializer->DeserializeObject<WalletBalanceResponse>(response.body);
    storage->wallet = {balance.standardBalance, balance.convertibleBalance};
    // Lowered before the event, not just by the guard at the end, so that a listener may ask for
    // another fetch without finding this one still marked as running.
    isFetchingWallet = false;
    BalanceChangedEvent(storage->wallet);
}

// Starts the fetch without waiting. The caller gets no result; a new balance is announced by
// BalanceChangedEvent.
void EconomyService::RequestWalletBalance(bool force) {
    RequestWalletBalanceAsync(force);
}

// Takes balances pushed by WalletBalanceUpdatedEvent. Negative values are reported and then raised
// to zero one by one: -5 and 20 are stored as 0 and 20. Listeners get the stored values.
void EconomyService::UpdateWallet(int standardBalance, int convertibleBalance) {
    if (standardBalance < 0 || convertibleBalance < 0) {
        Logging::LogCrashReportException(
            Format("Balances are not expected to be negative. Standard Balance: {0}; Convertible Balance: {1}",
                   standardBalance, convertibleBalance));
    }
    storage->wallet = {std::max(0, standardBalance), std::max(0, convertibleBalance)};
    BalanceChangedEvent(storage->wallet);
}

// Judges by the stored data alone and sends nothing. A missing storage, unaccepted terms or a
// barred user give FailedUnknown; only a low balance gives FailedNotEnoughCoins. A balance equal
// to the price is enough. On true, result still says FailedUnknown, so the caller has to set
// Success itself.
bool EconomyService::IsAbleToPurchase(int price, PurchaseResult& result) const {
    result = PurchaseResult::FailedUnknown;
    const auto data = ReadOnlyDataStorage::Instance().Get<IEconomyDataStorageRead>();
    if (!data || !data->EconomyUserData().acceptedTos || data->EconomyUserData().blacklisted) {
        return false;
    }
    if (data->Wallet().totalBalance() >= price) {
        return true;
    }
    result = PurchaseResult::FailedNotEnoughCoins;
    return false;
}

void EconomyService::RefreshWalletAfterPurchase() {
    // Makes the listener act once: exchange returns false on the first balance change, which is
    // published, and true on later ones, which are ignored. The flag is shared, so copies of the
    // listener see the same value. The listener is added before the fetch starts, so it can't miss
    // the answer.
    auto handled = std::make_shared<bool>(false);
    BalanceChangedEvent.Add(this, [handled](const Wallet& wallet) {
        if (std::exchange(*handled, true)) {
            return;
        }
        MessageBroker::Instance().Publish(UpdateWalletUiEvent{.UpdatedWallet = wallet});
    });
    // However recent the last fetch, it no longer holds: the coins shown would be those before the purchase.
    RequestWalletBalance(true);
}

Task<EconomyService::PurchaseResult> EconomyService::PurchaseAssetPack(std::string assetPackId, int price) {
    PurchaseResult result = PurchaseResult::FailedUnknown;
    if (!IsAbleToPurchase(price, result)) {
        co_return result;
    }
    // Created after the check, so a refused purchase never covers the screen. As a local of the
    // coroutine, it lasts across the awaits below.
    const PurchaseCover cover;
    const std::string operation = "buyAssetPack";
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(operation, {{"assetPackId", assetPackId}});
    const GraphAnswer purchase = answer.At("data." + operation);
    if (!purchase) {
        co_return PurchaseResult::FailedUnknown;
    }
    try {
        const auto bought = purchase.Get<BuyAssetPackResponse>();
        if (!bought.success) {
            OnNetworkError();
            Logging::LogCrashReportException(Format("Purchase of AssetPack {0} FAILED! Reason: {1};", assetPackId,
                                                    EnumName(PurchaseResult::FailedUnknown)));
            co_return PurchaseResult::FailedUnknown;
        }
        // Without a cache there is nothing to unlock here, and the purchase still counts as a
        // success. With one, completion is announced once, after the last element.
        if (GameElementCache::Instance()) {
            for (const GameElement& element : bought.ownedGameElements) {
                GameElementCache::UnlockGameElement(element.id);
            }
            GameElementCache::OnFetchUnlockedGameElementsComplete();
        }
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(Format("Unable to parse '{0}' query. JObject: '{1}'; Exception: {2}",
                                                operation, purchase.ToText(), error.what()));
        co_return PurchaseResult::FailedUnknown;
    }
    TavrikAnalytics::LogStringEvent("asset_pack_purchase_successful", "AssetPack", assetPackId);
    RefreshWalletAfterPurchase();
    co_return PurchaseResult::Success;
}

Task<EconomyService::PurchaseResult> EconomyService::PurchaseItemInGame(std::string gameId, std::string creatorId,
                                                                        std::string assetSlug, int sourceId, int price,
                                                                        int alreadyBought) {
    // In test play, for an item without a creator and for the user's own items, nothing is paid:
    // Success is returned with no request, no analytics event and no wallet fetch.
    if (IsInTestPlay() || creatorId.empty() || creatorId == Authenticator::CurrentUser.id) {
        co_return PurchaseResult::Success;
    }
    PurchaseResult result = PurchaseResult::FailedUnknown;
    if (!IsAbleToPurchase(price, result)) {
        co_return result;
    }
    const PurchaseCover cover;
    // Built and serialised once, before the loop, so every try sends the same transaction id and
    // product id. Building it inside the loop would make each retry look like a new purchase.
    const CreatorTransactionRequest request{.transactionId = GenerateTransactionID(),
                                            .receiverId = creatorId,
                                            .gameId = gameId,
                                            .assetSlug = assetSlug,
                                            .localProductId = GetLocalProductId(gameId, assetSlug, alreadyBought),
                                            .coinAmount = price};
    const std::string body = tavrikSerializer->SerializeObject(request);
    // MaxRetryCount counts all tries, the first included: a value of 3 would give attempts 0, 1
    // and 2. Completed, Errored and a client error end the loop early; a pending status and other
    // failed responses lead to another try. When the tries run out, result still holds the
    // FailedUnknown set by IsAbleToPurchase.
    for (int attempt = 0; attempt < MaxRetryCount; ++attempt) {
        const HttpResponse response = co_await HttpRequestHandler::PostAsync(
            body, WebConstants::ECONOMY_URL() + "/" + CreatorTransactionEndpoint, GetJsonAuthHeader());
        if (response.IsValid()) {
            const auto status = tavrikSerializer->DeserializeObject<CreatorTransactionResponse>(response.body).status;
            if (status == CreatorResponseStatus::Completed) {
                result = PurchaseResult::Success;
                break;
            }
            if (status == CreatorResponseStatus::Errored) {
                break;
            }
        } else {
            Logging::LogCrashReportError(
                Format("Purchase of asset: {0} from: {1} in game: {2} failed on try: {3}. Price: {4}; Wallet balance: "
                       "{5}.\nResponse: {6}",
                       assetSlug, sourceId, gameId, attempt, price, storage->wallet.totalBalance(), response.ToText()));
            // The same body would be sent again, so a response that blames the request itself is
            // not retried.
            if (response.IsClientError()) {
                break;
            }
        }
        // Divided by 1000.0 to keep fractions: 1500 milliseconds become 1.5 seconds, where
        // whole-number division would give 1.
        co_await RealSeconds(RetryDelayInMilliseconds / 1000.0);
    }
    if (result == PurchaseResult::Success) {
        TavrikAnalytics::LogParameterEvent("premium_item_purchase_successful",
                                           {{"assetSlug", assetSlug}, {"gameId", gameId}});
        RefreshWalletAfterPurchase();
    } else {
        // Raised once for the whole purchase, not after each failed try.
        OnNetworkError();
        Logging::LogCrashReportException(
            Format("Purchase FAILED Completely! Reason: {0}; Asset: {1} from: {2} in game: {3}. Wallet balance: {4}",
                   EnumName(result), assetSlug, sourceId, gameId, storage->wallet.totalBalance()));
    }
    co_return result;
}

// An empty optional means that the request failed. A valid response without earnings per game
// still gives a value, with earningsPerGame absent inside it.
Task<std::optional<GameEarningsResponse>> EconomyService::RequestGameEarningsAsync() {
    const HttpResponse response = co_await HttpRequestHandler::GetAsync(
        WebConstants::ECONOMY_URL() + "/" + EarningsEndpoint, GetJsonAuthHeader());
    if (!response.IsValid()) {
        OnNetworkError();
        Logging::LogCrashReportException(Format("ERROR when fetching GameEarning. Response: {0}", response.ToText()));
        co_return std::nullopt;
    }
    co_return tavrikSerializer->DeserializeObject<GameEarningsResponse>(response.body);
}

Task<std::optional<std::string>> EconomyService::RequestComponentURL(PaymentsComponentTypes componentType) {
    const char* component = nullptr;
    switch (componentType) {
        case PaymentsComponentTypes::PaymentMethod:
            component = PaymentMethodWebComponentId;
            break;
        case PaymentsComponentTypes::KnowYourCustomer:
            component = KycWebComponentId;
            break;
        case PaymentsComponentTypes::TransactionHistory:
            component = TransactionHistoryWebComponentId;
            break;
        default:
            // Thrown before any request is sent, so component is never null below.
            throw std::out_of_range(Format("Invalid component Type: {0}", EnumName(componentType)));
    }
    const HttpResponse response = co_await HttpRequestHandler::GetAsync(
        WebConstants::ECONOMY_URL() + "/" + WebComponentsEndpoints + "/" + component, GetJsonAuthHeader());
    if (!response.IsValid()) {
        OnNetworkError();
        Logging::LogCrashReportException(Format("ERROR when fetching component URL for {0}; Response: {1}",
                                                EnumName(componentType), response.ToText()));
        co_return std::nullopt;
    }
    co_return WithReturnUrl(tavrikSerializer->DeserializeObject<WebComponentUrlResponse>(response.body).url);
}

// Picks the separator by what the address already has: "pay" becomes "pay?returnUrl=...", "pay?"
// gets the parameter directly, and "pay?id=7" becomes "pay?id=7&returnUrl=...".
std::string EconomyService::WithReturnUrl(std::string url) {
    if (url.find('?') == std::string::npos) {
        url += '?';
    }
    if (!url.ends_with('?')) {
        url += '&';
    }
    // The app's scheme is the browser's loopback return address here, which the payment pages also accept.
    return url + "returnUrl=" + Browser::ReturnAddress() + "/economy/payments-web-component-redirect/payment-method";
}

// First of two steps: this gets the quote, and its payoutId goes to RequestPayoutResponse to carry
// it out. An empty optional means the backend gave no quote.
Task<std::optional<PayoutRequestResponse>> EconomyService::RequestPayoutRequestResponse(int coinAmount,
                                                                                        std::string paymentMethodId) {
    const HttpResponse response =
        co_await HttpRequestHandler::PostAsync(tavrikSerializer->SerializeObject(PayoutRequestRequest{
                                                   .coinAmount = coinAmount, .paymentMethodId = paymentMethodId}),
                                               WebConstants::ECONOMY_URL() + "/payouts", GetJsonAuthHeader());
    Logging::Log(Format("[EconomyService] RequestPayoutRequestResponse; Response: {0}", response.ToText()),
                 LogLevel::Debug);
    if (!response.IsValid()) {
        Logging::LogCrashReportException(Format("Payout request failed. Reason: {0}", response.ToText()));
        co_return std::nullopt;
    }
    co_return tavrikSerializer->DeserializeObject<PayoutRequestResponse>(response.body);
}

// Second step, which executes the quoted payout. The amount and payment method are not sent again,
// as the id in the path stands for them. True means that the response was valid; its body is not
// read.
Task<bool> EconomyService::RequestPayoutResponse(std::string payoutId) {
    const HttpResponse response = co_await HttpRequestHandler::PatchAsync(
        R"({"executePayout":true})", WebConstants::ECONOMY_URL() + "/payouts/" + payoutId, GetJsonAuthHeader());
    if (!response.IsValid()) {
        Logging::LogCrashReport(Format("Error requesting PayoutResponse from BE. Response: {0}", response.ToText()));
        Logging::LogCrashReportException("Error requesting PayoutResponse.");
        co_return false;
    }
    co_return true;
}

// Pads the count to at least four digits: 7 gives "0007", and 12345 stays as it is. With game "g1"
// and asset "hat" the result is "g1-hat-0007". The count sets repeated purchases of one asset
// apart.
std::string EconomyService::GetLocalProductId(const std::string& gameId, const std::string& assetSlug,
                                              int alreadyBought) {
    std::string count = std::to_string(alreadyBought);
    if (count.size() < 4) {
        count.insert(0, 4 - count.size(), '0');
    }
    return gameId + "-" + assetSlug + "-" + count;
}

// Joins the user's id and the current time in milliseconds, so a later call gives a different id.
// That is why PurchaseItemInGame calls it once and reuses the result for its retries.
std::string EconomyService::GenerateTransactionID() {
    return Format("{0}-{1}", Authenticator::CurrentUser.id, DateTime::Now().UnixMilliseconds());
}

}  // namespace tavrik
