/*
 * Runs saving, uploading, syncing, deleting and copying of drafts against the server, with a proxy
 * that can spoil its replies. A save goes through SaveGameController into a local file and, with
 * the editor active, on to the server. UploadElsewhere and DeleteElsewhere change the server
 * without telling this device, and Sync brings the two together. Tests then compare the name in
 * the local file with the one in the server's copy. The controllers are singletons sharing an
 * index and a save queue, so queued writes must finish before a test ends or swaps the data
 * folder.
 */
#include <gmock/gmock.h>

#include "backend/accounts/authenticator.h"
#include "backend/graphql/game_data_fetcher.h"
#include "backend/graphql/graph_answer.h"
#include "backend/graphql/queries.h"
#include "backend/rest/http_request_handler.h"
#include "core/config/web_constants.h"
#include "core/timing/routines.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "engine/platform/lifecycle.h"
#include "savegames/cloud/draft_lock_validator.h"
#include "savegames/cloud/game_copy_util.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/drafts/local_drafts_controller.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "tests/backend/test_backend.h"
#include "tests/support/test_world.h"
#include "tools/drive/driver.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// A signed-in creator's device, and the real server.
class Drafts : public testing::Test, public TestBackend {
protected:
    static constexpr const char* Uploads = "POST /express/game-draft/";

    void SetUp() override {
        InstantiateXml("<Routines/>");
        Launch();
        AwaitSignIn();
        LogIn("ada");
    }
    // Writes still queued would otherwise run on into the next test.
    void TearDown() override { Await(SaveQueue::Idle()); }

    void LogIn(const std::string& name) {
        admin.CreateAccount(name + "@example.org", "correct horse", name);
        ASSERT_TRUE(Await(Authenticator::LoginWithEmailAndPassword(name + "@example.org", "correct horse")));
    }

    // The name stands for the whole content: tests tell versions of a draft apart by it alone.
    static std::shared_ptr<SaveGame> Named(const std::string& id, const std::string& name) {
        const auto savegame = std::make_shared<SaveGame>(id);
        savegame->name = name;
        return savegame;
    }
    static std::string Cover() { return EncodeJpeg(Picture(8, 8, {200, 0, 0, 255})); }

    /// As the editor does.
    static Task<bool> BeginStore(const std::string& id, const std::string& name, bool isUploaded = true) {
        // The GUI's substate decides whether the save is also uploaded; no argument says so. The
        // task is returned unawaited, so that a test can overlap it with other work.
        Gui::SubState = isUploaded ? GuiSubstate::EditorActive : GuiSubstate::Empty;
        WriteFile(DraftUtils::CoverPicturePath(id), Cover());
        return SaveGameController::StoreSaveGame(Named(id, name), false);
    }
    // True means saved on this device. It stays true when the upload fails, which the first test
    // relies on.
    static void Store(const std::string& id, const std::string& name) { ASSERT_TRUE(Await(BeginStore(id, name))); }
    static void StoreUnsent(const std::string& id, const std::string& name) {
        ASSERT_TRUE(Await(BeginStore(id, name, false)));
    }

    /// A little later than whatever happened here.
    static void UploadElsewhere(const std::string& id, const std::string& name, const Picture& terrain = {256, 256},
                                const std::string& gameId = "") {
        // Moves the clock first, so that the server's copy is newer than the last save here.
        DateTime::AdvanceClock(10);
        WebForm form{{"idInTheDevice", id},
                     WebFormField::File("coverPicture", Cover(), "c.jpg", "image/jpeg"),
                     WebFormField::File("savegame", Gzip(Named(id, name)->ToText()), "s.gz", "application/gzip"),
                     WebFormField::File("heightmap", EncodePng(terrain), "h.png", "image/png")};
        if (!gameId.empty()) {
            form.push_back({"gameId", gameId});
        }
        // Posts straight to the endpoint, past the local controllers, so the index learns of this
        // copy only through a sync or download.
        const std::string url = WebConstants::SERVERLESS_REST_URL() + "game-draft/";
        ASSERT_EQ(Await(HttpRequestHandler::Post(url, RequestMethod::POST, form)).statusCode, 201);
    }
    static void DeleteElsewhere(const std::string& id) {
        Await(Queries::Instance()->DeleteGameDraftsByIdInTheDevice(id));
    }

