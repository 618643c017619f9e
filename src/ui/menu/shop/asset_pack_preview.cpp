/*
 * Shows an asset pack's elements as a strip of buttons with a 3D preview of the selected one, and
 * sells the pack. Showing, turning the screen and loading more all go through LoadPage, which
 * takes the next page from the pack cache and has the button group fill the strip from its pool.
 * Selecting a button leads to PreviewAsset, where the previewer of the current orientation loads
 * the asset's bundles and then has the shared stage render it. The offset, the strip and the
 * previewed slug serve both layouts, so a turn of the screen resets and rebuilds.
 */
#include "ui/menu/shop/asset_pack_preview.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/bundles/pack_item.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/x_asset_util.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "economy/packs/asset_pack_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_label.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "game/play/game_manager.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/framework/cells/preview_game_element_item.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {

namespace {

// A button that the pool has given another element meanwhile keeps that one's icon.
Task<> LoadIcon(Ref<PreviewGameElementItem> item, std::string slug) {
    std::shared_ptr<Texture> texture = co_await RemoteTextureUtil::LoadGameElementIcon(slug, ImageSizes::Small);
    // The reference is tested first, as the button may be gone after the wait.
    if (item && item->slug == slug) {
        // A load that failed gives no texture and leaves the icon disabled. The test has to come
        // before the next line moves the texture away.
        item->icon->SetEnabled(texture != nullptr);
        item->icon->sprite = std::move(texture);
    }
}

bool IsPortrait() {
    return OrientationHandler::Instance().IsPortrait();
}

// Null without a service as well as for a pack that is not cached. Callers look the pack up afresh
// and handle null instead of keeping the pointer in a field.
const AssetPack* PackOf(const std::string& id) {
    const auto service = AssetPackService::Instance();
    return service ? service->AssetPackCache.GetCachedAssetPack(id) : nullptr;
}

}  // namespace

TAVRIK_REGISTER(AssetPreviewer);
TAVRIK_REGISTER(ProAssetsPreviewFooter);
TAVRIK_REGISTER(ProAssetsPreviewGameElementButtons);
TAVRIK_REGISTER(ProAssetsPreviewPanel);

void AssetPreviewer::Describe(Fields<AssetPreviewer>& fields) {
    fields.Required("loadingIndicator", &AssetPreviewer::loadingIndicator);
    fields.Required("assetRenderImage", &AssetPreviewer::assetRenderImage);
}

void AssetPreviewer::LoadAsset(const std::string& slug) {
    // This names the asset that is wanted now. LoadRoutine compares it with its own copy of the
    // slug after waiting, and so notices when another asset has taken its place.
    assetSlug = slug;
    loadingRoutine.Stop();
    loadingRoutine = Routines::StartRoutine(LoadRoutine(slug));
}

// The routine runs on the app's host, so that a previewer that is hidden meanwhile does not leave a load half done.
Task<> AssetPreviewer::LoadRoutine(std::string slug) {
    // A tracked reference can be tested after each wait to see whether the previewer still exists,
    // which a bare this could not.
    const Ref<AssetPreviewer> self = this;
    loadingIndicator->SetActive(true);
    assetRenderImage->SetActive(false);
    std::vector<PackItem> items{PackItem{.title = slug, .slug = slug, .assetName = XAssetUtil::SlugToTitleCase(slug)}};
    const std::vector<PackItem> dependencies = TavrikAssetBundles::GetXAssetDependencies(items, GuiState::Play);
    // The dependencies are added behind the asset itself, so that one call loads everything the
    // model needs.
    items.insert(items.end(), dependencies.begin(), dependencies.end());
    Routines::StartRoutine(TavrikAssetBundles::LoadAllRequiredAssetBundles(std::move(items)));
    // The load was started without being awaited. A frame's pause gives it time to begin, as the
    // wait below could otherwise find nothing loading and end too soon. That wait asks about
    // loading in general, not about this slug.
    co_await NextFrame();
    co_await Until([] { return !TavrikAssetBundles::IsLoadingAssets(); });
    // A previewer that was destroyed, cleared or given another slug meanwhile must not put this
    // model on the stage.
    if (!self || self->assetSlug != slug) {
        co_return;
    }
    Render(slug);
    // Gives the stage time to draw before its picture replaces the loading indicator. A Render
    // that gave up also comes through here, so the indicator does not stay on after a failure.
    co_await Seconds(WaitForRenderTime);
    if (self) {
        loadingIndicator->SetActive(false);
        assetRenderImage->SetActive(true);
    }
}

