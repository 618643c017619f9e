/*
 * Draws behaviour graphs in the phone and Studio editors by taps, drags and typing, then checks
 * the graph, the variables' cells and what is there after the app was killed. Helpers open the
 * Logic list or foldout and add nodes, and the tests read the graph through the open editor's view
 * or the asset's agent. The kill tests do their edits in a child process that ends in a crash and
 * compare after Reopen. They run once with a server up and once with it stopped just before the
 * change.
 */
#include <memory>
#include <string>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "core/config/app_config.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "editor/selection/select_and_drag.h"
#include "engine/graphs/authoring/graph_sheets.h"
#include "engine/graphs/authoring/graph_view.h"
#include "engine/input/input_feed.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "savegames/save_queue.h"
#include "server/local_server.h"
#include "tests/behaviours/graph_draft.h"
#include "tests/editor/editor_journey.h"
#include "tests/journeys/own_server_journey.h"
#include "tools/drive/driver.h"
#include "tools/drive/targets.h"
#include "ui/editor/behaviours/behaviour_panels.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

/// Whether a kill journey's run loses its server just before the change that the kill must not lose.
enum class Server { Up, Stopped };

std::string ServerName(const testing::TestParamInfo<Server>& info) {
    return info.param == Server::Up ? "WithTheServerUp" : "WithTheServerStopped";
}

/// The run of a kill journey that stops its server starts one of its own, as the shared one lives in the test's
/// process and goes on serving. The app cannot start without a server, so the reopening has that one back, on the same
/// port and folder, holding the draft as it was before the change.
class ServerOfTheRun {
public:
    // The port doubles as the switch: it stays 0 with Server::Up, and the other methods then do
    // nothing. Otherwise it is the port of the shared server. The object must exist before the
    // child starts, so that both processes know the port.
    explicit ServerOfTheRun(Server server) {
        if (server == Server::Stopped) {
            port = ServerToRestart(Settings().dataFolder)->Port();
        }
    }

    /// In the run, before the app starts.
    void Start(std::string& serverUrl) {
        // The url is overwritten only when a server is started here; with port 0 the caller's url
        // stays as it is.
        if (port != 0) {
            own = std::make_unique<server::LocalServer>(Settings());
            serverUrl = own->Url();
        }
    }
    // Destroying the server is what ends it. With Server::Up there is none of its own, and the
    // reset does nothing.
    void Stop() { own.reset(); }
    // The run's server lived in the child process, so the test's process starts another from the
    // same settings. Port and folder match, and the folder still holds the draft as it was before
    // the server stopped.
    void BeforeReopening(std::string& serverUrl) { Start(serverUrl); }

private:
    server::ServerSettings Settings() const {
        return {.dataFolder = JoinPath(DataFolder(), "server of the run"), .port = port};
    }

    int port = 0;
    std::unique_ptr<server::LocalServer> own;
};

/// The phone editor in a development run, where the asset menu offers Logic.
class GraphEditorJourney : public EditorJourney {
protected:
    void SetUp() override { AppConfig::Instance().environment = WebEnvType::Staging; }
    // AppConfig is shared by the whole process, so the environment is set back here. Otherwise
    // tests that run later would also see the Logic button.
    void TearDown() override {
        AppConfig::Instance().environment = WebEnvType::Production;
        EditorJourney::TearDown();
    }

    // Works only while the graph editor is open, as the result of Open is used unchecked.
    static GraphAuthoringView& View() { return *GraphEditorRuntimeBehaviour::Open()->aiDesignerEditor; }
    // Returns the first node whose type has this display name, or null. The pointer leads into the
    // graph's own list, which may move when a node is added, so tests that go on editing keep the
    // node's Guid instead.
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

    /// A knight's new graph in the editor, from its Logic list.
    int OpenNewGraph() {
        const int knight = Put("x_knight", {0, 0, 0}).id;
        Edit();
        Select(knight);
        app.Tap("OpenLogic");
        app.Tap("AddLogic");
        app.Until("GraphClose");
        return knight;
    }