    // Reads the draft's text rather than its index entry, so it shows what would really be opened.
    static std::string NameHere(const std::string& id) {
        return SaveGameController::GetSaveGameFromJson(Await(SaveGameController::GetLocalDraftJson(id)))->name;
    }
    static std::vector<std::string> NamesHere() {
        std::vector<std::string> names;
        // Names come in the order of the index, which is why tests with several drafts compare
        // them unordered.
        for (const std::string& id : Index().GetAllLocalDraftIds()) {
            names.push_back(NameHere(id));
        }
        return names;
    }
    /// Empty when the server has no such draft.
    static std::string NameOnServer(const std::string& id) {
        // Takes two requests: the query gives the name of the stored file, which is then
        // downloaded and unzipped.
        const auto file = Await(Queries::Instance()->PostQuery("getGameDraft", {{"id", id}}))
                              .Find<std::string>("data.getGameDraft.savegame");
        return file ? Await(SaveGameController::GetFromGzip(Await(Http::Get(WebConstants::DRAFTS_URL() + *file)).body))
                          ->name
                    : "";
    }

    static DraftsMetaDataController& Index() { return DraftsMetaDataController::Instance(); }
    static RemoteDraftsController& Remote() { return RemoteDraftsController::Instance(); }
    static void Sync() {
        const Task<> sync = Remote().DownloadDrafts();
        // The failure still reaches the caller through Await: a test expects an IoError from here.
        sync.IgnoreFailure();
        Await(sync, 120);
    }

    /// Has the index read from its file again.
    static void Restart() {
        // Must come first, or writes still queued could land in the other folder.
        Await(SaveQueue::Idle());
        const std::string folder = DataFolder();
        SetDataFolder(JoinPath(folder, "elsewhere"));
        // Loading for the other folder drops the entries in memory. The real index is read at its
        // next use, so a test can still replace the file after this returns.
        Index().LoadOrCreate();
        SetDataFolder(folder);
    }
};

TEST_F(Drafts, EditsMadeWhileTheServerIsDownOutliveReopeningAndAreSentLater) {
    Store("a", "first");
    proxy.Inject(Uploads, Fault::ServerError);
    // Within the same second as the upload, so that the clock alone cannot tell which is newer.
    Store("a", "edited");
    proxy.Heal();
    Restart();

    // The check may fetch the server's copy, which must not replace the edit that failed to
    // upload.
    EXPECT_FALSE(Await(DraftLockValidator::DownloadAndCheckLocked("a")));
    EXPECT_THAT(NamesHere(), ElementsAre("edited"));
    EXPECT_EQ(NameOnServer("a"), "first");
    Sync();
    EXPECT_EQ(NameOnServer("a"), "edited");

    // A further sync must send nothing: the upload just made has to be remembered as done.
    const int uploads = proxy.Count(Uploads);
    Sync();
    EXPECT_EQ(proxy.Count(Uploads), uploads);
}

TEST_F(Drafts, AnEditSavedDuringAnUploadIsNotTakenForSent) {
    StoreUnsent("a", "first");
    const Task<bool> upload = Remote().UploadDraft("a");
    // Once the request is counted, its content is fixed as "first", so the next save falls within
    // the upload.
    StepUntil([&] { return proxy.Count(Uploads) > 0; });
    const Task<bool> store = BeginStore("a", "edited", false);
    ASSERT_TRUE(Await(upload) && Await(store));

    // Had the finished upload marked the later edit as sent, this download would put "first" back.
    Await(Remote().DownloadDraft("a"));
    EXPECT_THAT(NamesHere(), ElementsAre("edited"));
}

