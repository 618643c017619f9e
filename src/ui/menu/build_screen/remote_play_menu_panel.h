#pragma once

#include <map>

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

/// While it shows, it waits for Studio to send a draft, and plays it.
class RemotePlayMenuPanel : public UIPanel {
public:
    static void Describe(Fields<RemotePlayMenuPanel>& fields);

    void LoginWithEngineAccount();
    void SignUpAtEngineAccount();

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> CheckRemotePlayRoutine();
    /// Gives whether a draft was opened.
    Task<bool> CheckRemotePlay();

    /// By draft, the time of the last request that was carried out.
    static inline std::map<std::string, std::string> draftLastTimePlayed;

    Ref<SceneObject> signedOut;
    TaskHandle poll;
};

}  // namespace tavrik
