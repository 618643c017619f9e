/*
 * Checks the studio's widgets one at a time. Most tests build a small tree from XML, run a frame,
 * then drive the controls directly and read the state of their neighbours. References between
 * widgets are given in the markup as "#Name" or "." for the object itself, so names there and in
 * the lookups must agree. Tooltip blockers and editor conditions are reached statically instead,
 * and those tests end with nothing left blocked.
 */
#include "core/messages/conditions.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/text/text_label.h"
#include "tests/support/test_world.h"
#include "ui/studio/studio_helpers.h"
#include "ui/studio/studio_kit.h"
#include "ui/studio/studio_toggles.h"
#include "ui/studio/tooltip_system.h"

namespace tavrik {
namespace {

// The lookup is dereferenced at once, so the name must exist below the root, and the toggle must
// sit on that very object.
Ref<Toggle> ToggleNamed(SceneObject& root, const char* name) {
    return root.transform->FindDescendant(name)->GetComponent<Toggle>();
}

TEST(StudioWidgetsTest, AGroupTurnsItsTogglesOffButItsExcludedOnesOnlyWhenTold) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row>
          <TavrikStudioToggleGroup allowsNone="true" excludedToggles="#B"/>
          <Chip name="A" text=""/>
          <Chip name="B" text=""><TavrikStudioToggleButton toggle="."/></Chip>
        </Row>)");
    StepFrames(1);
    auto& group = *root->GetComponent<TavrikStudioToggleGroup>();
    const Ref<Toggle> a = ToggleNamed(*root, "A");
    const Ref<Toggle> b = ToggleNamed(*root, "B");
    a->SetOn(true);
    // With false, only toggles outside the excluded list are turned off: A goes off here, while B
    // stays on in the next call until true is passed.
    group.SetAllTogglesToFalse(false);
    EXPECT_FALSE(a->IsOn());
    b->SetOn(true);
    group.SetAllTogglesToFalse(false);
    EXPECT_TRUE(b->IsOn()) << "An excluded toggle stays on";
    group.SetAllTogglesToFalse(true);
    EXPECT_FALSE(b->IsOn());
}

TEST(StudioWidgetsTest, AToggleButtonOpensItsWindowAndPassesItsStateOn) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row>
          <Chip name="Tab" text="">
            <TavrikStudioToggleButton toggle="." opensWindow="true" windowToOpen="#Window"/>
          </Chip>
          <Box name="Window" active="false"/>
        </Row>)");
    StepFrames(1);
    auto& button = *root->GetComponentInChildren<TavrikStudioToggleButton>();
    std::vector<bool> heard;
    button.onToggleValueChanged.Add(root, [&heard](bool on) { heard.push_back(on); });
    button.toggle->SetOn(true);
    // The window starts inactive in the markup, so only the toggle can have opened it.
    EXPECT_TRUE(root->transform->FindDescendant("Window")->sceneObject->IsActiveSelf());
    button.toggle->SetOn(false);
    EXPECT_FALSE(root->transform->FindDescendant("Window")->sceneObject->IsActiveSelf());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(StudioWidgetsTest, AToggleTextFlipsBackToItsFirstTextAfterTwoChanges) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row>
          <ToggleText textLabel="#Text" startsOn="true" localizationKeyOn="studio.snapping.on"
                      localizationKeyOff="studio.snapping.off"/>
          <Label name="Text" text="studio.snapping.on"/>
        </Row>)");
    StepFrames(1);
    auto& text = *root->GetComponent<ToggleText>();
    const Ref<TextLabel> label = root->transform->FindDescendant("Text")->GetComponent<TextLabel>();
    // The starting text is read from the label, not spelled out, so the test does not depend on
    // the wording of the translation.
    const std::string first = label->Text();
    text.ToggleState();
    EXPECT_NE(label->Text(), first);
    // The markup starts the state on, so the first of the two flips must leave it off.
    EXPECT_FALSE(text.currentState);
    text.ToggleState();
    EXPECT_EQ(label->Text(), first);
}