TEST_F(Drafts, QuickSavesEndWithTheLastOneHereAndOnTheServer) {
    // Fails just one upload, so the saves that follow have to make up for it.
    proxy.Inject(Uploads, Fault::ServerError, 1);
    std::vector<TaskHandle> stores;
    // None is awaited before the next begins, so four saves of one draft overlap.
    for (const char* name : {"1", "2", "3", "4"}) {
        stores.push_back(BeginStore("a", name));
    }
    Await(WhenAll(stores), 120);
    EXPECT_EQ(NameHere("a"), "4");
    EXPECT_EQ(NameOnServer("a"), "4");
}

TEST_F(Drafts, ANewerServerCopyReplacesTheDraftButNotUnsentEdits) {
    Picture terrain(256, 256);
    // One odd pixel tells this terrain from the plain one that UploadElsewhere sends by default.
    terrain.At(3, 0) = {77, 77, 77, 255};
    Store("sent", "old");
    Store("unsent", "old");
    StoreUnsent("unsent", "mine");
    UploadElsewhere("sent", "new", terrain);
    UploadElsewhere("unsent", "theirs");

    Sync();
    // Two drafts have become three: the server's copy takes over the id "unsent", and the local
    // edits live on as a draft of their own.
    EXPECT_THAT(NamesHere(), UnorderedElementsAre("new", "theirs", "mine"));
    EXPECT_EQ(NameHere("unsent"), "theirs");
    EXPECT_EQ(ReadPicture(DraftUtils::HeightMapPath("sent")), terrain);
}

TEST_F(Drafts, AFailedDownloadChangesNothing) {
    Store("a", "old");
    const auto stamp = Index().GetLocalDraftWithId("a")->TimeStamp;
    UploadElsewhere("a", "new");
    // The faults strike different steps: a missing savegame, an unreadable one, one that unzips to
    // an empty object, a bad height map and a failed query. With the height map, the new text must
    // not be kept beside the old terrain.
    const std::function<void()> faults[] = {
        [&] { proxy.Inject("GET /uploads/games-drafts/savegame", Fault::NotFound); },
        [&] { proxy.Inject("GET /uploads/games-drafts/savegame", Fault::NotJson); },
        [&] { proxy.Answer("GET /uploads/games-drafts/savegame", 200, Gzip("{}")); },
        [&] { proxy.Inject("GET /uploads/games-drafts/heightmap", Fault::NotJson); },
        [&] { proxy.Inject("getGameDraft", Fault::ServerError); }};
    for (const auto& inject : faults) {
        inject();
        EXPECT_FALSE(Await(Remote().DownloadDraft("a"), 120));
        proxy.Heal();
        EXPECT_EQ(NameHere("a"), "old");
        // An advanced time stamp would make the old text pass for the server's newer version.
        EXPECT_EQ(Index().GetLocalDraftWithId("a")->TimeStamp, stamp);
    }
}

TEST_F(Drafts, SyncDeletesOnlyWhatTheListShowedAndNowLacks) {
    Store("gone", "gone");
    Store("edited", "old");
    // This sync sees both drafts in the server's list; only such a draft may later be deleted for
    // being absent.
    Sync();
    DeleteElsewhere("gone");
    DeleteElsewhere("edited");
    StoreUnsent("edited", "edited");
    StoreUnsent("never", "never sent");

    // Neither a list that failed nor one with an unreadable element says that anything is gone.
    proxy.Inject(Uploads, Fault::NotFound);
    // Uploads fail meanwhile too, so "edited" and "never" are still unsent when the healed sync
    // runs.
    proxy.Inject("listGameDraftsByUserId", Fault::NotJson);
    EXPECT_THROW(Sync(), IoError);
    // This reply parses, but its element lacks the device's id. The sync passes without an
    // exception and still must not conclude that "gone" was deleted.
    proxy.Answer("listGameDraftsByUserId", 200, R"({"data":{"listGameDraftsByUserId":[{"id":"x"}]}})");
    Sync();
    EXPECT_EQ(Index().NumDrafts(), 3);

    proxy.Heal();
    Sync();
    // Unsent edits outweigh the deletion: "edited" stays and is uploaded anew, while "gone" had
    // nothing unsent.
    EXPECT_THAT(NamesHere(), UnorderedElementsAre("edited", "never sent"));
    EXPECT_FALSE(FileExists(DraftUtils::HeightMapPath("gone")));
    EXPECT_EQ(NameOnServer("edited"), "edited");
    EXPECT_EQ(NameOnServer("never"), "never sent");
}

