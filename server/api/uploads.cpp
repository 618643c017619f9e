/*
 * Takes the app's multipart uploads of drafts, games and profile pictures. Each handler runs in
 * the same order: check the token and the files, foresee the record's id, place the files through
 * NewFiles, and only then open the write transaction. Inside it the user is checked again, the row
 * is added or changed, the files are named for the row's actual id, and those that the record no
 * longer needs are dropped. Games and profile pictures are answered through the schema's Select,
 * so they have the same fields as in the rest of the API.
 */
#include <fmt/format.h>

#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "server/api/api.h"
#include "server/api/form_parts.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/http/router.h"
#include "server/records/games.h"
#include "server/records/users.h"

namespace tavrik::server {
namespace {

constexpr size_t MaxSavegameTextBytes = 64 << 20;
constexpr size_t SlugWordsLength = 40;

constexpr const char* UserSelection =
    "{ id username email profilePicture coverPicture gamesCreated gamesPlayed createdAt updatedAt }";
// The names must be ones that the Game type declares. Some, such as hasBranchHistory,
// isGameLikedByUser and user, are computed by callbacks, so Select needs a live Call.
constexpr const char* GameSelection =
    "{ id slug title description genreId createdAt updatedAt coverPicture savegame heightmap contentVersion "
    "isMultiplayer isBranching hasBranchHistory numberOfLikes numberOfPlays isGameLikedByUser "
    "user { id username profilePicture } }";

/// The names under which a game's or a draft's files are stored.
struct StoredFiles {
    std::string savegame;
    std::string coverPicture;
    std::string heightmap;
};

// Enough for any header of a picture that the app sends.
constexpr size_t PictureHeaderBytes = 256 << 10;

// The size comes from the header, so a picture of too many pixels costs nothing to refuse.
void CheckPicture(Backend& backend, const Request& request, const char* field, Status refusal) {
    const FormPart part(request, field);
    try {
        // Only the start of the part is read here, up to 262,144 bytes, and the side lengths are
        // checked before the whole picture is decoded below.
        const PictureSize size = PictureSizeOf(part.ReadStart(PictureHeaderBytes), field);
        CheckPictureSide(backend, size.width, size.height, field, refusal);
        // The decoded picture is thrown away: decoding only proves that the file is whole. What
        // gets stored is the part as it was sent.
        backend.costlyWork.Run([&] { DecodePicture(part.ReadStart(static_cast<size_t>(part.Size())), field); });
    } catch (const IoError& error) {
        throw Refusal(refusal, error.what());
    }
}

void CheckSavegame(Backend& backend, const Request& request) {
    try {
        backend.costlyWork.Run(
            [&] { FormPart(request, "savegame").CheckGzippedJsonObject("savegame", MaxSavegameTextBytes); });
    } catch (const IoError& error) {
        throw Refusal(Status::Unprocessable, error.what());
    }
}

/// Gives the user's id.
std::string CheckToken(Backend& backend, const Request& request) {
    // This read transaction ends with the function, so none stays open during the slow checks that
    // follow. The handlers build a second Call in their write transaction, since the user may have
    // changed in between.
    Transaction transaction = backend.store.Read();
    const Call call(backend, transaction, request.Header("token"));
    call.RequireGoodStanding();
    return call.userId;
}

// This is the slow part of an upload, so it comes before the write begins. Gives the user's id.
std::string CheckGameUpload(Backend& backend, const Request& request) {
    // The token comes first, so a caller without a good one costs no decoding.
    std::string userId = CheckToken(backend, request);
    // The app shows a 400, and nothing else, as a refused cover.
    CheckPicture(backend, request, "coverPicture", Status::BadRequest);
    // The heightmap is the one optional file. An empty one is skipped here and later gets the name
    // "".
    if (!FormPart(request, "heightmap").IsEmpty()) {
        CheckPicture(backend, request, "heightmap", Status::Unprocessable);
    }
    CheckSavegame(backend, request);
    return userId;
}

// StoreGameFiles picks the names by position, so this order must stay savegame, coverPicture,
// heightmap.
constexpr std::initializer_list<const char*> GameFileFields = {"savegame", "coverPicture", "heightmap"};

// The id is only a forecast, because the read is over before the write begins. Two first uploads
// of one draft may each foresee a new id; the second then finds the row of the first, and NameIn
// deals with the difference.
std::string FoundOrNewId(Backend& backend, const std::string& query, const SqlValues& values) {
    const Json found = backend.store.Read().sql.Value(query, values);
    return found.is_string() ? found.get<std::string>() : NewId();
}

/// A file of a form and the name that it will have.
struct NewFile {
    std::string field;
    std::string key;
    std::string name;
};

/// Puts a record's new files in their place before the transaction that names them, so that writing them holds
/// up no other writer. The transaction checks that they are still there.
class NewFiles {
public:
    NewFiles(Backend& backend, const Request& request, const std::string& folder, std::string recordId,
             std::initializer_list<const char*> fields)
        : backend(backend), request(request), folder(folder), recordId(std::move(recordId)) {
        bool isAnyThere = false;
        for (const char* field : fields) {
            const FormPart part(request, field);
            // An empty field gets an entry too, so that NameIn returns one name per field and
            // positions stay true. Only real files go into placed.
            files.push_back({field, part.IsEmpty() ? "" : part.Digest()});
            if (!part.IsEmpty()) {
                // The parameter recordId has been moved from by now, so the member must be named
                // through this.
                placed.push_back(folder + NameOf(files.back(), this->recordId));
                // PlaceAt is on the right of |=, which does not short-circuit, so each file is
                // placed even after an earlier one was found to be there.
                isAnyThere |= !part.PlaceAt(backend.store.PathOfFile(placed.back()), FormPart::FolderFlush::IfNew);
            }
        }
        // A name that was there may be another upload's of the same record, made and not yet flushed.
        if (isAnyThere) {
            FlushFolder(FolderOf(backend.store.PathOfFile(placed.front())));
        }
    }

