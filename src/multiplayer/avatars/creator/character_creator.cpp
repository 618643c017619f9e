/*
 * Runs the avatar creator's scene from opening to quitting. Opening puts the scene's panels,
 * characters and controllers into shared static members and starts a routine that waits for the
 * bundle loader's flag before it shows the character and the tab bar. Quitting saves the avatar
 * while its assets are still loaded, then unloads the bundles and goes back to the menu; OnDestroy
 * clears up if the scene is left another way. The loader records which bundles are loaded, so that
 * clothing no longer worn can be unloaded after a save.
 */
#include "multiplayer/avatars/creator/character_creator.h"

#include "assets/gameplay/items/x_custom_item_holder.h"
#include "backend/accounts/authenticator.h"
#include "backend/records/user_avatar.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/custom_item_list.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/components/init_role.h"
#include "core/config/constants.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/settings.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "multiplayer/avatars/creator/characters.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterCreator);
TAVRIK_REGISTER(CharacterCreatorBundlesLoader);

void CharacterCreator::Describe(Fields<CharacterCreator>& fields) {
    fields.Required("avatarCamera", &CharacterCreator::avatarCamera);
    fields.Required("profilePictureCamera", &CharacterCreator::profilePictureCamera);
    fields.Required("mainCamera", &CharacterCreator::mainCamera);
    fields.Required("tabBar", &CharacterCreator::tabBar);
    // These fields, down to the podium sprite, may stay unassigned: the set-up of the panels and
    // SetBackgroundColor both allow for null.
    fields.Add("characterPanel", &CharacterCreator::characterPanel);
    fields.Add("cosmeticsPanel", &CharacterCreator::cosmeticsPanel);
    fields.Add("weaponsPanel", &CharacterCreator::weaponsPanel);
    fields.Add("backgroundSprite", &CharacterCreator::backgroundSprite);
    fields.Add("podestSprite", &CharacterCreator::podestSprite);
    fields.Method("Close", &CharacterCreator::Close);
}

void CharacterCreator::Init() {
    ScriptController::Init();
    // The first creator stays and a second one destroys itself. As Instance is then not the second
    // one, its OnDestroy leaves the shared members alone.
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
        TopBar = CharacterPanel = Cosmetics = Weapons = nullptr;
        // Changed only if it is still the creator's, so that a state already set by whatever comes
        // next is not overwritten.
        if (GuiPhase::State == GuiState::AvatarCreator) {
            GuiPhase::State = GuiState::MainMenu;
        }
        // However the scene is left, as by the failure dialog too, no holder of it and none of its bundles stay behind.
        EquippedLockedItems.clear();
        // QuitRoutine may have unloaded already. Doing it again here could take away bundles
        // loaded since then for the next scene.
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
    NetGameFetcher::SetRoomFetchActive(false);
    // Stored as they are: the change handling of the game's interface is not for the creator.
    GuiPhase::State = GuiState::AvatarCreator;
    GuiPhase::SubState = GuiSubstate::Empty;
    // A paused or slowed game may have left another time scale behind.
    Clock::SetTimeScale(1);
    // The bundle loader and SplashRoutine use the avatar without a null check, so there has to be
    // one before they start.
    if (!AvatarSwitch::Avatar) {
        AvatarSwitch::Avatar = std::make_shared<UserAvatar>("x_teen_boy");
    }
    BundlesLoader = Instance->GetComponentInChildren<CharacterCreatorBundlesLoader>(Include::Inactive);
    if (BundlesLoader) {
        BundlesLoader->IsInit = true;
    }
    // The shared member is set before Init runs, so the panel can already be found through it. A
    // null panel, or one without IInit, is just recorded, as the cast then gives null.
    const auto setUp = [](Ref<UIPanel>& shared, const Ref<UIPanel>& panel) {
        shared = panel;
        if (auto* init = dynamic_cast<IInit*>(panel.Get())) {
            init->Init();
        }
    };
    setUp(Cosmetics, Instance->cosmeticsPanel);
    setUp(Weapons, Instance->weaponsPanel);
    // The namespace is needed because the static member Characters hides the type of the same
    // name.
    Characters = FindComponent<tavrik::Characters>(Include::Inactive);
    if (Characters) {
        Characters->Init();
    }
    // Comes after the characters, so that this panel's Init finds them set up. The tab bar follows
    // last, when the other panels and the save controller are in place.
    setUp(CharacterPanel, Instance->characterPanel);
    // Holds while the scene loads; SplashRoutine calls SetResolution again without a value once
    // the character is selected.
    Settings::SetResolution(1.0f);
    SaveController = Instance->GetComponentInChildren<AvatarSaveController>(Include::Inactive);
    setUp(TopBar, Instance->tabBar);
    Instance->StartRoutine(Instance->SplashRoutine());
}