void AssetPreviewer::Render(const std::string& slug) {
    using Kind = Ui3DModelRenderViewManager::RenderType;
    const Ref<Ui3DModelRenderViewManager> stage = Ui3DModelRenderViewManager::Instance();
    const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(slug);
    if (!stage || !item) {
        Logging::LogError("Unable to preview '" + slug + "': it did not load.");
        return;
    }
    // Null for an item of another type, which is then rendered as Environment. For a pickup the
    // suffix is cut by length: "pistol_pickup" has 13 characters, and dropping 7 leaves the weapon
    // "pistol". A pickup slug of 7 characters or fewer would leave no name, so it goes to
    // Environment too.
    const X_Asset* asset = item.As<X_Asset>();
    if (asset && (asset->CharacterAsset || asset->VehicleAsset || asset->BoatAsset)) {
        stage->Render3DModel(slug, Kind::CharacterOrVehicle, true);
    } else if (asset && asset->GetPickedUpWeapon && slug.size() > 7) {
        // A pickup's slug is its weapon's with "_pickup" after it.
        stage->Render3DModel(slug.substr(0, slug.size() - 7), Kind::Weapon, true);
    } else {
        stage->Render3DModel(slug, Kind::Environment, true);
    }
}

void AssetPreviewer::Clear() {
    loadingIndicator->SetActive(false);
    assetRenderImage->SetActive(true);
    loadingRoutine.Stop();
    assetSlug.clear();
    // Both previewers draw on the one stage, so clearing either of them takes the picture from the
    // other as well.
    if (Ui3DModelRenderViewManager::ShownPicture()) {
        Ui3DModelRenderViewManager::Instance()->DisableAll();
    }
}

void ProAssetsPreviewFooter::Describe(Fields<ProAssetsPreviewFooter>& fields) {
    fields.Required("viewAssetPackAssets", &ProAssetsPreviewFooter::viewAssetPackAssets);
    fields.Add("otherView", &ProAssetsPreviewFooter::otherView);
}

void ProAssetsPreviewFooter::ShowAssetPackView() {
    viewAssetPackAssets->SetActive(true);
    if (otherView) {
        otherView->SetActive(false);
    }
}

void ProAssetsPreviewGameElementButtons::Describe(Fields<ProAssetsPreviewGameElementButtons>& fields) {
    fields.Base<SelectionButtonGroup>();
    fields.Add("assetsPreviewPanel", &ProAssetsPreviewGameElementButtons::assetsPreviewPanel);
    fields.Required("elementButtonTemplate", &ProAssetsPreviewGameElementButtons::elementButtonTemplate);
    fields.Required("loadMoreButton", &ProAssetsPreviewGameElementButtons::loadMoreButton);
    fields.Required("buttonHolderPortrait", &ProAssetsPreviewGameElementButtons::buttonHolderPortrait);
    fields.Required("buttonHolderLandscape", &ProAssetsPreviewGameElementButtons::buttonHolderLandscape);
}

void ProAssetsPreviewGameElementButtons::Init() {
    SelectionButtonGroup::Init();
    // LoadMore and AddButtons call Init each time. The base part runs again on every call, the
    // pool's setup only on the first.
    if (std::exchange(isPoolInit, true)) {
        return;
    }
    // The panel may be left unbound in the template and is then looked up among the parents.
    // LoadMore and SelectButton use it without a test, so one of the two has to supply it.
    if (!assetsPreviewPanel) {
        assetsPreviewPanel = GetComponentInParent<ProAssetsPreviewPanel>();
    }
    // This reserves room only; the buttons themselves are made in Take when they are needed.
    itemPool.reserve(MinimumPooled);
    activeItems.reserve(MinimumPooled);
}