TEST_F(Drafts, AnotherAccountNeitherDeletesNorTakesThem) {
    Store("a", "Ada's");
    Sync();
    Await(Authenticator::LogoutAsync());
    AwaitSignIn();
    LogIn("bob");
    // Bob's list lacks the draft, yet that is no sign of deletion, since it was Ada's list that
    // showed it.
    Sync();
    EXPECT_THAT(NamesHere(), ElementsAre("Ada's"));
    // The query runs as Bob, so an empty name means that nothing was uploaded into his account.
    EXPECT_EQ(NameOnServer("a"), "");
}

TEST_F(Drafts, ADraftOfAnotherDeviceIsListedWithItsCoverAndAsksBeforeItOpens) {
    // An id that no test before it in the same process uploaded from here: this device ignores the locks of what it
    // sent itself for a while.
    const std::string gameId = Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data->id;
    UploadElsewhere("theirs-1", "theirs", {256, 256}, gameId);
    Sync();
    ASSERT_THAT(Index().GetAllLocalDraftIds(), ElementsAre("theirs-1"));
    EXPECT_EQ(Index().GetLocalDraftWithId("theirs-1")->UpdatingGameId, gameId);
    EXPECT_TRUE(LocalDraftsController::Instance().LoadDraftCoverTexture("theirs-1"));

    Driver app;
    for (const auto& [button, isLocked] : {std::pair("Not now", true), {"Open anyway", false}}) {
        // Not awaited yet: the check ends only after a button is tapped. Refusing in the first
        // round is not remembered, so the second asks again.
        const Task<bool> check = DraftLockValidator::DownloadAndCheckLocked("theirs-1");
        app.Until(button);
        app.Tap(button);
        EXPECT_EQ(Await(check), isLocked);
        // Otherwise the next round could meet the old dialog while it is closing.
        app.UntilGone(button);
    }
    // After another minute the lock has lapsed, and the check finishes without a tap.
    DateTime::AdvanceClock(60);
    EXPECT_FALSE(Await(DraftLockValidator::DownloadAndCheckLocked("theirs-1")));
    EXPECT_EQ(NameHere("theirs-1"), "theirs");
}

TEST_F(Drafts, AnIdFromTheServerNeverLeavesTheDraftsFolder) {
    // The signed-in account is named as owner, so the entry cannot be skipped merely as somebody
    // else's.
    proxy.Answer("listGameDraftsByUserId", 200,
                 R"({"data":{"listGameDraftsByUserId":[{"id":"x","idInTheDevice":"../tokens","savegame":"s",)"
                 R"("updatedAt":"1000","userId":{"id":")" +
                     Authenticator::CurrentUser.id + R"("}}]}})");
    Sync();
    EXPECT_EQ(Index().NumDrafts(), 0);
    EXPECT_THROW(DraftUtils::HeightMapPath("../x_heightmap.png"), IoError);
}

TEST_F(Drafts, AFailedWriteIsShownAndLeavesThePreviousVersion) {
    Store("a", "old");
    // A folder stands where the new text would be written.
    CreateFolder(DraftUtils::DraftFilePath("a") + ".new/blocked");
    // Unlike a failed upload, a failed local write makes the store return false. The text goes to
    // a ".new" file first, so the old draft is still whole.
    EXPECT_FALSE(Await(BeginStore("a", "new")));
    Driver().Until("Your draft could not be saved. Is the disk full?");
    EXPECT_EQ(NameHere("a"), "old");
}

