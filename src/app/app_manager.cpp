/*
 * Starts the app in stages and passes system events on to its services. BootUp installs the
 * implementations behind the static facades and the file cache without needing an AppManager;
 * OnWake then claims the single instance, starts the managers and the services that can exist
 * before sign-in, and subscribes to the lifecycle. InitAfterAuthentication is a coroutine that
 * creates the remaining services once sign-in completes, while the app keeps running. Lifecycle
 * handlers can therefore fire before those services exist, and have to check for that.
 */
#include "app/app_manager.h"

#include "app/debug/debug_panel.h"
#include "app/facades/tavrik_app_controls.h"
#include "app/facades/tavrik_app_game_events.h"
#include "app/facades/tavrik_app_game_state.h"
#include "app/facades/tavrik_app_game_statistics.h"
#include "app/facades/tavrik_app_game_world.h"
#include "app/facades/tavrik_app_interactives.h"
#include "app/facades/tavrik_app_object_registry.h"
#include "app/facades/tavrik_app_x_asset_storage.h"
#include "app/low_memory_report.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/gameplay/props/x_teleporter.h"
#include "backend/accounts/authenticator.h"
#include "backend/graphql/query_handler.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/asset_search_service.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/elements/game_genre_manager.h"
#include "catalogue/localization/assets_localization_service.h"
#include "catalogue/localization/main_localization_service.h"
#include "challenges/challenges_service.h"
#include "core/config/app_config.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/file_io.h"
#include "core/helpers/tavrik_serializer.h"
#include "core/messages/messages.h"
#include "core/timing/task_manager.h"
#include "core/timing/update_provider.h"
#include "economy/ads/ad_service.h"
#include "economy/packs/asset_pack_service.h"
#include "economy/super_likes/super_likes_service.h"
#include "economy/wallet/economy_service.h"
#include "engagement/analytics/engine_analytics.h"
#include "engagement/analytics/performance_diagnostics.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engagement/tutorials/contextual_tutorials_config.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/io/files.h"
#include "engine/object/failure.h"
#include "engine/platform/desktop.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/notifications.h"
#include "engine/templates/fields.h"
#include "savegames/cache/file_cache.h"
#include "ui/account/consent/age_gate_service.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/account/moderation/block_user_service.h"
#include "ui/account/moderation/moderation_notices_service.h"
#include "ui/account/sign_in/enter_name_panel.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"
#include "ui/game/tutorial/contextual_tutorials_screen.h"
#include "ui/menu/challenges/challenges_ui.h"
#include "ui/menu/shell/menu_widgets.h"
#include "ui/menu/shop/ad_panels.h"
#include "world/splines/x_terrain_spline.h"