void ProAssetsPreviewGameElementButtons::OnEnable() {
    // Removing before adding keeps a single handler however often the group is enabled. With two,
    // one press would load two pages.
    loadMoreButton->onClick.RemoveAll(this);
    loadMoreButton->onClick.Add(this, &ProAssetsPreviewGameElementButtons::LoadMore);
}

void ProAssetsPreviewGameElementButtons::OnDisable() {
    loadMoreButton->onClick.RemoveAll(this);
}

void ProAssetsPreviewGameElementButtons::LoadMore() {
    Init();
    assetsPreviewPanel->LoadPage();
}

// Pooled buttons wait, hidden, under the group's own object, so that the holder's children are the strip alone.
Ref<PreviewGameElementItem> ProAssetsPreviewGameElementButtons::Take() {
    Ref<PreviewGameElementItem> item;
    // A waiting button is reused first. With none waiting, a new one is made as long as fewer than
    // MaximumPooled are in use; beyond that the result is null and AddButtons ends its loop.
    if (!itemPool.empty()) {
        item = itemPool.back();
        itemPool.pop_back();
    } else if (std::ssize(activeItems) < MaximumPooled) {
        item = Instantiate(elementButtonTemplate, transform)->GetComponent<PreviewGameElementItem>();
    }
    if (item) {
        item->sceneObject->SetActive(true);
        activeItems.push_back(item);
    }
    return item;
}

void ProAssetsPreviewGameElementButtons::Return(const Ref<PreviewGameElementItem>& item) {
    // This has to come before the early return below: Clear loops until activeItems is empty, and
    // a button left in the list would keep it looping for ever.
    std::erase(activeItems, item);
    if (std::ranges::count(itemPool, item) > 0) {
        Logging::LogError("An element button went back to the pool twice.");
        return;
    }
    item->DeselectButton();
    item->sceneObject->SetActive(false);
    item->transform->SetParent(transform, Keep::LocalPose);
    if (std::ssize(itemPool) < MaximumPooled) {
        itemPool.push_back(item);
    } else {
        Destroy(item->sceneObject);
    }
}

void ProAssetsPreviewGameElementButtons::AddButtons(const std::vector<GameElement>& elements) {
    Init();
    // The holder follows the orientation at the time of the call. Buttons placed earlier are not
    // moved over, which is why a turn of the screen clears the strip first.
    const Ref<Transform> holder = IsPortrait() ? buttonHolderPortrait : buttonHolderLandscape;
    customButtonsHolder = holder;
    for (const GameElement& element : elements) {
        const Ref<PreviewGameElementItem> item = Take();
        if (!item) {
            break;
        }
        item->transform->SetParent(holder, Keep::LocalPose);
        // Going last keeps the page's order, for reused buttons too, and sets a further page
        // behind the earlier ones.
        item->transform->SetAsLastSibling();
        item->transform->SetLocalScale(Vector3::One);
        // The slug must be set before the icon's load starts, because LoadIcon compares it to
        // decide whether the picture still belongs here.
        item->slug = element.slug;
        item->sceneObject->name = element.slug;
        if (item->assetPackImage) {
            item->assetPackImage->sceneObject->SetActive(true);
        }
        if (item->proImage) {
            item->proImage->sceneObject->SetActive(false);
        }
        item->parentGroup = this;
        item->RegisterClickEvent();
        if (item->icon) {
            // Hides the picture that a reused button still carries from its former element until
            // the new one arrives.
            item->icon->SetEnabled(false);
            item->StartRoutine(LoadIcon(item, element.slug));
        }
        if (item->elementName) {
            item->elementName->SetText(element.slug, LocalizationDataType::AssetName);
        }
    }
    loadMoreButton->transform->SetParent(holder, Keep::LocalPose);
    // The buttons just added were placed behind it, so it is moved to the end of the strip again.
    loadMoreButton->transform->SetAsLastSibling();
    RefreshButtons();
}

void ProAssetsPreviewGameElementButtons::SelectButton(SelectableButton* button) {
    const auto* item = dynamic_cast<PreviewGameElementItem*>(button);
    SelectionButtonGroup::SelectButton(button);
    // Panel and group call each other, and comparing slugs keeps that from repeating a load.
    // Clicking B while A shows marks B and calls PreviewAsset, which calls MarkSelected for B;
    // that button is the selected one by then, so the chain stops.
    if (item && item->slug != assetsPreviewPanel->PreviewedSlug()) {
        assetsPreviewPanel->PreviewAsset(item->slug);
    }
}

