#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/graphs/graph_json.h"
#include "engine/io/files.h"
#include "engine/scene/transform.h"
#include "game/play/game_manager.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "tests/behaviours/graph_draft.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

constexpr std::string_view GameStart = "90f0190624036e380c248ed0286e85af";
constexpr std::string_view Wait = "0d783cab60fd446bb4d768334502687a";
constexpr std::string_view Position = "cd97c44597bc5789b83e425bba0c21e1";
constexpr std::string_view EndGame = "431622476a5e618fb3d25f971aa28e60";

class Behaviours : public GameJourney {
protected:
    /// The knight of the first journey: it waits 2 s, rises 5 in 1 s and wins.
    SaveGameSceneAsset& PutRisingKnight() {
        SaveGameSceneAsset& knight = PutPlayer();
        GraphDraft draft;
        const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
        draft.Add(GameStart, sequence);
        draft.Add(Wait, sequence, {{"SecondsToWait", 2.f}});
        const Guid rise =
            draft.Add(Position, sequence, {{"Action", 1}, {"Vector", Vector3{0, 5, 0}}, {"Seconds", 1.f}});
        draft.LinkSelf(rise);
        draft.Add(EndGame, sequence, {{"State", 0}});
        draft.GiveTo(game, knight);
        return knight;
    }

    static X_AIDesignerAgent& AgentOf(X_Asset& asset) { return *asset.aiDesignerAgent; }
};

TEST_F(Behaviours, AKnightWaitsRisesAndWinsInATestPlayAndComesBackUnchanged) {
    PutRisingKnight();
    Build();
    ASSERT_TRUE(Player().HasBehavior());
    const float ground = Player().transform->Position().y;
    StartTestPlay();
    app.Wait(1.5);
    EXPECT_NEAR(Player().transform->Position().y, ground, 0.5f);
    app.Wait(1.6);
    EXPECT_GT(Player().transform->Position().y, ground + 4);
    app.Until("You win!", 3);
    Choose("Back to building");
    AwaitEditor();
    EXPECT_NEAR(Player().transform->Position().y, ground, 0.5f);
    EXPECT_TRUE(Player().HasBehavior());
    app.Wait(1);
    SaveGameController::ForceSave(true);
    app.Wait(1);
    const auto stored = SaveGameController::GetSaveGameFromJson(ReadFile(DraftUtils::DraftFilePath(game.id)));
    ASSERT_EQ(stored->BehaviourGraphData.size(), 1u);
    EXPECT_EQ(stored->BehaviourGraphData[0].SubGraphData.size(), 1u);
    EXPECT_EQ(stored->AuthoringGraphData.size(), 1u);
    EXPECT_EQ(stored->AuthoringGraphData[0].AuthoringGraphJSON, game.AuthoringGraphData[0].AuthoringGraphJSON);

    // Again, after a test play: the graph is ready for the next start.
    StartTestPlay();
    app.Wait(3.1);
    EXPECT_GT(Player().transform->Position().y, ground + 4);
    app.Until("You win!", 3);
}

}  // namespace
}  // namespace tavrik