TEST(StudioWidgetsTest, TooltipsStaySuspendedUntilTheLastBlockerGoes) {
    TooltipSystem::SetTooltipsBlockedBy("menu");
    TooltipSystem::SetTooltipsBlockedBy("drag");
    // Blocking twice under one name counts once: a single unblock of "menu" releases it, and
    // "drag" alone keeps tooltips blocked.
    TooltipSystem::SetTooltipsBlockedBy("menu");
    TooltipSystem::SetTooltipsUnBlockedBy("menu");
    EXPECT_TRUE(TooltipSystem::IsBlocked());
    TooltipSystem::SetTooltipsUnBlockedBy("drag");
    EXPECT_FALSE(TooltipSystem::IsBlocked());
    // Removing a name that was never added must leave the state as it is.
    TooltipSystem::SetTooltipsUnBlockedBy("never added");
    EXPECT_FALSE(TooltipSystem::IsBlocked());
}

TEST(StudioWidgetsTest, ATypedNumberReachesTheSliderClampedOnlyWhenTheFieldLosesTheKeyboard) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row>
          <TavrikStudioSlider slider="#Bar" inputField="#Field"/>
          <SliderBar name="Bar" width="300" maxValue="10" value="5"/>
          <TextBox name="Field"/>
        </Row>)");
    StepFrames(1);
    const Ref<Slider> slider = root->transform->FindDescendant("Bar")->GetComponent<Slider>();
    const Ref<InputField> field = root->transform->FindDescendant("Field")->GetComponent<InputField>();
    // The markup does not ask for whole numbers, yet the slider has them, and the field already
    // shows the slider's starting 5.
    EXPECT_TRUE(slider->wholeNumbers);
    EXPECT_EQ(field->Text(), "5");

    // Every call expects the slider at 5 while typing, so it can only be used while the value is
    // still 5. That is why the refused word comes before the number, which moves the slider to 10.
    const auto type = [&](const char* typed) {
        field->Activate();
        field->SelectAll();
        field->Append(typed);
        StepFrames(2);
        EXPECT_EQ(slider->Value(), 5) << typed << " takes effect while typing";
        field->Deactivate();
        StepFrames(1);
    };
    type("ten");
    EXPECT_EQ(slider->Value(), 5) << "A word changes nothing, also after the field loses the keyboard";
    // 12.7 exceeds the slider's maximum of 10, so both the slider and the field's own text end at
    // 10.
    type("12.7");
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(field->Text(), "10");

    // The other direction: a value set on the slider is written into the field.
    slider->SetValue(3);
    EXPECT_EQ(field->Text(), "3");
}

TEST(StudioWidgetsTest, TheFirstIconShownChosenCanBeChosenAndTheChosenOneCannotBePressed) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row>
          <TavrikStudioIconSelectGroup iconList="#A, #B, #C"/>
          <PrimaryButton name="A"><TavrikStudioIconSelect button="."/></PrimaryButton>
          <PrimaryButton name="B"><TavrikStudioIconSelect button="."/></PrimaryButton>
          <PrimaryButton name="C"><TavrikStudioIconSelect button="."/></PrimaryButton>
        </Row>)");
    StepFrames(1);
    auto& group = *root->GetComponent<TavrikStudioIconSelectGroup>();
    const auto button = [&](const char* name) { return root->transform->FindDescendant(name)->GetComponent<Button>(); };
    std::vector<int> heard;
    group.onSelectionChanged.Add(root, [&heard](int index) { heard.push_back(index); });
    // A looks chosen from the start, so it cannot be pressed, while the index is still -1.
    // Choosing another icon must therefore free A even though no index pointed to it.
    EXPECT_FALSE(button("A")->IsInteractable());
    EXPECT_EQ(group.currentIcon, -1);

    button("B")->Click();
    EXPECT_TRUE(button("A")->IsInteractable()) << "The first icon is free again";
    EXPECT_FALSE(button("B")->IsInteractable());
    // None of these may notify: 1 is already chosen, and -1 and 3 lie outside the three icons'
    // indices 0 to 2. The listener thus hears only the two clicks, 1 for B and then 0 for A.
    for (const int index : {1, -1, 3}) {
        group.SelectChildIcon(index);
    }
    button("A")->Click();
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    EXPECT_TRUE(button("B")->IsInteractable());

    // Clearing empties the list and also resets the index, which would otherwise still point at A.
    group.ClearAllChildIcons();
    EXPECT_EQ(group.currentIcon, -1);
    EXPECT_TRUE(group.iconList.empty());
}