void ProAssetsPreviewGameElementButtons::MarkSelected(const std::string& slug) {
    const auto shown = std::ranges::find(activeItems, slug, &PreviewGameElementItem::slug);
    // A slug whose page is not loaded has no button and stays unmarked. The base's SelectButton is
    // called directly, since the preview is already under way. An empty SelectedButton differs
    // from every index, so the first selection goes through.
    if (shown != activeItems.end() && SelectedButton != (*shown)->SiblingIndex()) {
        SelectionButtonGroup::SelectButton(shown->Get());
    }
}

void ProAssetsPreviewGameElementButtons::Clear() {
    while (!activeItems.empty()) {
        // A copy is passed because Return erases the entry from activeItems and then goes on using
        // the item; a reference into the vector would no longer be valid.
        Return(Ref<PreviewGameElementItem>(activeItems.back()));
    }
    DeselectAllButtons();
    activeItems.clear();
    // An index left from the old strip could match a button of the new one, and MarkSelected would
    // then take it for selected and skip it.
    SelectedButton.reset();
    RefreshButtons();
}

void ProAssetsPreviewPanel::Describe(Fields<ProAssetsPreviewPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("closeButton", &ProAssetsPreviewPanel::closeButton);
    fields.Required("backButton", &ProAssetsPreviewPanel::backButton);
    fields.Required("descriptionPortrait", &ProAssetsPreviewPanel::descriptionPortrait);
    fields.Required("descriptionLandscape", &ProAssetsPreviewPanel::descriptionLandscape);
    fields.Required("buyAssetPackButtonPortrait", &ProAssetsPreviewPanel::buyAssetPackButtonPortrait);
    fields.Required("buyAssetPackButtonLandscape", &ProAssetsPreviewPanel::buyAssetPackButtonLandscape);
    fields.Required("buyAssetPackButtonPortraitLabel", &ProAssetsPreviewPanel::buyAssetPackButtonPortraitLabel);
    fields.Required("buyAssetPackButtonLandscapeLabel", &ProAssetsPreviewPanel::buyAssetPackButtonLandscapeLabel);
    fields.Required("footerPortrait", &ProAssetsPreviewPanel::footerPortrait);
    fields.Required("footerLandscape", &ProAssetsPreviewPanel::footerLandscape);
    fields.Required("viewPortrait", &ProAssetsPreviewPanel::viewPortrait);
    fields.Required("viewLandscape", &ProAssetsPreviewPanel::viewLandscape);
    fields.Required("loadingOverlay", &ProAssetsPreviewPanel::loadingOverlay);
    fields.Required("assetPreviewButtons", &ProAssetsPreviewPanel::assetPreviewButtons);
    fields.Required("assetPreviewerPortrait", &ProAssetsPreviewPanel::assetPreviewerPortrait);
    fields.Required("assetPreviewerLandscape", &ProAssetsPreviewPanel::assetPreviewerLandscape);
    fields.Add("directionalLight", &ProAssetsPreviewPanel::directionalLight);
    fields.Required("titlePortrait", &ProAssetsPreviewPanel::titlePortrait);
    fields.Required("titleLandscape", &ProAssetsPreviewPanel::titleLandscape);
    fields.Method("Close", &ProAssetsPreviewPanel::Close);
    fields.Method("GoBack", &ProAssetsPreviewPanel::GoBack);
    fields.Method("OnBuyPressed", &ProAssetsPreviewPanel::OnBuyPressed);
}

void ProAssetsPreviewPanel::OnShow(const UiData& data) {
    if (const auto* preview = data.As<ProAssetsPreviewPanelUIData>()) {
        // Begins as the caller's request and then follows the selection: PreviewAsset writes the
        // shown slug into it, and a turn of the screen or a trip to the shop reads it back.
        previewData = *preview;
    }
}

