#include "assets/model/x_asset.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "core/config/app_config.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engine/graphs/authoring/graph_sheets.h"
#include "engine/graphs/authoring/graph_view.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text_label.h"
#include "tests/editor/editor_journey.h"
#include "ui/editor/behaviours/behaviour_panels.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

/// The phone editor in a development run, where the asset menu offers Logic.
class GraphEditorJourney : public EditorJourney {
protected:
    void SetUp() override { AppConfig::Instance().environment = WebEnvType::Staging; }
    void TearDown() override {
        AppConfig::Instance().environment = WebEnvType::Production;
        EditorJourney::TearDown();
    }

    static GraphAuthoringView& View() { return *GraphEditorRuntimeBehaviour::Open()->aiDesignerEditor; }
    static const NodeDef* NodeNamed(const std::string& name) {
        for (const NodeDef& node : View().Graph()->nodes) {
            if (NodeTypes::Find(node.typeId)->displayName == name) {
                return &node;
            }
        }
        return nullptr;
    }

    static std::string AssignedText() {
        return SceneObject::Find("Variable Goal")
            ->GetComponent<BehaviourSceneObjectUiCellView>()
            ->assignedVariableName->Text();
    }

    void AddNode(const std::string& tab, const std::string& search, const std::string& name) {
        app.Tap("GraphAdd");
        app.Until("AddSheet/Tabs");
        app.Tap("AddSheet/Tabs/" + tab);
        app.Tap("AddSheet/Search");
        app.Key("Ctrl+A");
        app.Type(search);
        app.Wait(0.1);
        app.Tap("Add " + name);
        app.Until([&] { return NodeNamed(name) != nullptr; });
    }
};

TEST_F(GraphEditorJourney, APhoneCreatorDrawsABehaviourAndAssignsItsTarget) {
    const int knight = Put("x_knight", {0, 0, 0}).id;
    Put("x_chest", {4, 0, 0});
    Edit();
    Select(knight);
    app.Tap("OpenLogic");
    app.Until("AddLogic");
    EXPECT_FALSE(app.IsVisible("EditLogic"));
    EXPECT_FALSE(app.IsVisible("RemoveLogic"));

    app.Tap("AddLogic");
    app.Until("GraphClose");
    EXPECT_EQ(Gui::State, GuiState::GraphEditor);
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    ASSERT_EQ(View().Graph()->nodes.size(), 1u);

    // The Logic tab's search finds Wait; Start and Wait are wired by two taps.
    AddNode("Logic", "wait", "Wait");
    EXPECT_FALSE(View().addSheet->IsOpen());
    app.Tap("Node Start/Output");
    app.Tap("Node Wait");
    EXPECT_EQ(View().Graph()->nodes[0].children, std::vector<Guid>{NodeNamed("Wait")->guid});

    // A scene-object variable, named Goal on the blackboard.
    app.Tap("GraphBlackboard");
    app.Until("BlackboardSheet/New/AddVariable");
    app.Tap("BlackboardSheet/New/AddVariable");
    app.Tap("Variable SceneObject/Name");
    app.Key("Ctrl+A");
    app.Type("Goal");
    app.Key("Return");
    app.Wait(0.1);
    ASSERT_EQ(View().Graph()->variables.size(), 2u);
    EXPECT_EQ(View().Graph()->variables[1].name, "Goal");
    app.Shot("/tmp/grapheditor-j1.png");

    app.Tap("GraphClose");
    app.Until("EditLogic");
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
    EXPECT_EQ(Gui::State, GuiState::Editor);
    EXPECT_TRUE(app.IsVisible("RemoveLogic"));
    EXPECT_TRUE(app.IsVisible("Variable Goal"));
    EXPECT_EQ(AssignedText(), "Not assigned");
    app.Shot("/tmp/grapheditor-j2.png");

    // Assigning closes the list for a banner; a tap on the chest brings it back with the chest's name.
    const Ref<BehaviourSceneObjectUiCellView> cell =
        SceneObject::Find("Variable Goal")->GetComponent<BehaviourSceneObjectUiCellView>();
    app.Tap("Variable Goal/Assign");
    app.Until("Tap an asset");
    cell->OnAssignStart();  // A second press as the list goes starts no second pick.
    EXPECT_FALSE(UiManager::IsPanelOpen<BehavioursListUIPanel>());
    app.Shot("/tmp/grapheditor-j3.png");
    app.TapAt(PointOf(2));
    app.Until("Variable Goal");
    EXPECT_EQ(AssignedText(), "x_chest");
    EXPECT_EQ(Gui::State, GuiState::Editor);
    EXPECT_EQ(Asset(knight).VariableToSceneObjectGuidMap.size(), 2u);
    app.Tap("CloseLogic");
    app.Wait(0.3);
    app.Tap("OpenLogic");
    app.Until("Variable Goal");
    EXPECT_EQ(AssignedText(), "x_chest");
}

}  // namespace
}  // namespace tavrik
