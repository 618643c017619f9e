#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text_label.h"
#include "tests/support/test_world.h"
#include "ui/studio/studio_toggles.h"
#include "ui/studio/tooltip_system.h"

namespace tavrik {
namespace {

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
    const std::string first = label->Text();
    text.ToggleState();
    EXPECT_NE(label->Text(), first);
    EXPECT_FALSE(text.currentState);
    text.ToggleState();
    EXPECT_EQ(label->Text(), first);
}

TEST(StudioWidgetsTest, TooltipsStaySuspendedUntilTheLastBlockerGoes) {
    TooltipSystem::SetTooltipsBlockedBy("menu");
    TooltipSystem::SetTooltipsBlockedBy("drag");
    TooltipSystem::SetTooltipsBlockedBy("menu");
    TooltipSystem::SetTooltipsUnBlockedBy("menu");
    EXPECT_TRUE(TooltipSystem::IsBlocked());
    TooltipSystem::SetTooltipsUnBlockedBy("drag");
    EXPECT_FALSE(TooltipSystem::IsBlocked());
    TooltipSystem::SetTooltipsUnBlockedBy("never added");
    EXPECT_FALSE(TooltipSystem::IsBlocked());
}

}  // namespace
}  // namespace tavrik
