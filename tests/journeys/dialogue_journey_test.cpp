/*
 * Talks to a knight from the tap on its note until Gui::DialogueIngame closes. The lines are
 * written into the knight's record before the scene loads, and the tests then wait for each line
 * to show before they answer it. The first test watches the partner and the controls during a test
 * play, the second reads the counts from GameManager::GamePlaySession, and the third follows those
 * counts into the server's database after the player has left.
 */
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_dialogue.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "core/messages/conditions.h"
#include "core/types/faction.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/scene/transform.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/connection/host_options.h"
#include "server/store/sql_connection.h"
#include "tests/journeys/game_journey.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

using DialogueJourney = GameJourney;

// On a phone the note's disc is the only way to talk. It may be tapped as soon as it shows, and the partner comes up.
TEST_F(DialogueJourney, APartnersNoteTappedFromAfarOnAPhoneStartsTheDialogue) {
    PutPlayer();
    Put("x_knight", {0, 0, 7}, {{"CustomFraction", ToText(static_cast<int>(Faction::Evil))}});
    // Index 1 is the knight, because PutPlayer has already added the player's record at index 0.
    game.assetsInScene[1].dialogueData.dialogueBubbleData = {{DialogueBubbleType::Other, "Hear me out."},
                                                             {DialogueBubbleType::Player, "Go on."}};
    // Kept from the record because the live partner is looked up by this Guid once the scene runs.
    const GraphGuid partnerGuid = game.assetsInScene[1].Guid;
    Build(Edition::Phone);
    StartTestPlay();
    app.Until("dialogue_note/Visual/Disc", 5);
    X_Asset& partner = *X_Assets::GuidToAssetMap.at(partnerGuid);
    // Measured before the tap, as the partner moves afterwards. The records stand 7 apart, so the
    // partner has to end up nearer than about 6.
    const float before = Distance(partner.transform->Position(), Player().transform->Position());
    ASSERT_GT(before, 4) << "beyond the reach of the interact key";
    app.Tap("dialogue_note/Visual/Disc");
    app.Until("Hear me out.", 3);
    // The player cannot move while the dialogue is open; the last check sees the controls given
    // back.
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    EXPECT_EQ(partner.CharacterAsset->AI->Targetting->DialogueTarget.Get(), &Player());
    app.Wait(2);
    EXPECT_LT(Distance(partner.transform->Position(), Player().transform->Position()), before - 1) << "it came up";
    // The first press goes on to the player's line, the second closes the dialogue after the last
    // one.
    app.Key("E", 0.05);
    app.Until("Go on.", 2);
    app.Key("E", 0.05);
    app.Until([] { return !Gui::DialogueIngame->IsActive; }, 2);
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
}

// A published game's session counts the dialogue as started and completed once.
TEST_F(DialogueJourney, APublishedSessionCountsTheDialogueReadThroughOnce) {
    PutPlayer();
    Put("x_knight", {0, 0, 3}, {{"CustomFraction", ToText(static_cast<int>(Faction::Evil))}});
    game.assetsInScene[1].dialogueData.dialogueBubbleData = {{DialogueBubbleType::Other, "Welcome."}};
    Play(Edition::Phone);
    app.Until("dialogue_note/Visual/Disc", 5);
    app.Tap("dialogue_note/Visual/Disc");
    app.Until("Welcome.", 3);
    EXPECT_FALSE(app.IsVisible("Next")) << "one line has no next button";
    app.Wait(0.5);
    // With no next button to press, a tap on the screen is what ends a dialogue of one line.
    app.TapAt({200, 200});
    app.Until([] { return !Gui::DialogueIngame->IsActive; }, 2);
    // What the session's report carries.
    EXPECT_EQ(GameManager::GamePlaySession.dialogueStarted, 1);
    EXPECT_EQ(GameManager::GamePlaySession.dialogueCompleted, 1);
}

using PublishedDialogue = GamePagesJourney;

// Another user's play of the published game: the server keeps the dialogue counts that the session reports on leaving.
TEST_F(PublishedDialogue, TheServerKeepsTheSessionsDialogueCounts) {
    PutPlayer();
    Put("x_knight", {0, 0, 3}, {{"CustomFraction", ToText(static_cast<int>(Faction::Evil))}});
    game.assetsInScene[1].dialogueData.dialogueBubbleData = {{DialogueBubbleType::Other, "Welcome."},
                                                             {DialogueBubbleType::Player, "Thanks."}};
    OpenMenu();
    const GameData published = PublishOwnGame();
    ASSERT_FALSE(published.id.empty());
    // No SaveGame is passed here, unlike in GameJourney::LoadPublished, so the app has to fetch
    // the scene of the published game itself.
    AsyncSceneLoader::Play(published, {});
    AwaitRun();
    app.Until("dialogue_note/Visual/Disc", 5);
    app.Tap("dialogue_note/Visual/Disc");
    app.Until("Welcome.", 3);
    app.Key("E", 0.05);
    app.Until("Thanks.", 2);
    app.Key("E", 0.05);
    app.Until([] { return !Gui::DialogueIngame->IsActive; }, 2);

    // Leaving ends the session and sends its report, so the query below finds nothing before this.
    AsyncSceneLoader::BackToMenu();
    app.Until([] { return !GameManager::IsActiveInScene() && !LoadingScreen::IsVisible(); });
    server::SqlConnection records(JoinPath(DataFolder(), "server/server.db"));
    const auto reported = [&] {
        // The test on endedAt passes over a session that is still open, whose counts are not
        // final.
        return !records.Rows("SELECT counters FROM playSessions WHERE gameId = ? AND endedAt", {published.id}).empty();
    };
    // The report may reach the database after the menu is back, hence the polling.
    app.Until(reported, 5);
    const Json rows = records.Rows("SELECT counters FROM playSessions WHERE gameId = ? AND endedAt", {published.id});
    ASSERT_EQ(rows.size(), 1u);
    // The column holds JSON as text, so the value inside the row has to be parsed once more.
    const Json counters = Json::parse(rows[0]["counters"].get<std::string>());
    // Two lines were read, yet the dialogue counts once: the numbers are per dialogue and not per
    // line.
    EXPECT_EQ(counters["dialogueStarted"], 1);
    EXPECT_EQ(counters["dialogueCompleted"], 1);
}

}  // namespace
}  // namespace tavrik
