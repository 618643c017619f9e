#include "ui/menu/shop/asset_pack_shop.h"

#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "economy/packs/asset_pack_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {

TAVRIK_REGISTER(AssetPackWidget);
TAVRIK_REGISTER(ShopScreenAssetPacks);

void AssetPackWidget::Describe(Fields<AssetPackWidget>& fields) {
    fields.Required("nameText", &AssetPackWidget::nameText);
    fields.Required("coinsText", &AssetPackWidget::coinsText);
    fields.Required("countText", &AssetPackWidget::countText);
    fields.Required("button", &AssetPackWidget::button);
    fields.Required("newAssetPackIcon", &AssetPackWidget::newAssetPackIcon);
    fields.Required("coverPictureImage", &AssetPackWidget::coverPictureImage);
    fields.Required("loadingOverlay", &AssetPackWidget::loadingOverlay);
}

void AssetPackWidget::Initialize(const std::string& packId, const std::string& name, int coins,
                                 const std::string& cover) {
    id = packId;
    nameText->SetPlainText(name);
    coinsAmount = coins;
    coinsText->SetPlainText(std::to_string(coins));
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &AssetPackWidget::OnPressed);
    UpdateView();
    if (cover.empty()) {
        coverPicture.clear();
        coverPictureImage->SetEnabled(false);
        loadingOverlay->SetActive(false);
    } else if (std::exchange(coverPicture, cover) != cover || !coverPictureImage->sprite) {
        StartRoutine(LoadCover(cover));
    }
}

// A load stops with the object, and starts again when it is shown.
void AssetPackWidget::OnEnable() {
    if (!coverPicture.empty() && !coverPictureImage->sprite) {
        StartRoutine(LoadCover(coverPicture));
    }
}

// The pack's box stands in for the cover until it has come.
Task<> AssetPackWidget::LoadCover(std::string cover) {
    loadingOverlay->SetActive(true);
    coverPictureImage->SetEnabled(false);
    std::shared_ptr<Texture> texture = co_await RemoteTextureUtil::LoadAssetPackCoverPicture(cover, ImageSizes::Medium);
    if (cover != coverPicture) {
        co_return;
    }
    coverPictureImage->SetEnabled(texture != nullptr);
    coverPictureImage->sprite = std::move(texture);
    loadingOverlay->SetActive(false);
}

void AssetPackWidget::UpdateView() {
    const auto service = AssetPackService::Instance();
    const AssetPack* pack = service ? service->AssetPackCache.GetCachedAssetPack(id) : nullptr;
    newAssetPackIcon->SetActive(pack && service->IsAssetPackNew(id));
    countText->SetText(
        Localize("shop.asset_packs.count", {{"0", std::to_string(pack ? pack->GameElements.size() : 0)}}));
}

void AssetPackWidget::OnPressed() {
    if (const auto service = AssetPackService::Instance()) {
        service->RegisterSeenAssetPack(id);
    }
    UpdateView();
    const auto economy = EconomyService::Instance();
    if (!economy || purchase.IsRunning()) {
        return;
    }
    if (economy->LastFetchedWalletBalance().totalBalance() < coinsAmount) {
        UiManager::OpenPanel<GenericNotificationPanel>(
            GenericNotificationData{.TitleLocaKey = "notification.error.not_enough_coins.title",
                                    .MessageLocaKey = "notification.error.not_enough_coins.purchase_message",
                                    .ConfirmButtonLocaKey = "shop.get_coins.button"},
            UiLayer::Popup);
        return;
    }
    Modal::ShowConfirm({}, Localize("shop.asset_packs.confirm_purchase.title"),
                       Localize("shop.asset_packs.confirm_purchase.message",
                                {{"name", nameText->Text()}, {"amountCoins", std::to_string(coinsAmount)}}),
                       Localize("shop.superlikes.confirm_purchase.confirm_button"),
                       Localize("shop.superlikes.confirm_purchase.decline_button"), {this, [this](bool confirmed) {
                                                                                         if (confirmed) {
                                                                                             purchase =
                                                                                                 StartRoutine(Buy());
                                                                                         }
                                                                                     }});
}

Task<> AssetPackWidget::Buy() {
    const auto result = co_await EconomyService::Instance()->PurchaseAssetPack(id, coinsAmount);
    if (result == EconomyService::PurchaseResult::Success) {
        UiManager::ShowShortAlert(Localize("shop.asset_packs.bought"));
    } else {
        Modal::ShowModal({.title = Localize("shop.superlikes.error.unknown.title"),
                          .message = Localize(result == EconomyService::PurchaseResult::FailedNotEnoughCoins
                                                  ? "notification.error.not_enough_coins.purchase_message"
                                                  : "shop.superlikes.error.unknown.message"),
                          .primaryLabel = Localize("Ok"),
                          .type = Modal::ModalType::Error});
    }
}

void ShopScreenAssetPacks::Describe(Fields<ShopScreenAssetPacks>& fields) {
    fields.Required("widgetTemplate", &ShopScreenAssetPacks::widgetTemplate);
    fields.Required("content", &ShopScreenAssetPacks::content);
}

void ShopScreenAssetPacks::Initialize() {
    if (isInit) {
        Refresh();
    } else if (!building.IsRunning()) {
        building = Build();
    }
}

Task<> ShopScreenAssetPacks::Build() {
    sceneObject->SetActive(false);
    co_await AssetPackService::AwaitInitialization();
    const auto service = AssetPackService::Instance();
    for (std::size_t index = 0; index < service->AssetPackCache.GetCachedAssetPacks().size(); ++index) {
        const Ref<SceneObject> widget = Instantiate(widgetTemplate, content->transform);
        widget->SetActive(true);
        assetPackWidgets.push_back(widget->GetComponent<AssetPackWidget>());
    }
    isInit = true;
    Refresh();
}

void ShopScreenAssetPacks::Refresh() {
    const auto service = AssetPackService::Instance();
    const auto& packs = service->AssetPackCache.GetCachedAssetPacks();
    // Shown first, so that the widgets can load their covers.
    sceneObject->SetActive(!packs.empty());
    for (std::size_t index = 0; index < assetPackWidgets.size() && index < packs.size(); ++index) {
        const AssetPack& pack = packs[index];
        assetPackWidgets[index]->Initialize(pack.Id, pack.Name, pack.Cost,
                                            pack.CoverPictures.empty() ? std::string() : pack.CoverPictures.front());
    }
}

}  // namespace tavrik