TEST(StudioWidgetsTest, AFieldWithTheKeyboardBlocksTheEditorsKeysAndDeletingUntilItLosesItOrHides) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row><TextBox name="Field"><TavrikStudioInputField inputField="."/></TextBox></Row>)");
    StepFrames(1);
    const Ref<InputField> field = root->transform->FindDescendant("Field")->GetComponent<InputField>();
    // Both conditions must be free again, so a block left on either one fails the test.
    const auto allowed = [] {
        return ConditionHandler::Controls.IsAllowed() && ConditionHandler::AssetDeletion.IsAllowed();
    };
    field->Activate();
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    EXPECT_FALSE(ConditionHandler::AssetDeletion.IsAllowed());
    field->Deactivate();
    EXPECT_TRUE(allowed());
    field->Activate();
    // The field is hidden while it still has the keyboard, without a Deactivate call, and the
    // block must be lifted all the same.
    field->sceneObject->SetActive(false);
    EXPECT_TRUE(allowed());
}

TEST(StudioWidgetsTest, ADesktopButtonGreysItsLabelAndGivesItsColourBack) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row><Box name="Go"><TavrikDesktopButton/><Label name="Text" text="Go" color="#FF0000"/></Box></Row>)");
    StepFrames(1);
    auto& button = *root->GetComponentInChildren<TavrikDesktopButton>();
    const Ref<TextLabel> label = root->transform->FindDescendant("Text")->GetComponent<TextLabel>();
    button.SetInteractable(false);
    EXPECT_EQ(label->color, Color::From(Color32{140, 140, 140, 255}));
    // Disabling twice with different colours checks that the remembered colour is the label's own
    // red, not the grey left by the first call.
    button.SetInteractable(false, Color::Blue);
    EXPECT_EQ(label->color, Color::Blue);
    button.SetInteractable(true);
    EXPECT_EQ(label->color, Color::Red);
    EXPECT_TRUE(button.IsInteractable());
}

TEST(StudioWidgetsTest, AGridOfThreeByTwoGetsSquareCellsOfItsShorterSideAndSixButtons) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Row>
          <TavrikStudioGridView buttonTemplate="#Cell" gridLayoutGroup="#Grid"/>
          <Box name="Cell" active="false"><TavrikStudioGridViewButton/></Box>
          <Box name="Grid" size="320 200"><GridLayout spacing="10 10"/></Box>
        </Row>)");
    StepFrames(1);
    auto& grid = *root->GetComponent<TavrikStudioGridView>();
    EXPECT_EQ(grid.BuildGrid(3, 2).size(), 6u);
    // The width gives (320 - 2 * 10) / 3 = 100 and the height (200 - 10) / 2 = 95, so the cells
    // are 95 square.
    EXPECT_EQ(grid.gridLayoutGroup->CellSize(), (Vector2{95, 95}));
    // Building again replaces the former grid. The children are counted a frame later, when the
    // six old buttons must be gone and only the 2 new ones remain.
    EXPECT_EQ(grid.BuildGrid(2, 1).size(), 2u);
    StepFrames(1);
    EXPECT_EQ(grid.gridLayoutGroup->sceneObject->transform->ChildCount(), 2);
}