Task<> ProAssetsPreviewPanel::ShowRoutine() {
    state = PanelStates::Transition;
    sceneObject->SetActive(true);
    PlaceShopPageOverGame(*this);
    // The content fills in while the transition plays rather than after it. The state stays
    // Transition until the transition has ended.
    StartRoutine(InnerShow());
    TransitionScreen(Transitions::InCenter);
    co_await TransitionEnd();
    state = PanelStates::Active;
}

Task<> ProAssetsPreviewPanel::BackRoutine() {
    TransitionScreen(Transitions::OutCenter);
    co_await TransitionEnd();
    co_await UIPanel::BackRoutine();
}

// Disappears at once; the outgoing transition belongs to BackRoutine.
Task<> ProAssetsPreviewPanel::HideRoutine() {
    Reset();
    state = PanelStates::Inactive;
    sceneObject->SetActive(false);
    co_return;
}

void ProAssetsPreviewPanel::OnEnable() {
    // Turns of the screen are followed only while the panel is enabled. One that happens in
    // between is picked up by InnerShow, which lays out by the current orientation.
    OrientationHandler::Instance().Changed.RemoveAll(this);
    OrientationHandler::Instance().Changed.Add(this, &ProAssetsPreviewPanel::OnOrientationChanged);
    for (const Ref<Button>& buy : {buyAssetPackButtonPortrait, buyAssetPackButtonLandscape}) {
        buy->onClick.RemoveAll(this);
        buy->onClick.Add(this, &ProAssetsPreviewPanel::OnBuyPressed);
    }
    closeButton->onClick.RemoveAll(this);
    closeButton->onClick.Add(this, &ProAssetsPreviewPanel::Close);
    backButton->onClick.RemoveAll(this);
    backButton->onClick.Add(this, &ProAssetsPreviewPanel::GoBack);
}

void ProAssetsPreviewPanel::OnDisable() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
    for (const Ref<Button>& button :
         {buyAssetPackButtonPortrait, buyAssetPackButtonLandscape, closeButton, backButton}) {
        button->onClick.RemoveAll(this);
    }
}

Task<> ProAssetsPreviewPanel::InnerShow() {
    LayOut(OrientationHandler::Instance().CurrentOrientation);
    loadingOverlay->SetActive(true);
    // The id comes first, because the texts, the pages and the purchase all look the pack up by
    // it.
    assetPackId = previewData.AssetPackId;
    const auto service = AssetPackService::Instance();
    if (service) {
        service->RegisterSeenAssetPack(assetPackId);
    }
    footerPortrait->ShowAssetPackView();
    footerLandscape->ShowAssetPackView();
    if (directionalLight) {
        // A directional light reaches the whole scene, so it stays off while a game is active
        // there.
        directionalLight->SetEnabled(!GameManager::IsActiveInScene());
    }
    UpdateAssetPackView();
    offset = 0;
    LoadPage();
    // Follows LoadPage because there have to be buttons before one can be selected or marked.
    PreviewFirstAsset();
    const AssetPack* pack = PackOf(assetPackId);
    // Kept for the texts of the purchase dialogues; it is 0 when the pack is not cached.
    assetPackItemCount = pack ? static_cast<int>(pack->GameElements.size()) : 0;
    co_return;
}

void ProAssetsPreviewPanel::LayOut(std::optional<ScreenOrientation> orientation) {
    // A missing orientation is unequal to Portrait and so gives the landscape view.
    const bool portrait = orientation == ScreenOrientation::Portrait;
    viewPortrait->SetActive(portrait);
    viewLandscape->SetActive(!portrait);
}

void ProAssetsPreviewPanel::UpdateAssetPackView() {
    descriptionLandscape->sceneObject->SetActive(true);
    const AssetPack* pack = PackOf(assetPackId);
    if (!pack) {
        return;
    }
    const std::string cost = std::to_string(pack->Cost);
    // The labels of both layouts are filled together, which is why OnOrientationChanged need not
    // call this method again.
    for (const Ref<TextLabel>& label : {buyAssetPackButtonPortraitLabel, buyAssetPackButtonLandscapeLabel}) {
        label->SetPlainText(cost);
    }
    buyAssetPackButtonPortrait->sceneObject->SetActive(true);
    buyAssetPackButtonLandscape->sceneObject->SetActive(true);
    titlePortrait->SetPlainText(pack->Name);
    titleLandscape->SetPlainText(pack->Name);
    const std::string count = std::to_string(pack->GameElements.size());
    for (const Ref<RichTranslationText>& description : {descriptionPortrait, descriptionLandscape}) {
        description->SetText(pack->LocalizationPrefix, LocalizationDataType::Default, {count});
        description->sceneObject->SetActive(true);
    }
}