namespace tavrik {

namespace {

// A door handle and a terrain spline are components on the asset, while a teleporter is a type of
// asset, hence the cast; classes derived from X_Teleporter count as well.
ChallengesEventSubscriptionController::PlacedAssetKinds DescribePlacedAsset(const X_Asset& asset) {
    return {.hasDoorHandle = asset.GetComponent<X_DoorHandle>() != nullptr,
            .isTeleporter = dynamic_cast<const X_Teleporter*>(&asset) != nullptr,
            .hasTerrainSpline = asset.GetComponent<X_TerrainSpline>() != nullptr};
}

}  // namespace

TAVRIK_REGISTER(AppManager);

// The season config is not assigned anywhere in this class's methods; it is exposed here under its
// field name, and InitAfterAuthentication allows for it being null.
void AppManager::Describe(Fields<AppManager>& fields) {
    fields.Add("activeChallengesSeasonMasterConfig", &AppManager::activeChallengesSeasonMasterConfig);
}

// Each Initialize call is handed ownership of its implementation. The facades are static, so
// nothing here may rely on an AppManager instance, which is set only in OnWake.
void AppManager::BootUp() {
    InstallTavrikAppControls();
    TavrikGameEvents::Initialize(std::make_unique<TavrikAppGameEvents>());
    TavrikGameState::Initialize(std::make_unique<TavrikAppGameState>());
    TavrikGameStatistics::Initialize(std::make_unique<TavrikAppGameStatistics>());
    InstallTavrikAppObjectRegistry();
    TavrikGameWorld::Initialize(std::make_unique<TavrikAppGameWorld>());
    TavrikInteractives::Initialize(std::make_unique<TavrikAppInteractives>());
    InstallTavrikAppXAssetStorage();
    TavrikAssetBundles::InitializeCache();
    InitFileCache();
    PerformanceDiagnostics::Initialize();
}

void AppManager::InitFileCache() {
    constexpr int MaximumMegabytes = 512;
    FileCache::SetEnabled(true);
    FileCache::Initialize(DataFolder(), FileIO::MegabytesToBytes(MaximumMegabytes));
}

void AppManager::OnWake() {
    // A second AppManager removes itself and returns before it subscribes to anything. Otherwise
    // each lifecycle event would be handled twice and the services would be built again.
    if (instance) {
        Destroy(this);
        return;
    }
    instance = this;
    sceneObject->KeepAcrossScenes();

    if (!AppConfig::Instance().IsProduction()) {
        DebugPanel::Start();
    }
    Guarded(this, "starting analytics", EngineAnalytics::Initialize);
    Guarded(this, "asking to show notifications", [] {
        const bool allowed = LocalNotifications::RequestPermission() == LocalNotifications::Permission::Allowed;
        Logging::Log(std::string("[AppManager] Notifications permission ") + (allowed ? "granted" : "denied"),
                     LogLevel::Debug);
    });
    // InitAfterAuthentication hands this serializer to several services, so it has to be set
    // before that call.
    tavrikSerializer = std::make_shared<TavrikSerializer>();
    Guarded(this, "starting the managers", [this] { InitManagers(); });
    Guarded(this, "starting the services", [this] { InitServices(); });
    // The returned task is not awaited: OnWake goes on to the subscriptions below even while
    // sign-in is still pending.
    InitAfterAuthentication();

    Lifecycle::FocusChanged().Add(this, &AppManager::OnFocusChanged);
    Lifecycle::PauseChanged().Add(this, &AppManager::OnPauseChanged);
    Lifecycle::Quitting().Add(this, &AppManager::OnQuitting);
    Lifecycle::LowMemory().Add(this, &AppManager::ApplicationOnLowMemory);
    QueryHandler::OnNetworkError.Add(this, [] {
        UiManager::ShowAlert(Localize("Check your connection and restart Tavrik"), 0, AlertNotificationTypeEnum::Error);
    });
    ShareSheet::Shared().Add(
        this, [] { UiManager::ShowShortAlert(Localize("Link copied"), AlertNotificationTypeEnum::Success); });
}

// The UI manager is initialized here, ahead of InitServices, which connects handlers that open
// panels and modals.
void AppManager::InitManagers() {
    ThirdPartyServicesManager::Instance().Init();
    UiManager::Instance()->Init();
    cloudManager = std::make_unique<CloudManager>();
    cloudManager->Init();
}

void AppManager::ShowAuthenticating(bool isAuthenticating) {
    if (isAuthenticating) {
        UiManager::OpenPanel<ModalLoadingOverlay>(LoadingOverlayUiData{.LoadingTextKey = "Authenticating..."},
                                                  UiLayer::LoadingScreen);
    } else if (UiManager::IsPanelOpen<ModalLoadingOverlay>()) {
        UiManager::ClosePanel<ModalLoadingOverlay>();
    }
}

void AppManager::InitServices() {
    // The returned instances are not used; the two calls are made only for what Instance() itself
    // does.
    MainLocalizationService::Instance();
    AssetsLocalizationService::Instance();
    // Created before sign-in, unlike most services, because OnFocusChanged uses it without a null
    // check as soon as authentication is complete.
    moderationNoticesService = std::make_shared<ModerationNoticesService>();
    Authenticator::OnAuthenticatingChanged.Add(&AppManager::ShowAuthenticating);
    // Authenticator and AdService reach their panels through these static hooks, which are set
    // here before InitAfterAuthentication starts.
    Authenticator::askForUsername = EnterNamePanel::Ask;
    AdService::presenter = &AdOverlayPanel::Present;
    MessageBroker::Instance().Subscribe<AdPlaybackErrorEvent>(Handler<const AdPlaybackErrorEvent&>([] {
        Modal::ShowModal({.title = Localize("Oops!"),
                          .message = Localize("superlikes.ads.request.error"),
                          .primaryLabel = Localize("Ok")});
    }));
}

Task<> AppManager::InitAfterAuthentication() {
    // Everything below runs only after sign-in, so code that may run earlier cannot count on the
    // services made here.
    co_await Until([] { return Authenticator::IsAuthenticationComplete; });
    GameGenreManager::Instance().Init();
    UpdateProvider::Instance().Subscribe({&TaskManager::Instance(), &TaskManager::Tick},
                                         UpdateProvider::UpdateType::OncePerFrame);

    // The services are created in the order of these lines.
    if (activeChallengesSeasonMasterConfig) {
        // A season that breaks its rules is left out; the rest of the app starts all the same.
        try {
            // Init comes first, so a ConfigError from it means that no ChallengesService is built
            // and challengesService stays null, just as when there is no config. Only ConfigError
            // is caught; another exception would end this coroutine before the later services are
            // made.
            activeChallengesSeasonMasterConfig->Init();
            challengesService =
                std::make_unique<ChallengesService>(activeChallengesSeasonMasterConfig, tavrikSerializer);
        } catch (const ConfigError& error) {
            Logging::LogCrashReportException(error);
        }
    }
    // These hooks are set whether or not a season was started.
    ChallengesEventSubscriptionController::describePlacedAsset = &DescribePlacedAsset;
    ChallengeCompletionController::openCompletionPanel = &ChallengeCompleteUIPanel::OpenForCompletion;
    AssetSearchService::Instance();
    blockUserService = std::make_shared<BlockUserService>();
    gameElementCache = std::make_shared<GameElementCache>();
    // The user's record, whose arrival fills it from now on, is already here.
    gameElementCache->EnsureValidCache();
    assetPackService = std::make_shared<AssetPackService>(tavrikSerializer);
    contextualTutorialsConfig =
        ResourceSet::App().Load<ContextualTutorialsConfig>(ContextualTutorialsConfig::ResourceName);
    // The service is given the config object and not the shared pointer, so the config must have
    // been loaded, and not be null, by this line.
    contextualTutorialsService =
        std::make_shared<ContextualTutorialsService>(*contextualTutorialsConfig, tavrikSerializer);
    ContextualTutorialsService::openScreen = &ContextualTutorialsScreen::Present;
    // The tutorial can change while neither the inventory nor the context menu exists, so each is
    // updated only if it is there.
    ContextualTutorialsService::updateGuiContextualTutorial = [](ContextualTutorialsEnum tutorial) {
        if (const auto inventory = Inventory::Instance()) {
            inventory->UpdateContextualTutorialStatus(tutorial, true);
        }
        if (Gui::ContextMenuAsset) {
            Gui::ContextMenuAsset->UpdateMenu();
        }
    };
    superLikesService = std::make_shared<SuperLikesService>();
    // The cooldown is multiplied by 1000 for the notifications, so 90 becomes 90000. The hook is
    // set before the subscription below, and is thus in place when a changed time schedules the
    // reminders.
    PushNotificationsManager::remainingFreeSuperLikeCooldown = [] {
        return SuperLikesService::RemainingFreeSuperLikeCooldown() * 1000;
    };
    superLikesService->OnLastFreeSuperLikeTimeChanged.Add(&PushNotificationsManager::ScheduleFreeSuperLikeReminders);
    ageGateService = std::make_shared<AgeGateService>();
    gdprService = std::make_shared<GDPRService>();
    economyService = std::make_shared<EconomyService>(tavrikSerializer);
    // The coroutine may pause here and again at the next wait; every service member it fills has
    // been assigned by now.
    co_await EconomyService::IsInitialized();
    // A server that never makes the economy user must not keep the loading screen for ever: the coin displays wait
    // on their own, and the shop's purchases fail until it exists.
    const auto hasEconomyUser = co_await AsyncUtils::WaitUntilWithTimeoutAsync(
        {}, [] { return EconomyService::Instance()->HasEconomyUser(); }, AsyncUtils::UsualPollDelayMs,
        EconomyService::InitializationTimeoutInMilliseconds);
    // A timeout is only logged: economyService is kept, and start-up finishes as usual.
    if (hasEconomyUser == AsyncUtils::Result::TimedOut) {
        Logging::LogError("The economy user was not made in time; the app starts without coins.");
    }
    Logging::Log(" AppManger : Services were initialized from the AppManager.", LogLevel::Debug);
}

Task<> AppManager::EnsureValidGameElementCache() {
    // The cache is created only after sign-in, and a caller may come earlier, so Instance() is
    // used only once initialization has been awaited. Unlike the call in InitAfterAuthentication,
    // this one also waits for the refresh to end.
    co_await GameElementCache::AwaitInitialization();
    co_await GameElementCache::Instance()->EnsureValidCache();
}

void AppManager::OnFocusChanged(bool hasFocus) {
    MessageBroker::Instance().Publish(ApplicationFocusEvent{.HasFocus = hasFocus});
    // Progress is saved when focus is lost as well as on pause and does not wait for the app to
    // quit. The instance is checked because there may be no season, or sign-in may not be
    // complete.
    if (!hasFocus && ChallengesService::Instance) {
        ChallengesService::Instance->SaveData();
    }
    // Each return to the app after sign-in asks for the moderation notices again; before sign-in
    // nothing is requested.
    if (hasFocus && Authenticator::IsAuthenticationComplete) {
        moderationNoticesService->UpdateModerationNoticesAsync();
    }
}

void AppManager::OnPauseChanged(bool paused) {
    if (paused && ChallengesService::Instance) {
        ChallengesService::Instance->SaveData();
    }
    // Raised both on pausing and on resuming, with the flag telling which. On a pause the
    // challenges are saved before the subscribers run.
    OnPause(paused);
}

void AppManager::OnQuitting() {
    if (ChallengesService::Instance) {
        // The challenges service handles the quit before OnShutdown reaches its subscribers.
        ChallengesService::Instance->OnApplicationQuit();
    }
    OnShutdown();
}

void AppManager::ApplicationOnLowMemory() {
    // Subscribers are called before the report is constructed and logged.
    OnLowMemory();
    Logging::LogCrashReportException(LowMemoryReport());
}

void AppManager::DebugTriggerLowMemoryWarning() {
    // Takes the same path as a real warning, crash report included, and does nothing before an
    // AppManager has woken.
    if (instance) {
        instance->ApplicationOnLowMemory();
    }
}

}  // namespace tavrik
