/*
 * Builds the super likes section of the shop and runs its two kinds of product, a free one on a
 * cooldown and packages priced in coins. The category view asks SuperLikesService for the packages
 * the first time it is enabled, and the answer creates the free view followed by one view for each
 * available package. Claims and purchases go to the same service, and their callbacks choose
 * between a particle burst and an error dialogue. The free view redraws from the service's
 * cooldown whenever it is enabled, told of a new claim time or answered, so it keeps no timer
 * value of its own.
 */
#include "ui/menu/shop/super_like_products.h"

#include <cmath>

#include "backend/accounts/authenticator.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "economy/ads/ad_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/enum_names.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/shell/menu_widgets.h"
#include "ui/menu/shop/ad_panels.h"
#include "ui/menu/shop/shop_screen.h"
#include "ui/menu/shop/super_likes_ui.h"

namespace tavrik {

namespace {

// Either system may be unbound, as both are optional fields of the views, so each is checked
// separately. The attractor message is published before the flying particles are activated and
// played, so that a subscriber handling it at once can link them before the first one is emitted.
void Burst(const Ref<ParticleSystem>& explosion, const Ref<ParticleSystem>& flying) {
    if (flying) {
        MessageBroker::Instance().Publish(AttachSuperLikeParticleAttractorEvent{.UIParticleSystem = flying});
        flying->sceneObject->SetActive(true);
        flying->Play();
    }
    if (explosion) {
        explosion->sceneObject->SetActive(true);
        explosion->Play();
    }
}

void Hide(const Ref<ParticleSystem>& particles) {
    if (particles) {
        particles->sceneObject->SetActive(false);
    }
}

}  // namespace

TAVRIK_REGISTER(SuperLikesFreeProductView);
TAVRIK_REGISTER(SuperLikesPackageProductView);
TAVRIK_REGISTER(SuperLikesProductCategoryView);

void SuperLikesFreeProductView::Describe(Fields<SuperLikesFreeProductView>& fields) {
    fields.Required("claimButton", &SuperLikesFreeProductView::claimButton);
    fields.Required("cooldownButton", &SuperLikesFreeProductView::cooldownButton);
    fields.Required("adsButton", &SuperLikesFreeProductView::adsButton);
    fields.Required("cooldownText", &SuperLikesFreeProductView::cooldownText);
    fields.Required("remainingAdsText", &SuperLikesFreeProductView::remainingAdsText);
    fields.Required("loadingIndicator", &SuperLikesFreeProductView::loadingIndicator);
    fields.Add("superLikesExplosionParticles", &SuperLikesFreeProductView::superLikesExplosionParticles);
    fields.Add("superLikesParticlesToLinkToAttractor",
               &SuperLikesFreeProductView::superLikesParticlesToLinkToAttractor);
}

std::string SuperLikesFreeProductView::TimerText(double seconds) {
    return ToTimerString(seconds);
}

// A missing count is read as 0, and the result never drops below 0. With 3 claimable and 1
// claimed, 2 remain; with no claimable count and 2 claimed, the difference of -2 becomes 0 and no
// ads are offered.
int SuperLikesFreeProductView::RemainingAdClaims() {
    const UserData& user = Authenticator::CurrentUser;
    return std::max(0, user.claimableFreeSuperLikes.value_or(0) - user.claimedFreeSuperLikes.value_or(0));
}

void SuperLikesFreeProductView::Initialize(SuperLikesProductCategoryView& owner) {
    Hide(superLikesExplosionParticles);
    category = &owner;
    claimButton->onClick.Add(this, &SuperLikesFreeProductView::Claim);
    adsButton->onClick.Add(this, &SuperLikesFreeProductView::OpenAds);
    loadingIndicator->SetActive(false);
    // Set before the first UpdateButtons so that later enables redraw too. BuildView activates the
    // object before calling Initialize, so OnEnable can run while the button handlers are not yet
    // attached, and the flag makes it do nothing then.
    isInitialized = true;
    UpdateButtons();
    // Redraws the view when the claim time changes, even while it is hidden. OnDestroy must remove
    // this handler, since the service would otherwise keep calling a destroyed view.
    SuperLikesService::Instance()->OnLastFreeSuperLikeTimeChanged.Add(this, &SuperLikesFreeProductView::UpdateButtons);
}

void SuperLikesFreeProductView::OnEnable() {
    if (isInitialized) {
        UpdateButtons();
    }
}

void SuperLikesFreeProductView::OnDisable() {
    // The countdown runs only while the view is shown. OnEnable calls UpdateButtons, which starts
    // it again if the cooldown still has time left.
    countdown.Stop();
}

void SuperLikesFreeProductView::OnDestroy() {
    // The service may already be gone when the scene is torn down, in which case there is no
    // handler left to remove.
    if (const auto service = SuperLikesService::Instance()) {
        service->OnLastFreeSuperLikeTimeChanged.RemoveAll(this);
    }
}

// Starts from a blank state with the spinner on, then turns on what the current state needs. Both
// outcomes switch the spinner off again: the claimable one directly, the cooldown one through
// RefreshCountdown.
void SuperLikesFreeProductView::UpdateButtons() {
    claimButton->sceneObject->SetActive(false);
    adsButton->sceneObject->SetActive(false);
    remainingAdsText->sceneObject->SetActive(false);
    cooldownButton->sceneObject->SetActive(false);
    loadingIndicator->SetActive(true);
    if (SuperLikesService::IsClaimFreeSuperLikeCooldownFinished()) {
        // When the cooldown runs out during a tick, this call comes from the countdown routine
        // itself by way of RefreshCountdown, so the routine ends here.
        countdown.Stop();
        claimButton->sceneObject->SetActive(true);
        loadingIndicator->SetActive(false);
        return;
    }
    cooldownButton->sceneObject->SetActive(true);
    // During the cooldown this button only displays the state and can't be pressed.
    cooldownButton->SetInteractable(false);
    // In the cooldown, ads give more while the backend allows: no next free time counts as claimable.
    const bool offersAds = RemainingAdClaims() > 0 && AdService::Instance();
    adsButton->sceneObject->SetActive(offersAds);
    remainingAdsText->sceneObject->SetActive(offersAds);
    remainingAdsText->SetText(Localize("superlikes.ads.reward.count", {{"0", std::to_string(RemainingAdClaims())}}));
    RefreshCountdown();
    // UpdateButtons can be called many times during one cooldown, so a running countdown is kept
    // rather than doubled. A view hidden in the hierarchy starts none; its next OnEnable does.
    if (!countdown.IsRunning() && sceneObject->IsActiveInHierarchy()) {
        countdown = StartRoutine(Countdown());
    }
}

// Draws the time left, or hands over to UpdateButtons once none is left, which swaps the timer for
// the claim button.
void SuperLikesFreeProductView::RefreshCountdown() {
    const double remaining = SuperLikesService::RemainingFreeSuperLikeCooldown();
    if (remaining > 0) {
        cooldownText->sceneObject->SetActive(true);
        loadingIndicator->SetActive(false);
        cooldownText->SetPlainText(TimerText(remaining));
    } else {
        UpdateButtons();
    }
}

// Has no exit of its own: UpdateButtons, Claim and OnDisable stop it through its handle. It waits
// before its first refresh because UpdateButtons has just drawn the current time.
Task<> SuperLikesFreeProductView::Countdown() {
    for (;;) {
        co_await RealSeconds(1);
        RefreshCountdown();
    }
}

void SuperLikesFreeProductView::Claim() {
    // A tick while the claim is pending would bring the timer text back and switch the spinner
    // off. OnClaimed calls UpdateButtons, which starts the countdown again if one is needed.
    countdown.Stop();
    SuperLikesService::Instance()->TryClaimFreeSuperLike({this, &SuperLikesFreeProductView::OnClaimed});
    claimButton->sceneObject->SetActive(false);
    adsButton->sceneObject->SetActive(false);
    remainingAdsText->sceneObject->SetActive(false);
    cooldownText->sceneObject->SetActive(false);
    loadingIndicator->SetActive(true);
}

void SuperLikesFreeProductView::OpenAds() {
    UiManager::OpenPanel<AdsForSuperLikeRequestPanel>(UiLayer::Popup);
}

// A request can fail in two ways: with an error of its own, or by completing with a status other
// than Success. Both are logged and show the same dialogue, and only Success plays the burst.
void SuperLikesFreeProductView::OnClaimed(const ClaimFreeSuperLikeRequest& request) {
    if (request.HasError()) {
        Logging::LogError("[SuperLikes] Claim Request ERROR: " + request.ErrorMessage());
        SuperLikesUI::ShowUnknownErrorDialogue();
    } else if (request.PurchaseStatus == PurchaseStatus::Success) {
        Burst(superLikesExplosionParticles, superLikesParticlesToLinkToAttractor);
    } else {
        SuperLikesUI::ShowUnknownErrorDialogue();
        Logging::LogError("[SuperLikes] Claim Request ERROR: " + EnumName(request.PurchaseStatus));
    }
    // A failed claim would otherwise leave the view spinning until it is next shown.
    UpdateButtons();
}

void SuperLikesPackageProductView::Describe(Fields<SuperLikesPackageProductView>& fields) {
    fields.Required("productLabel", &SuperLikesPackageProductView::productLabel);
    fields.Required("purchaseButton", &SuperLikesPackageProductView::purchaseButton);
    fields.Required("purchaseButtonLabel", &SuperLikesPackageProductView::purchaseButtonLabel);
    fields.Add("superLikesExplosionParticles", &SuperLikesPackageProductView::superLikesExplosionParticles);
    fields.Add("superLikesParticlesToLinkToAttractor",
               &SuperLikesPackageProductView::superLikesParticlesToLinkToAttractor);
}

// The amount goes through a localized text as placeholder 0, while the price is a bare number that
// needs no translation. A package of 10 super likes for 50 coins shows 10 within the label and 50
// on the button.
void SuperLikesPackageProductView::Initialize(SuperLikesProductCategoryView& owner, const SuperLikesPackage& shown) {
    Hide(superLikesExplosionParticles);
    category = &owner;
    package = shown;
    purchaseButton->onClick.Add(this, &SuperLikesPackageProductView::OnPurchaseClicked);
    productLabel->SetText(Localize("shop.superlikes.product.label", {{"0", std::to_string(package.SuperLikesAmount)}}));
    purchaseButtonLabel->SetPlainText(std::to_string(package.CostCoins));
}

void SuperLikesPackageProductView::OnDisable() {
    // An explosion cut short by closing the shop would otherwise still be active when the view is
    // next shown.
    Hide(superLikesExplosionParticles);
}

void SuperLikesPackageProductView::OnPurchaseClicked() {
    const auto economy = EconomyService::Instance();
    // An early check against the last fetched balance, which spares the user a confirmation that
    // can't succeed. A price of 50 passes with exactly 50 coins and stops at 49; without an
    // economy service the coins count as missing. The balance may be out of date, so OnPurchased
    // still handles NotEnoughCoins.
    if (!economy || economy->LastFetchedWalletBalance().totalBalance() < package.CostCoins) {
        UiManager::OpenPanel<GenericNotificationPanel>(
            GenericNotificationData{.TitleLocaKey = "notification.error.not_enough_coins.title",
                                    .MessageLocaKey = "notification.error.not_enough_coins.purchase_message",
                                    .ConfirmButtonLocaKey = "shop.get_coins.button"},
            UiLayer::Popup);
        return;
    }
    Modal::ShowConfirm({}, Localize("shop.superlikes.confirm_purchase.title"),
                       Localize("shop.superlikes.confirm_purchase.message",
                                {{"amountSuperLikes", std::to_string(package.SuperLikesAmount)},
                                 {"amountCoins", std::to_string(package.CostCoins)}}),
                       Localize("shop.superlikes.confirm_purchase.confirm_button"),
                       Localize("shop.superlikes.confirm_purchase.decline_button"), {this, [this](bool confirmed) {
                                                                                         // Declining leaves everything as it was: no request
                                                                                         // is sent and no overlay opens.
                                                                                         if (confirmed) {
                                                                                             Purchase();
                                                                                         }
                                                                                     }});
}

void SuperLikesPackageProductView::Purchase() {
    SuperLikesService::Instance()->TryPurchasePackage(package, {this, &SuperLikesPackageProductView::OnPurchased});
    UiManager::OpenPanel<ModalLoadingOverlay>(LoadingOverlayUiData{.LoadingTextKey = "shop.connecting_to_store"},
                                              UiLayer::LoadingScreen);
}

void SuperLikesPackageProductView::OnPurchased(const PurchasePackageRequest& request) {
    // The overlay goes first, whatever the outcome, so that neither a dialogue nor the burst has
    // to compete with it.
    if (UiManager::IsPanelOpen<ModalLoadingOverlay>()) {
        UiManager::ClosePanel<ModalLoadingOverlay>();
    }
    if (request.HasError()) {
        Logging::LogError("[SuperLikes] Purchase Request ERROR: " + request.ErrorMessage());
        SuperLikesUI::ShowUnknownErrorDialogue();
    } else if (request.PurchaseStatus == PurchaseStatus::NotEnoughCoins) {
        SuperLikesUI::ShowNotEnoughCoinsErrorDialogue();
    } else if (request.PurchaseStatus == PurchaseStatus::Success) {
        // The user may have left the shop while the request was pending. The burst is then
        // skipped, which changes nothing about the completed purchase.
        if (UiManager::IsPanelOpen<ShopScreen>()) {
            Burst(superLikesExplosionParticles, superLikesParticlesToLinkToAttractor);
        }
    } else {
        SuperLikesUI::ShowUnknownErrorDialogue();
    }
}

void SuperLikesProductCategoryView::Describe(Fields<SuperLikesProductCategoryView>& fields) {
    fields.Required("FreeSuperLikeProductViewTemplate",
                    &SuperLikesProductCategoryView::FreeSuperLikeProductViewTemplate);
    fields.Required("PackageProductViewTemplate", &SuperLikesProductCategoryView::PackageProductViewTemplate);
    fields.Required("content", &SuperLikesProductCategoryView::content);
}

void SuperLikesProductCategoryView::Initialize() {
    // In the Studio edition the section hides itself and requests nothing. It returns before
    // isInitialized is set, so enabling it again leads back here and hides it again.
    if (TavrikProduct::IsStudio()) {
        sceneObject->SetActive(false);
        return;
    }
    // The flag is set as the request goes out, not when the answer arrives. Enabling the view
    // again in between therefore sends no second request, whose answer would add every product
    // twice.
    if (std::exchange(isInitialized, true) || !SuperLikesService::Instance()) {
        return;
    }
    fetch.emplace();
    SuperLikesService::Instance()->FetchSuperLikePackages(
        defaultProductListLimit, 0, {this, &SuperLikesProductCategoryView::OnPackagesFetched}, fetch->Token());
}

void SuperLikesProductCategoryView::OnEnable() {
    if (!isInitialized) {
        Initialize();
    }
}

void SuperLikesProductCategoryView::OnPackagesFetched(const FetchSuperLikePackagesRequest& request) {
    // A shop closed before the answer came still builds it, rather than stay empty until a restart.
    fetch.reset();
    if (request.Status == RequestStatus::Success) {
        BuildView(request.Response.Packages);
    } else if (request.HasError()) {
        Logging::LogError(request.ErrorMessage());
        // The next showing asks again.
        isInitialized = false;
    }
}

// Appends to content without clearing it, so it must run once for each category view. The
// isInitialized flag ensures this: it is cleared only after a failed fetch, when nothing has been
// built.
void SuperLikesProductCategoryView::BuildView(const std::vector<SuperLikesPackage>& packages) {
    const Ref<SceneObject> free = Instantiate(FreeSuperLikeProductViewTemplate, content->transform);
    free->name = "FreeSuperLike";
    free->SetActive(true);
    free->GetComponent<SuperLikesFreeProductView>()->Initialize(*this);
    for (const SuperLikesPackage& package : packages) {
        // Unavailable packages get no view at all. The free product doesn't depend on the list, so
        // an empty one still leaves it on show.
        if (!package.IsAvailable) {
            continue;
        }
        const Ref<SceneObject> view = Instantiate(PackageProductViewTemplate, content->transform);
        view->name = package.Id;
        view->SetActive(true);
        view->GetComponent<SuperLikesPackageProductView>()->Initialize(*this, package);
    }
}

}  // namespace tavrik
