/*
 * Shows one asset as a tile and passes taps on to a select action. The panel pools its tiles, so
 * Initialize() can run again on the same object for another asset and has to overwrite what the
 * last one left behind. A tap reaches Toggle(), which runs the action, and the tick follows the
 * action's OnSelect and OnDeselect events.
 */
#include "ui/editor/library/asset_library_item.h"

#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/elements/game_element_cache.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/editor/library/assets_repository.h"
#include "ui/editor/library/library_actions.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

TAVRIK_REGISTER(AssetLibraryItem);

void AssetLibraryItem::Describe(Fields<AssetLibraryItem>& fields) {
    fields.Required("button", &AssetLibraryItem::button);
    fields.Required("icon", &AssetLibraryItem::icon);
    fields.Add("elementName", &AssetLibraryItem::elementName);
    fields.Add("engineOwnIcon", &AssetLibraryItem::engineOwnIcon);
    fields.Required("premiumImage", &AssetLibraryItem::premiumImage);
    fields.Required("tutorialIcon", &AssetLibraryItem::tutorialIcon);
    fields.Required("selectedObject", &AssetLibraryItem::selectedObject);
    fields.Required("unlockByAd", &AssetLibraryItem::unlockByAd);
}

void AssetLibraryItem::OnWake() {
    button->onClick.Add(this, &AssetLibraryItem::Toggle);
}

void AssetLibraryItem::Initialize(const tavrik::GameElement& element, std::shared_ptr<ISelectAssetAction> action,
                                  const IAssetsRepository* repository, bool loadIcon) {
    // Set first, since the icon callback and UpdateUiLockState() both read it.
    GameElement = element;
    sceneObject->name = element.slug;
    // The last asset's picture would otherwise stay up until the new one arrives, or for good when
    // `loadIcon` is false.
    HideThumbnail();
    if (loadIcon) {
        LoadIcon(element.slug);
    }
    if (elementName) {
        elementName->SetText(element.slug, LocalizationDataType::AssetName);
    }
    if (engineOwnIcon) {
        engineOwnIcon->sceneObject->SetActive(element.isEngineOwned);
    }
    premiumImage->sceneObject->SetActive(element.isPremium);
    const auto tutorials = ContextualTutorialsService::Instance();
    tutorialIcon->sceneObject->SetActive(tutorials && !tutorials->IsTutorialCompleted(element.Tutorial()));
    UpdateUiLockState();

    selectAssetAction = std::move(action);
    selectAssetAction->OnSelect.Add(this, &AssetLibraryItem::OnSelect);
    selectAssetAction->OnDeselect.Add(this, &AssetLibraryItem::OnDeselect);
    // Sets the first tick directly instead of running the action, so showing a tile does not
    // change the selection. A null repository counts as not holding the asset.
    repository && repository->Contains(element) ? OnSelect() : OnDeselect();
}

// Takes the slug by value, because the caller's string may be gone or changed by the time the
// picture arrives.
Task<> AssetLibraryItem::LoadIcon(std::string slug) {
    SetIconTextureCallback(co_await RemoteTextureUtil::LoadGameElementIcon(slug, ImageSizes::Small), slug);
}

void AssetLibraryItem::SetIconTextureCallback(std::shared_ptr<Texture> texture, const std::string& slug) {
    // The tile may have been reused during the load: a picture asked for "a" is dropped if the
    // tile shows "b" by then. A null texture leaves the icon hidden.
    if (slug == GameElement.slug) {
        icon->SetEnabled(texture != nullptr);
        icon->sprite = std::move(texture);
    }
}

void AssetLibraryItem::HideThumbnail() {
    icon->SetEnabled(false);
}

void AssetLibraryItem::Toggle() {
    if (!selectAssetAction) {
        return;  // Not given an asset yet.
    }
    // A listener may give the tile another action.
    std::shared_ptr(selectAssetAction)->Execute(*this);
}

void AssetLibraryItem::ShowTick(bool isOn) {
    IsOn = isOn;
    selectedObject->SetActive(isOn);
}

void AssetLibraryItem::Collect() {
    InUse = true;
    sceneObject->SetActive(true);
}

// The tile goes back to the pool hidden, but keeps its asset and action until the next
// Initialize().
void AssetLibraryItem::Release() {
    InUse = false;
    sceneObject->SetActive(false);
}

void AssetLibraryItem::UpdateUiLockState() {
    unlockByAd->sceneObject->SetActive(GameElementCache::IsGameElementLocked(GameElement) ||
                                       GameElementCache::IsProAssetLocked(GameElement));
}

}  // namespace tavrik
