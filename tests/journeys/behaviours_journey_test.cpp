/*
 * Plays behaviour graphs in running games. The usual path is to put assets in the game, build a
 * graph with GraphDraft, give it to an asset's record, and start a test play or a published game.
 * A record must have its graph before Build or Play, which make the scene from the records. The
 * tests then look at the scene, at the status of nodes, or at variables on the module's
 * blackboard, found again by the guid that the draft returned. Many checks depend on time, so a
 * node's seconds and the waits around it must be changed together.
 */
#include <functional>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "controls/cameras/cameras.h"
#include "core/messages/conditions.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/graphs/graph_json.h"
#include "engine/io/files.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_element.h"
#include "engine/scene/transform.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/connection/host_options.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "tests/behaviours/graph_draft.h"
#include "tests/journeys/game_journey.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

// Type ids of node kinds. GraphDraft::Add takes them to make a node, and a node in a running
// module can be recognised by comparing its Type().typeId with them.
constexpr std::string_view GameStart = "90f0190624036e380c248ed0286e85af";
constexpr std::string_view Wait = "0d783cab60fd446bb4d768334502687a";
constexpr std::string_view Position = "cd97c44597bc5789b83e425bba0c21e1";
constexpr std::string_view EndGame = "431622476a5e618fb3d25f971aa28e60";
constexpr std::string_view Rotate = "b004473832973b0d2fd864e5f3735066";
constexpr std::string_view Spawn = "d9dce3a92adb377470ca2e1cbb5df209";
constexpr std::string_view SetEnvironment = "304c359aad787c1f52a82b3decb9b235";
constexpr std::string_view GetEnvironment = "3b4334cab426b9c0ae4e5c8f49fe0729";
constexpr std::string_view SetWeather = "b7e8d27e81ceb2b12f9255fba118692b";
constexpr std::string_view WalkToVector = "bfc678e91289238a7775f1bff036d687";
constexpr std::string_view StartDialogue = "b720e6a73b1182b103aab8c7879565b5";
constexpr std::string_view CollidingWith = "23dacd7a8d9c47307952e18e454fc2b3";
constexpr std::string_view OnJump = "0e44462e495d4417f0bea5c6bb2e9e9b";
constexpr std::string_view OnInteract = "dfd2252f551b5b939554c87ee9a068d8";
constexpr std::string_view DestroyTarget = "0f46c1b6ff5ec4b58f7755e5eff0cb68";