Task<> CharacterCreator::SplashRoutine() {
    co_await NextFrame();
    co_await NextFrame();
    // Hidden while loading, which also makes IsEditing false until the end of this routine.
    tabBar->sceneObject->SetActive(false);
    // Started on its own and followed through HasLoadedItems. If a bundle fails, the flag stays
    // false and this routine goes no further, while the loader leads back to the menu.
    StartRoutine(BundlesLoader->LoadRequiredBundlesRoutine());
    // Gives the loader a frame to reset the flag, so that a true left from an earlier load does
    // not end the wait below.
    co_await NextFrame();
    co_await Until([] { return BundlesLoader->HasLoadedItems; });
    // The characters are made from the loaded bundles, so this cannot come before the wait.
    Characters->InstantiateCharacterAssets();
    Characters->SelectCharacterAsset(AvatarSwitch::Avatar->asset);
    co_await NextFrame();
    Settings::SetResolution();
    co_await NextFrame();
    UiManager::ClosePanel<LoadingScreen>();
    // The tab bar appears once the loading screen is really gone, not merely asked to close.
    co_await Until([] { return !LoadingScreen::IsVisible(); });
    TavrikAnalytics::LogScreenViewEvent("UserAvatarEngineScreen");
    tabBar->sceneObject->SetActive(true);
    tabBar->Show();
}

bool CharacterCreator::IsEditing() const {
    return tabBar && tabBar->sceneObject->IsActiveSelf() && !tabBar->IsInactive();
}

// Background and podium get the same colour. It is also noted in the current avatar, and so goes
// into the record with the next save.
void CharacterCreator::SetBackgroundColor(Color color, float index) {
    for (const Ref<Renderer>& sprite : {backgroundSprite, podestSprite}) {
        if (sprite) {
            sprite->OwnMaterial()->SetMainColor(color);
        }
    }
    if (AvatarSwitch::Avatar) {
        AvatarSwitch::Avatar->profileBackgroundColor = color;
        AvatarSwitch::Avatar->profileBackgroundColorIndex = index;
    }
}

// Gives null when no creator is open, so callers have to check the result.
Ref<SceneObject> CharacterCreator::InstantiateChildObject(SceneObject& original, Transform& parent) {
    return Instance ? Instance->InstantiateChild(&original, &parent) : nullptr;
}

void CharacterCreator::DestroyChildObject(SceneObject& object) {
    if (Instance) {
        Instance->DestroyChild(&object);
    }
}

void CharacterCreator::QuitCharacterCreator() {
    // A second request while the first is still saving is ignored; otherwise two routines would
    // save and unload side by side.
    if (Instance && !Instance->quitting.IsRunning()) {
        Instance->quitting = Instance->StartRoutine(Instance->QuitRoutine());
    }
}

Task<> CharacterCreator::QuitRoutine() {
    if (SaveController) {
        // Awaited, because the pictures are taken of the live character, whose loaded objects the
        // next step removes.
        co_await SaveController->SaveAvatarRoutine(true, true);
    }
    TavrikAssetBundles::UnloadAllBundles({.UnloadAllLoadedObjects = true});
    TavrikAssetBundles::ClearLoadedAssets();
    // Tells OnDestroy, which runs as the scene is left, that the unloading is done.
    hasUnloaded = true;
    EquippedLockedItems.clear();
    AsyncSceneLoader::BackToMenu();
}