    // Goes through the add sheet as a user does. Ctrl+A makes the typed text replace an earlier
    // search. The wait at the end ends as soon as any node has this name, so it only proves the
    // adding of the first one of its kind.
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
    // The editor's own controls are shut off while the graph is open, or typing into a search
    // would also move the camera or delete assets. They must be allowed again after closing.
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    // A new graph is not empty: it already holds Start, which is why nodes[0] is Start from here
    // on.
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
    // One variable is there before the creator adds any, so the new one is the second and is found
    // at index 1.
    ASSERT_EQ(View().Graph()->variables.size(), 2u);
    EXPECT_EQ(View().Graph()->variables[1].name, "Goal");

    app.Tap("GraphClose");
    app.Until("EditLogic");
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
    EXPECT_EQ(Gui::State, GuiState::Editor);
    EXPECT_TRUE(app.IsVisible("RemoveLogic"));
    EXPECT_TRUE(app.IsVisible("Variable Goal"));
    EXPECT_EQ(AssignedText(), "Not assigned");

    // Assigning closes the list for a banner; a tap on the chest brings it back with the chest's name.
    const Ref<BehaviourSceneObjectUiCellView> cell =
        SceneObject::Find("Variable Goal")->GetComponent<BehaviourSceneObjectUiCellView>();
    app.Tap("Variable Goal/Assign");
    app.Until("Tap an asset");
    cell->OnAssignStart();  // A second press as the list goes starts no second pick.
    EXPECT_FALSE(UiManager::IsPanelOpen<BehavioursListUIPanel>());
    // Ids follow the order of Put here, and the chest was the second.
    app.TapAt(PointOf(2));
    app.Until("Variable Goal");
    EXPECT_EQ(AssignedText(), "x_chest");
    EXPECT_EQ(Gui::State, GuiState::Editor);
    EXPECT_EQ(Asset(knight).VariableToSceneObjectGuidMap.size(), 2u);
    // Closing and opening the list makes its cells anew, so the name must now come from the asset
    // and not from a label that was left unchanged.
    app.Tap("CloseLogic");
    app.Wait(0.3);
    app.Tap("OpenLogic");
    app.Until("Variable Goal");
    EXPECT_EQ(AssignedText(), "x_chest");
}

TEST_F(GraphEditorJourney, ARefusedLinkSnapsBackADeletedVariableLeavesItsSlotAndEscapeCloses) {
    OpenNewGraph();
    AddNode("Logic", "sequence", "Sequence");
    // Start is the root and takes no parent. The refused drag has to show why and leave the
    // sequence without a child.
    app.Drag(app.PointOn("Node Sequence/Output"), app.PointOn("Node Start"));
    app.Until("Start has no parent.");
    EXPECT_TRUE(View().Graph()->FindNode(NodeNamed("Sequence")->guid)->children.empty());
    app.UntilGone("Start has no parent.");

    // Wait's seconds from a variable; deleting the variable leaves the slot without one.
    AddNode("Logic", "wait", "Wait");
    app.Tap("GraphBlackboard");
    app.Tap("BlackboardSheet/New/Type");
    app.Tap("Float");
    app.Tap("BlackboardSheet/New/AddVariable");
    app.Tap("BlackboardSheet/Head/Close");
    const Guid wait = NodeNamed("Wait")->guid;
    // Slot 0 of Wait holds its seconds. The sheet is opened directly, without finding the chip on
    // the card, which the Studio test does with TapChip.
    View().slotSheet->Edit(wait, 0);
    app.Tap("Use Float");
    EXPECT_FALSE(View().Graph()->FindNode(wait)->slots[0].variable.IsEmpty());
    app.Tap("SlotSheet/Head/Close");
    app.Tap("GraphBlackboard");
    app.Tap("Variable Float/Remove");
    // Removing a variable also clears the slots that used it, so the graph keeps no Guid of a
    // variable that is gone.
    EXPECT_TRUE(View().Graph()->FindNode(wait)->slots[0].variable.IsEmpty());

    // Escape closes the sheet, and then the editor.
    app.Key("Escape", 0.05);
    app.Wait(0.1);
    EXPECT_FALSE(View().blackboardSheet->IsOpen());
    app.Key("Escape", 0.05);
    app.Until("EditLogic");
    EXPECT_EQ(Gui::State, GuiState::Editor);
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
}

