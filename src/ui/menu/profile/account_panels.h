#pragma once

#include "backend/records/user_data.h"
#include "ui/framework/notifications/count_down_panel.h"

namespace tavrik {

class BlockedUserScrollerController;
class ScrollerDynamicLoading;

/// Deletes the account, and once the backend has done so, all that the user has on this device.
class DeleteAccountPanel : public CountDownPanel {
private:
    Task<> OnDelete() override;
};

/// Says that the account is gone. All that is left to do is to close the app.
class AccountDeletedPanel : public AnimatedPanel {
public:
    static void Describe(Fields<AccountDeletedPanel>& fields);

private:
    void CloseTavrik();
};

/// Lists the blocked users, to unblock them.
class BlockedUserPanel : public UIPanel {
public:
    static void Describe(Fields<BlockedUserPanel>& fields);

private:
    void OnWake() override;
    Task<> ShowRoutine() override;
    Task<> BackRoutine() override;
    Task<> LoadBlockedUsers();
    void RemoveUnblockedUsers();

    Ref<BlockedUserScrollerController> blockedUserScrollerController;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    std::vector<UserData> userDataList;
};

}  // namespace tavrik