// Puts every slot of the listed holders back to its default, not just the slot with the locked
// item: two default items mean slots 0 and 1 are both selected anew. The list itself is not
// emptied here.
void CharacterCreator::CheckEquippedLockedItems() {
    for (const Ref<X_CustomItemHolder>& holder : EquippedLockedItems) {
        // A holder may have been destroyed with its character since it was listed.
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

// Gathers the avatar's items, the configured characters and what these depend on, loads them all,
// and raises HasLoadedItems only when nothing failed.
Task<> CharacterCreatorBundlesLoader::LoadRequiredBundlesRoutine() {
    loadedBundles.clear();
    HasLoadedItems = false;
    std::vector<PackItem> required =
        TavrikAssetBundles::GetCustomInfoPackItems(*AvatarSwitch::Avatar, GuiState::AvatarCreator);
    std::vector<PackItem> characters;
    for (const std::string& slug : CharacterBundles) {
        // Kept in a list of their own as well, because their dependencies are asked for separately
        // further down.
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
    // Lets the new text and fill be drawn before the loading starts.
    co_await EndOfFrame();
    co_await EndOfFrame();
    co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(required);
    const std::vector<PackItem> failed = TavrikAssetBundles::CheckForErrorAssets();
    if (!failed.empty()) {
        ShowLoadFailure(failed);
        // Leaves without raising the flag, so that SplashRoutine does not build characters from
        // missing assets.
        co_return;
    }
    for (const PackItem& item : required) {
        // Recorded after success only. This is a set, so a slug that came in both as an item and
        // as a dependency is held once.
        loadedBundles.insert(item.slug);
    }
    TavrikAssetBundles::BundlesToLoad.clear();
    LoadingScreen::SetLoadingFill(1.0f);
    co_await EndOfFrame();
    co_await EndOfFrame();
    // Raised last, since SplashRoutine goes on as soon as it sees it.
    HasLoadedItems = true;
}

// The names go to the crash log, separated by spaces, while the user gets a general message and is
// taken back to the menu.
void CharacterCreatorBundlesLoader::ShowLoadFailure(const std::vector<PackItem>& failed) {
    std::string names;
    for (const PackItem& item : failed) {
        names += item.slug + " ";
    }
    Logging::LogCrashReportError("[AvatarCreator] bundles failed to load: " + names);
    AsyncSceneLoader::BackToMenuAfterFailure("Check your connection and restart Tavrik");
}

// With no item there is nothing to load, but the callback still runs, so a caller waiting for it
// is not left hanging.
Task<> CharacterCreatorBundlesLoader::LoadCustomItem(const GameItem* item, std::function<void()> onComplete) {
    if (!item) {
        if (onComplete) {
            onComplete();
        }
        co_return;
    }
    co_await Routines::StartRoutine(LoadCustomItemRoutine(*item, std::move(onComplete)));
}

// Item and callback are taken by value, so the routine keeps its own copies while it waits, even
// if the caller's item is gone by then.
Task<> CharacterCreatorBundlesLoader::LoadCustomItemRoutine(GameItem item, std::function<void()> onComplete) {
    itemBundles = {TavrikAssetBundles::CreatePackItem(item.slug, item.assetname, "", false)};
    const std::vector<PackItem> needs = TavrikAssetBundles::GetXAssetDependencies(itemBundles, GuiState::AvatarCreator);
    itemBundles.insert(itemBundles.end(), needs.begin(), needs.end());
    // Another call can replace the member itemBundles during the wait. The local copy keeps this
    // call's own list for recording what it loaded.
    const std::vector<PackItem> loading = itemBundles;
    co_await Routines::StartRoutine(TavrikAssetBundles::LoadAllRequiredAssetBundles(loading));
    const std::vector<PackItem> failed = TavrikAssetBundles::CheckForErrorAssets();
    if (!failed.empty()) {
        ShowLoadFailure(failed);
    } else {
        for (const PackItem& loaded : loading) {
            loadedBundles.insert(loaded.slug);
        }
    }
    // Runs after a failure too, and is not told of it; the failure has been shown by then.
    if (onComplete) {
        onComplete();
    }
}

// Keeps what the visible characters wear and their default items, so that going back to a default
// needs no new load. Worn a and b with defaults b and c keep a, b and c.
void CharacterCreatorBundlesLoader::UnloadUnselectedBundles() {
    std::vector<std::string> keep;
    std::vector<std::string> defaults;
    const auto add = [](std::vector<std::string>& list, const std::string& slug) {
        if (!slug.empty() && std::ranges::find(list, slug) == list.end()) {
            list.push_back(slug);
        }
    };
    if (CharacterCreator::Characters) {
        for (const Ref<SceneObject>& copy : CharacterCreator::Characters->AllCharacterAssets) {
            // Characters that are not shown do not count, so clothing worn by them alone may be
            // unloaded.
            if (!copy || !copy->IsActiveInHierarchy()) {
                continue;
            }
            for (const Ref<X_CustomItemHolder>& holder : copy->GetComponentsInChildren<X_CustomItemHolder>()) {
                for (const std::string& slug : holder->Items.CurrentItemSlugs) {
                    add(keep, slug);
                }
                for (const std::string& slug : holder->DefaultItems) {
                    add(defaults, slug);
                }
            }
        }
    }
    for (const std::string& slug : defaults) {
        add(keep, slug);
    }
    // An empty list means no shown character named an item, for instance because there is none.
    // Going on would unload all the clothing, so everything stays instead.
    if (!keep.empty()) {
        UnloadAllBundlesExcept(keep);
    }
}

void CharacterCreatorBundlesLoader::UnloadAllBundlesExcept(const std::vector<std::string>& bundlesToExclude) {
    // A copy, because the loop erases from loadedBundles, which would invalidate the iterator if
    // it walked the set itself.
    const std::set<std::string, std::less<>> loaded = loadedBundles;
    for (const std::string& slug : loaded) {
        // Despite its name, the constant is compared with the start of the slug. Bundles that do
        // not begin with it, such as other kinds of dependencies, stay loaded even if they are not
        // in the list.
        if (std::ranges::find(bundlesToExclude, slug) != bundlesToExclude.end() ||
            !slug.starts_with(XAssetConstants::TeenClothingAssetBundleSuffix)) {
            continue;
        }
        loadedBundles.erase(slug);
        TavrikAssetBundles::UnloadBundle(slug, {});
    }
}

}  // namespace tavrik