class Behaviours : public GameJourney {
protected:
    /// The knight of the first journey: it waits 2 s, rises 5 in 1 s and wins.
    SaveGameSceneAsset& PutRisingKnight() {
        SaveGameSceneAsset& knight = PutPlayer();
        GraphDraft draft;
        // The children of the sequence run in the order they are added, each starting when the one
        // before it has finished.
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

    // Only for an asset that has an agent, such as one whose record was given a graph: the pointer
    // is used unchecked.
    static X_AIDesignerAgent& AgentOf(X_Asset& asset) { return *asset.aiDesignerAgent; }
};

TEST_F(Behaviours, AKnightWaitsRisesAndWinsInATestPlayAndComesBackUnchanged) {
    PutRisingKnight();
    Build();
    ASSERT_TRUE(Player().HasBehavior());
    const float ground = Player().transform->Position().y;
    StartTestPlay();
    app.Wait(1.5);
    // 1.5 s in, the wait of 2 s is still on, so the knight must not have left the ground.
    EXPECT_NEAR(Player().transform->Position().y, ground, 0.5f);
    // Makes about 3.1 s in all, just after the wait of 2 s and the rise of 1 s. The knight is then
    // near the top of its 5, before it can fall far.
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
    // The stored draft is read back from disk and compared with the graph the test wrote, so
    // anything that a test play left in the graph or added to it would show here.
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

TEST_F(Behaviours, APlaySaveResumesAWaitWhereItWasLeft) {
    SaveGameSceneAsset& knight = PutPlayer();
    GraphDraft draft;
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    draft.Add(GameStart, sequence);
    draft.Add(Wait, sequence, {{"SecondsToWait", 20.f}});
    draft.LinkSelf(draft.Add(Position, sequence, {{"Action", 1}, {"Vector", Vector3{0, 5, 0}}, {"Seconds", 0.5f}}));
    draft.GiveTo(game, knight);
    Play();
    app.Wait(8);
    AsyncSceneLoader::BackToMenu();
    app.Until([] { return !GameManager::IsActiveInScene() && !LoadingScreen::IsVisible(); });
    // The save is written by a queue, so the file is read only after the queue has run dry.
    Await(SaveQueue::Idle());
    const std::string progress = ReadFile(PlaySavegameController::SavegamePath() + game.id + ".json");
    // The graph's progress is stored as JSON inside a string of the JSON file, which is why the
    // text sought has its quotes escaped.
    EXPECT_THAT(progress, testing::HasSubstr(R"(\"Record\":\"TimerNodeSaveData\",\"Timer\":)"));

    GameData published;
    // The published game takes the draft's id, the same id that names the progress file read
    // above, and so goes on from that progress.
    published.id = published.slug = game.id;
    published.title = game.name;
    AsyncSceneLoader::Play(published, {}, std::make_shared<SaveGame>(game));
    AwaitRun();
    // It goes on from the last save, which a run writes every five seconds: the wait ends about 15 s after the run
    // restarts, not 20.
    GraphModule& module = *AgentOf(Player()).FirstGraph().modules.front();
    // True once the node that raises the knight has been reached, that is, once the wait is over.
    // The graph has a single Position node, so its type is enough to find it.
    const auto rising = [&] {
        for (const auto& node : module.Nodes()) {
            if (node->Type().typeId == Position) {
                return module.IsProcessed(*node);
            }
        }
        return false;
    };
    const float ground = Player().transform->Position().y;
    // With 5 s of the wait saved, 15 remain. After 13 s nothing may rise, and the 5 s allowed next
    // end at 18, before a wait begun anew would be over at 20.
    app.Wait(13);
    EXPECT_FALSE(rising());
    app.Until(rising, 5);
    // Half a second on, the rise of 5 m is all but done; the knight falls back once it ends.
    app.Wait(0.45);
    EXPECT_GT(Player().transform->Position().y, ground + 3.5f);
}

TEST_F(Behaviours, AGraphsTimeStandsStillWhileItsAgentIsOff) {
    PutPlayer();
    Put("x_crate", {4, 0, 4});
    // Taken after the last Put: the records live in a vector, and a reference taken earlier could
    // dangle once it grows. Record 0 is the player.
    SaveGameSceneAsset& crate = game.assetsInScene[1];
    GraphDraft draft;
    // Done starts false and is set right after the wait, so it tells whether the wait has ended.
    const Guid done = draft.Variable("Done", {GraphValueType::Bool, {}}, false);
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    draft.Add(Wait, sequence, {{"SecondsToWait", 1.f}});
    draft.Link(draft.Add(FlowNodes::SetVariable, sequence, {{"Value", true}}), "Variable", done);
    draft.GiveTo(game, crate);
    Build();
    StartTestPlay();
    const Ref<X_Asset> box = X_Assets::GuidToAssetMap.at(crate.Guid);
    const auto isDone = [&] {
        // Looks the variable up on each call, since its value changes as the graph runs. The type
        // asked for must be the one the variable holds, or std::get throws.
        return std::get<bool>(AgentOf(*box).FirstGraph().modules.front()->blackboard.Find(done)->value);
    };
    app.Wait(0.5);
    EXPECT_FALSE(isDone());
    AgentOf(*box).SetEnabled(false);
    app.Wait(2);
    EXPECT_FALSE(isDone());
    // Back, it waits the half second that was left.
    AgentOf(*box).SetEnabled(true);
    // 0.5 s before the pause and 0.3 s now make 0.8, short of the 1 s wait; 0.4 s more make 1.2.
    // Had the 2 s in between counted, Done would be true already.
    app.Wait(0.3);
    EXPECT_FALSE(isDone());
    app.Wait(0.4);
    EXPECT_TRUE(isDone());
}

// A crate destroys itself half a second in; a second in, its graph would set Done.
class DestroyedByItsGraph : public Behaviours, public testing::WithParamInterface<bool> {};

TEST_P(DestroyedByItsGraph, TheCrateDiesOrLeavesAndItsGraphStops) {
    // The same graph must stop in both cases, but in different ways: with health on the crate dies
    // and may stay in the scene, with health off it is removed.
    const bool hurtable = GetParam();
    PutPlayer();
    Put("x_crate", {4, 0, 4}, {{"IsHealthEnabled", hurtable ? "true" : "false"}});
    SaveGameSceneAsset& crate = game.assetsInScene[1];
    GraphDraft draft;
    const Guid done = draft.Variable("Done", {GraphValueType::Bool, {}}, false);
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    draft.Add(Wait, sequence, {{"SecondsToWait", 0.5f}});
    draft.LinkSelf(draft.Add(DestroyTarget, sequence));
    draft.Add(Wait, sequence, {{"SecondsToWait", 0.5f}});
    draft.Link(draft.Add(FlowNodes::SetVariable, sequence, {{"Value", true}}), "Variable", done);
    draft.GiveTo(game, crate);
    Build();
    StartTestPlay();
    const Ref<X_Asset> box = X_Assets::GuidToAssetMap.at(crate.Guid);
    ASSERT_EQ(box->Health->IsHealthEnabled(), hurtable);
    // Well past the second at which Done would be set if the graph went on.
    app.Wait(1.5);
    if (hurtable) {
        EXPECT_TRUE(box->Die->IsDead);
    } else {
        // Health that is off is never checked: without the removal the crate would stay, its graph running on.
        EXPECT_FALSE(X_Assets::Assets.ContainsPrimaryKey(box.InstanceId()));
        // A Ref to a destroyed object tests false, so the crate may be gone altogether or merely
        // inactive. Its agent is looked at below only if there is still a crate to ask.
        EXPECT_TRUE(!box || !box->sceneObject->IsActiveInHierarchy());
    }
    if (box) {
        EXPECT_FALSE(AgentOf(*box).started);
        EXPECT_FALSE(std::get<bool>(AgentOf(*box).FirstGraph().modules.front()->blackboard.Find(done)->value));
    }
}

INSTANTIATE_TEST_SUITE_P(Behaviours, DestroyedByItsGraph, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithHealth" : "WithHealthOff"; });

// The same graph on two crates, each turning a crate of its own: one agent has that module alone, so that its turn is
// updated on its own while the rest of the graph waits, the other a second module, so that it is ticked through its
// modules. Frame by frame they agree: as the turns go, as a wait beside them wakes, as each turn ends and the next
// begins, and once what they turn is gone.
TEST_F(Behaviours, ATurnUpdatedOnItsOwnKeepsStepWithOneTickedThroughItsModule) {
    constexpr std::string_view Math = "d362dd155da38d0e5c62e1adc65331c8";
    PutPlayer();
    // Records keep the order of these calls: 0 is the player, 1 and 2 are the crates that carry
    // the graph, 3 and 4 the crates they turn.
    for (const Vector3 at : {Vector3{4, 0, 4}, Vector3{-4, 0, 4}, Vector3{4, 0, -4}, Vector3{-4, 0, -4}}) {
        Put("x_crate", at);
    }
    GraphDraft draft;
    const Guid target = draft.Variable("Target", {GraphValueType::SceneObject, {}});
    const Guid turns = draft.Variable("Turns", {GraphValueType::Float, {}}, 0.f);
    const Guid woke = draft.Variable("Woke", {GraphValueType::Bool, {}}, false);
    // Two branches run side by side: one repeats a turn of 0.5 s and a count, the other waits 0.2
    // s and sets Woke. The wait therefore ends in the middle of the first turn.
    const Guid parallel = draft.Add(FlowNodes::Parallel, draft.graph->root);
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.Add(FlowNodes::Repeat, parallel));
    const Guid turn = draft.Add(
        Rotate, sequence, {{"Specific", true}, {"Action", 1}, {"Rotation", Vector3{0, 90, 0}}, {"Seconds", 0.5f}});
    draft.Link(turn, "Target", target);
    // Adds 1 to Turns after each finished turn, so a turn that is broken off is not counted.
    draft.Link(draft.Add(Math, sequence, {{"Operator", 0}, {"B", 1.f}}), "A", turns);
    const Guid waiting = draft.Add(FlowNodes::Sequence, parallel);
    draft.Add(Wait, waiting, {{"SecondsToWait", 0.2f}});
    draft.Link(draft.Add(FlowNodes::SetVariable, waiting, {{"Value", true}}), "Variable", woke);
    std::vector<SaveGameSceneAsset>& records = game.assetsInScene;
    // One draft serves both agents. Only the value given for Target differs, so any difference
    // between the two comes from how they are updated.
    draft.GiveTo(game, records[1], {{target, records[3].Guid}});
    draft.GiveTo(game, records[2], {{target, records[4].Guid}});
    // An empty graph gives this agent its second module, which keeps it from being updated by the
    // lone path. The size of 2 asserted below makes sure of it.
    GraphDraft().GiveTo(game, records[2]);
    Build();
    StartTestPlay();
    const auto assetOf = [&](std::size_t record) { return X_Assets::GuidToAssetMap.at(records[record].Guid); };
    GraphModule& alone = *AgentOf(*assetOf(1)).FirstGraph().modules.front();
    GraphModule& beside = *AgentOf(*assetOf(2)).FirstGraph().modules.front();
    ASSERT_EQ(AgentOf(*assetOf(2)).AllModules().size(), 2u);
    // Kept as Refs, which test false after the crates are destroyed; the comparison of angles
    // relies on that.
    const Ref<X_Asset> turned[] = {assetOf(3), assetOf(4)};
    const auto valueOf = [](GraphModule& module, const Guid& variable) {
        return module.blackboard.Find(variable)->value;
    };
    // Compares the two modules after every frame. Statuses and variables must be equal, angles
    // within 0.01 degrees, and the angles only while both crates exist. The frame number in the
    // message tells where they first parted.
    const auto agree = [&](int frame) {
        EXPECT_EQ(alone.FindNode(turn)->Status(), beside.FindNode(turn)->Status()) << frame;
        EXPECT_EQ(valueOf(alone, turns), valueOf(beside, turns)) << frame;
        EXPECT_EQ(valueOf(alone, woke), valueOf(beside, woke)) << frame;
        if (turned[0] && turned[1]) {
            EXPECT_NEAR(turned[0]->transform->EulerAngles().y, turned[1]->transform->EulerAngles().y, 0.01) << frame;
        }
    };
    bool offered = false;
    int frame = 0;
    // Turns goes up in whole steps, so the loop ends when it reads 2, after two turns of 0.5 s.
    // The limit of 200 frames stops the test if the count never gets there.
    for (; std::get<float>(valueOf(alone, turns)) < 1.5f; ++frame) {
        ASSERT_LT(frame, 200);
        app.Step();
        agree(frame);
        // Notes whether the lone path was ever open. Without this the comparison could pass with
        // both agents ticked in the same way, and prove nothing.
        offered |= alone.LoneQuickUpdate().update != nullptr;
    }
    // Its turn was updated on its own, and the wait beside it woke meanwhile.
    EXPECT_TRUE(offered);
    EXPECT_TRUE(std::get<bool>(valueOf(alone, woke)));
    // A third turn is under way: what the two turn goes.
    for (int more = 0; more < 10; ++more, ++frame) {
        app.Step();
        agree(frame);
    }
    ASSERT_EQ(alone.FindNode(turn)->Status(), NodeStatus::Running);
    // Both crates go between the same two frames, so both modules meet the loss in the same step
    // and can still be compared.
    DestroyNow(turned[0]->sceneObject);
    DestroyNow(turned[1]->sceneObject);
    for (int more = 0; more < 10; ++more, ++frame) {
        app.Step();
        agree(frame);
    }
    EXPECT_NE(alone.FindNode(turn)->Status(), NodeStatus::Running);
    // The third turn was broken off and must not be counted, so Turns stays at 2.
    EXPECT_EQ(std::get<float>(valueOf(alone, turns)), 2.f);
}

// A turn updated on its own stops on the next frame once the variable that names its target no longer names that
// crate, whichever way the variable was rewritten; a rewrite of another kind of value leaves it turning.
struct TargetRewrite {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Gets the variable that names the turned crate, the crate itself, and a float variable that
    // the turn does not use.
    std::function<void(Variable& target, X_Asset& crate, Variable& other)> rewrite;
    // Whether the turn must have ended one frame after the rewrite.
    bool stops;
};

const TargetRewrite targetRewrites[] = {
    {"Forgotten", [](Variable&, X_Asset& crate, Variable&) { GraphBehaviourUtils::ForgetObject(crate.sceneObject); },
     true},
    {"ReplacedByNoAsset",
     [](Variable&, X_Asset& crate, Variable&) {
         // What takes the crate's place is a bare scene object with no asset on it, so the
         // variable still names something, but nothing the turn can go on with.
         GraphBehaviourUtils::ReplaceObject(crate.sceneObject, SceneObject::Create("stand-in"));
     },
     true},
    {"ClearedAsThePanelDoes", [](Variable& target, X_Asset&, Variable&) { Rewrite(target.value, ObjectValue{}); },
     true},
    {"ANumberBesideItSet", [](Variable&, X_Asset&, Variable& other) { Rewrite(other.value, 2.f); }, false},
};

class TargetRewritten : public Behaviours, public testing::WithParamInterface<TargetRewrite> {};

TEST_P(TargetRewritten, ATurnUpdatedOnItsOwnSeesItOnTheNextFrame) {
    PutPlayer();
    Put("x_crate", {4, 0, 4});
    Put("x_crate", {-4, 0, 4});
    GraphDraft draft;
    const Guid target = draft.Variable("Target", {GraphValueType::SceneObject, {}});
    // Linked to no node: it is there to be rewritten in the case that must leave the turn alone.
    const Guid number = draft.Variable("Number", {GraphValueType::Float, {}}, 1.f);
    // The turn takes 5 s, far longer than the few frames stepped here, so if it stops, the rewrite
    // is the reason.
    const Guid turn = draft.Add(Rotate, draft.Add(FlowNodes::Repeat, draft.graph->root),
                                {{"Specific", true}, {"Action", 1}, {"Rotation", Vector3{0, 90, 0}}, {"Seconds", 5.f}});
    draft.Link(turn, "Target", target);
    std::vector<SaveGameSceneAsset>& records = game.assetsInScene;
    draft.GiveTo(game, records[1], {{target, records[2].Guid}});
    Build();
    StartTestPlay();
    GraphModule& module = *AgentOf(*X_Assets::GuidToAssetMap.at(records[1].Guid)).FirstGraph().modules.front();
    const Ref<X_Asset> crate = X_Assets::GuidToAssetMap.at(records[2].Guid);
    // Steps until the module offers its turn for updating on its own, and gives up after 20
    // frames. A rewrite made earlier would test the ordinary path instead.
    for (int frame = 0; !module.LoneQuickUpdate().update; ++frame) {
        ASSERT_LT(frame, 20);
        app.Step();
    }
    // One frame updated on its own.
    app.Step();
    ASSERT_EQ(module.FindNode(turn)->Status(), NodeStatus::Running);
    GetParam().rewrite(*module.blackboard.Find(target), *crate, *module.blackboard.Find(number));
    app.Step();
    EXPECT_EQ(module.FindNode(turn)->Status() != NodeStatus::Running, GetParam().stops);
    // A turn of 90 degrees in 5 s goes on by about 0.3 a frame.
    const float after = crate->transform->EulerAngles().y;
    // The first angle was read after the frame that saw the rewrite, so only the movement of this
    // later frame is measured.
    app.Step();
    const float turned = std::abs(crate->transform->EulerAngles().y - after);
    // The limit of 0.1 lies between a crate at rest and the step of about 0.3 that a running turn
    // makes.
    EXPECT_EQ(turned > 0.1f, !GetParam().stops) << turned;
}

INSTANTIATE_TEST_SUITE_P(Behaviours, TargetRewritten, testing::ValuesIn(targetRewrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Behaviours, ASpawnerFillsTheFieldWithinItsLimitWhileItsTemplateWaitsAside) {
    PutPlayer();
    Put("x_crate", {4, 0, 4});
    SaveGameSceneAsset& knight = game.assetsInScene[0];
    SaveGameSceneAsset& crate = game.assetsInScene[1];
    // Where the template stood when built, kept to check that it returns there after the test
    // play.
    const Vector3 home = crate.position;
    GraphDraft turning;
    const Guid turn = turning.Add(FlowNodes::Repeat, turning.graph->root);
    turning.LinkSelf(turning.Add(Rotate, turn, {{"Action", 1}, {"Rotation", Vector3{0, 90, 0}}, {"Seconds", 0.5f}}));
    turning.GiveTo(game, crate);
    GraphDraft spawner;
    const Guid source = spawner.Variable("Crate", {GraphValueType::SceneObject, {}});
    const Guid repeat = spawner.Add(FlowNodes::Repeat, spawner.graph->root);
    // Sits directly under a Repeat with no wait, so it asks for copies as fast as the graph runs
    // and soon meets the limit.
    spawner.Link(spawner.Add(Spawn, repeat, {{"Position", Vector3{0, 1, 8}}}), "Object", source);
    spawner.GiveTo(game, knight, {{source, crate.Guid}});
    Build();
    StartTestPlay();
    app.Wait(2);
    const auto crates = X_Assets::GetAssetsBySlug("x_crate", true);
    // 50 copies and the template itself. The 2 s waited lie within the 5 s over which spawns are
    // counted, so no further copy is allowed yet.
    EXPECT_EQ(crates.size(), 51u);
    const Ref<X_Asset> original = X_Assets::GuidToAssetMap.at(crate.Guid);
    EXPECT_EQ(original->transform->Position(), GraphBehaviourUtils::OffScreenPosition);
    EXPECT_THAT(
        BehavioursErrorToastHelper::messages,
        testing::Contains("You exceeded the maximum spawn limit of 50 objects over a 5 second time frame. Spawn "
                          "less objects, or wait longer before spawning more."));
    // The copies play their own graphs: each turns.
    const X_Asset* copy = crates.back().Get() == original.Get() ? crates.front().Get() : crates.back().Get();
    const float before = copy->transform->EulerAngles().y;
    // At 90 degrees in 0.5 s a copy turns about 45 in this time, far above the 5 asked for.
    // Passing 360 does no harm: from 350 to 35 the difference is 315.
    app.Wait(0.25);
    EXPECT_GT(std::abs(copy->transform->EulerAngles().y - before), 5);
    // The template stays where it was parked.
    EXPECT_EQ(original->transform->Position(), GraphBehaviourUtils::OffScreenPosition);
    StopTestPlay();
    app.Wait(0.5);
    // The end of the test play must remove the copies and bring the template back from where it
    // was parked.
    EXPECT_EQ(X_Assets::GetAssetsBySlug("x_crate", true).size(), 1u);
    EXPECT_LT(Distance(X_Assets::GuidToAssetMap.at(crate.Guid)->transform->Position(), home), 0.5f);
}

TEST_F(Behaviours, WithoutGravityACrateFloatsAndTheRainComes) {
    PutPlayer();
    Put("x_crate", {4, 0, 4});
    SaveGameSceneAsset& knight = game.assetsInScene[0];
    const SaveGameSceneAsset& crate = game.assetsInScene[1];
    GraphDraft draft;
    // Starts at 1, so the 0 read at the end shows that GetEnvironment wrote the value set just
    // before it.
    const Guid read = draft.Variable("Gravity", {GraphValueType::Float, {}}, 1.f);
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    draft.Add(GameStart, sequence);
    draft.Add(SetEnvironment, sequence, {{"EnvironmentStat", 0}, {"Action", 0}, {"Value", 0.f}});
    draft.Link(draft.Add(GetEnvironment, sequence, {{"EnvironmentStat", 0}}), "Value", read);
    draft.Add(SetWeather, sequence, {{"Weather", 1}});
    draft.GiveTo(game, knight);
    Build();
    StartTestPlay();
    app.Wait(0.5);
    // Lifted and let go, it stays in the air.
    const Ref<X_Asset> box = X_Assets::GuidToAssetMap.at(crate.Guid);
    // With ordinary gravity a fall of 3 m takes about 0.8 s. Still being this high after 1.5 s and
    // more shows that the crate really floats.
    box->transform->SetPosition(box->transform->Position() + Vector3{0, 3, 0});
    const float lifted = box->transform->Position().y;
    app.Until([] { return Scene::Settings.CustomWeatherEffect == "x_weather_rain2"; }, 10);
    app.Wait(1.5);
    EXPECT_EQ(Physics::Gravity().y, 0);
    EXPECT_NEAR(box->transform->Position().y, lifted, 0.2f);
    EXPECT_EQ(std::get<float>(AgentOf(Player()).FirstGraph().modules.front()->blackboard.Find(read)->value), 0);
    EXPECT_TRUE(TavrikAssetBundles::GetLoadedSceneObjectBySlug("x_weather_rain2"));
    StopTestPlay();
    app.Wait(0.5);
    // Gravity is shared by the whole scene, so stopping the test play must put it back for
    // building.
    EXPECT_LT(Physics::Gravity().y, -1);
}

TEST_F(Behaviours, AnOrcWalksWhereItIsSentAndAWalkerThatCannotFindAPathFails) {
    PutPlayer();
    const SaveGameSceneAsset& orc = Put("x_orc", {12, 0, 0});
    GraphDraft draft;
    // The way is at least 40 long, which takes more than 13 s at speed 3. The orc is therefore
    // still walking when its status is read after 2 s.
    const Guid walk = draft.Add(WalkToVector, draft.graph->root,
                                {{"Specific", true}, {"Action", 1}, {"Vector", Vector3{0, 0, 40}}, {"Speed", 3.f}});
    draft.LinkSelf(walk);
    draft.GiveTo(game, game.assetsInScene.back());
    Build();
    StartTestPlay();
    app.Wait(0.5);
    const Ref<X_Asset> walker = X_Assets::GuidToAssetMap.at(orc.Guid);
    const Vector3 start = walker->transform->Position();
    app.Wait(1.5);
    GraphModule& module = *AgentOf(*walker).FirstGraph().modules.front();
    EXPECT_EQ(module.FindNode(walk)->Status(), NodeStatus::Running);
    EXPECT_GT(walker->transform->Position().z - start.z, 1);
    // Taken away in the middle of the walk: the node must then report Failure and not stay Running
    // towards a goal it cannot reach.
    walker->CharacterAsset->AI->Pathfinder = nullptr;
    app.Wait(0.2);
    EXPECT_EQ(module.FindNode(walk)->Status(), NodeStatus::Failure);
}

TEST_F(Behaviours, AGraphStartsADialogueThatIsReadLineByLineAndGivesTheControlsBack) {
    PutPlayer();
    Put("x_orc", {0, 0, 4});
    SaveGameSceneAsset& knight = game.assetsInScene[0];
    SaveGameSceneAsset& orc = game.assetsInScene[1];
    // The empty second line checks that a line without text is stepped over by a press and adds no
    // bubble.
    orc.dialogueData.dialogueBubbleData = {{DialogueBubbleType::Other, "Halt, <b>stranger</b>."},
                                           {DialogueBubbleType::Player, ""},
                                           {DialogueBubbleType::Player, "I come in peace."}};
    GraphDraft draft;
    const Guid partner = draft.Variable("Partner", {GraphValueType::SceneObject, {}});
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    draft.Add(GameStart, sequence);
    draft.Add(Wait, sequence, {{"SecondsToWait", 1.f}});
    draft.Link(draft.Add(StartDialogue, sequence), "Target", partner);
    draft.GiveTo(game, knight, {{partner, orc.Guid}});
    Play();
    // The markup is looked for letter by letter: the line must be shown as it was typed, not in
    // bold.
    app.Until("Halt, <b>stranger</b>.", 5);
    ASSERT_TRUE(Gui::DialogueIngame->IsActive);
    // The dialogue holds the controls while it is open. They are checked again after the last
    // line, when they must be free.
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    EXPECT_TRUE(app.IsVisible("Next"));
    EXPECT_EQ(GameManager::GamePlaySession.dialogueStarted, 1);
    // The empty line takes a press of its own and shows nothing.
    app.Tap("Next");
    app.Wait(0.1);
    EXPECT_EQ(Gui::DialogueIngame->Dialogue->bubbles.size(), 1u);
    // The E key moves the dialogue on just as the button does.
    app.Key("E", 0.05);
    app.Until("I come in peace.", 2);
    // After the last line a tap anywhere ends it.
    app.TapAt({200, 200});
    app.Wait(0.2);
    EXPECT_FALSE(Gui::DialogueIngame->IsActive);
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
    // Counted apart from the start: a dialogue is completed only once it has been read to its end,
    // which also marks the orc's dialogue as read.
    EXPECT_EQ(GameManager::GamePlaySession.dialogueCompleted, 1);
    EXPECT_TRUE(X_Assets::GuidToAssetMap.at(orc.Guid)->Dialogue->DialogueData->HasDialogueBeenRead);
}

TEST_F(Behaviours, APlatformHearsACrateLandOnItStayAndLeave) {
    // Out of the way, so that the crate is what lands on the block.
    PutPlayer({-6, 0, 0});
    Put("x_block", {4, 0, 4});
    // Put above the block at the same x and z, so that it falls onto it when the play starts.
    Put("x_crate", {4, 6, 4});
    SaveGameSceneAsset& block = game.assetsInScene[1];
    const SaveGameSceneAsset& crate = game.assetsInScene[2];
    GraphDraft draft;
    const Guid landed = draft.Variable("Landed", {GraphValueType::Int, {}}, 0);
    const Guid stays = draft.Variable("Stays", {GraphValueType::Int, {}}, 0);
    const Guid left = draft.Variable("Left", {GraphValueType::Int, {}}, 0);
    const Guid other = draft.Variable("Crate", {GraphValueType::SceneObject, {}});
    const Guid repeat = draft.Add(FlowNodes::Repeat, draft.graph->root);
    const Guid contact = draft.Add(CollidingWith, repeat, {{"SpecificTarget", true}, {"SpecificObject", true}});
    draft.LinkSelf(contact);
    draft.Link(contact, "Object", other);
    // Each phase of the contact has a port of its own, and each port leads to a node that sets its
    // own variable. The three values thus tell which phases were reported.
    for (const auto& [port, variable] : {std::pair{"Start", landed}, {"While", stays}, {"End", left}}) {
        const Guid set = draft.graph->AddNode(FlowNodes::SetVariable)->guid;
        draft.graph->Link(contact, set, port);
        draft.Link(set, "Variable", variable);
        draft.graph->SetSlot(set, "Value", 1);
    }
    draft.GiveTo(game, block, {{other, crate.Guid}});
    Build();
    StartTestPlay();
    GraphModule& module = *AgentOf(*X_Assets::GuidToAssetMap.at(block.Guid)).FirstGraph().modules.front();
    const auto value = [&](const Guid& variable) { return std::get<int>(module.blackboard.Find(variable)->value); };
    app.Until([&] { return value(landed) == 1; }, 4);
    app.Until([&] { return value(stays) == 1; }, 2);
    // Looked at while the crate rests on the block, so an end reported too early, for instance
    // right after the landing, would fail here.
    EXPECT_EQ(value(left), 0);
    // Carried off the platform, it leaves it.
    const Ref<X_Asset> box = X_Assets::GuidToAssetMap.at(crate.Guid);
    // Moved at once to a far place, without sliding over the edge: the end of the contact must be
    // noticed all the same.
    box->transform->SetPosition({-20, 1, -20});
    app.Until([&] { return value(left) == 1; }, 2);
}

TEST_F(Behaviours, AKnightHearsItsOwnJumpAndNotAnotherKnights) {
    PutPlayer();
    Put("x_knight", {6, 0, 6});
    SaveGameSceneAsset& knight = game.assetsInScene[0];
    const SaveGameSceneAsset& other = game.assetsInScene[1];
    // If the other knight were playable, the key pressed below might not belong to the knight that
    // listens.
    ASSERT_FALSE(other.isPlayable);
    GraphDraft draft;
    const Guid jumped = draft.Variable("Jumped", {GraphValueType::Int, {}}, 0);
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    // Bound to the knight itself, so the event must be its own jump and not just any knight's.
    draft.LinkSelf(draft.Add(OnJump, sequence, {{"Specific", true}}));
    const Guid set = draft.Add(FlowNodes::SetVariable, sequence, {{"Value", 1}});
    draft.Link(set, "Variable", jumped);
    draft.GiveTo(game, knight);
    Build();
    StartTestPlay();
    app.Wait(1);
    GraphModule& module = *AgentOf(Player()).FirstGraph().modules.front();
    const auto value = [&] { return std::get<int>(module.blackboard.Find(jumped)->value); };
    X_Asset& npc = *X_Assets::GuidToAssetMap.at(other.Guid);
    // The jump must really start, or the 0 checked after it would prove nothing.
    ASSERT_TRUE(npc.Jump && npc.Jump->StartJump());
    app.Wait(0.5);
    EXPECT_EQ(value(), 0);
    app.Key("Space", 0.1);
    app.Until([&] { return value() == 1; }, 2);
}

TEST_F(Behaviours, ACrateHearsADoubleTapAndNotASingleOne) {
    PutPlayer();
    Put("x_crate", {0, 0, 5});
    SaveGameSceneAsset& crate = game.assetsInScene[1];
    GraphDraft draft;
    const Guid tapped = draft.Variable("Tapped", {GraphValueType::Int, {}}, 0);
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    draft.LinkSelf(draft.Add(OnInteract, sequence, {{"Specific", true}, {"Action", 1}}));
    const Guid set = draft.Add(FlowNodes::SetVariable, sequence, {{"Value", 1}});
    draft.Link(set, "Variable", tapped);
    draft.GiveTo(game, crate);
    Build();
    StartTestPlay();
    app.Wait(1);
    X_Asset& box = *X_Assets::GuidToAssetMap.at(crate.Guid);
    GraphModule& module = *AgentOf(box).FirstGraph().modules.front();
    const auto value = [&] { return std::get<int>(module.blackboard.Find(tapped)->value); };
    const Vector3 point = Cameras::ActiveCamera->WorldToScreen(box.transform->Position() + Vector3{0, 0.5f, 0});
    // WorldToScreen measures y from the bottom and a tap from the top: on a screen 1000 high, 300
    // becomes 700. The point is raised 0.5 above the crate's origin to land on its body.
    const Vector2 onScreen{point.x, Screen::Size().y - point.y};
    app.TapAt(onScreen);
    // Long enough that this tap cannot pair with the next one, so the two taps below are the only
    // double tap.
    app.Wait(1);
    EXPECT_EQ(value(), 0);
    app.TapAt(onScreen);
    app.TapAt(onScreen);
    app.Until([&] { return value() == 1; }, 2);
}

TEST_F(Behaviours, AnOrcWithADialogueTalksWhenThePlayerInteractsInsteadOfFighting) {
    PutPlayer();
    // Near enough to talk to.
    Put("x_orc", {0, 0, 1.8f});
    game.assetsInScene[1].dialogueData.dialogueBubbleData = {{DialogueBubbleType::Other, "We need not fight."}};
    // Copied, as it is needed after the play has started to find the orc in the scene.
    const GraphGuid orc = game.assetsInScene[1].Guid;
    Play();
    app.Wait(1);
    // Noted before the talk: equal health at the end shows that the orc did not strike.
    const float health = Player().Health->CurrentHitpoints;
    app.Key("E", 0.05);
    app.Until("We need not fight.", 3);
    X_Asset& partner = *X_Assets::GuidToAssetMap.at(orc);
    // While they talk, the orc's targeting holds the player as its partner in dialogue. It must
    // let go of the player when the dialogue ends, as checked below.
    EXPECT_EQ(partner.CharacterAsset->AI->Targetting->DialogueTarget.Get(), &Player());
    // One line: no next button, and a tap ends it.
    EXPECT_FALSE(app.IsVisible("Next"));
    // Time in which an orc that still fought would reach the player, who stands only 1.8 away.
    app.Wait(2);
    app.TapAt({200, 200});
    app.Wait(0.3);
    EXPECT_FALSE(Gui::DialogueIngame->IsActive);
    EXPECT_FALSE(partner.CharacterAsset->AI->Targetting->DialogueTarget);
    EXPECT_EQ(Player().Health->CurrentHitpoints, health);
}

}  // namespace
}  // namespace tavrik