TEST_F(GraphEditorJourney, StartSaysWhatItDoesAndNewNodesLandInSightAndASearchThatFindsNothingSaysSo) {
    OpenNewGraph();
    const Ref<GraphNodeCard> start = SceneObject::Find("Node Start")->GetComponent<GraphNodeCard>();
    EXPECT_EQ(start->story->Text().find("Start"), std::string::npos) << start->story->Text();

    // Each new card lands whole on the board that shows, the first ones below Start.
    for (const char* name : {"Wait", "Sequence", "Selector", "Parallel", "Join"}) {
        AddNode("Logic", name, name);
        app.Wait(0.1);
        // The layout is brought up to date first, or the rectangles read below could still be
        // those from before the card was added.
        UiRect::LayOutNow();
        const Rect card = View().CardOf(NodeNamed(name)->guid)->rect->ScreenRect();
        const Rect shown = View().viewport->ScreenRect();
        EXPECT_GE(card.y, shown.y) << name;
        EXPECT_LE(card.Max().y, shown.Max().y) << name;
        EXPECT_GE(card.x, shown.x) << name;
        EXPECT_LE(card.Max().x, shown.Max().x) << name;
    }

    // A search that finds nothing says so, and names the tab that would find it.
    app.Tap("GraphAdd");
    app.Until("AddSheet/Tabs");
    app.Tap("AddSheet/Tabs/Conditions");
    app.Tap("AddSheet/Search");
    app.Key("Ctrl+A");
    app.Type("wait");
    app.Wait(0.1);
    EXPECT_FALSE(app.IsVisible("Add Wait"));
    EXPECT_TRUE(app.IsVisible("No Conditions node matches \"wait\". Try Logic."));
    app.Key("Ctrl+A");
    app.Type("qqq");
    app.Wait(0.1);
    EXPECT_TRUE(app.IsVisible("No Conditions node matches \"qqq\"."));
    app.Tap("AddSheet/Tabs/Logic");
    app.Tap("AddSheet/Search");
    app.Key("Ctrl+A");
    app.Type("wait");
    app.Wait(0.1);
    EXPECT_TRUE(app.IsVisible("Add Wait"));
    // The message has to go once the search has results again, not only when the sheet is closed.
    EXPECT_FALSE(app.IsVisible("AddSheet/NoTypes"));
}

