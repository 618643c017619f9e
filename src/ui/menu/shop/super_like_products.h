#pragma once

#include "economy/super_likes/super_likes_service.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class ParticleSystem;
class TextLabel;
class SuperLikesProductCategoryView;

/// The free super like: claimable once the cooldown has run out, with a live countdown while it runs, and ads that
/// give more meanwhile.
class SuperLikesFreeProductView : public Component {
public:
    static void Describe(Fields<SuperLikesFreeProductView>& fields);

    void Initialize(SuperLikesProductCategoryView& category);
    /// "1h 5m", "59m 59s" or "2d 3h".
    static std::string TimerText(double seconds);
    /// The ad-rewarded claims the user has left in this cooldown.
    static int RemainingAdClaims();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateButtons();
    void RefreshCountdown();
    Task<> Countdown();
    void Claim();
    void OpenAds();
    void OnClaimed(const ClaimFreeSuperLikeRequest& request);

    Ref<Button> claimButton;
    Ref<Button> cooldownButton;
    Ref<Button> adsButton;
    Ref<TextLabel> cooldownText;
    Ref<TextLabel> remainingAdsText;
    Ref<SceneObject> loadingIndicator;
    Ref<ParticleSystem> superLikesExplosionParticles;
    Ref<ParticleSystem> superLikesParticlesToLinkToAttractor;
    Ref<SuperLikesProductCategoryView> category;
    TaskHandle countdown;
    bool isInitialized = false;
};

/// One package of super likes for coins.
class SuperLikesPackageProductView : public Component {
public:
    static void Describe(Fields<SuperLikesPackageProductView>& fields);

    void Initialize(SuperLikesProductCategoryView& category, const SuperLikesPackage& package);
    const SuperLikesPackage& Package() const { return package; }

private:
    void OnDisable() override;
    void OnPurchaseClicked();
    void Purchase();
    void OnPurchased(const PurchasePackageRequest& request);

    Ref<TextLabel> productLabel;
    Ref<Button> purchaseButton;
    Ref<TextLabel> purchaseButtonLabel;
    Ref<ParticleSystem> superLikesExplosionParticles;
    Ref<ParticleSystem> superLikesParticlesToLinkToAttractor;
    Ref<SuperLikesProductCategoryView> category;
    SuperLikesPackage package;
};

/// The Get tab's super likes: the free one first, then a view for each package that is on sale. Not in Studio.
class SuperLikesProductCategoryView : public Component {
public:
    static constexpr int defaultProductListLimit = 10;

    static void Describe(Fields<SuperLikesProductCategoryView>& fields);

    /// The first call does the work.
    void Initialize();

private:
    void OnFirstFrame() override { Initialize(); }
    void OnEnable() override;
    void OnPackagesFetched(const FetchSuperLikePackagesRequest& request);
    void BuildView(const std::vector<SuperLikesPackage>& packages);

    Ref<SceneObject> FreeSuperLikeProductViewTemplate;
    Ref<SceneObject> PackageProductViewTemplate;
    Ref<SceneObject> content;
    bool isInitialized = false;
    std::optional<CancellationSource> fetch;
};

}  // namespace tavrik