// The small helpers: a radio button's new listener takes the others' place, a toggle's label changes colour only at a
// change, an adapter passes on only a turn to on, and a scroll view that may not be dragged stays where it is.
TEST(StudioWidgetsTest, TheSmallHelpersFollowTheirControls) {
    const Ref<SceneObject> root = InstantiateXml(R"(
        <Column>
          <RadioButton name="Pivot" text="Pivot"><TavrikStudioRadioButton label="#Pivot/Text" toggle="."/></RadioButton>
          <Switch name="Snap"/>
          <Label name="SnapLabel" text="Snapping" color="#888888">
            <ToggleLabel toggle="#Snap" isOffColor="#888888" isOnColor="#FFFFFF"/>
          </Label>
          <Box name="Adapted"><SelectableButton/><ToggleToSelectableButtonAdapter/></Box>
          <Box name="Hover"><ShowButtonsOnHover sceneObjects="#Copy"/><Box name="Copy"/></Box>
          <Scroller name="List" height="100"><TavrikStudioScrollRect replaces="ScrollView" m_AllowDrag="false"/>
            <Box height="400"/>
          </Scroller>
        </Column>)");
    StepFrames(1);
    auto& radio = *root->GetComponentInChildren<TavrikStudioRadioButton>();
    radio.SetText("Centre");
    EXPECT_EQ(radio.label->Text(), "Centre");
    int heard = 0;
    // The amounts tell the listeners apart: this one adds 100, the registered one 1 for on and 10
    // for off. A total of 1 means this listener was dropped and the other heard a single turn to
    // on.
    radio.toggle->onValueChanged.Add(root.Get(), [&](bool) { heard += 100; });
    radio.RegisterCallback([&](bool on) { heard += on ? 1 : 10; });
    radio.toggle->SetOn(true);
    EXPECT_TRUE(radio.IsOn());
    EXPECT_EQ(heard, 1) << "only the registered callback hears";

    TextLabel& label = *root->transform->FindDescendant("SnapLabel")->GetComponent<TextLabel>();
    // The label starts in its off colour, so it is turned on first; otherwise the grey checked
    // afterwards would prove nothing.
    ToggleNamed(*root, "Snap")->SetOn(true);
    EXPECT_EQ(label.color, Color::White);
    ToggleNamed(*root, "Snap")->SetOn(false);
    EXPECT_EQ(label.color.ToHex(), "888888FF");

    auto& adapter = *root->GetComponentInChildren<ToggleToSelectableButtonAdapter>();
    EXPECT_TRUE(root->GetComponentInChildren<SelectableButton>()->IsInit);
    int pressed = 0;
    adapter.callback.Add(root.Get(), [&] { ++pressed; });
    // The handler is called directly with both values, and only the second may reach the callback.
    adapter.OnToggleValueChanged(false);
    adapter.OnToggleValueChanged(true);
    EXPECT_EQ(pressed, 1);

    auto& hover = *root->GetComponentInChildren<ShowButtonsOnHover>();
    PointerEvent event;
    // Leaving folds the listed object to scale 0 but keeps it active; entering brings the scale
    // back to 1.
    hover.OnPointerExit(event);
    const Ref<Transform> copy = root->transform->FindDescendant("Copy");
    EXPECT_EQ(copy->LocalScale().x, 0);
    EXPECT_TRUE(copy->sceneObject->IsActiveSelf()) << "folded, not hidden";
    hover.OnPointerEnter(event);
    EXPECT_EQ(copy->LocalScale().x, 1);

    auto& list = *root->GetComponentInChildren<TavrikStudioScrollRect>();
    const Vector2 middle = list.Viewport().ScreenRect().Center();
    PointerEvent drag;
    drag.button = PointerButton::Left;
    // Press and current position start at the same point, so the travel below is measured from the
    // middle of the viewport.
    drag.pressPosition = drag.position = middle;
    list.OnBeginDrag(drag);
    // Drags up and down by growing distances, so the result does not hang on which direction
    // scrolls. The content is 400 high in a list of 100, so there is room to move, and an offset
    // of 0 means the drag was ignored.
    for (const float travel : {20.f, 40.f, 60.f}) {
        drag.position = middle + Vector2{0, travel};
        list.OnDrag(drag);
        drag.position = middle - Vector2{0, travel};
        list.OnDrag(drag);
    }
    list.OnEndDrag(drag);
    EXPECT_EQ(list.Offset().y, 0);
}

}  // namespace
}  // namespace tavrik
