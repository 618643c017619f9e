#pragma once

#include "backend/cloud/cloud_manager.h"
#include "engine/scene/component.h"

namespace tavrik {

template <class T>
class Fields;

class ActiveChallengesSeasonMasterConfig;
class ITavrikSerializer;
class AgeGateService;
class IChallengesService;
class AssetPackService;
class ContextualTutorialsConfig;
class ContextualTutorialsService;
class BlockUserService;
class EconomyService;
class SuperLikesService;
class GameElementCache;
class GDPRService;
class ModerationNoticesService;

/// Builds the app's services, and answers what the system says of the app's life. It wakes in the bootstrap scene and
/// lasts for the whole run.
class AppManager : public Component {
public:
    static inline Event<> OnLowMemory;
    static inline Event<bool> OnPause;
    static inline Event<> OnShutdown;

    static void Describe(Fields<AppManager>& fields);
    static Ref<AppManager> Instance() { return instance; }

    /// What must work before the first scene loads.
    static void BootUp();
    static Task<> EnsureValidGameElementCache();
    static void DebugTriggerLowMemoryWarning();

private:
    static void InitFileCache();
    static void ShowAuthenticating(bool isAuthenticating);

    void OnWake() override;

    void InitManagers();
    void InitServices();
    /// What needs a signed-in user.
    Task<> InitAfterAuthentication();

    void OnFocusChanged(bool hasFocus);
    void OnPauseChanged(bool paused);
    void OnQuitting();
    void ApplicationOnLowMemory();

    static inline Ref<AppManager> instance;

    std::shared_ptr<const ITavrikSerializer> tavrikSerializer;  ///< The one that the services are made with.
    std::shared_ptr<ActiveChallengesSeasonMasterConfig> activeChallengesSeasonMasterConfig;
    std::unique_ptr<IChallengesService> challengesService;
    std::unique_ptr<CloudManager> cloudManager;
    std::shared_ptr<GameElementCache> gameElementCache;
    std::shared_ptr<AssetPackService> assetPackService;
    std::shared_ptr<ModerationNoticesService> moderationNoticesService;
    std::shared_ptr<BlockUserService> blockUserService;
    std::shared_ptr<AgeGateService> ageGateService;
    std::shared_ptr<GDPRService> gdprService;
    std::shared_ptr<SuperLikesService> superLikesService;
    std::shared_ptr<EconomyService> economyService;
    std::shared_ptr<ContextualTutorialsConfig> contextualTutorialsConfig;
    std::shared_ptr<ContextualTutorialsService> contextualTutorialsService;
};

}  // namespace tavrik