TEST_F(GraphEditorJourney, RemovedAndAddedAgainTheEditorOpensForTheSameAgentAndAPinchZooms) {
    const int knight = OpenNewGraph();
    // The agent is kept to show that removing a behaviour and adding one again works on the same
    // agent object. The graph itself starts over, with Start alone.
    const Ref<X_AIDesignerAgent> agent = Asset(knight).aiDesignerAgent;
    EXPECT_EQ(GraphEditorRuntimeBehaviour::Open()->currentAgent, agent);

    // Two fingers spread on the board.
    GraphAuthoringView& view = View();
    const Vector2 middle = view.viewport->ScreenRect().Center();
    const int first = InputFeed::NewFingerId(), second = InputFeed::NewFingerId();
    // The fingers begin 40 from the middle and end 120 from it, three times as far. A zoom above
    // 1.5 leaves room for a threshold before the pinch takes hold. Each position gets a step of
    // its own, so that the view sees a movement and not a jump.
    for (int step = 0; step <= 10; ++step) {
        const float apart = 40 + 8.f * static_cast<float>(step);
        InputFeed::PutFinger(first, middle - Vector2{apart, 0});
        InputFeed::PutFinger(second, middle + Vector2{apart, 0});
        app.Step();
    }
    InputFeed::LiftFinger(first);
    InputFeed::LiftFinger(second);
    app.Step();
    EXPECT_GT(view.Zoom(), 1.5f);

    app.Tap("GraphClose");
    app.Until("RemoveLogic");
    EXPECT_TRUE(HasBehaviour(Asset(knight)));
    app.Tap("RemoveLogic");
    app.Until("AddLogic");
    EXPECT_FALSE(HasBehaviour(Asset(knight)));
    EXPECT_FALSE(app.IsVisible("EditLogic"));
    app.Tap("AddLogic");
    app.Until("GraphClose");
    EXPECT_EQ(GraphEditorRuntimeBehaviour::Open()->currentAgent, agent);
    EXPECT_EQ(View().Graph()->nodes.size(), 1u);
    app.Tap("GraphClose");
    app.Until("EditLogic");
    EXPECT_EQ(Gui::State, GuiState::Editor);
}

TEST_F(GraphEditorJourney, ABehaviourKeptUnreadMayBeRemovedButNotEdited) {
    Put("x_crate", {0, 0, 0});
    SaveGameSceneAsset& crate = game.assetsInScene.back();
    // The stored text breaks off inside its list of nodes and cannot be parsed. The agent holds on
    // to it in KeptTexts, which allows removal only: there is no graph to edit, and adding one
    // would replace the kept text.
    game.BehaviourGraphData.push_back(
        {crate.Guid, GraphGuid::New(), {{GraphGuid::New(), GraphGuid::New(), R"({"format":1,"nodes":[)"}}});
    // The id is copied out before Edit, which adds a player to the same list and may move the
    // records, leaving the reference invalid.
    const int id = crate.id;
    Edit();
    Select(id);
    app.Tap("OpenLogic");
    app.Until("RemoveLogic");
    EXPECT_FALSE(app.IsVisible("EditLogic"));
    EXPECT_FALSE(app.IsVisible("AddLogic"));
    app.Tap("RemoveLogic");
    app.Until("AddLogic");
    EXPECT_TRUE(Asset(id).aiDesignerAgent->KeptTexts.empty());
}

// Derives from the plain journey, so the environment is not set to Staging. Waiting for
// OpenDialogue shows that the menu is up before the absence of OpenLogic is checked.
TEST_F(EditorJourney, WithoutADevelopmentRunThePhoneHasNoLogic) {
    const int knight = Put("x_knight", {0, 0, 0}).id;
    Edit();
    Select(knight);
    app.Until("OpenDialogue");
    EXPECT_FALSE(app.IsVisible("OpenLogic"));
}

class GraphKilled : public GraphEditorJourney, public testing::WithParamInterface<Server> {};

TEST_P(GraphKilled, AGraphClosedJustBeforeTheAppIsKilledIsThereOnReopening) {
    const int knight = Put("x_knight", {0, 0, 0}).id;
    ServerOfTheRun server(GetParam());
    RunInChild(
        [&] {
            AppConfig::Instance().environment = WebEnvType::Staging;
            server.Start(serverUrl);
            Edit();
            Select(knight);
            app.Tap("OpenLogic");
            app.Tap("AddLogic");
            app.Until("GraphClose");
            AddNode("Logic", "wait", "Wait");
            // The node is added while the server is up, but the close that saves the graph finds
            // none. What the reopened app shows must then come from what was written on the
            // device.
            server.Stop();
            app.Tap("GraphClose");
            app.Wait(0.2);
            // The kill comes as soon as the write that the close started is done, however long a busy disk takes.
            Await(SaveQueue::Idle());
        },
        Ending::Crash);
    server.BeforeReopening(serverUrl);
    Reopen();
    const X_AIDesignerAgent& agent = *Asset(knight).aiDesignerAgent;
    ASSERT_TRUE(HasBehaviour(Asset(knight)));
    // Start and Wait make two nodes; one node would mean that only the empty new graph had
    // survived.
    EXPECT_EQ(agent.BehaviorGraphs[0]->modules[0]->authoring->nodes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(GraphEditorJourney, GraphKilled, testing::Values(Server::Up, Server::Stopped), ServerName);

}  // namespace
}  // namespace tavrik

