/*
 * Keeps the user's moderation notices up to date and turns them into modal texts. A cloud login
 * starts a fetch, whose answer replaces the list and is compared with a time stamp in the
 * preferences to tell whether something new has come; a logout empties the list and clears the
 * unread flag. Notices and suspensions share one modal, whose links open an e-mail that carries
 * the id remembered when the modal was shown.
 */
#include "ui/account/moderation/moderation_notices_service.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/string_utils.h"
#include "core/preferences/preference_constants.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/ui/text/rich_text.h"
#include "ui/game/dialogs/modal.h"

namespace tavrik {

ModerationNoticesService::ModerationNoticesService() {
    if (instance) {
        throw std::logic_error("There is already an instance of ModerationNoticesService");
    }
    instance = this;
    Authenticator::OnCloudLogin.Add(this, &ModerationNoticesService::UpdateModerationNoticesAsync);
    Authenticator::OnCloudLogout.Add(this, [this] {
        ModerationNoticesList.clear();
        MarkNoticesRead();
    });
    Authenticator::OnAccountSuspended.Add(
        this, [this](const std::string& reason) { ShowModerationNoticeModal(reason, true, nullptr); });
}

Task<> ModerationNoticesService::UpdateModerationNoticesAsync() {
    // Numbers the fetches so that only the newest may store its answer. If fetch 1 is still
    // waiting when fetch 2 starts, latestUpdate is 2, and the answer to 1 is dropped whenever it
    // arrives.
    const int update = ++latestUpdate;
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("moderations");
    if (update != latestUpdate) {
        co_return;
    }
    try {
        ModerationNoticesList = answer.Get<std::vector<ModerationData>>("data.moderations");
    } catch (const std::exception&) {
        // The previous list stays as it was when the answer cannot be read, and the check below
        // then runs on that list.
        Logging::LogError(Format("Error retrieving moderation notices, UserID: {0}", Authenticator::CurrentUser.id));
    }
    SetLatestModerationUpdate();
}

void ModerationNoticesService::SetLatestModerationUpdate() {
    constexpr const char* StampKey = TavrikPreferenceConstants::LastModerationNoticeUpdateTimeStamp;
    // The stamp is stored as text, and a missing or unreadable one counts as 0, so any notice with
    // a positive time is then new.
    const std::int64_t seen = ParseInt64(Preferences::GetString(StampKey)).value_or(0);
    std::int64_t newest = seen;
    for (const ModerationData& notice : ModerationNoticesList) {
        newest = std::max(newest, ParseInt64(notice.moderatedAt).value_or(0));
    }
    // With a stored 100 and notices at 90 and 120, newest is 120, which is saved and sets the
    // flag. Fetching the same list again finds 120 against 120 and leaves both alone.
    if (newest > seen) {
        Preferences::SetString(StampKey, ToText(newest));
        HasUnreadModerationNotices = true;
    }
    // Tested apart from the stamp, so notices still unread from an earlier fetch are announced
    // again even if this one brought nothing new.
    if (HasUnreadModerationNotices) {
        OnNewModerationNotice();
    }
}

// Leaves the stamp alone, as that was already advanced when the notices came in.
void ModerationNoticesService::MarkNoticesRead() {
    HasUnreadModerationNotices = false;
    OnModerationNoticeChecked();
}

// The first record present decides the text, in the order game, comment, user, and a notice with
// none of them gives an empty body. For a game, an empty field means it was removed and a named
// field means that this part was changed. Titles, comments, names and reasons are escaped because
// the modal's message is rich text, where they could otherwise act as markup.
std::string ModerationNoticesService::GetModerationTypeMessageBody(const ModerationData& notice) {
    const std::string reason = EscapeRichText(notice.reason);
    if (notice.gameData) {
        const std::string title = EscapeRichText(notice.gameData->title);
        return notice.field.empty() ? Localize("modal.moderation.game_removed.text", {{"0", title}, {"1", reason}})
                                    : Localize("modal.moderation.game_changed.text",
                                               {{"0", title}, {"1", EscapeRichText(notice.field)}, {"2", reason}});
    }
    if (notice.gameCommentData) {
        return Localize("modal.moderation.comment_removed.text",
                        {{"0", EscapeRichText(notice.gameCommentData->comment)}, {"1", reason}});
    }
    if (notice.userData) {
        return Localize("modal.moderation.username_replaced.text",
                        {{"0", EscapeRichText(notice.userData->username)}, {"1", reason}});
    }
    return {};
}

void ModerationNoticesService::ShowModerationNoticeModal(const std::string& reason, bool isAccountSuspended,
                                                         const ModerationData* notice) {
    // Remembered for the links, which are clicked after this call has ended; the notice itself is
    // not kept. Without a notice the id is empty.
    cachedModerationId = notice ? notice->id : "";
    std::string body = notice ? GetModerationTypeMessageBody(*notice) : "";
    if (isAccountSuspended) {
        // The reason of a suspension is looked up as a localization key before it is escaped. For
        // an ordinary notice the reason argument is not used.
        body = Localize("modal.moderation.account_suspended.text", {{"0", EscapeRichText(Localize(reason))}});
    }
    Modal::ShowModal({.title = Localize(isAccountSuspended ? "modal.moderation.account_suspended.title"
                                                           : "modal.moderation.general.title"),
                      .message = TrimStart(body + Localize("modal.moderation.footer")),
                      .secondaryLabel = isAccountSuspended ? "" : Localize("Ok"),
                      .linkHandler = {this, &ModerationNoticesService::OnModalLinksClicked}});
}

void ModerationNoticesService::OnModalLinksClicked(int linkIndex) {
    // The position of a link in the modal picks the subject, so the order here must match the
    // links in the text. Link 1 for notice 42 gives "Appeal - 42", and an index of 2 or more, or a
    // negative one, does nothing.
    constexpr const char* SubjectsList[] = {"Info - {0}", "Appeal - {0}"};
    if (linkIndex >= 0 && linkIndex < std::ssize(SubjectsList)) {
        SendEmailUtils::SendEmail(WebConstants::TavrikSupportEmail(),
                                  Format(SubjectsList[linkIndex], cachedModerationId), "");
    }
}

}  // namespace tavrik
