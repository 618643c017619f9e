#include "ui/avatar/avatar_clothes_previewer.h"

#include "catalogue/bundles/pack_item.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/helpers/x_asset_util.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engine/templates/fields.h"
#include "game/models/ui_3d_model_render_view_manager.h"

namespace tavrik {

TAVRIK_REGISTER(AvatarClothesPreviewer);

void AvatarClothesPreviewer::Describe(Fields<AvatarClothesPreviewer>& fields) {
    fields.Required("loadingIndicator", &AvatarClothesPreviewer::loadingIndicator);
    fields.Required("avatarRenderImage", &AvatarClothesPreviewer::avatarRenderImage);
}

void AvatarClothesPreviewer::LoadUserAvatarWithPreviewItems(const UserAvatar& avatar) {
    userAvatar = avatar.Clone();
    Routines::StartRoutine(LoadRoutine());
}

void AvatarClothesPreviewer::StartLoadingProcess() {
    loadingIndicator->SetActive(true);
    avatarRenderImage->SetActive(false);
}

void AvatarClothesPreviewer::EndLoadingProcess() {
    avatarRenderImage->SetActive(true);
    loadingIndicator->SetActive(false);
}

void AvatarClothesPreviewer::RenderAvatar() {
    rendering = this;
    if (const Ref<Ui3DModelRenderViewManager> stage = Ui3DModelRenderViewManager::Instance()) {
        stage->Render3DModel(userAvatar.asset, Ui3DModelRenderViewManager::RenderType::CharacterOrVehicle, true,
                             &userAvatar.customInfos);
    }
}

void AvatarClothesPreviewer::OnDisable() {
    // A previewer that another has followed on the stage, as when one panel opens another on its way out, leaves
    // that one's avatar.
    if (rendering.Get() != this) {
        return;
    }
    rendering = nullptr;
    if (const Ref<Ui3DModelRenderViewManager> stage = Ui3DModelRenderViewManager::Instance()) {
        stage->DisableAll();
    }
}

Task<> AvatarClothesPreviewer::LoadForAvatarCreator(std::vector<std::string> slugs) {
    std::vector<PackItem> items;
    for (const std::string& slug : slugs) {
        items.push_back(PackItem{.title = slug, .slug = slug, .assetName = XAssetUtil::SlugToTitleCase(slug)});
    }
    const std::vector<PackItem> dependencies =
        TavrikAssetBundles::GetXAssetDependencies(items, GuiState::AvatarCreator);
    items.insert(items.end(), dependencies.begin(), dependencies.end());
    // The load itself is awaited: the list of bundles in flight can stand empty before this load has put its own
    // on it, and an avatar drawn then lacks the pieces still coming.
    co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(std::move(items));
    co_await Until([] { return !TavrikAssetBundles::IsLoadingAssets(); });
}

Task<> AvatarClothesPreviewer::LoadRoutine() {
    const Ref<AvatarClothesPreviewer> self = this;
    std::vector<std::string> slugs{userAvatar.asset};
    for (const CustomItemInfo& slot : userAvatar.customInfos.Infos) {
        for (const std::string& slug : slot.CurrentItemSlugs) {
            if (!slug.empty()) {
                slugs.push_back(slug);
            }
        }
    }
    co_await LoadForAvatarCreator(std::move(slugs));
    if (!self) {
        co_return;
    }
    RenderAvatar();
    co_await Seconds(WaitForRenderTime);
    if (self) {
        EndLoadingProcess();
    }
}

}  // namespace tavrik
