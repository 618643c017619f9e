#include "multiplayer/avatars/creator/character_creator.h"

#include "assets/gameplay/items/x_custom_item_holder.h"
#include "backend/accounts/authenticator.h"
#include "backend/records/user_avatar.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/types/gui_state.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "multiplayer/avatars/creator/characters.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterCreator);
TAVRIK_REGISTER(CharacterCreatorBundlesLoader);

void CharacterCreator::Describe(Fields<CharacterCreator>& fields) {
    fields.Required("avatarCamera", &CharacterCreator::avatarCamera);
    fields.Required("profilePictureCamera", &CharacterCreator::profilePictureCamera);
    fields.Required("mainCamera", &CharacterCreator::mainCamera);
    fields.Required("tabBar", &CharacterCreator::tabBar);
    fields.Method("Close", &CharacterCreator::Close);
}

void CharacterCreator::Init() {
    ScriptController::Init();
    if (Instance && Instance != this) {
        Destroy(this);
        return;
    }
    Instance = this;
}

void CharacterCreator::OnDestroy() {
    ScriptController::OnDestroy();
    if (Instance == this) {
        Instance = nullptr;
        Characters = nullptr;
        BundlesLoader = nullptr;
        SaveController = nullptr;
        // However the scene is left, as by the failure dialog too, no holder of it and none of its bundles stay behind.
        EquippedLockedItems.clear();
        if (!hasUnloaded) {
            TavrikAssetBundles::UnloadAllBundles({.UnloadAllLoadedObjects = true});
            TavrikAssetBundles::ClearLoadedAssets();
        }
    }
}

void CharacterCreator::OpenAvatarCreator() {
    if (!Instance) {
        Logging::LogError("[AvatarCreator] the scene has no creator");
        return;
    }
    if (!Authenticator::HasUser()) {
        Logging::LogError("UserData is null while opening the AvatarCreator");
        Logging::LogCrashReportException(std::string_view("UserData is null while opening the AvatarCreator"));
        QuitCharacterCreator();
        return;
    }
    Clock::SetTimeScale(1);
    if (!AvatarSwitch::Avatar) {
        AvatarSwitch::Avatar = std::make_shared<UserAvatar>("x_teen_boy");
    }
    BundlesLoader = Instance->GetComponentInChildren<CharacterCreatorBundlesLoader>(Include::Inactive);
    if (BundlesLoader) {
        BundlesLoader->IsInit = true;
    }
    Characters = FindComponent<tavrik::Characters>(Include::Inactive);
    if (Characters) {
        Characters->Init();
    }
    SaveController = Instance->GetComponentInChildren<AvatarSaveController>(Include::Inactive);
    Instance->StartRoutine(Instance->SplashRoutine());
}

Task<> CharacterCreator::SplashRoutine() {
    co_await NextFrame();
    co_await NextFrame();
    tabBar->SetActive(false);
    StartRoutine(BundlesLoader->LoadRequiredBundlesRoutine());
    co_await NextFrame();
    co_await Until([] { return BundlesLoader->HasLoadedItems; });
    Characters->InstantiateCharacterAssets();
    Characters->SelectCharacterAsset(AvatarSwitch::Avatar->asset);
    co_await NextFrame();
    UiManager::ClosePanel<LoadingScreen>();
    co_await Until([] { return !LoadingScreen::IsVisible(); });
    TavrikAnalytics::LogScreenViewEvent("UserAvatarEngineScreen");
    tabBar->SetActive(true);
}

void CharacterCreator::QuitCharacterCreator() {
    if (Instance && !Instance->quitting.IsRunning()) {
        Instance->quitting = Instance->StartRoutine(Instance->QuitRoutine());
    }
}

Task<> CharacterCreator::QuitRoutine() {
    if (SaveController) {
        co_await SaveController->SaveAvatarRoutine(true, true);
    }
    TavrikAssetBundles::UnloadAllBundles({.UnloadAllLoadedObjects = true});
    TavrikAssetBundles::ClearLoadedAssets();
    hasUnloaded = true;
    EquippedLockedItems.clear();
    AsyncSceneLoader::BackToMenu();
}

void CharacterCreator::CheckEquippedLockedItems() {
    for (const Ref<X_CustomItemHolder>& holder : EquippedLockedItems) {
        if (!holder) {
            continue;
        }
        for (int slot = 0; slot < std::ssize(holder->DefaultItems); ++slot) {
            holder->SelectItem(holder->DefaultItems[slot], slot, false);
        }
    }
}

void CharacterCreatorBundlesLoader::Describe(Fields<CharacterCreatorBundlesLoader>& fields) {
    fields.Add("CharacterBundles", &CharacterCreatorBundlesLoader::CharacterBundles);
}

Task<> CharacterCreatorBundlesLoader::LoadRequiredBundlesRoutine() {
    HasLoadedItems = false;
    std::vector<PackItem> required =
        TavrikAssetBundles::GetCustomInfoPackItems(*AvatarSwitch::Avatar, GuiState::AvatarCreator);
    std::vector<PackItem> characters;
    for (const std::string& slug : CharacterBundles) {
        characters.push_back(TavrikAssetBundles::CreatePackItemFromSlug(slug));
    }
    required.insert(required.end(), characters.begin(), characters.end());
    const std::vector<PackItem> needs = TavrikAssetBundles::GetXAssetDependencies(required, GuiState::AvatarCreator);
    required.insert(required.end(), needs.begin(), needs.end());
    const std::vector<PackItem> characterNeeds =
        TavrikAssetBundles::GetXAssetDependencies(characters, GuiState::AvatarCreator);
    required.insert(required.end(), characterNeeds.begin(), characterNeeds.end());
    LoadingScreen::SetLoadingText(Format("{0} {1} assets", Localize("Loading"), required.size()));
    LoadingScreen::SetLoadingFill(0.2f);
    co_await EndOfFrame();
    co_await EndOfFrame();
    co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(required);
    const std::vector<PackItem> failed = TavrikAssetBundles::CheckForErrorAssets();
    if (failed.empty()) {
        HasLoadedItems = true;
        co_return;
    }
    std::string names;
    for (const PackItem& item : failed) {
        names += item.slug + " ";
    }
    Logging::LogCrashReportError("[AvatarCreator] bundles failed to load: " + names);
    AsyncSceneLoader::BackToMenuAfterFailure("Check your connection and restart Tavrik");
}

}  // namespace tavrik
