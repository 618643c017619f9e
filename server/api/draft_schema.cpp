/*
 * Lets a user's devices list, look up and delete the drafts stored for them, and lets one device
 * ask another to play a draft. Drafts are addressed by the id they have on the device, and queries
 * here also filter by the caller's user id. A play request is just a timestamp on the draft:
 * RequestRemotePlay sets it and LatestPlayRequest finds it while it is recent.
 */
#include "engine/io/text.h"
#include "server/api/api.h"
#include "server/backend.h"
#include "server/records/games.h"

namespace tavrik::server {
namespace {

// A phone forgets which requests it has carried out when it restarts, so they must not linger.
constexpr int64_t PlayRequestLifetimeMilliseconds = 120'000;

// Another user's draft gives null, just like one that does not exist.
Json FindOwnDraft(Call& call, const std::string& idInTheDevice) {
    return call.sql.Row("SELECT * FROM drafts WHERE userId = ? AND idInTheDevice = ?", {call.userId, idInTheDevice});
}

Json ListOwnDrafts(Call& call, const Arguments& arguments) {
    const Page page(arguments);
    // The appended clause has to bring two placeholders, limit first and then offset, to match the
    // values bound after the user id.
    return call.sql.Rows("SELECT * FROM drafts WHERE userId = ?" + OrderAndPageClause(arguments),
                         {call.userId, page.limit, page.offset});
}

Json GetDraftSyncStatus(Call& call, const Arguments& arguments) {
    Json drafts = Json::array();
    // Unknown ids are left out, so the caller compares the answer with what it asked. For "a1,
    // b2,c3" with b2 unknown, the drafts a1 and c3 come back in that order; Trim removes the space
    // after a comma.
    for (const std::string& id : Split(arguments.Text("gameDraftIdsInTheDevice"), ",")) {
        if (Json draft = FindOwnDraft(call, Trim(id)); !draft.is_null()) {
            drafts.push_back(std::move(draft));
        }
    }
    return drafts;
}

// Reading does not clear the request, so it is returned again until it ages out. At a time of
// 500000 only marks later than 380000 count. Drafts never requested hold NULL, which fails the
// comparison.
Json LatestPlayRequest(Call& call, const Arguments&) {
    return call.sql.Row(
        "SELECT * FROM drafts WHERE userId = ? AND playRequestedAt > ? ORDER BY playRequestedAt DESC LIMIT 1",
        {call.userId, call.now - PlayRequestLifetimeMilliseconds});
}

Json RequestRemotePlay(Call& call, const Arguments& arguments) {
    // One statement both marks the draft and returns it; no returned row means no match. Asking
    // again overwrites the time and so starts the lifetime anew.
    Json draft =
        call.sql.Row("UPDATE drafts SET playRequestedAt = ? WHERE userId = ? AND idInTheDevice = ? RETURNING *",
                     {call.now, call.userId, arguments.RequiredText("id")});
    if (draft.is_null()) {
        throw Refusal(Status::NotFound, "There is no such draft.");
    }
    return draft;
}

// Deleting a draft that is already gone answers the same as the first time, so a device can repeat
// the request. DeleteDraft takes the draft's own id, hence the lookup first.
Json DeleteOwnDraft(Call& call, const Arguments& arguments) {
    const std::string idInTheDevice = arguments.RequiredText("gameDraftIdInTheDevice");
    if (const Json draft = FindOwnDraft(call, idInTheDevice); !draft.is_null()) {
        DeleteDraft(call.transaction, draft.at("id"));
    }
    return {{"id", idInTheDevice}, {"deleted", true}};
}

}  // namespace

void AddDraftSchema(Schema& schema) {
    schema.AddType(
        "Draft",
        "id idInTheDevice gameId:OptionalText savegame coverPicture heightmap updatedAt:Time playRequestedAt:Time");
    // The owner is given as an object holding an id, not as the column's bare text.
    schema.AddField("Draft", "userId", "Reference",
                    [](Call&, const Json& draft) { return Json{{"id", draft.at("userId")}}; });

    schema.AddQuery("listGameDraftsByUserId", "limit offset orderBy", "Draft", ListOwnDrafts);
    schema.AddQuery("getGameDraft", "id", "Draft", [](Call& call, const Arguments& arguments) {
        return FindOwnDraft(call, arguments.RequiredText("id"));
    });
    schema.AddQuery("getGameDraftSyncStatus", "gameDraftIdsInTheDevice", "Draft", GetDraftSyncStatus);
    schema.AddQuery("latestDraftPlayRequest", "", "Draft", LatestPlayRequest);
    schema.AddMutation("requestDraftRemotePlay", "id", "Draft", RequestRemotePlay);
    schema.AddMutation("deleteGameDraftsByIdInTheDevice", "gameDraftIdInTheDevice", "Deletion", DeleteOwnDraft);
}

}  // namespace tavrik::server