namespace tavrik {
namespace {

/// Clicks the slot's chip in the story of the card.
[[maybe_unused]] void TapChip(Driver& app, const std::string& card, const std::string& slot) {
    // A chip is a link inside the story's text and has no object of its own to tap. Its place in
    // the list of links is looked up by the slot's name, and the text's area is then searched for
    // a point that hits it.
    const Ref<GraphNodeCard> found = SceneObject::Find(card)->GetComponent<GraphNodeCard>();
    TextLabel& story = *found->story;
    const auto links = story.Links();
    const auto index = std::ranges::find(links, slot) - links.begin();
    const Rect area = story.GetComponent<UiRect>()->ScreenRect();
    // Points 4 pixels apart suffice, as a chip is larger than that. The search ends at the first
    // hit. Rectangles count y from the bottom and taps from the top, so the point is flipped.
    for (float y = area.y + 2; y < area.y + area.height; y += 4) {
        for (float x = area.x + 2; x < area.x + area.width; x += 4) {
            if (story.LinkAt({x, y}) == index) {
                app.TapAt(Flipped({x, y}));
                return;
            }
        }
    }
    FAIL() << "no chip " << slot << " on " << card;
}

/// Studio at 1280 by 720 with the knight selected, and its Logic foldout opened.
void OpenLogicFoldout(Driver& app, const std::function<void()>& openWithSelection) {
    openWithSelection();
    app.Until("Sections");
    // Ten turns of the wheel at most, so a missing section ends in a failed tap below and not in
    // an endless loop. The wait lets the list come to rest before the next look.
    for (int turns = 0; turns < 10 && !app.IsVisible("LogicSection/Header"); ++turns) {
        app.TurnWheel(app.PointOn("Sections"), -3);
        app.Wait(0.2);
    }
    app.Tap("LogicSection/Header");
}

TEST_F(EditorJourney, AStudioCreatorDrawsAGraphWithTheMouseAndPlaysIt) {
    const int knight = Put("x_knight", {0, 0, 0}).id;
    OpenLogicFoldout(app, [&] {
        Screen::SetWindowSize(1280, 720);
        Edit(Edition::Studio);
        Select(knight);
    });
    app.Until("AddLogic");
    // The opened foldout scrolls itself whole into the short list.
    app.Wait(0.3);
    const Rect list = SceneObject::Find("Sections")->GetComponent<UiRect>()->ScreenRect();
    const Rect button = SceneObject::Find("AddLogic")->GetComponent<UiRect>()->ScreenRect();
    EXPECT_GE(button.y, list.y);
    EXPECT_LE(button.y + button.height, list.y + list.height);
    app.Tap("AddLogic");
    app.Until("GraphClose");
    GraphAuthoringView& view = *GraphEditorRuntimeBehaviour::Open()->aiDesignerEditor;
    app.Wait(0.3);
    EXPECT_EQ(view.rect->ScreenRect().width, 1280) << "it fills the screen";
    EXPECT_TRUE(view.HasStyleClass("IsFullscreen"));
    EXPECT_FALSE(app.IsVisible("GraphFullscreen"));
    // Its lower corners are the board's ground, not the world behind rounded ones.
    const Picture screen = app.TakePicture();
    for (const int x : {1, screen.width - 2}) {
        EXPECT_EQ(screen.At(x, screen.height - 2), screen.At(screen.width / 2, screen.height - 2)) << "at " << x;
    }

    // Start → Sequence by a drag from its port; the sequence's children in order of place.
    const auto add = [&](const char* tab, const char* search, const char* name) {
        app.Tap("GraphAdd");
        app.Until("AddSheet/Tabs");
        app.Tap(std::string("AddSheet/Tabs/") + tab);
        app.Tap("AddSheet/Search");
        app.Key("Ctrl+A");
        app.Type(search);
        app.Wait(0.1);
        app.Tap(std::string("Add ") + name);
        app.Wait(0.1);
    };
    add("Logic", "sequence", "Sequence");
    app.Drag(app.PointOn("Node Start/Output"), app.PointOn("Node Sequence"));
    ASSERT_EQ(view.Graph()->nodes[0].children.size(), 1u);
    const Guid sequence = view.Graph()->nodes[0].children[0];
    // Zooming out makes the cards small enough for four of them to fit side by side under the
    // sequence.
    app.TurnWheel(app.PointOn("Viewport"), -5);
    app.Wait(0.1);
    EXPECT_LT(view.Zoom(), 0.7f);
    // A drag on the empty board pans it, here up to make room below.
    const Vector2 panFrom = app.PointOn("Node Sequence") + Vector2{-400, 0};
    app.Drag(panFrom, panFrom - Vector2{0, 300});

    // Each child is carried to its place below the sequence, left to right, and linked by a drag from its port.
    const struct {
        const char* tab;
        const char* search;
        const char* name;
    } children[] = {{"Conditions", "game start", "On Game Start"},
                    {"Logic", "wait", "Wait"},
                    {"Action", "position", "Position"},
                    {"Action", "end game", "End Game"}};
    for (int i = 0; i < 4; ++i) {
        add(children[i].tab, children[i].search, children[i].name);
        const std::string card = std::string("Node ") + children[i].name;
        // For i from 0 to 3, x is -405, -135, 135 and 405, so the cards are spread evenly around
        // the sequence. The sequence runs its children in order of place, so this spacing decides
        // the order checked below.
        const Vector2 below = app.PointOn("Node Sequence") + Vector2{(static_cast<float>(i) - 1.5f) * 270, 220};
        app.Drag(app.PointOn(card), below);
        app.Drag(app.PointOn("Node Sequence/Output"), app.PointOn(card));
    }
    const auto typeOf = [&](const Guid& node) {
        return NodeTypes::Find(view.Graph()->FindNode(node)->typeId)->displayName;
    };
    const std::vector<Guid>& order = view.Graph()->FindNode(sequence)->children;
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(typeOf(order[0]), "On Game Start");
    EXPECT_EQ(typeOf(order[3]), "End Game");

    // The chips: Wait 2, and Position Self by (0, 5, 0) in 1 s.
    TapChip(app, "Node Wait", "SecondsToWait");
    app.Until("SlotSheet/Constant/Parts/X");
    app.Tap("SlotSheet/Constant/Parts/X");
    app.Key("Ctrl+A");
    app.Type("2");
    app.Key("Return");
    app.Tap("SlotSheet/Head/Close");
    TapChip(app, "Node Position", "Target");
    app.Tap("Use Self");
    TapChip(app, "Node Position", "Action");
    app.Tap("SlotSheet/Constant/Choice");
    app.Tap("by");
    TapChip(app, "Node Position", "Vector");
    for (const auto& [part, value] : {std::pair{"X", "0"}, {"Y", "5"}, {"Z", "0"}}) {
        app.Tap(std::string("SlotSheet/Constant/Parts/") + part);
        app.Key("Ctrl+A");
        app.Type(value);
        app.Key("Return");
    }
    TapChip(app, "Node Position", "Seconds");
    app.Tap("SlotSheet/Constant/Parts/X");
    app.Key("Ctrl+A");
    app.Type("1");
    app.Key("Return");
    app.Tap("SlotSheet/Head/Close");

    app.Tap("GraphClose");
    app.UntilGone("GraphClose");
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
    EXPECT_EQ(Gui::State, GuiState::Editor);
    app.Until("Variable Self");

    StartTestPlay();
    const float ground = PlaceOf(knight).y;
    // The time is the 2 seconds of Wait plus 1 of Position, with 0.2 to spare. The height is
    // compared with that at the start of play, so only the rise by 5 counts. End Game comes last
    // and gives the victory.
    app.Wait(3.2);
    EXPECT_NEAR(PlaceOf(knight).y - ground, 5, 0.3);
    app.Until([] { return Gui::SubState == GuiSubstate::EditorVictory; });
}

/// Studio's Logic foldout of a knight whose graph keeps a variable of each kind.
class VariableCellsJourney : public EditorJourney {
protected:
    void OpenCells() {
        PutCells();
        OpenFoldout();
    }
    // Kept apart from OpenFoldout so that the kill test can fill the draft in the test's own
    // process, where Reopen needs it, and open the foldout in the child.
    void PutCells() {
        SaveGameSceneAsset& record = Put("x_knight", {0, 0, 0});
        knight = record.id;
        draft.Variable("Count", {GraphValueType::Int, {}}, 3);
        draft.Variable("Speed", {GraphValueType::Float, {}}, 1.f);
        draft.Variable("Word", {GraphValueType::String, {}}, std::string("hi"));
        draft.Variable("Spot", {GraphValueType::Vector3, {}}, Vector3{1, 2.5f, 0});
        draft.Variable("Corner", {GraphValueType::Vector4, {}}, Vector4{1, 1, 1, 1});
        draft.Variable("Tint", {GraphValueType::Color, {}}, Color::White);
        draft.Variable("On", {GraphValueType::Bool, {}}, true);
        // The graph is attached while the record's reference is still good, before Edit adds the
        // player to the same list.
        draft.GiveTo(game, record);
    }
    void OpenFoldout() {
        OpenLogicFoldout(app, [&] {
            Screen::SetWindowSize(1280, 720);
            Edit(Edition::Studio);
            Select(knight);
        });
        app.Until("System/Variables");
        app.Wait(0.3);
        // The opened foldout scrolled itself up to its header, over the first rows.
        EXPECT_TRUE(app.IsVisible("LogicSection/Header"));
        EXPECT_TRUE(app.IsVisible("Variable Count/Field"));
    }
    /// Brings the cell into the list's view.
    void Show(const std::string& target) {
        // Positive notches scroll up and negative ones down. The first pass goes up three at a
        // time; if the target is not met, the second comes down one at a time so as not to skip
        // it. With the target in view, neither pass turns the wheel.
        for (const float notches : {3.f, -1.f}) {
            for (int turns = 0; turns < 12 && !app.IsVisible(target); ++turns) {
                app.TurnWheel(app.PointOn("System/Variables"), notches);
                app.Wait(0.2);
            }
        }
    }
    void Submit(const std::string& cell, const std::string& text) {
        Show("Variable " + cell + "/Field");
        app.Tap("Variable " + cell + "/Field");
        app.Key("Ctrl+A");
        app.Type(text);
        app.Key("Return");
        app.Wait(0.1);
    }
    GraphValue ValueOf(const std::string& name) {
        // Returns a copy of what the agent's blackboard holds now, so it shows what the cell wrote
        // and not the text that the field displays. The name must exist.
        return Asset(knight).aiDesignerAgent->BehaviorGraphs[0]->modules[0]->blackboard.FindByName(name)->value;
    }