void ProAssetsPreviewPanel::LoadPage() {
    assetPreviewButtons->LoadMoreButton()->sceneObject->SetActive(false);
    const auto service = AssetPackService::Instance();
    std::vector<GameElement> page;
    if (service) {
        // Without a cached page the fallback is the empty vector, which adds no buttons and leaves
        // the load-more button hidden.
        page = service->AssetPackCache.GetCachedAssetPackAssets(assetPackId, Limit, offset).value_or(page);
    }
    // The first call reads from 0, the next from Limit, the third from twice Limit.
    offset += Limit;
    assetPreviewButtons->AddButtons(page);
    // A full page is taken as a sign that more may follow. A pack of exactly Limit elements
    // therefore still shows the button once; pressing it brings an empty page, and the button goes
    // away.
    assetPreviewButtons->LoadMoreButton()->sceneObject->SetActive(std::ssize(page) == Limit);
    loadingOverlay->SetActive(false);
}

void ProAssetsPreviewPanel::PreviewFirstAsset() {
    if (previewData.AssetSlug.empty()) {
        assetPreviewButtons->SelectFirstActiveButton();
    } else {
        PreviewAsset(previewData.AssetSlug);
        previousPanel = nullptr;
    }
}

void ProAssetsPreviewPanel::PreviewAsset(const std::string& slug) {
    previewData.AssetSlug = slug;
    CurrentPreviewer().LoadAsset(slug);
    assetPreviewButtons->MarkSelected(slug);
}

AssetPreviewer& ProAssetsPreviewPanel::CurrentPreviewer() const {
    return IsPortrait() ? *assetPreviewerPortrait : *assetPreviewerLandscape;
}

void ProAssetsPreviewPanel::OnOrientationChanged(ScreenOrientation orientation) {
    // Sets the offset back to 0 and empties the strip, so only the first page returns, even if
    // three had been loaded. The previewed slug is not touched, which lets the shown element
    // survive the turn. If it sits on a later page, it is previewed without a marked button.
    Reset();
    // The layout uses the orientation passed in, while AddButtons and CurrentPreviewer ask the
    // handler, so the handler has to report the new orientation already when it raises Changed.
    LayOut(orientation);
    LoadPage();
    if (!previewData.AssetSlug.empty()) {
        PreviewAsset(previewData.AssetSlug);
    }
}

// May run twice on one way out, first from Close or GoBack and then from HideRoutine; the second
// time the strip is already empty.
void ProAssetsPreviewPanel::Reset() {
    offset = 0;
    assetPreviewerPortrait->Clear();
    assetPreviewerLandscape->Clear();
    assetPreviewButtons->Clear();
}

void ProAssetsPreviewPanel::Close() {
    Reset();
    if (!IsInactive()) {
        UiManager::ClosePanel(*this);
    }
    // The editor's library may be set aside while the preview shows, so it is asked of itself, not of its parents.
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    // Close leaves the library behind as well, except in the studio, where it stays open. GoBack
    // does not touch it.
    if (library && library->sceneObject->IsActiveSelf() && library->IsEnabled() && !TavrikProduct::IsStudio()) {
        library->Close();
    }
}

void ProAssetsPreviewPanel::GoBack() {
    Reset();
    Back();
}

