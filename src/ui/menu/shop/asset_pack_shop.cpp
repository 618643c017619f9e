/*
 * Shows the asset packs on sale as a list of widgets, either among the shop's content or in a
 * panel of its own. The list waits for the pack service, makes one widget per cached pack and then
 * fills the widgets from the cache by index, so later calls only refill what was built. A widget
 * looks its pack up by id again when its view is updated, and loads its cover in a routine that a
 * newer cover can overtake. A tap opens the preview panel and passes the widget's own update
 * method along as a callback.
 */
#include "ui/menu/shop/asset_pack_shop.h"

#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "economy/packs/asset_pack_service.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/framework/orientation/screen_orientation_dynamic_layout.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/menu/shop/asset_pack_preview.h"

namespace tavrik {

TAVRIK_REGISTER(AssetPackWidget);
TAVRIK_REGISTER(ShopScreenAssetPacks);
TAVRIK_REGISTER(AssetPacksPanel);

void AssetPackWidget::Describe(Fields<AssetPackWidget>& fields) {
    fields.Required("nameText", &AssetPackWidget::nameText);
    fields.Required("coinsText", &AssetPackWidget::coinsText);
    fields.Required("countText", &AssetPackWidget::countText);
    fields.Required("button", &AssetPackWidget::button);
    fields.Required("newAssetPackIcon", &AssetPackWidget::newAssetPackIcon);
    fields.Required("coverPictureImage", &AssetPackWidget::coverPictureImage);
    fields.Required("loadingOverlay", &AssetPackWidget::loadingOverlay);
    fields.Required("coinsContainer", &AssetPackWidget::coinsContainer);
    fields.Required("coinsIcon", &AssetPackWidget::coinsIcon);
}

void AssetPackWidget::Initialize(const std::string& packId, const std::string& name, int coins,
                                 const std::string& cover) {
    id = packId;
    nameText->SetPlainText(name);
    coinsAmount = coins;
    coinsText->SetPlainText(std::to_string(coins));
    UpdateView();
    if (cover.empty()) {
        // Clearing the stored name also retires a load still in flight, as LoadCover compares its
        // own cover with this one after its wait.
        coverPicture.clear();
        coverPictureImage->SetEnabled(false);
        loadingOverlay->SetActive(false);
    } else if (std::exchange(coverPicture, cover) != cover || !coverPictureImage->sprite) {
        // std::exchange has stored the new cover and handed back the old one. Going from a.png to
        // b.png loads b.png; a refresh with b.png again loads nothing once the sprite is there.
        StartRoutine(LoadCover(cover));
    }
}

// A load stops with the object, and starts again when it is shown.
void AssetPackWidget::OnEnable() {
    // Removing first keeps a single handler however often the widget is enabled.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &AssetPackWidget::OnPressed);
    // The list activates its object before it initializes the widgets, so the first enabling can
    // find no id to look up.
    if (!id.empty()) {
        UpdateView();
    }
    if (!coverPicture.empty() && !coverPictureImage->sprite) {
        StartRoutine(LoadCover(coverPicture));
    }
}

// The pack's box stands in for the cover until it has come.
Task<> AssetPackWidget::LoadCover(std::string cover) {
    loadingOverlay->SetActive(true);
    coverPictureImage->SetEnabled(false);
    std::shared_ptr<Texture> texture = co_await RemoteTextureUtil::LoadAssetPackCoverPicture(cover, ImageSizes::Medium);
    // Initialize may have changed the cover during the wait. The late picture is dropped and the
    // overlay left alone, since it now belongs to the newer load or was switched off with the
    // cleared cover.
    if (cover != coverPicture) {
        co_return;
    }
    // Tested before the move below empties the pointer. A null texture leaves the sprite empty,
    // which OnEnable and Initialize take as a reason to load again.
    coverPictureImage->SetEnabled(texture != nullptr);
    coverPictureImage->sprite = std::move(texture);
    loadingOverlay->SetActive(false);
}

void AssetPackWidget::OnDisable() {
    button->onClick.RemoveAll(this);
}

void AssetPackWidget::UpdateView() {
    const auto service = AssetPackService::Instance();
    // Without a service or a cached pack this is null: the count shows 0 and the new mark stays
    // off. A non-null pack implies a service, so the call below needs no check of its own.
    const AssetPack* pack = service ? service->AssetPackCache.GetCachedAssetPack(id) : nullptr;
    assetPack = pack ? std::optional(*pack) : std::nullopt;
    newAssetPackIcon->SetActive(pack && service->IsAssetPackNew(id));
    coinsContainer->SetActive(true);
    coinsIcon->SetActive(true);
    countText->SetText(
        Localize("shop.asset_packs.count", {{"0", std::to_string(pack ? pack->GameElements.size() : 0)}}));
}

void AssetPackWidget::OnPressed() {
    // Above the panel that lists the pack, which may stand higher than the menu's screens.
    UiLayer layer = UiLayer::AboveMenu;
    if (const Ref<UIPanel> list = GetComponentInParent<UIPanel>()) {
        if (const auto listed = UiManager::GetLayer(*list); listed && *listed >= UiLayer::AboveMenu) {
            // One step above the list: a list at AboveMenu puts the preview at the next value up,
            // while a list below it, or without a layer, leaves the preview at AboveMenu.
            layer = static_cast<UiLayer>(static_cast<int>(*listed) + 1);
        }
    }
    UiManager::OpenPanel<ProAssetsPreviewPanel>(ProAssetsPreviewPanelUIData{.AssetPackId = id},
                                                {this, &AssetPackWidget::UpdateView}, layer);
}

void ShopScreenAssetPacks::Describe(Fields<ShopScreenAssetPacks>& fields) {
    fields.Required("widgetTemplate", &ShopScreenAssetPacks::widgetTemplate);
    fields.Required("dynamicLayout", &ShopScreenAssetPacks::dynamicLayout);
}

void ShopScreenAssetPacks::Initialize() {
    // Can be called on every show. A call during the build is ignored, because Build ends with a
    // Refresh of its own.
    if (isInit) {
        Refresh();
    } else if (!building.IsRunning()) {
        building = Build();
    }
}

Task<> ShopScreenAssetPacks::Build() {
    // Hidden until Refresh knows whether there are packs to show.
    sceneObject->SetActive(false);
    co_await AssetPackService::AwaitInitialization();
    const auto service = AssetPackService::Instance();
    std::vector<Ref<Transform>> elements;
    for (std::size_t index = 0; index < service->AssetPackCache.GetCachedAssetPacks().size(); ++index) {
        const Ref<SceneObject> widget =
            Instantiate(widgetTemplate, dynamicLayout->GetCurrentContentTransform().transform);
        widget->SetActive(true);
        // Kept in cache order, since Refresh pairs widgets and packs by index.
        assetPackWidgets.push_back(widget->GetComponent<AssetPackWidget>());
        elements.push_back(widget->transform);
    }
    dynamicLayout->SetTransformElements(std::move(elements));
    dynamicLayout->UpdateUIOrientation(OrientationHandler::Instance().CurrentOrientation);
    isInit = true;
    Refresh();
}

void ShopScreenAssetPacks::Refresh() {
    const auto service = AssetPackService::Instance();
    const auto& packs = service->AssetPackCache.GetCachedAssetPacks();
    // Shown first, so that the widgets can load their covers.
    sceneObject->SetActive(!packs.empty());
    // Build fixes the number of widgets while the cache may change later, so the loop ends with
    // the shorter list: with 4 widgets and 6 packs, indices 0 to 3 are filled.
    for (std::size_t index = 0; index < assetPackWidgets.size() && index < packs.size(); ++index) {
        const AssetPack& pack = packs[index];
        assetPackWidgets[index]->Initialize(pack.Id, pack.Name, pack.Cost,
                                            pack.CoverPictures.empty() ? std::string() : pack.CoverPictures.front());
    }
}

void AssetPacksPanel::Describe(Fields<AssetPacksPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("assetPacks", &AssetPacksPanel::assetPacks);
    fields.Required("closeButton", &AssetPacksPanel::closeButton);
    fields.Required("backButton", &AssetPacksPanel::backButton);
}

void AssetPacksPanel::OnEnable() {
    closeButton->onClick.RemoveAll(this);
    closeButton->onClick.Add(this, &AssetPacksPanel::Close);
    backButton->onClick.RemoveAll(this);
    backButton->onClick.Add(this, &AssetPacksPanel::Back);
}

void AssetPacksPanel::OnDisable() {
    closeButton->onClick.RemoveAll(this);
    backButton->onClick.RemoveAll(this);
}

Task<> AssetPacksPanel::ShowRoutine() {
    state = PanelStates::Transition;
    sceneObject->SetActive(true);
    // Repeated on every show, so names, prices and covers follow the cache.
    assetPacks->Initialize();
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupIn : Transitions::InRight);
    co_await TransitionEnd();
    state = PanelStates::Active;
}

Task<> AssetPacksPanel::BackRoutine() {
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupOut : Transitions::OutRight);
    co_await TransitionEnd();
    co_await UIPanel::BackRoutine();
}

void AssetPacksPanel::Close() {
    if (!IsInactive()) {
        UiManager::ClosePanel(*this);
    }
    // Checked apart from this panel's state, so an open library is closed even when the panel is
    // already inactive. BackRoutine leaves the library as it is.
    if (const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
        library && library->sceneObject->IsActiveSelf()) {
        library->Close();
    }
}

}  // namespace tavrik