    // Without a transaction that named them, they go now.
    ~NewFiles() {
        // The handlers declare NewFiles before their Transaction, so on an early exit the
        // transaction is destroyed first and this write does not wait for it. No exception may
        // leave a destructor, hence the catch.
        if (!isNamed && !placed.empty()) {
            try {
                backend.store.Write().ExpectFiles(placed);
            } catch (const std::exception&) {
                // The sweep at the next start removes them.
            }
        }
    }

    NewFiles(const NewFiles&) = delete;
    NewFiles& operator=(const NewFiles&) = delete;

    /// Gives the names, in the order of the fields; "" for an empty field. When another writer made the record
    /// meanwhile, its id is not the one foreseen, and the files are put in place now.
    std::vector<std::string> NameIn(Call& call, const std::string& actualId) {
        // From here on the transaction answers for the files, so the destructor leaves them alone
        // even if a later step throws.
        isNamed = true;
        call.transaction.ExpectFiles(placed);
        std::vector<std::string> names;
        for (const File& file : files) {
            names.push_back(NameOf(file, actualId));
            if (!file.digest.empty()) {
                // When actualId is the foreseen id, this is the name under which the constructor
                // placed the file. Otherwise the tag and so the name differ, and the callback
                // writes the file from the form again.
                call.transaction.NameFile(folder + names.back(), actualId, [&](const std::string& path) {
                    FormPart(request, file.field).PlaceAt(path);
                });
            }
        }
        return names;
    }

private:
    struct File {
        std::string field;
        std::string digest;  ///< Empty for an empty field.
    };

    // The constructor and NameIn both compute the name, so it must depend on nothing but the
    // field, the id and the content. The same file sent again for the same record thus gets the
    // same name, which SetGameContent relies on to recognise a repeated upload.
    std::string NameOf(const File& file, const std::string& id) const {
        return file.digest.empty() ? "" : file.field + "-" + backend.signer.FileTag(id, file.digest);
    }

