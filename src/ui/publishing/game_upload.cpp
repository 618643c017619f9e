/*
 * Turns a draft and its details into a multipart request, and does the bookkeeping once the server
 * has accepted it. Send reads the files through SaveQueue and then posts the form; it does not
 * look at the answer. The caller checks that answer and calls Conclude with the game parsed from
 * it.
 */
#include "ui/publishing/game_upload.h"

#include "backend/accounts/authenticator.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/attribution/attribution_controller.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/gzip.h"
#include "savegames/drafts/cover_picture_metadata.h"
#include "savegames/drafts/local_drafts_controller.h"
#include "savegames/save_queue.h"
#include "ui/menu/shell/in_app_review_handler.h"

namespace tavrik {

namespace {

// Flags travel as capitalised text, unlike the lower-case value of "customCoverPicture" below.
const char* UploadFlag(bool isSet) {
    return isSet ? "True" : "False";
}

// Runs as a SaveQueue job, so what it needs is passed in rather than read from the panels or the
// signed-in user. An unreadable file ends it with an exception that reaches Send's caller.
WebForm ReadUploadForm(const DraftInfo& draft, const GameUploadDetails& details, const std::string& userId) {
    const auto file = [](const char* field, const std::string& path, const char* type) {
        return WebFormField::File(field, ReadFile(path), FileNameOf(path), type);
    };
    WebForm form{WebFormField::File("savegame", Gzip(ReadFile(draft.Savegame)), draft.Id + ".gz", "application/gzip"),
                 {"title", details.title},
                 {"description", details.description},
                 {"genreId", details.genreId},
                 file("coverPicture", details.coverPath, "image/jpeg"),
                 file("heightmap", draft.Heightmap, "image/png"),
                 {"userId", userId},
                 {"isMultiplayer", UploadFlag(draft.IsMultiplayer)},
                 {"isBranching", UploadFlag(details.isBranching)},
                 {"draftIdInTheDevice", draft.Id}};
    // A cover without metadata counts as not custom, and the field is then left out instead of
    // being sent as false.
    const auto metadata = GameCoverPictureMetadata::Load(details.coverPath);
    if (metadata && metadata->Source == ScreenShotSource::Custom) {
        form.push_back({"customCoverPicture", "true"});
    }
    return form;
}

void CountCreatedGame() {
    if (const auto review = InAppReviewHandler::Instance) {
        review->SetNumberOfGamesCreated(review->NumberOfGamesCreated() + 1);
    }
    // A count that is not set stays unset; it does not become 1.
    if (auto& gamesCreated = Authenticator::CurrentUser.gamesCreated) {
        ++*gamesCreated;
    }
}

}  // namespace

Task<HttpResponse> GameUpload::Send(DraftInfo draft, GameUploadDetails details) {
    // The job holds its own copies, and the user id is taken before queueing, so a change of user
    // while it waits does not alter the form.
    WebForm form = co_await SaveQueue::Run(
        [draft, details, userId = Authenticator::CurrentUser.id] { return ReadUploadForm(draft, details, userId); });
    // An empty UpdateGameId posts to "game/" and creates a game; with "g7" the request is a PATCH
    // to "game/g7".
    co_return co_await HttpRequestHandler::Post(WebConstants::SERVERLESS_REST_URL() + "game/" + draft.UpdateGameId,
                                                draft.UpdateGameId.empty() ? RequestMethod::POST : RequestMethod::PATCH,
                                                std::move(form));
}

void GameUpload::Conclude(const DraftInfo& draft, const GameData& published, bool deletesDraft) {
    Logging::LogCrashReport(Format("Publish Game, anonymous:{0}", UploadFlag(!Authenticator::HasUsername())));
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::GameUpload,
                                       {{"userId", Authenticator::CurrentUser.id},
                                        {"username", TavrikAnalytics::Username()},
                                        {"hasProgression", std::string(UploadFlag(draft.HasProgressionEnabled))}});
    AttributionController::SendEvent("game_upload");
    PushNotificationsManager::SchedulePublishedGameReminders(published.title, published.id);
    if (deletesDraft) {
        // The draft is not read after this point, which matters if the reference leads to data
        // that the deletion changes.
        LocalDraftsController::Instance().DeleteDraftFromDevice(draft.Id);
    }
    // Version 0 marks a first publication. An update has a higher one and must not raise the
    // number of created games.
    if (published.contentVersion == 0) {
        CountCreatedGame();
    }
    // Sent last of the effects, so that listeners find the draft deleted and the count raised.
    MessageBroker::Instance().Publish(GamePublishedEvent{});
    Logging::Log("[PublishScreen] Published game " + published.title + " with id: " + published.id, LogLevel::Debug);
}

}  // namespace tavrik