TEST_F(Drafts, ADamagedDraftIsNeitherOpenedNorUploadedNorLost) {
    Store("a", "sound");
    // The first 40 characters imitate a write that was cut short.
    const std::string path = DraftUtils::DraftFilePath("a"), torn = ReadFile(path).substr(0, 40);
    WriteFile(path, torn);
    EXPECT_THROW(Await(SaveGameController::GetSaveGame("a", "", path, true)), IoError);
    // Refusing the upload keeps the sound copy on the server, from which the download below
    // restores the draft.
    EXPECT_FALSE(Await(Remote().UploadDraft("a")));

    Await(Remote().DownloadDraft("a"));
    EXPECT_EQ(NameHere("a"), "sound");
    EXPECT_EQ(ReadFile(path + ".damaged"), torn);
}

TEST_F(Drafts, TheIndexIsMendedFromTheFiles) {
    Store("a", "a");
    Store("b", "b");
    const std::string path = JoinPath(DataFolder(), "drafts_metadata.txt");
    // The first two texts cannot be parsed and are put aside. The third can, but it omits "b",
    // lists "gone" without a file and has an id leading out of the folder; the files decide,
    // giving "a" and "b" again.
    for (const auto& [index, isDamaged] : {std::pair("{\"Drafts\":[{\"Id\"", true),
                                           {"", true},
                                           {R"({"Drafts":[{"Id":"a"},{"Id":"../x"},{"Id":"gone"}]})", false}}) {
        Restart();
        // Removed in each round, so that a leftover cannot pass for this round's result.
        RemoveFile(path + ".damaged");
        WriteFile(path, index);
        EXPECT_THAT(NamesHere(), UnorderedElementsAre("a", "b"));
        Await(SaveQueue::Idle());
        // Put aside, not overwritten.
        EXPECT_EQ(ReadFileIfExists(path + ".damaged"), isDamaged ? std::optional<std::string>(index) : std::nullopt);
    }
    DateTime::AdvanceClock(10);
    // The mended entries must not make the sync drop a draft or split it in two.
    Sync();
    EXPECT_THAT(NamesHere(), UnorderedElementsAre("a", "b"));
}

TEST_F(Drafts, ADamagedEntryCostsOnlyItsDraftAndStaysInTheIndexAsItWas) {
    Store("a", "a");
    Store("b", "b");
    Store("c", "c");
    const std::string path = JoinPath(DataFolder(), "drafts_metadata.txt");
    // One entry has text for a time stamp, the other a height map outside the drafts folder. Both
    // are well-formed JSON, so the index as a whole stays readable.
    const std::string unreadable = R"({"Id":"b","TimeStamp":"soon"})";
    const std::string outside = R"({"Id":"c","TimeStamp":5,"HeightMap":"../../elsewhere_heightmap.png"})";
    Restart();
    WriteFile(path, R"({"FormatVersion":1,"Drafts":[{"Id":"a","TimeStamp":9,"UpdatingGameId":"g1"},)" + unreadable +
                        "," + outside + "]}");
    // The files of "b" and "c" still exist, but a draft with a damaged entry is not added again
    // from its file.
    EXPECT_THAT(NamesHere(), ElementsAre("a"));
    EXPECT_EQ(Index().GetLocalDraftWithId("a")->UpdatingGameId, "g1");
    // Any change makes the index be written, which shows whether the damaged entries survive the
    // rewrite.
    Index().UpdateDraftTimeStamp("a", 10);
    Await(SaveQueue::Idle());
    EXPECT_FALSE(FileExists(path + ".damaged"));
    const std::string written = ReadFile(path);
    EXPECT_THAT(written, testing::HasSubstr(unreadable));
    EXPECT_THAT(written, testing::HasSubstr(outside));

    // Saving the draft again gives it a sound entry in place of the damaged one.
    Store("b", "b again");
    Await(SaveQueue::Idle());
    EXPECT_THAT(NamesHere(), UnorderedElementsAre("a", "b again"));
    EXPECT_THAT(ReadFile(path), testing::Not(testing::HasSubstr(unreadable)));
}