void ProAssetsPreviewPanel::OnBuyPressed() {
    // The dialogue opens even without a cached pack and then shows the id in place of the name;
    // Purchase reports the missing pack if the user confirms. The name is escaped so that its
    // characters are not read as markup.
    const AssetPack* pack = PackOf(assetPackId);
    UiManager::OpenPanel<GenericNotificationPanel>(
        GenericNotificationData{
            .TitleLocaKey = "notification.purchase_asset_pack.title",
            .MessageLocaKey = "notification.purchase_asset_pack.confirmation",
            .ConfirmButtonLocaKey = "notification.purchase_asset_pack.button_label",
            // A second confirmation while the first purchase runs buys nothing more.
            .ConfirmButtonCallback = {this,
                                      [this] {
                                          if (!purchase.IsRunning()) {
                                              purchase = StartRoutine(Purchase());
                                          }
                                      }},
            .CancelButtonLocaKey = "Cancel",
            .MessageLocaParams = {EscapeRichText(pack ? pack->Name : assetPackId), std::to_string(assetPackItemCount)}},
        UiLayer::Overlay);
}

Task<> ProAssetsPreviewPanel::Purchase() {
    using Result = EconomyService::PurchaseResult;
    // Looked up again rather than passed on from the dialogue, since the user may confirm much
    // later.
    const AssetPack* pack = PackOf(assetPackId);
    if (!pack) {
        Logging::LogCrashReportException("Unable to purchase null asset pack; ID: '" + assetPackId + "'");
        co_return;
    }
    const auto economy = EconomyService::Instance();
    // The server charges nothing for a pack that is owned already.
    const bool owned = std::ranges::none_of(pack->GameElements, &GameElementCache::IsProAssetLocked);
    // The price is all or nothing: with one element still locked, a pack costing 300 is requested
    // at 300, and with none locked at 0. A missing economy service counts as FailedUnknown and
    // ends in the same error dialogue.
    const Result result =
        economy ? co_await economy->PurchaseAssetPack(pack->Id, owned ? 0 : pack->Cost) : Result::FailedUnknown;
    switch (result) {
        case Result::FailedUnknown:
            UiManager::OpenPanel<GenericNotificationPanel>(
                GenericNotificationData{.TitleLocaKey = "notification.error.title",
                                        .MessageLocaKey = "notification.purchase_asset_pack.failed",
                                        .ConfirmButtonLocaKey = "Ok"},
                UiLayer::Overlay);
            break;
        case Result::FailedNotEnoughCoins:
            UiManager::OpenPanel<GenericNotificationPanel>(
                GenericNotificationData{
                    .TitleLocaKey = "notification.error.not_enough_coins.title",
                    .MessageLocaKey = "notification.error.not_enough_coins.trade_message",
                    .ConfirmButtonLocaKey = TavrikProduct::IsStudio() ? "Get coins on mobile" : "shop.get_coins.button",
                    .ConfirmButtonCallback = {this, &ProAssetsPreviewPanel::GoToShop}},
                UiLayer::Overlay);
            break;
        case Result::Success:
            UpdateAssetPackView();
            UiManager::OpenPanel<GenericNotificationPanel>(
                GenericNotificationData{.TitleLocaKey = "notification.success.title",
                                        .MessageLocaKey = "notification.purchase_asset_pack.success",
                                        .ConfirmButtonLocaKey = "notification.purchase_asset_pack.success.button_label",
                                        .MessageLocaParams = {std::to_string(assetPackItemCount)}},
                UiLayer::Overlay);
            break;
        // A result without a case of its own is logged, and the user sees no dialogue for it.
        default:
            Logging::LogCrashReportException("Unexpected result of a pack's purchase: " +
                                             std::to_string(static_cast<int>(result)));
    }
}

void ProAssetsPreviewPanel::GoToShop() {
    // It comes back at the element that it showed.
    const Handler<> reopen{
        this, [data = ProAssetsPreviewPanelUIData{.AssetPackId = assetPackId, .AssetSlug = previewData.AssetSlug}] {
            // The data is a copy made when GoToShop ran. By the time the shop closes this panel is
            // hidden, and its own fields may have changed.
            UiManager::OpenPanel<ProAssetsPreviewPanel>(data, UiLayer::Menu2);
        }};
    if (const Ref<ShopScreen> shop = UiManager::GetPanel<ShopScreen>()) {
        // The way back is registered before the shop shows, so that it is in place whenever the
        // shop hides.
        shop->RegisterOnHideCallback(reopen);
        shop->Show();
    } else {
        UiManager::OpenPanel<ShopScreen>({}, reopen, UiLayer::AboveMenu);
    }
    Hide();
}

}  // namespace tavrik
