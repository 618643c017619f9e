/*
 * Works buttons, toggles, sliders and dropdowns through simulated touches and checks both their
 * state and the events they raise. A test shows markup, drives it by name, text or pixel, and
 * compares the log that its listeners filled. TakeLog empties that log, so an expected string
 * covers just what happened since the previous take.
 */
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "tests/engine/controls/control_bench.h"

namespace tavrik {
namespace {

class KitControls : public ControlBench {};

class EvenSlider : public Slider {
    // Rounding before the base call lets Slider work on the even number: a touch at 5.5 gives
    // 2.75, rounds to 3 and becomes 6, and the handle goes there too.
    void Set(float input, bool notify) override { Slider::Set(Round(input / 2) * 2, notify); }
};

TAVRIK_REGISTER(EvenSlider);

TEST_F(KitControls, AButtonClicksOnlyWhenReleasedOnItAndAllowedTo) {
    Show(R"(<CanvasGroup name="Page"><PrimaryButton name="Go" text="Go on" anchor="top"/></CanvasGroup>)");
    const auto button = Get<Button>("Go");
    Log(button->onClick, "click");
    driver.Tap("Go on");
    EXPECT_EQ(TakeLog(), "click ");

    // Three refused clicks share one empty log: a release off the button, a disabled group and a
    // disabled button. The group is enabled again first so that the last tap tests the button
    // alone.
    driver.Drag({200, 20}, {200, 300});
    Get<CanvasGroup>("Page")->interactable = false;
    driver.Tap("Go");
    Get<CanvasGroup>("Page")->interactable = true;
    button->SetInteractable(false);
    driver.Tap("Go");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(KitControls, AButtonsLookComesBackHoweverThePressOrTheDisablingEnded) {
    Show(R"(<PrimaryButton name="Go" text="Go on" anchor="top" scale="2"/>)");
    const auto button = Get<Button>("Go");
    driver.Press({200, 20});
    driver.Wait(0.2);
    EXPECT_LT(button->transform->LocalScale().x, 2);
    EXPECT_LT(button->targetGraphic->tint.r, 1);
    // The release comes while the button is inactive, so the look must not depend on it. Scale 2
    // shows that the resting size is the one from the markup, not 1.
    button->sceneObject->SetActive(false);
    driver.Release();
    button->sceneObject->SetActive(true);
    EXPECT_EQ(button->transform->LocalScale().x, 2);
    EXPECT_EQ(button->targetGraphic->tint, Color::White);

    button->SetInteractable(false);
    // The copy is made while the text is dimmed, and that tint must not be taken for the normal
    // one.
    const auto clone = Instantiate(button, root->transform);
    clone->SetInteractable(true);
    EXPECT_LT(Get<Graphic>("Text")->tint.a, 1);
    EXPECT_EQ(clone->transform->Find("Text")->GetComponent<Graphic>()->tint.a, 1);
}

TEST_F(KitControls, AGroupKeepsOneToggleOn) {
    Show(R"(<SegmentBar name="Bar" anchor="top">
              <SegmentButton name="A" isOn="true"/><SegmentButton name="B"/>
            </SegmentBar>)");
    const auto group = Get<ToggleGroup>("Bar");
    for (const std::string name : {"A", "B"}) {
        Get<Toggle>(name)->onValueChanged.Add(
            root, [&, name](bool on) { log += name + (on ? "+" : "-") + (group->Chosen() ? " " : "(none) "); });
    }
    driver.Tap("B");
    driver.Tap("B");
    // B is already the group's choice when A reports going off, hence no "(none)". Tapping the
    // chosen toggle leaves it on but raises its event again.
    EXPECT_EQ(TakeLog(), "A- B+ B+ ");

    Get<Toggle>("A")->SetOnSilently(true);
    EXPECT_FALSE(Get<Toggle>("B")->IsOn());
    group->allowsNone = true;
    driver.Tap("A");
    EXPECT_EQ(TakeLog(), "A-(none) ");
}

TEST_F(KitControls, ASliderFollowsTheFingerWithinItsRange) {
    Show(R"(<SliderBar name="Bar" anchor="topLeft" width="224" maxValue="10" value="5" wholeNumbers="true"/>)");
    const auto slider = Get<Slider>("Bar");
    Log(slider->onValueChanged, "changed");
    // The handle's centre travels from x = 12 to 212, 20 pixels a unit, so at 5 it stands at 112.
    // A jump to 123 would give 5.55, rounded to 6.
    driver.TapAt({123, 22});
    EXPECT_EQ(TakeLog(), "") << "Taking hold of the handle off its middle must not move it";
    driver.TapAt({52, 22});
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_NEAR(slider->handle->ScreenRect().Center().x, 52, 0.01f);
    driver.Drag({52, 22}, {440, 300});
    EXPECT_EQ(slider->Value(), 10);

    TakeLog();
    // Neither the clamp from 10 to 4, nor NaN, nor the silent -3 raises an event.
    slider->SetMaxValue(4);
    EXPECT_EQ(slider->Value(), 4);
    slider->SetValue(NAN);
    slider->SetValueSilently(-3);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(KitControls, ASubclassTakesItsBasesPlaceInTheKit) {
    Show(
        R"(<SliderBar name="Bar" anchor="topLeft" width="224" maxValue="10"><EvenSlider replaces="Slider"/></SliderBar>)");
    driver.TapAt({122, 22});
    ASSERT_EQ(root->GetComponentsInChildren<Slider>().size(), 1u);
    EXPECT_EQ(Get<EvenSlider>("Bar")->Value(), 6);
    EXPECT_NEAR(Get<UiRect>("Handle")->ScreenRect().Center().x, 132, 0.01f);
}

TEST_F(KitControls, ADropdownOpensOnTheScreenAtItsChoiceAndClosesInEveryWay) {
    Show(R"(<Picker name="Genre" anchor="bottom" value="-1" placeholder="Choose"/>)");
    const auto dropdown = Get<Dropdown>("Genre");
    for (int index = 0; index < 30; ++index) {
        dropdown->AddOption({"Genre " + std::to_string(index)});
    }
    Log(dropdown->onValueChanged, "changed");
    driver.Tap("Choose");
    driver.Tap("Genre 2");
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_FALSE(driver.IsVisible("Choose") || dropdown->IsOpen());

    // The list has to open scrolled to option 25 for the tap to reach it. Choosing the value
    // already set raises nothing, so the log holds the first choice alone.
    dropdown->SetValueSilently(25);
    driver.Tap("Genre");
    driver.Tap("Option 25");
    EXPECT_EQ(TakeLog(), "changed ");

    // Deactivating the dropdown comes last because nothing activates it again.
    const std::function<void()> closings[] = {[&] { driver.TapAt({200, 10}); }, [&] { driver.Key("Escape"); },
                                              [&] { dropdown->sceneObject->SetActive(false); }};
    for (const auto& close : closings) {
        driver.Tap("Genre");
        ASSERT_TRUE(driver.IsVisible("DropdownPopup"));
        close();
        EXPECT_FALSE(driver.IsVisible("DropdownPopup"));
    }
}

}  // namespace
}  // namespace tavrik