    Backend& backend;
    // Held by reference and read again in NameIn, so the request must outlive this object.
    const Request& request;
    const std::string folder;
    const std::string recordId;
    std::vector<File> files;
    std::vector<std::string> placed;
    bool isNamed = false;
};

StoredFiles StoreGameFiles(Call& call, NewFiles& files, const std::string& recordId) {
    const std::vector<std::string> names = files.NameIn(call, recordId);
    return {names.at(0), names.at(1), names.at(2)};
}

// Gives the keys of the files to keep when DropFiles clears out a record. Columns that are still
// null, as in a game just added, give no key.
std::vector<std::string> FileKeysOf(const std::string& folder, std::initializer_list<const Json*> records) {
    std::vector<std::string> keys;
    for (const Json* record : records) {
        for (const char* column : {"savegame", "coverPicture", "heightmap"}) {
            if (const Json& name = record->at(column); name.is_string()) {
                keys.push_back(folder + name.get<std::string>());
            }
        }
    }
    return keys;
}

Response UploadDraft(Backend& backend, const Request& request) {
    const std::string userId = CheckGameUpload(backend, request);
    const std::string& idInTheDevice = CheckPlainId(request.Field("idInTheDevice"), "idInTheDevice");
    // The game may have been deleted meanwhile. That is no reason to refuse the creator's work.
    const Json gameId =
        request.Field("gameId").empty() ? Json() : Json(CheckPlainId(request.Field("gameId"), "gameId"));
    const std::string foreseenId =
        FoundOrNewId(backend, "SELECT id FROM drafts WHERE userId = ? AND idInTheDevice = ?", {userId, idInTheDevice});
    // Must stay above the transaction: placing files should not hold the write lock, and the
    // destructor relies on the transaction being gone before it.
    NewFiles newFiles(backend, request, DraftsFolder, foreseenId, GameFileFields);

    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.Header("token"));
    call.RequireUser();
    // For a draft that is already stored, the conflict only moves updatedAt and RETURNING gives
    // the stored id, which need not be foreseenId. The files are therefore named for id.
    const std::string id = call.sql.Value(
        "INSERT INTO drafts (id, userId, idInTheDevice, createdAt, updatedAt) VALUES (?1, ?2, ?3, ?4, ?4) "
        "ON CONFLICT DO UPDATE SET updatedAt = ?4 RETURNING id",
        {foreseenId, call.userId, idInTheDevice, call.now});
    const StoredFiles files = StoreGameFiles(call, newFiles, id);
    Json draft = call.sql.Row(
        "UPDATE drafts SET savegame = ?, coverPicture = ?, heightmap = ?, gameId = ? WHERE id = ? "
        "RETURNING id, idInTheDevice, userId, gameId, savegame, coverPicture, heightmap",
        {files.savegame, files.coverPicture, files.heightmap, gameId, id});
    transaction.DropFiles(id, FileKeysOf(DraftsFolder, {&draft}));
    draft["updatedAt"] = DateTime::FromUnixMilliseconds(call.now).ToIso();
    transaction.Commit();
    return JsonResponse(draft, Status::Created);
}

// An empty field counts as false. Text that can't be read as a flag is refused and not taken for
// false.
bool FlagField(const Request& request, const char* name) {
    const std::optional<bool> flag = ParseBool(request.Field(name));
    if (!flag && !request.Field(name).empty()) {
        throw Refusal(Status::Unprocessable, fmt::format("\"{}\" must be True or False.", name));
    }
    return flag.value_or(false);
}

std::string NewSlug(const std::string& title) {
    std::string slug;
    // "My Game! 2" becomes "my-game-2": each run of other characters gives one dash, and none at
    // the start. The cut at 40 bytes may split a multi-byte character, which does no harm, since
    // such bytes turn into dashes anyway.
    for (const char byte : ToLower(title.substr(0, SlugWordsLength))) {
        if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            slug += byte;
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    // The random end keeps two games of the same title apart. A title without any Latin letter or
    // digit falls back to "game".
    return (slug.empty() ? "game" : TrimEnd(slug, "-")) + "-" + NewSecret().substr(0, 10);
}

Json FindOrAddGame(Call& call, const Request& request, const std::string& draftId, const std::string& newId) {
    Json game = call.sql.Row("SELECT * FROM games WHERE userId = ? AND firstDraftId = ?", {call.userId, draftId});
    if (!game.is_null()) {
        return game;
    }
    // Reads and removes the branch noted by createGameBranch in one statement. It comes after the
    // early return, so only a new game takes a parent; without a noted branch parentId is null.
    const Json parentId = call.sql.Value("DELETE FROM branches WHERE userId = ? AND idInTheDevice = ? RETURNING gameId",
                                         {call.userId, draftId});
    return call.sql.Row(
        "INSERT INTO games (id, slug, userId, parentId, firstDraftId, createdAt, updatedAt) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6) RETURNING *",
        {newId, NewSlug(request.Field("title")), call.userId, parentId, draftId, call.now});
}

void SetGameContent(Call& call, const Request& request, NewFiles& newFiles, const Json& before) {
    const std::string id = before.at("id");
    const StoredFiles files = StoreGameFiles(call, newFiles, id);
    const std::string upload = Digest(request.method + request.Field("draftIdInTheDevice") + files.savegame +
                                      files.heightmap + files.coverPicture);
    // The first upload has no lastUpload and leaves contentVersion as it is. The same upload sent
    // again has an equal digest and adds 0; a changed cover adds 1. The title and the flags are
    // not in the digest, so changing only those makes no new version.
    const bool isNewVersion = !before.at("lastUpload").is_null() && before.at("lastUpload") != upload;
    const Json after = call.sql.Row(
        "UPDATE games SET savegame = ?, coverPicture = ?, heightmap = ?, isMultiplayer = ?, lastUpload = ?, "
        "contentVersion = contentVersion + ? WHERE id = ? RETURNING *",
        {files.savegame, files.coverPicture, files.heightmap, FlagField(request, "isMultiplayer"), upload,
         isNewVersion ? 1 : 0, id});
    // A repeated upload must not get here: before and after would then name the same files, and
    // those of the previous version would be dropped.
    if (isNewVersion) {
        // Someone may have the game's page open, so the version before stays playable.
        call.transaction.DropFiles(id, FileKeysOf(GamesFolder, {&before, &after}));
    }
}

Response UploadGame(Backend& backend, const Request& request) {
    const std::string userId = CheckGameUpload(backend, request);
    const std::string& draftId = CheckPlainId(request.Field("draftIdInTheDevice"), "draftIdInTheDevice");
    const bool isPatch = request.method == "PATCH";
    // A PATCH names its game in the path. A POST finds the game by the draft it first came from,
    // so posting a draft again updates its game.
    const std::string foreseenId =
        isPatch
            ? request.tail
            : FoundOrNewId(backend, "SELECT id FROM games WHERE userId = ? AND firstDraftId = ?", {userId, draftId});
    NewFiles newFiles(backend, request, GamesFolder, foreseenId, GameFileFields);

    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.Header("token"));
    call.RequireUser();
    // Read before anything is changed, because SetGameContent needs the old file names and the old
    // lastUpload.
    const Json game = isPatch ? RequireGame(call.sql, request.tail) : FindOrAddGame(call, request, draftId, foreseenId);
    call.RequireOwner(game.at("userId"));
    SetGameDetails(transaction, game.at("id"),
                   {request.Field("title"), request.Field("description"), request.Field("genreId"),
                    FlagField(request, "isBranching")});
    SetGameContent(call, request, newFiles, game);
    // The game is read again to include the changes, and the answer is built before Commit because
    // the computed fields still query through this transaction.
    Response response =
        JsonResponse(backend.schema.Select(call, "Game", FindGame(call.sql, game.at("id")), GameSelection));
    transaction.Commit();
    return response;
}

Response UploadProfilePicture(Backend& backend, const Request& request) {
    const std::string userId = CheckToken(backend, request);
    CheckPicture(backend, request, "profilePicture", Status::Unprocessable);
    NewFiles newFiles(backend, request, UsersFolder, userId, {"profilePicture"});

    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.Header("token"));
    call.RequireUser();
    // The files were placed under the token's own user, so a path that names someone else is
    // refused before any row changes.
    call.RequireOwner(request.tail);
    const std::string name = newFiles.NameIn(call, call.userId).at(0);
    transaction.DropFiles(call.userId, {UsersFolder + name});
    const Json user = call.sql.Row("UPDATE users SET profilePicture = ?, updatedAt = ? WHERE id = ? RETURNING *",
                                   {name, call.now, call.userId});
    Response response = JsonResponse(backend.schema.Select(call, "User", user, UserSelection));
    transaction.Commit();
    return response;
}

}  // namespace

// UploadGame serves two routes and tells them apart by the method; only the PATCH route has a tail
// to take the game's id from.
void AddUploadRoutes(Router& router) {
    router.Add("POST", "/express/game-draft/", UploadDraft);
    router.Add("POST", "/express/game/", UploadGame);
    router.Add("PATCH", "/express/game/*", UploadGame);
    router.Add("PATCH", "/express/user/*", UploadProfilePicture);
}

}  // namespace tavrik::server