    GraphDraft draft;
    int knight = 0;
};

TEST_F(VariableCellsJourney, EachKindOfCellWritesWhatReadsAndKeepsTheRest) {
    OpenCells();
    EXPECT_FALSE(app.IsVisible("Variable Tint")) << "a colour has no cell";
    // Input that is no value of the type must leave the old one: "abc" keeps 3 for the Int, and an
    // empty text keeps "hi" for the String. The Float in between shows that readable input is
    // taken.
    Submit("Count", "abc");
    EXPECT_EQ(ValueOf("Count"), GraphValue{3});
    Submit("Speed", "2.5");
    EXPECT_EQ(ValueOf("Speed"), GraphValue{2.5f});
    Submit("Word", "");
    EXPECT_EQ(ValueOf("Word"), GraphValue{std::string("hi")});
    Variable spot = *Asset(knight).aiDesignerAgent->BehaviorGraphs[0]->modules[0]->blackboard.FindByName("Spot");
    EXPECT_EQ(VariableRowText(spot), "(1.00, 2.50, 0.00)");

    // The point picker: closed without a tap it changes nothing; a tapped place gives the corner w 0.
    Show("Variable Corner/Head/PickPoint");
    app.Tap("Variable Corner/Head/PickPoint");
    app.Until("Tap a place");
    app.Tap("Banner/ClosePick");
    app.UntilGone("Tap a place");
    EXPECT_EQ(ValueOf("Corner"), (GraphValue{Vector4{1, 1, 1, 1}}));
    Show("Variable Corner/Head/PickPoint");
    app.Tap("Variable Corner/Head/PickPoint");
    app.Until("Tap a place");
    app.TapAt(PointAt({3, 0, 2}));
    app.UntilGone("Tap a place");
    // std::get throws if the variable no longer holds a Vector4, so this also checks that the pick
    // kept the type. The tolerance of 0.3 allows for aiming by a point on the screen.
    const Vector4 corner = std::get<Vector4>(ValueOf("Corner"));
    EXPECT_NEAR(corner.x, 3, 0.3);
    EXPECT_NEAR(corner.z, 2, 0.3);
    EXPECT_EQ(corner.w, 0);
    EXPECT_EQ(SelectAndDrag::SelectedAsset.Get(), &Asset(knight)) << "the pick left the selection as it was";

    // While a field types, the editor's keys wait.
    Show("Variable Speed/Field");
    app.Tap("Variable Speed/Field");
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    // Delete would remove the selected knight if the key reached the editor. With the field
    // focused, the knight must still be there, and Return gives the keys back.
    app.Key("Delete", 0.05);
    app.Key("W", 0.3);
    EXPECT_TRUE(X_Assets::GetAssetById(knight));
    app.Key("Return");
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
}

class CellKilled : public VariableCellsJourney, public testing::WithParamInterface<Server> {};

TEST_P(CellKilled, ACellEditAndAPickJustBeforeTheAppIsKilledAreThereOnReopening) {
    PutCells();
    ServerOfTheRun server(GetParam());
    RunInChild(
        [&] {
            server.Start(serverUrl);
            OpenFoldout();
            // Stopped only once the foldout is open, so both the typed value and the picked point
            // are changed without a server.
            server.Stop();
            Submit("Speed", "4.5");
            Show("Variable Corner/Head/PickPoint");
            app.Tap("Variable Corner/Head/PickPoint");
            app.Until("Tap a place");
            app.TapAt(PointAt({3, 0, 2}));
            app.UntilGone("Tap a place");
            app.Wait(0.2);
            // Waits for the writes to finish, so that the crash tests whether a completed write is
            // found again and not how fast the disk is.
            Await(SaveQueue::Idle());
        },
        Ending::Crash);
    server.BeforeReopening(serverUrl);
    Reopen();
    // Speed began at 1 and the corner at {1, 1, 1, 1}, so neither check passes with the draft as
    // it was before the edits.
    EXPECT_EQ(ValueOf("Speed"), GraphValue{4.5f});
    const Vector4 corner = std::get<Vector4>(ValueOf("Corner"));
    EXPECT_NEAR(corner.x, 3, 0.3);
    EXPECT_NEAR(corner.z, 2, 0.3);
}

INSTANTIATE_TEST_SUITE_P(VariableCellsJourney, CellKilled, testing::Values(Server::Up, Server::Stopped), ServerName);

}  // namespace
}  // namespace tavrik
