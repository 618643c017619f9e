/*
 * Runs behaviour nodes in small graphs and checks their status, the variables they write, their
 * effect on the scene and the messages shown to the creator. A test of this kind fills `draft`,
 * calls Run to build and tick `module`, and then asks StatusOf and ValueOf; the guids handed out
 * by the draft name the same nodes and variables in the module. Values changed during a run go
 * into the module's blackboard, not into the draft. Other tests compare the registered types,
 * sounds and animation parameters with fixed lists, or try WatchedPointer and the spawn limit by
 * themselves.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "assets/model/x_asset_event_listener.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/graphs/spawn_limit_helper.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "engine/animation/animator.h"
#include "engine/graphs/authoring/graph_editing.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/physics/collision_relay.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_element.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/resources.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "tests/assets/parts/workshop.h"
#include "tests/behaviours/graph_draft.h"

namespace tavrik {
namespace {

constexpr std::string_view Math = "d362dd155da38d0e5c62e1adc65331c8";
constexpr std::string_view Position = "cd97c44597bc5789b83e425bba0c21e1";
constexpr std::string_view Turn = "b004473832973b0d2fd864e5f3735066";
constexpr std::string_view Proximity = "286450474c560a1d4bd940d63da9d37b";
constexpr std::string_view GetEnvironment = "3b4334cab426b9c0ae4e5c8f49fe0729";
constexpr std::string_view SetEnvironment = "304c359aad787c1f52a82b3decb9b235";
constexpr std::string_view MoveToObject = "83c88ac5850fe5e7f36e34e861786753";
constexpr std::string_view GetStat = "18451d6320c14acb75510ffde89sc08e";

class Nodes : public Workshop {
protected:
    Nodes() {
        // The messages and their time are static and would carry over from the test before. The
        // time far in the past keeps the first message of a test from being held back as too soon
        // after another.
        BehavioursErrorToastHelper::messages.clear();
        BehavioursErrorToastHelper::lastShownTime = -1e9;
    }

    /// Runs the draft's graph on the asset for a number of ticks.
    GraphModule& Run(X_Asset& owner, int ticks = 1) {
        // Each call builds the module anew from the draft, so nodes begin afresh and guids can be
        // looked up only afterwards. With 0 ticks the root is started but nothing is updated yet,
        // which lets a test follow the very first step itself.
        module.owner = owner.sceneObject;
        module.Build(draft.graph);
        for (Variable& variable : module.blackboard.variables) {
            if (variable.name == "Self") {
                // No savegame is loaded here that would tie Self to an asset, so it is set by
                // hand. Variables of other names keep the value from the draft.
                variable.value = ObjectValue{Ref<Object>(owner.sceneObject)};
            }
        }
        module.StartNode(module.Root());
        for (int i = 0; i < ticks; ++i) {
            // A tick is a tenth of a second, so a node with Seconds at 1 takes about ten of them.
            module.Tick(0.1f);
        }
        return module;
    }
    NodeStatus StatusOf(const Guid& node) { return module.FindNode(node)->Status(); }
    const GraphValue& ValueOf(const Guid& variable) { return module.blackboard.Find(variable)->value; }

    GraphDraft draft;
    GraphModule module;
};

TEST_F(Nodes, EveryTypeIdOfTheLibraryIsRegisteredOnce) {
    BehaviourNodes::Register();
    // The ids are what tells types apart: Rotate, Scale, Spawn and Spawn at Object each stand here
    // twice under different ids. An id that changed would no longer be found for graphs that were
    // saved with it.
    const std::vector<std::pair<const char*, const char*>> library = {
        {"6cd93e5b655ee899c630875cabe3f3aa", "On Weapon Scope"},
        {"bdaf60df36f1893c0bc249535727654d", "On Mount"},
        {"0e44462e495d4417f0bea5c6bb2e9e9b", "On Jump"},
        {"79a48a23782121f145758af9958c8214", "On Inventory change"},
        {"dfd2252f551b5b939554c87ee9a068d8", "On Interact"},
        {"38c674514da0540b9b935e76282aad92", "On Health Regeneration"},
        {"684a37c017ace15b439f70a0ffb334b6", "On Ground"},
        {"68dbd68fc00476cf886467265a5a0e1f", "On Equip"},
        {"0efa4e67751829041b610c5f50cd5e75", "On Pickup"},
        {"7d8388612580bddb2a209d35e231b46a", "On Reload"},
        {"ee47e6473c924807418d25b5a861e0ce", "On Weapon change"},
        {"21bd1e45f3f1577af65d1b9fbf0bb4f3", "On Door"},
        {"5e7dbcf9abc974861be5aa5445fa23b6", "On Death"},
        {"7caf98db60292d38aea57614a4193a2c", "On Dialog"},
        {"4d36242f62aa956646e9046ec249acbc", "On Dash"},
        {"103efee4811eec6006af841f6d79a4a3", "On Damage"},
        {"da0ab7e799a7a8a504d7da44a82a0d2a", "On Attack"},
        {"e94592e596b3ce17aba65e9f9799071c", "Change Behavior"},
        {"286450474c560a1d4bd940d63da9d37b", "On Proximity"},
        {"ecd893aa07c051c40e1657e8bf7fa9d5", "On Aim"},
        {"33842c6f22523620dfb35dfb191df31e", "On Collision"},
        {"23dacd7a8d9c47307952e18e454fc2b3", "On Collision with Object"},
        {"fed49bc07ef8edfb4067c0287f5df103", "Walk to Object"},
        {"bfc678e91289238a7775f1bff036d687", "Walk to Vector"},
        {"83c88ac5850fe5e7f36e34e861786753", "Move to Object"},
        {"babd0785c47151995c57d0cbf3bd08b3", "Move to Vector"},
        {"b004473832973b0d2fd864e5f3735066", "Rotate"},
        {"734bc2d32c852ae65d4288c2d24b31f5", "Rotate"},
        {"2376ba2c44bae710f2cf452d6542c393", "Scale"},
        {"b5bd8243462559bf5db0e694ce8b4561", "Scale"},
        {"cd97c44597bc5789b83e425bba0c21e1", "Position"},
        {"ca4bc552a4acbc4157d327db264419fb", "Look at"},
        {"392d0a3c216550e5d606810abe45a81c", "Attach Object"},
        {"c2234be5b505c1d3f36b148e0e735ee9", "Detach Object"},
        {"18451d6320c14acb75510ffde89sc08e", "Get Stat"},
        {"f590c8ed2f46604295cc4f5f5debd211", "Change Stat"},
        {"9090848c1f55348096f24e71db8020a9", "Get Object Vector"},
        {"d9dce3a92adb377470ca2e1cbb5df209", "Spawn"},
        {"b9fff9c210a0785cd6bedaf74dcc7abc", "Spawn at Object"},
        {"406251d74fcb0ede282df2f415916858", "Spawn"},
        {"5ae7b765d61b3b8b781fedeba7e7c0da", "Spawn at Object"},
        {"d362dd155da38d0e5c62e1adc65331c8", "Math"},
        {"c7309ed8fad3e62f4466eedcefa07ce4", "Add Vector"},
        {"e2ebf2a9c77568288a05c1e6683204e9", "Set Vector Element"},
        {"5c0f46e68db226ae7f5b21d644b862df", "Get Vector Element"},
        {"4e143a1a8c913853b53ef17af78e1b76", "Multiply Vector"},
        {"8c74786f977e9dea297b24c0426106de", "Random Float"},
        {"fef1aa39676856e45521eb24eca5ba9f", "Random Vector"},
        {"6e98bb57b833aa5b6d3dff83c4dbb0bb", "Add to Text"},
        {"21e32dccaeb619c59c3cefc7805ba06e", "Convert to Text"},
        {"9d121088611c1cca22ae968471faae94", "Save Distance"},
        {"d0d2be143c32be0cc09381a0ac2a80ef", "Save Aim Direction"},
        {"2bda9efc61fa4d9a74a069aae5f6df4c", "Text on Screen"},
        {"f72a5134c096da21119682557a64d71d", "Text on Object"},
        {"c98a520abd46b7f5971e7d656e8233b8", "Text Bubble"},
        {"b720e6a73b1182b103aab8c7879565b5", "Start Dialogue"},
        {"4d356630ecddef95466c93a65ca465e1", "Play Sound"},
        {"a5f4e65948f8ee5a6ea4067bb1c1b12b", "Play Animation"},
        {"9beba7cf4aff50ea09d768e8b571585f", "Camera look at"},
        {"fb3ae676a853f8be6791f004c43c2c5b", "Change Camera"},
        {"62756199eb2a7f30cf27f45eaad9cff4", "Toggle Visibility"},
        {"90f0190624036e380c248ed0286e85af", "On Game Start"},
        {"0d783cab60fd446bb4d768334502687a", "Wait"},
        {"431622476a5e618fb3d25f971aa28e60", "End Game"},
        {"df00adfec543b3d8133625c0459e7249", "End Game as Team"},
        {"d0b6db539e84c85abac9e0561c8c4a06", "Change Team"},
        {"a242c3cac8877f88648ac88ee29a9e5e", "Set Points"},
        {"210cd7b4ca1b1ddda7d052d7e28b02d6", "Compare Points"},
        {"3f9d8e52ba2017e7dbfd0df7510c75ac", "Deal Damage"},
        {"0f46c1b6ff5ec4b58f7755e5eff0cb68", "Destroy"},
        {"58af656784d611a42bcc140438418c1d", "Clear Inventory"},
        {"638a593af8901735c6e72d5cbd50ca3f", "Change Door"},
        {"3b4334cab426b9c0ae4e5c8f49fe0729", "Get Environment"},
        {"304c359aad787c1f52a82b3decb9b235", "Change Environment"},
        {"b7e8d27e81ceb2b12f9255fba118692b", "Change Weather"},
        {"ec60c12424a53ef142c09064e6f9231b", "Add Force"},
        {"c80c176e9f00b235ef5682278ce2d9b6", "Toggle Physics"},
        {"3bd27abcf0341cd8aca1713fed205c16", "Toggle Collision"},
        {"c6f6fad65cfb8e64c977d3bd749a1b2c", "Wait For Collision"},
        {"d8b09f7730a93ec5e2b0f0f5a09daa07", "Wait For Trigger"},
    };
    for (const auto& [id, name] : library) {
        const NodeType* type = NodeTypes::Find(id);
        ASSERT_TRUE(type) << id;
        EXPECT_EQ(type->displayName, name);
        EXPECT_TRUE(type->make) << name;
    }
    // And the eight flow nodes of the engine.
    EXPECT_EQ(NodeTypes::All().size(), library.size() + 8);
}

TEST_F(Nodes, TheEditorOffersOneTypeOfEachNameAndKeepsTheOlderOnesForOlderGraphs) {
    BehaviourNodes::Register();
    std::map<std::string, int> offered;
    for (const std::string_view category : {"Conditions", "Action", "Logic"}) {
        for (const NodeType* type : ::tavrik::GraphEditing::Offered(category)) {
            // Counted over the three categories together, so a name offered in two of them fails
            // as well.
            ++offered[type->displayName];
        }
    }
    for (const auto& [name, count] : offered) {
        EXPECT_EQ(count, 1) << name;
    }
    // These share the names Rotate, Scale, Spawn and Spawn at Object with the newer types. They
    // are marked obsolete and are not offered, but must still be found by id.
    for (const std::string_view older : {"734bc2d32c852ae65d4288c2d24b31f5", "b5bd8243462559bf5db0e694ce8b4561",
                                         "406251d74fcb0ede282df2f415916858", "5ae7b765d61b3b8b781fedeba7e7c0da"}) {
        ASSERT_TRUE(NodeTypes::Find(older)) << older;
        EXPECT_TRUE(NodeTypes::Find(older)->isObsolete) << older;
    }
}

TEST_F(Nodes, ArithmeticNeverFailsButANodeGivenItsInfinityDoes) {
    const Ref<X_Asset> crate = Place("x_crate");
    const Guid a = draft.Variable("A", {GraphValueType::Float, {}}, 7.f);
    const Guid lift = draft.Variable("Lift", {GraphValueType::Vector3, {}}, Vector3{0, 1, 0});
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    // A is both an operand and the place of the result, so the steps build on each other: 7 modulo
    // -3 gives -2, and -2 divided by 0 gives minus infinity, which counts as a success.
    const Guid modulo = draft.Add(Math, sequence, {{"Operator", 4}, {"B", -3.f}});
    draft.Link(modulo, "A", a);
    const Guid divide = draft.Add(Math, sequence, {{"Operator", 3}, {"B", 0.f}});
    draft.Link(divide, "A", a);
    const Guid rise = draft.Add(Position, sequence, {{"Specific", true}, {"Seconds", 1.f}});
    draft.LinkSelf(rise);
    draft.Link(rise, "Vector", lift);
    Run(*crate, 3);
    EXPECT_EQ(StatusOf(modulo), NodeStatus::Success);
    EXPECT_TRUE(std::isinf(std::get<float>(ValueOf(a))));

    // The same infinity given to a transform: the node fails and says which value.
    module.blackboard.Find(lift)->value = Vector3{0, std::numeric_limits<float>::infinity(), 0};
    // The nodes start over while the blackboard keeps its values, so A is still infinite on this
    // pass. Math has to succeed with it again, or the sequence would end before it reaches `rise`.
    module.Reset(true);
    for (int i = 0; i < 4; ++i) {
        module.Tick(0.1f);
    }
    EXPECT_EQ(StatusOf(rise), NodeStatus::Failure);
    EXPECT_THAT(BehavioursErrorToastHelper::messages,
                testing::Contains("The value of <b>Lift</b> in <b>Position</b> is not a finite number."));
    // The check comes before the write: the crate must not have been moved to the infinite place
    // by the tick that failed.
    EXPECT_TRUE(std::isfinite(crate->transform->Position().y));
    // JSON has no number for infinity, so it is saved as a text in the place of the number.
    const std::string saved = GraphJson::WriteBlackboard(module.blackboard.variables);
    EXPECT_THAT(saved, testing::HasSubstr(R"("value":[0.0,"Infinity",0.0])"));
}

TEST_F(Nodes, ATurnWatchesTheVariablesItReadsEveryFrameAndEndsOnTimeWithConstants) {
    const Ref<X_Asset> crate = Place("x_crate");
    const Guid time = draft.Variable("Time", {GraphValueType::Float, {}}, 1.f);
    const Guid turn =
        draft.Add(Turn, draft.graph->root, {{"Specific", true}, {"Action", 1}, {"Rotation", Vector3{0, 90, 0}}});
    draft.LinkSelf(turn);
    draft.Link(turn, "Seconds", time);
    Run(*crate, 3);
    EXPECT_EQ(StatusOf(turn), NodeStatus::Running);
    // Changed in the middle of the turn, so a node that read its seconds only at the start would
    // go on running.
    module.blackboard.Find(time)->value = std::numeric_limits<float>::quiet_NaN();
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(turn), NodeStatus::Failure);
    EXPECT_THAT(BehavioursErrorToastHelper::messages,
                testing::Contains("The value of <b>Time</b> in <b>Rotate</b> is not a finite number."));

    // Its own constants: half a second, five updates of a tenth.
    const Guid fixed = draft.graph->nodes.back().guid;
    draft.graph->SetSlot(fixed, "Seconds", 0.5f);
    // Slot 4 is Seconds. While it is linked to a variable the constant set above is not used, so
    // the link is cleared; a change in the order of the slots would break this line.
    draft.graph->nodes.back().slots[4].variable = {};
    const float before = crate->transform->EulerAngles().y;
    // Four ticks make 0.4 seconds, short of the half; the fifth completes it.
    Run(*crate, 4);
    EXPECT_EQ(StatusOf(fixed), NodeStatus::Running);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(fixed), NodeStatus::Success);
    // Adding 360 before the remainder keeps the difference from being negative when the angle
    // passes through 360: from 300 to 30 it is -270 + 360 = 90.
    EXPECT_NEAR(std::fmod(crate->transform->EulerAngles().y - before + 360, 360), 90, 0.01);
}

TEST_F(Nodes, ATurnWritesAtEachStepTheRotationOfItsAnglesThereBitForBit) {
    struct Case {
        Vector3 start, by;
    };
    // Level, level through 360, tilted, tilted through 360 and back, leaning a little, and tilting.
    for (const Case& each : {Case{{0, 0, 0}, {0, 90, 0}}, Case{{0, 350, 0}, {0, 25, 0}}, Case{{10, 20, 0}, {0, 90, 0}},
                             Case{{10, 350, 5}, {0, 25, 0}}, Case{{0, 10, 20}, {0, -25, 0}},
                             Case{{0.01f, 105, 359.98f}, {0, 15, 0}}, Case{{0, 20, 0}, {5, 0, 5}}}) {
        const Ref<X_Asset> crate = Place("x_crate");
        crate->transform->SetEulerAngles(each.start);
        // A sibling of the crate's transform, so that with equal local rotations the world
        // rotations must be equal too.
        Transform& reference = *SceneObject::Create("reference", crate->transform->Parent().Get())->transform;
        // Read back rather than taken from the case, because the angles that a rotation gives back
        // can differ in their last bits from those that were set, and the turn starts from what it
        // reads.
        const Vector3 start = crate->transform->EulerAngles();
        // A fresh draft, since the next turn would otherwise be added to the graph of the case
        // before.
        draft = {};
        draft.LinkSelf(draft.Add(Turn, draft.graph->root,
                                 {{"Specific", true}, {"Action", 1}, {"Rotation", each.by}, {"Seconds", 1.f}}));
        Run(*crate, 0);
        float progress = 0;
        for (int tick = 0; tick < 12; ++tick) {
            module.Tick(0.1f);
            // Added up in floats as the ticks come and not computed as tick * 0.1f, which rounds
            // differently. The last ticks go past the end, where t stays at 1 and the rotation
            // must no longer change.
            progress += 0.1f;
            const float t = std::min(progress, 1.f);
            Vector3 angles;
            for (int axis = 0; axis < 3; ++axis) {
                const float end = start[axis] + each.by[axis];
                // Written out in full although the difference is `by`: the order of the float
                // operations decides the last bits, and those are compared.
                const float angle = start[axis] + (end - start[axis]) * t;
                // An angle within the circle is left untouched and only others go through fmod,
                // which keeps the sign: 350 + 25 = 375 becomes 15, while 10 - 25 = -15 stays -15.
                angles[axis] = angle >= 0 && angle < 360 ? angle : std::fmod(angle, 360.f);
            }
            reference.SetEulerAngles(angles);
            const Quaternion written = crate->transform->LocalRotation();
            const Quaternion expected = reference.LocalRotation();
            // Comparing the bytes allows no tolerance, and tells even 0 from -0.
            EXPECT_EQ(std::memcmp(&written, &expected, sizeof written), 0)
                << "from " << start.x << ' ' << start.y << ' ' << start.z << " at " << t;
            const Quaternion world = crate->transform->Rotation();
            const Quaternion expectedWorld = reference.Rotation();
            EXPECT_EQ(std::memcmp(&world, &expectedWorld, sizeof world), 0) << "at " << t;
        }
    }
}

TEST_F(Nodes, LevelTurnsInOneTickEachWriteTheRotationOfTheirOwnAngle) {
    // Two assets turned one after the other, from other angles and then in step from the same.
    for (const float other : {40.f, 0.f}) {
        const Ref<X_Asset> self = Place("x_crate");
        const Ref<X_Asset> crate = Place("x_crate", {3, 0, 0});
        crate->transform->SetEulerAngles({0, other, 0});
        draft = {};
        const Guid target =
            draft.Variable("Target", {GraphValueType::SceneObject, {}}, ObjectValue{Ref<Object>(crate->sceneObject)});
        // Parallel runs both turns within the same tick, so one follows directly on the other. A
        // result kept from the first turn and wrongly used for the second would show as a wrong
        // rotation.
        const Guid both = draft.Add(FlowNodes::Parallel, draft.graph->root);
        for (const Guid& turned : {draft.Self(), target}) {
            draft.Link(
                draft.Add(Turn, both,
                          {{"Specific", true}, {"Action", 1}, {"Rotation", Vector3{0, 30, 0}}, {"Seconds", 1.f}}),
                "Target", turned);
        }
        const float from = crate->transform->EulerAngles().y;
        Run(*self, 0);
        float progress = 0;
        // Eight ticks stay below the one second of the turn, so progress needs no upper limit
        // here.
        for (int tick = 0; tick < 8; ++tick) {
            module.Tick(0.1f);
            progress += 0.1f;
            for (const auto& [asset, start] : {std::pair{self, 0.f}, std::pair{crate, from}}) {
                const Quaternion written = asset->transform->Rotation();
                // Adding and subtracting start again looks idle but rounds as a turn from start to
                // start + 30 does; a plain 30 could differ in the last bit from 40 upwards.
                const Quaternion expected = Quaternion::Euler({0, start + (start + 30 - start) * progress, 0});
                EXPECT_EQ(std::memcmp(&written, &expected, sizeof written), 0)
                    << "from " << start << " at " << progress;
            }
        }
    }
}

TEST_F(Nodes, ATurnFailsOnceTheAssetThatItsVariableNamesIsGone) {
    const Ref<X_Asset> owner = Place("x_crate");
    const Ref<X_Asset> crate = Place("x_crate", {3, 0, 0});
    const Guid target = draft.Variable("Target", {GraphValueType::SceneObject, {}});
    const Guid turn = draft.Add(Turn, draft.graph->root,
                                {{"Specific", true}, {"Action", 1}, {"Rotation", Vector3{0, 90, 0}}, {"Seconds", 1.f}});
    draft.Link(turn, "Target", target);
    // The variable added last, which is Target. It has to be set in the draft before Run, as Run
    // fills in only Self.
    draft.graph->variables.back().value = ObjectValue{Ref<Object>(crate->sceneObject)};
    Run(*owner, 2);
    ASSERT_EQ(StatusOf(turn), NodeStatus::Running);
    // Two of ten ticks of a turn by 90 degrees make 18.
    EXPECT_NEAR(crate->transform->EulerAngles().y, 18, 0.01);

    // Its memory goes at the frame's end, before the next tick.
    DestroyNow(crate->sceneObject);
    StepFrames(1);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(turn), NodeStatus::Failure);
    EXPECT_THAT(BehavioursErrorToastHelper::messages, testing::Contains(testing::HasSubstr("<b>Target</b>")));
}

TEST(WatchedPointer, HearsOfItsObjectsEndWhereverItWasMoved) {
    struct Thing : Object {};
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<WatchedPointer<Thing>> pointers;
    for (int i = 0; i < 5; ++i) {
        things.push_back(std::make_unique<Thing>());
        // Grown one at a time, so that the earlier pointers are moved.
        pointers.emplace_back(things.back().get());
    }
    // One from the middle and the last one. The pointer to the first of them has been moved as the
    // vector grew, so the object must know the pointer's present address and not the one where it
    // was made.
    things[1].reset();
    things[4].reset();
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        // A destroyed thing leaves a null in `things`, so one comparison covers both the ended and
        // the living.
        EXPECT_EQ(pointers[i].Get(), things[i].get()) << i;
    }
    // One that goes first leaves its object's list: the object's end reaches only those left.
    pointers.erase(pointers.begin());
    things[0].reset();
    // Set has to leave the list of things[2] as it joins that of things[3]. Otherwise the end of
    // things[2] in the next line would clear a pointer that now watches something else.
    pointers[1].Set(things[3].get());
    things[2].reset();
    EXPECT_EQ(pointers[0].Get(), nullptr);
    EXPECT_EQ(pointers[1].Get(), things[3].get());
    things[3].reset();
    EXPECT_EQ(pointers[1].Get(), nullptr);
}

TEST_F(Nodes, MathOperatorsTakeTheirOperandsAsTheyAreDefined) {
    const Ref<X_Asset> crate = Place("x_crate");
    struct Case {
        int op;
        float a, b, expected;
    };
    // Operator 4 gives a remainder with the sign of the divisor: -7 and 3 give 2, where fmod would
    // give -1, and 7 and -3 give -2. Operator 7 takes the root of B, 16, and leaves A out.
    const std::vector<Case> cases = {{0, 2, 3, 5},   {1, 2, 3, -1}, {2, 2, 3, 6}, {3, 3, 2, 1.5f}, {4, -7, 3, 2},
                                     {4, 7, -3, -2}, {5, 5, -3, 3}, {6, 9, 1, 0}, {7, 9, 16, 4},   {8, 9, -3, 9}};
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    std::vector<Guid> results;
    for (const Case& each : cases) {
        // Every case gets a variable of its own, as the result overwrites the operand. All are
        // named A, so only their guids tell them apart.
        results.push_back(draft.Variable("A", {GraphValueType::Float, {}}, each.a));
        draft.Link(draft.Add(Math, sequence, {{"Operator", each.op}, {"B", each.b}}), "A", results.back());
    }
    // One past the last operator. It stands at the end because its failure ends the sequence.
    const Guid outside = draft.Add(Math, sequence, {{"Operator", 9}, {"B", 1.f}});
    Run(*crate);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FLOAT_EQ(std::get<float>(ValueOf(results[i])), cases[i].expected) << "operator " << cases[i].op;
    }
    EXPECT_EQ(StatusOf(outside), NodeStatus::Failure);
}

TEST_F(Nodes, AStatCheckNamesTheVariableButTheEngineStatsFailSilently) {
    const Ref<X_Asset> crate = Place("x_crate");
    crate->Name = "Box";
    const Guid jump = draft.Variable("Jump", {GraphValueType::Float, {}});
    // A selector goes on to the next child when one fails. In a sequence the failure of the first
    // check would keep the second from running.
    const Guid sequence = draft.Add(FlowNodes::Selector, draft.graph->root);
    const Guid engine = draft.Add(GetStat, sequence, {{"Stat", 9}});
    draft.LinkSelf(engine, "Agent");
    const Guid walk = draft.Add(GetStat, sequence, {{"Stat", 4}});
    draft.LinkSelf(walk, "Agent");
    draft.Link(walk, "Float", jump);
    Run(*crate);
    EXPECT_EQ(StatusOf(engine), NodeStatus::Failure);
    EXPECT_EQ(StatusOf(walk), NodeStatus::Failure);
    // ElementsAre allows exactly this one message, so it also shows that the check of stat 9
    // failed without a word.
    EXPECT_THAT(BehavioursErrorToastHelper::messages,
                testing::ElementsAre("The referenced object on variable <b>Self</b> of <b>Box</b> is not a valid for "
                                     "<b>Get Stat</b>, please reference another object."));
}

TEST_F(Nodes, ProximityHoldsUpToItsDistanceAndNotBeyond) {
    const Ref<X_Asset> crate = Place("x_crate");
    const Ref<X_Asset> other = Place("x_crate", {5, 0, 0});
    const Guid target = draft.Variable("Other", {GraphValueType::SceneObject, {}});
    const Guid near =
        draft.Add(Proximity, draft.graph->root, {{"Specific", true}, {"Distance", 5.f}, {"Specific2", true}});
    draft.LinkSelf(near);
    draft.Link(near, "Object", target);
    for (const auto& [x, expected] : {std::pair{5.f, NodeStatus::Success}, {5.01f, NodeStatus::Failure}}) {
        // Height and depth are taken from the crate, so the distance is along x alone. At exactly
        // 5 the condition holds, at 5.01 it does not.
        other->transform->SetPosition({x, crate->transform->Position().y, crate->transform->Position().z});
        // A module for each position, so that the status of the first does not carry into the
        // second. As Run is not used, both variables have to be set by hand.
        GraphModule run;
        run.owner = crate->sceneObject;
        run.Build(draft.graph);
        run.blackboard.Find(draft.Self())->value = ObjectValue{Ref<Object>(crate->sceneObject)};
        run.blackboard.Find(target)->value = ObjectValue{Ref<Object>(other->sceneObject)};
        run.StartNode(run.Root());
        run.Tick(0.1f);
        EXPECT_EQ(run.FindNode(near)->Status(), expected) << x;
    }
}

TEST_F(Nodes, AnUnsetVariableIsToldOnceInAWindowAndNamesTheAsset) {
    const Ref<X_Asset> crate = Place("x_crate");
    // The brackets in the name test the escaping: messages use tags for bold, so the opening
    // bracket is replaced in the expected text, and the name cannot be taken for a tag.
    crate->Name = "<Knight>";
    const Guid goal = draft.Variable("Goal", {GraphValueType::SceneObject, {}});
    const Guid repeat = draft.Add(FlowNodes::Repeat, draft.graph->root);
    const Guid move = draft.Add(MoveToObject, repeat, {{"Specific", true}, {"Seconds", 1.f}});
    draft.LinkSelf(move);
    draft.Link(move, "Object", goal);
    // Twenty ticks, two seconds, leave the repeated move time to fail again and again, yet a
    // single message is expected.
    Run(*crate, 20);
    EXPECT_THAT(BehavioursErrorToastHelper::messages,
                testing::ElementsAre("The variable named <b>Goal</b> from <b><lt>Knight></b> is not set. Please add "
                                     "a reference on the Behavior panel."));
    const int shown = BehavioursErrorToastHelper::shownCount;
    // A different text is added to the messages and shown at once.
    BehavioursErrorToastHelper::ShowErrorMessage("Another");
    EXPECT_EQ(BehavioursErrorToastHelper::messages.size(), 2u);
    EXPECT_EQ(BehavioursErrorToastHelper::shownCount, shown + 1);
}

TEST_F(Nodes, GravityAndFogTakeTheCreatorsNumberNegated) {
    const Ref<X_Asset> crate = Place("x_crate");
    // Starts at 1, so that the 0 expected at the end can only come from the node that reads the
    // gravity.
    const Guid read = draft.Variable("Read", {GraphValueType::Float, {}}, 1.f);
    const Guid fog = draft.Variable("Fog", {GraphValueType::Float, {}}, 1.f);
    const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
    draft.Add(SetEnvironment, sequence, {{"EnvironmentStat", 0}, {"Action", 0}, {"Value", 0.f}});
    draft.Link(draft.Add(GetEnvironment, sequence, {{"EnvironmentStat", 0}}), "Value", read);
    draft.Add(SetEnvironment, sequence, {{"EnvironmentStat", 3}, {"Action", 0}, {"Value", 50.f}});
    draft.Link(draft.Add(GetEnvironment, sequence, {{"EnvironmentStat", 3}}), "Value", fog);
    // Gravity belongs to the whole process. It is remembered before the run and put back at the
    // end, or later tests would run without any. The checks between are EXPECT and not ASSERT, so
    // the last line is reached even when one fails.
    const Vector3 gravity = Physics::Gravity();
    Run(*crate, 2);
    EXPECT_EQ(std::get<float>(ValueOf(read)), 0);
    EXPECT_EQ(Physics::Gravity().y, 0);
    // 50 was given, and -50 is both what the setting holds and what the reading node returns: the
    // sign is turned on the way in and not turned back on the way out.
    EXPECT_EQ(std::get<float>(ValueOf(fog)), -50);
    EXPECT_EQ(Scene::Settings.Fog(), -50);
    Physics::SetGravity(gravity);
}

TEST_F(Nodes, AnOlderTriggerNodeWaitsForAContactWithItsTagAndIsWoken) {
    const Ref<X_Asset> crate = Place("x_crate");
    const Ref<X_Asset> ball = Place("x_crate", {0, 0, 3});
    const Guid touched = draft.Variable("Touched", {GraphValueType::SceneObject, {}});
    const Guid wait = draft.Add("d8b09f7730a93ec5e2b0f0f5a09daa07", draft.graph->root,
                                {{"TriggerType", 0}, {"Tag", std::string("ball")}});
    draft.LinkSelf(wait, "Agent");
    draft.Link(wait, "CollideObject", touched);
    Run(*crate, 2);
    // Waiting and not Running: the node has handed over to the relay and depends on a contact to
    // wake it.
    EXPECT_EQ(StatusOf(wait), NodeStatus::Waiting);
    CollisionRelay& relay = *crate->sceneObject->GetComponent<CollisionRelay>();
    // Contacts are handed to the relay directly, so the test needs no physics step. One without
    // the tag must leave the node waiting.
    relay.TriggerEnter(ball->sceneObject);  // Not tagged.
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(wait), NodeStatus::Waiting);
    ball->sceneObject->tag = "ball";
    relay.TriggerEnter(ball->sceneObject);
    // The contact alone does not finish the node as seen from here; the status is read after the
    // next tick.
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(wait), NodeStatus::Success);
    EXPECT_EQ(AsObject(ValueOf(touched)), ball->sceneObject);
}

TEST_F(Nodes, EveryAmbientSoundThatPlaySoundNamesIsBaked) {
    for (const char* name : {"Alien",
                             "Barren Dungeon",
                             "Birds",
                             "Cave",
                             "City",
                             "Construction",
                             "Creepy_ambient_sound",
                             "Crowd",
                             "Danger",
                             "Draughty House",
                             "Epic Combat",
                             "Farm",
                             "Field",
                             "Garden",
                             "Halloween_ambient_sound",
                             "Horror",
                             "Hostile Territory",
                             "Island",
                             "Meadow",
                             "Monsters",
                             "Parkour",
                             "Peaceful Journey",
                             "Playful",
                             "Pretty Manor",
                             "River",
                             "Sea",
                             "Snow",
                             "Space",
                             "Spying",
                             "Swamp",
                             "Tension",
                             "Thunderstorm"}) {
        // The name goes into the path as it is, so its spaces, underscores and capitals have to
        // match the baked file: Cave is looked for as sounds/ambient/Cave.wav.
        EXPECT_TRUE(ResourceSet::App().Has(std::string("sounds/ambient/") + name + ".wav")) << name;
    }
}

TEST_F(Nodes, AKnightActsEveryAnimationThatPlayAnimationNames) {
    // Built from the baked knight and the controller for characters rather than from a workshop
    // asset, because the parameters come from that controller.
    const Ref<SceneObject> knight = InstantiateXml(
        R"(<Object template="library/x_knight.glb"><Animator controller="assets/animators/character"/></Object>)");
    const auto animator = knight->GetComponent<Animator>();
    for (const char* trigger : {"idle", "jump", "attack", "take_damage", "die", "weapon_fist", "weapon_sword",
                                "weapon_swordshield", "weapon_twoswords", "weapon_twohandedsword", "weapon_rifle",
                                "weapon_pistol", "weapon_bow", "weapon_magicwand", "weapon_magicwandshield",
                                "weapon_twomagicwands", "weapon_twohandedmagicwand", "weapon_shield"}) {
        // A trigger is addressed by its name, so a parameter renamed in the controller would leave
        // the node with nothing to set off.
        EXPECT_TRUE(animator->HasParameter(trigger)) << trigger;
    }
}

TEST_F(Nodes, EventConditionsHearTheirTargetOrItsKindAndOnlyTheirOwnChannel) {
    using Hub = X_AssetEventListener;
    const Ref<X_Asset> knight = Place("x_crate");
    const Ref<X_Asset> other = Place("x_crate", {3, 0, 0});
    const Guid jump = draft.Add("0e44462e495d4417f0bea5c6bb2e9e9b", draft.graph->root, {{"Specific", true}});
    draft.LinkSelf(jump);
    Run(*knight, 1);  // The first update subscribes.
    // The right event for the wrong asset, then below the wrong event for the right asset. Only
    // when both agree may the condition succeed.
    Hub::OnXAssetJump.Invoke(other);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(jump), NodeStatus::Running);
    Hub::OnXAssetDash.Invoke(knight);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(jump), NodeStatus::Running);
    Hub::OnXAssetJump.Invoke(knight);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(jump), NodeStatus::Success);

    // A double tap, and not a single one.
    GraphDraft taps;
    const Guid interact =
        taps.Add("dfd2252f551b5b939554c87ee9a068d8", taps.graph->root, {{"Specific", true}, {"Action", 1}});
    taps.LinkSelf(interact);
    // The draft now shares the graph of `taps`, and Run builds the module from it in place of the
    // one that waited for the jump.
    draft = taps;
    Run(*knight, 1);
    Hub::OnTap.Invoke(knight);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(interact), NodeStatus::Running);
    Hub::OnDoubleTap.Invoke(knight);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(interact), NodeStatus::Success);
}

TEST_F(Nodes, TheSpawnLimitCountsFiftyInAWindowThatTheClockCannotSetBack) {
    // The count is static, so spawns counted in earlier tests would use up part of the fifty.
    SpawnLimitHelper::Reset();
    for (int i = 0; i < SpawnLimitHelper::SpawnLimit; ++i) {
        // Asked before each spawn is counted: with 0 to 49 counted the answer is no, and only
        // after the fiftieth does it become yes.
        ASSERT_FALSE(SpawnLimitHelper::HasHitSpawnLimit());
        SpawnLimitHelper::IncrementSpawnCount();
    }
    EXPECT_TRUE(SpawnLimitHelper::HasHitSpawnLimit());
    EXPECT_THAT(
        BehavioursErrorToastHelper::messages,
        testing::Contains("You exceeded the maximum spawn limit of 50 objects over a 5 second time frame. Spawn "
                          "less objects, or wait longer before spawning more."));
    // Just over the five seconds of the window, after which the count starts again at 0.
    StepSeconds(5.2);
    EXPECT_FALSE(SpawnLimitHelper::HasHitSpawnLimit());
    EXPECT_EQ(SpawnLimitHelper::SpawnCount, 0);
}

}  // namespace
}  // namespace tavrik
