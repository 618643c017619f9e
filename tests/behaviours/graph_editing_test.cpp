/*
 * Plays the editor as a creator would and checks that behaviour graphs survive duplicating,
 * deleting, undoing and saving. PutKnightWithTwoGraphs writes the graphs into the savegame before
 * Edit opens it, so the modules are loaded from their JSON as in a real draft. The tests then look
 * at two places: the live assets, for the modules they run, and the stored draft, for what was
 * written to disk.
 */
#include "assets/model/x_assets.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "editor/selection/select_and_drag.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "tests/behaviours/graph_draft.h"
#include "tests/editor/editor_journey.h"

namespace tavrik {
namespace {

constexpr std::string_view Wait = "0d783cab60fd446bb4d768334502687a";
constexpr std::string_view Rotate = "b004473832973b0d2fd864e5f3735066";

class GraphEditing : public EditorJourney {
protected:
    /// A knight with two modules: one turns it, one waits.
    int PutKnightWithTwoGraphs() {
        PutPlayer({-4, 0, -4});
        Put("x_knight", {3, 0, 3});
        // This reference into the vector holds only until the next asset is put, so callers get
        // the id instead.
        SaveGameSceneAsset& knight = game.assetsInScene.back();
        GraphDraft turning, waiting;
        const Guid repeat = turning.Add(FlowNodes::Repeat, turning.graph->root);
        turning.LinkSelf(
            turning.Add(Rotate, repeat, {{"Action", 1}, {"Rotation", Vector3{0, 90, 0}}, {"Seconds", 1.f}}));
        waiting.Add(Wait, waiting.graph->root, {{"SecondsToWait", 30.f}});
        turning.GiveTo(game, knight);
        waiting.GiveTo(game, knight);
        return knight.id;
    }

    std::shared_ptr<SaveGame> StoredDraft() {
        // The save is forced and given a second to reach the disk, because the draft is read back
        // from its file and not from memory.
        SaveGameController::ForceSave(true);
        app.Wait(1);
        return SaveGameController::GetSaveGameFromJson(ReadFile(DraftUtils::DraftFilePath(game.id)));
    }

    static const GraphData* GraphsOf(const SaveGame& saved, const GraphGuid& asset) {
        const auto found = std::ranges::find(saved.BehaviourGraphData, asset, &GraphData::SaveGameAssetGuid);
        // The result points into the given savegame, which must outlive it; null means that the
        // asset has no graphs stored.
        return found == saved.BehaviourGraphData.end() ? nullptr : &*found;
    }

    static Object* SelfOf(const GraphModule& module) {
        for (const Variable& variable : module.blackboard.variables) {
            if (variable.name == "Self") {
                return AsObject(variable.value);
            }
        }
        return nullptr;
    }
};

TEST_F(GraphEditing, ADuplicateRunsBothModulesAsItselfAndAnUndoneDeleteBringsThemBack) {
    const int knight = PutKnightWithTwoGraphs();
    Edit();
    X_AIDesignerAgent& original = *Asset(knight).aiDesignerAgent;
    ASSERT_EQ(original.FirstGraph().modules.size(), 2u);

    Select(knight);
    app.Tap("Duplicate");
    X_Asset* copy = SelectAndDrag::SelectedAsset;
    // Duplicating moves the selection to the copy, which is how the test gets hold of it.
    ASSERT_TRUE(copy && copy != &Asset(knight));
    const BehaviourGraph& copied = copy->aiDesignerAgent->FirstGraph();
    ASSERT_EQ(copied.modules.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Both knights share the authoring graph, compared here by pointer, but each module has a
        // blackboard of its own in which Self is the knight that runs it. A copy that kept the old
        // Self would turn the original.
        EXPECT_EQ(copied.modules[i]->authoring, original.FirstGraph().modules[i]->authoring);
        EXPECT_EQ(SelfOf(*copied.modules[i]), copy->sceneObject);
        EXPECT_EQ(SelfOf(*original.FirstGraph().modules[i]), Asset(knight).sceneObject);
    }
    EXPECT_TRUE(X_Assets::CustomLogicAssets.contains(copy->InstanceId()));
    const GraphGuid copyGuid = copy->GUID;

    Select(knight);
    DropOnBin(knight);
    EXPECT_FALSE(X_Assets::GetAssetById(knight));
    Undo();
    // From here the knight is looked up again by its id, as the object that undo brings back need
    // not be the deleted one.
    ASSERT_TRUE(X_Assets::GetAssetById(knight));
    EXPECT_EQ(Asset(knight).aiDesignerAgent->FirstGraph().modules.size(), 2u);
    EXPECT_EQ(SelfOf(*Asset(knight).aiDesignerAgent->FirstGraph().modules[0]), Asset(knight).sceneObject);

    const auto saved = StoredDraft();
    // Two assets with two modules each make four stored modules.
    for (const GraphGuid& guid : {Asset(knight).GUID, copyGuid}) {
        const GraphData* graphs = GraphsOf(*saved, guid);
        ASSERT_TRUE(graphs);
        EXPECT_EQ(graphs->SubGraphData.size(), 2u);
    }
    // Shared authoring graphs are stored once.
    EXPECT_EQ(saved->AuthoringGraphData.size(), 2u);
}

TEST_F(GraphEditing, ADamagedModuleIsToldOfAndKeptAsItCameWhileTheOthersRun) {
    const int knight = PutKnightWithTwoGraphs();
    Put("x_crate", {0, 0, 3});
    SaveGameSceneAsset& crate = game.assetsInScene.back();
    // The text breaks off before its brackets close, and its guid is not one, so no module can be
    // made of it. It is put into the records by hand, since GiveTo writes only what a built module
    // gives.
    const std::string damaged = R"({"format":1,"nodes":[{"guid":"not one")";
    game.BehaviourGraphData.push_back({crate.Guid, GraphGuid::New(), {{GraphGuid::New(), GraphGuid::New(), damaged}}});
    Edit();
    EXPECT_TRUE(Asset(crate.id).HasBehavior());
    EXPECT_EQ(Asset(knight).aiDesignerAgent->FirstGraph().modules.size(), 2u);
    app.Until("The behaviour of x_crate could not be read. It is kept as it was.", 5);

    const auto saved = StoredDraft();
    const GraphData* graphs = GraphsOf(*saved, crate.Guid);
    ASSERT_TRUE(graphs);
    ASSERT_EQ(graphs->SubGraphData.size(), 1u);
    // Saving has to write the unreadable text back character for character, or the creator's work
    // would be lost with the first save.
    EXPECT_EQ(graphs->SubGraphData[0].AiDesignerGraphDataJson, damaged);
}

}  // namespace
}  // namespace tavrik
