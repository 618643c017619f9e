/*
 * Decides whether a draft may be opened by how recently the server's copy changed. The check
 * downloads the draft first, then lets it pass if this device uploaded it lately, and otherwise
 * asks the user when the change is fresh. The uploader has to note its uploads here, or its own
 * change would look like another device's.
 */
#include "savegames/cloud/draft_lock_validator.h"

#include <map>

#include "core/diagnostics/logging.h"
#include "engine/io/date_time.h"
#include "engine/io/format.h"
#include "savegames/cloud/force_unlock_panel.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
namespace {

/// An editor that is open uploads twice in this time.
constexpr int LockedSeconds = 60;

std::map<std::string, DateTime> ignoredDraftsValidationPerDateTime;

}  // namespace

Task<bool> DraftLockValidator::DownloadAndCheckLocked(std::string id) {
    if (!RemoteDraftsController::IsUserLoggedIn()) {
        co_return false;
    }
    const std::optional<Draft> draft = co_await RemoteDraftsController::Instance().DownloadDraft(id);
    // Tested after the download, so that an ignored draft is brought up to date too.
    if (!draft || DraftValidationIsIgnored(id)) {
        co_return false;
    }
    const DateTime now = DateTime::Now(), updated = DateTime::FromUnixSeconds(draft->updatedAt);
    Logging::Log(Format("[DraftLockValidator] Validating lock => LocalTime {0} - RemoteTime {1} = DiffInSeconds {2}",
                        now.ToIso(), updated.ToIso(), now - updated),
                 LogLevel::Debug);
    // With a change 20 seconds old the panel is shown; at 60 seconds the draft opens without a
    // question.
    co_return now - updated < LockedSeconds&& co_await ShowsForceUnlockPanel();
}

void DraftLockValidator::AddDraftToBeIgnored(const std::string& id) {
    ignoredDraftsValidationPerDateTime[id] = DateTime::Now();
}

bool DraftLockValidator::DraftValidationIsIgnored(const std::string& id) {
    const auto upload = ignoredDraftsValidationPerDateTime.find(id);
    return upload != ignoredDraftsValidationPerDateTime.end() &&
           DateTime::Now() - upload->second <= MaxIgnoredDraftValidationSeconds;
}

Task<bool> DraftLockValidator::ShowsForceUnlockPanel() {
    const ForceUnlockPanel::Data data;
    UiManager::OpenPanel<ForceUnlockPanel>(data, UiLayer::Notifications);
    // A forced unlock gives true, which means not locked.
    co_return !co_await data.forceUnlockTask.GetTask();
}

}  // namespace tavrik
