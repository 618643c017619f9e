#pragma once

#include <memory>

#include "engine/object/event.h"

namespace tavrik {

/// Decides when the tracking services may run, and whether data may be shared with partners.
class AdService;

class ThirdPartyServicesManager {
public:
    static ThirdPartyServicesManager& Instance();

    /// Once the user has accepted the terms, after the services have started: the link the app was started with may
    /// now be opened.
    static inline Event<> OnConsentGiven;

    // Each of these three throws when it is called a second time.
    void Init();
    void UserPassedAgeGate(bool isUnderage);
    void UserAcceptedGDPR();

    void ToggleDoNotSellMyData(bool doNotSell);
    void ToggleShareDataWithThirdParties(bool isEnabled);
    /// Has the collected data deleted, once the backend has deleted the account.
    static void AccountDeleted();

    bool IsDoNotSellMyDataEnabled() const { return isDoNotSellMyDataEnabled; }
    bool IsShareDataWithThirdPartiesEnabled() const { return isShareDataWithThirdPartiesEnabled; }
    bool HasInitializedServices() const { return hasInitializedServices; }
    bool IsPartnerSharingOn() const { return isPartnerSharingOn; }

private:
    bool IsUnderage() const;
    void StartAllServices();
    /// Once in a run at most.
    void EnablePartnerSharing();
    void SetPartnerSharing(bool on);

    bool isAppStarted = false;
    bool passedAgeGate = false;
    bool passedGDPR = false;
    bool userIsUnderage = false;
    bool isDoNotSellMyDataEnabled = false;
    bool isShareDataWithThirdPartiesEnabled = false;
    bool hasInitializedServices = false;
    bool hasEnabledPartnerSharing = false;
    bool isPartnerSharingOn = false;
    std::shared_ptr<AdService> adService;
};

}  // namespace tavrik
