#pragma once

#include "backend/records/game_data.h"
#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// Fetches what the moderators have told the user, and explains a notice or a suspension in the modal.
class ModerationNoticesService : public Object {
public:
    /// Throws while there is another.
    ModerationNoticesService();
    static Ref<ModerationNoticesService> Instance() { return instance; }

    std::vector<ModerationData> ModerationNoticesList;
    bool HasUnreadModerationNotices = false;
    Event<> OnNewModerationNotice;
    Event<> OnModerationNoticeChecked;

    Task<> UpdateModerationNoticesAsync();
    void MarkNoticesRead();
    static std::string GetModerationTypeMessageBody(const ModerationData& notice);
    /// A suspension has no notice.
    void ShowModerationNoticeModal(const std::string& reason, bool isAccountSuspended, const ModerationData* notice);

private:
    void SetLatestModerationUpdate();
    void OnModalLinksClicked(int linkIndex);

    static inline Ref<ModerationNoticesService> instance;
    std::string cachedModerationId;
    int latestUpdate = 0;
};

}  // namespace tavrik