TEST_F(Drafts, DeletingTakesEveryFileAndTheServersCopy) {
    Store("a", "a");
    Store("ab", "ab");
    // An extra picture tied to "a" only by its file name has to go as well.
    WriteFile(DraftUtils::PathOf("screen_a_1024x1024_3.jpg"), Cover());
    Await(LocalDraftsController::Instance().DeleteDraftFromDevice("a"));
    // The three left are the text, cover and height map of "ab", whose id begins with the deleted
    // one and must not be matched by it.
    EXPECT_EQ(ListFiles(SaveGameController::SaveGamePath()).size(), 3u);
    EXPECT_THAT(NamesHere(), ElementsAre("ab"));
    EXPECT_EQ(NameOnServer("a"), "");

    Await(SaveGameController::DeleteAllSavedGames());
    EXPECT_THAT(ListFiles(SaveGameController::SaveGamePath()), IsEmpty());
    EXPECT_EQ(Index().NumDrafts(), 0);
}

TEST_F(Drafts, ACopyOfAPublishedGameIsADraftThatTheNextSyncUploads) {
    const GameCopyUtil::Result result = Await(GameCopyUtil::CopyGameBySlug("sky-steps"));
    ASSERT_EQ(result.CopyStatus, GameCopyUtil::CopyStatus::Success);
    const std::string id = result.saveGame->id;
    EXPECT_TRUE(result.saveGame->isBranchedGame);
    EXPECT_EQ(ReadPicture(DraftUtils::HeightMapPath(id)),
              ReadPicture(JoinPath(ExecutableFolder(), "../baked/games/sky-steps/heightmap.png")));

    // The first sync's upload fails, so the copy must stay marked for upload until the second one
    // succeeds.
    proxy.Inject(Uploads, Fault::NotFound, 1);
    Sync();
    EXPECT_THAT(Index().GetLocalDraftIdsToForceUpload(), ElementsAre(id));
    Sync();
    EXPECT_THAT(Index().GetLocalDraftIdsToForceUpload(), IsEmpty());
    EXPECT_EQ(NameOnServer(id), "Sky Steps");
}

TEST_F(Drafts, AFailedCopySaysWhyAndLeavesNothing) {
    using Status = GameCopyUtil::CopyStatus;
    // Pairs a spoiled request with the status it must give. The same savegame request yields
    // NetworkError when the file is missing but GameCouldNotBeLoaded when its content is
    // unreadable.
    const std::tuple<const char*, Fault, Status> cases[] = {
        {"sky-steps", Fault::NotJson, Status::GameCouldNotBeLoaded},
        {"GET /uploads/games/savegame", Fault::NotFound, Status::NetworkError},
        {"GET /uploads/games/savegame", Fault::NotJson, Status::GameCouldNotBeLoaded},
        {"GET /uploads/games/heightmap", Fault::NotFound, Status::GameCouldNotBeSaved},
        {"createGameBranch", Fault::NotJson, Status::UnknownError}};
    for (const auto& [match, fault, status] : cases) {
        proxy.Inject(match, fault);
        EXPECT_EQ(Await(GameCopyUtil::CopyGameBySlug("sky-steps"), 120).CopyStatus, status) << match;
        proxy.Heal();
        // Holds also when a late step fails: whatever was already written for the copy is removed
        // again.
        EXPECT_THAT(ListFiles(SaveGameController::SaveGamePath()), IsEmpty()) << match;
        EXPECT_EQ(Index().NumDrafts(), 0);
    }
}

}  // namespace
}  // namespace tavrik
