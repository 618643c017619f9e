#pragma once

#include <optional>
#include <string>

#include "catalogue/data_storage.h"
#include "core/helpers/tavrik_serializer.h"
#include "core/timing/async_utils.h"
#include "economy/wallet/economy_records.h"
#include "engine/io/date_time.h"
#include "engine/net/http.h"
#include "engine/object/event.h"

namespace tavrik {

/// Where screens read the economy's data without going through the service.
class IEconomyDataStorageRead : public IDataStorageRead {
public:
    virtual bool HasEconomyUser() const = 0;
    virtual const EconomyUser& EconomyUserData() const = 0;
    virtual const tavrik::Wallet& Wallet() const = 0;
    virtual DateTime LastWalletFetchedTimeStamp() const = 0;
};

class EconomyDataStorage : public IEconomyDataStorageRead {
public:
    bool HasEconomyUser() const override { return hasEconomyUser; }
    const EconomyUser& EconomyUserData() const override { return economyUser; }
    const tavrik::Wallet& Wallet() const override { return wallet; }
    DateTime LastWalletFetchedTimeStamp() const override { return lastWalletFetched; }
    void Dispose() override;

    bool hasEconomyUser = false;
    EconomyUser economyUser;
    tavrik::Wallet wallet;
    DateTime lastWalletFetched;
};

/// The one client of the economy's REST routes: the user's economy record and wallet, earnings, payouts, and the two
/// purchases paid in coins. Every failure is told by the result; the calling screen decides what to show.
class EconomyService : public Object {
public:
    enum class PurchaseResult { FailedUnknown = 0, FailedNotEnoughCoins = 1, Success = 100 };

    static constexpr int MaxRetryCount = 5;
    static constexpr int RetryDelayInMilliseconds = 250;
    static constexpr int MinWalletFetchRefreshTimeInMilliSeconds = 5000;
    static constexpr int DefaultPremiumItemPrice = 40;
    static constexpr int MinPremiumItemPrice = 1;
    static constexpr int InitializationTimeoutInMilliseconds = 10000;
    static constexpr const char* WalletsEndpoint = "users/{0}/wallets";
    static constexpr const char* EarningsEndpoint = "earnings";
    static constexpr const char* CreatorTransactionEndpoint = "creator-transactions";
    static constexpr const char* WebComponentsEndpoints = "web-components";
    static constexpr const char* PaymentMethodWebComponentId = "payment-method";
    static constexpr const char* KycWebComponentId = "kyc";
    static constexpr const char* TransactionHistoryWebComponentId = "transaction-history";

    /// Throws while there is another.
    explicit EconomyService(std::shared_ptr<const ITavrikSerializer> tavrikSerializer);
    ~EconomyService() override;

    /// Empty until the app has made it.
    static Ref<EconomyService> Instance() { return instance; }
    /// Waits up to 10 s for the service to have made or fetched the economy user.
    static Task<AsyncUtils::Result> IsInitialized();
    /// Waits, without limit, for the service to exist.
    static Task<> AwaitInitialization();
    static HttpHeaders GetJsonAuthHeader();

    Event<const Wallet&> BalanceChangedEvent;
    Event<> OnNetworkError;
    Event<> EconomyUserCreated;

    Wallet LastFetchedWalletBalance() const { return storage->wallet; }
    bool HasEconomyUser() const { return storage->hasEconomyUser; }
    const EconomyUser& EconomyUserData() const { return storage->economyUser; }

    /// Makes the user's economy record if there is none, and fetches it.
    Task<bool> RequestEconomyUser();
    Task<> CreateEconomyUserIfNotExistent();
    /// At most one fetch each 5 s, and one at a time. A purchase that has just moved coins forces one.
    Task<> RequestWalletBalanceAsync(bool force = false);
    void RequestWalletBalance(bool force = false);
    Task<std::optional<GameEarningsResponse>> RequestGameEarningsAsync();
    /// The component's address with the app's return address; none after a failure. Throws for Invalid.
    Task<std::optional<std::string>> RequestComponentURL(PaymentsComponentTypes componentType);
    Task<PurchaseResult> PurchaseAssetPack(std::string assetPackId, int price);
    /// A premium item bought inside the game being played. Free in the creator's own game and in test play.
    Task<PurchaseResult> PurchaseItemInGame(std::string gameId, std::string creatorId, std::string assetSlug,
                                            int sourceId, int price, int alreadyBought);
    Task<std::optional<PayoutRequestResponse>> RequestPayoutRequestResponse(int coinAmount,
                                                                            std::string paymentMethodId);
    Task<bool> RequestPayoutResponse(std::string payoutId);

    void UpdateWallet(int standardBalance, int convertibleBalance);
    bool IsAbleToPurchase(int price, PurchaseResult& result) const;
    /// "{game}-{slug}-{0007}", counting the items already bought in the game's progress.
    static std::string GetLocalProductId(const std::string& gameId, const std::string& assetSlug, int alreadyBought);
    /// "{user id}-{milliseconds since 1970}".
    static std::string GenerateTransactionID();
    /// The returned component address with the app's return address on it.
    static std::string WithReturnUrl(std::string url);

private:
    Task<> InitAsync();
    void RefreshWalletAfterPurchase();

    static inline Ref<EconomyService> instance;
    std::shared_ptr<const ITavrikSerializer> tavrikSerializer;  ///< Reads and writes the economy server's records.
    std::shared_ptr<EconomyDataStorage> storage = std::make_shared<EconomyDataStorage>();
    bool isFetchingWallet = false;
    bool isInitialized = false;
    TaskHandle initialization;
};

}  // namespace tavrik
