#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class FullScreenLoading;

/// Takes the user from the bootstrap scene, behind its loading screen, to the main menu or the web player.
class BootstrapManager : public Component {
public:
    static constexpr int RemoteConfigFetchNumRetries = 2;
    static constexpr int RemoteConfigFetchTimeOutMilliSeconds = 10'000;
    static constexpr int LoginTimeoutLoggingSeconds = 40;

    static void Describe(Fields<BootstrapManager>& fields);

private:
    void OnWake() override;

    Task<> Load();
    Task<> Authenticate();
    Task<> Configure();
    Task<> TryFetchingRemoteConfig();
    Task<> OpenMainMenu();
    Task<> LogExcessiveLoginTimeToCrashReport();

    Ref<FullScreenLoading> fullScreenLoading;
    Task<> loginTimeOutRoutine;
};

}  // namespace tavrik
