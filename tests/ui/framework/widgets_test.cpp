/*
 * Drives interface widgets with simulated touches and timed waits, then compares their state,
 * texts and callbacks. Apart from the gallery test, each test gets its widget from Show, which
 * fixes the window at 450 by 800, so the coordinates written into the drags hold only for that
 * size. The waits are matched to the widgets' own durations, and a change to one calls for a look
 * at the other. Two counting subclasses are placed in templates to record which hooks a widget
 * calls.
 */
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/text_label.h"
#include "tests/support/test_world.h"
#include "tools/drive/driver.h"
#include "ui/framework/buttons/tavrik_button.h"
#include "ui/framework/layouts/flexible_grid_layout.h"
#include "ui/framework/notifications/count_down_panel.h"
#include "ui/framework/scrolling/carousel_controller.h"
#include "ui/framework/scrolling/scroll_helpers.h"
#include "ui/framework/scrolling/scrollview_gallery.h"
#include "ui/framework/selection/selection_button_group.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/values/progress_bar.h"
#include "ui/framework/values/sliders.h"
#include "ui/framework/values/sliding_toggle.h"

namespace tavrik {

namespace {

using testing::ElementsAre;

// Writes down the gestures in the order they arrive, so that a test can compare the whole sequence
// as one string.
class CountingButton : public TavrikButton {
public:
    void OnClick() override {
        TavrikButton::OnClick();
        // A click that comes with isLongClick set adds nothing, so a long press is heard once, as
        // "long ".
        heard += isLongClick ? "" : "click ";
    }
    void OnLongClick() override { heard += "long "; }
    void OnDoubleClick() override { heard += "double "; }

    std::string heard;
};
TAVRIK_REGISTER(CountingButton);

// Takes the panel's place in the popup and only counts: OnDelete finishes at once and doesn't call
// the base class.
class CountingDeletion : public CountDownPanel {
public:
    Task<> OnDelete() override {
        ++deletions;
        co_return;
    }

    int deletions = 0;
};
TAVRIK_REGISTER(CountingDeletion);

class WidgetsTest : public testing::Test {
protected:
    /// Puts the widgets on an upright screen, and gives the first component of that class.
    template <class T>
    Ref<T> Show(const std::string& widgets) {
        // The size is set before the widgets are built, so their first layout already uses it.
        Screen::SetWindowSize(450, 800);
        const Ref<SceneObject> screen = InstantiateXml("<Screen>" + widgets + "</Screen>");
        app.Wait(0.1);
        return screen->GetComponentInChildren<T>();
    }
    // The recursion ends only at zero, so times must not be negative.
    static std::string Repeated(const std::string& text, int times) {
        return times == 0 ? "" : text + Repeated(text, times - 1);
    }

    Driver app;
    Object listener;
};

TEST_F(WidgetsTest, OnlyATemplatesTextsAreTranslated) {
    const auto text = Show<RichTranslationText>(R"(
        <LocalizedLabel prefix="[" suffix="]" customLocalizationFormat="-{0}-" text="Ok"/>
        <Label text="No Internet Connection"/><Label name="Title" text="Ok"/>)");
    // The template's "Ok" is translated to "OK", then put into the custom format, and the prefix
    // and suffix go around the result.
    EXPECT_EQ(text->GetText(), "[-OK-]");
    EXPECT_TRUE(app.IsVisible("No internet connection"));

    const auto title = SceneObject::Find("Title")->GetComponent<TextLabel>();
    // A text set by code stays as it is, even through RefreshAll, although the same word in a
    // template is translated.
    title->SetText("Ok");
    // The placeholders go by index, not by order: {1} is "2" and {0} is "5". The arguments must
    // outlast the refresh, and the format and brackets still apply.
    text->SetText("{1} of {0}", LocalizationDataType::Default, {"5", "2"});
    RichTranslationText::RefreshAll();
    EXPECT_EQ(title->Text(), "Ok");
    EXPECT_EQ(text->GetText(), "[-2 of 5-]");
}

TEST_F(WidgetsTest, AButtonTellsItsGesturesApartAndADragOnItScrolls) {
    const auto button = Show<CountingButton>(R"(<Scroller grow="1">
        <PrimaryButton name="Go" height="300"><CountingButton/></PrimaryButton><Box height="2000"/></Scroller>)");
    const Vector2 point = app.PointOn("Go");
    // The two presses lie on either side of the long-press limit: 0.6 seconds is still a click,
    // 0.9 is a long one.
    for (const double seconds : {0.6, 0.9}) {
        app.Press(point);
        app.Wait(seconds);
        app.Release();
        // The pause keeps the second press from counting as a double click with the first.
        app.Wait(0.3);
    }
    EXPECT_EQ(std::exchange(button->heard, ""), "click long ");

    app.TapAt(point);
    app.TapAt(point);
    // The second tap reports the double click before its own click. The exchange also empties the
    // record for the next step.
    EXPECT_EQ(std::exchange(button->heard, ""), "click double click ");

    app.Drag(point, point - Vector2{0, 100});
    // The drag starts on the button, yet it must leave no gesture there and move the list instead.
    EXPECT_EQ(button->heard, "");
    EXPECT_GT(button->GetComponentInParent<ScrollView>()->Offset().y, 50);
}

TEST_F(WidgetsTest, AFadeTakesOverFromTheOppositeOneAndOnlyItsOwnCallbackRuns) {
    const auto panel = Show<Panel>(R"(<Box><Panel fadeSpeed="1"/></Box>)");
    std::string heard;
    panel->FadeIn();
    app.Wait(1.1);
    // This belongs to the fade out that is cut short below, so "out" must never be heard.
    panel->callback = {&listener, [&] { heard += "out"; }};
    panel->FadeOut();
    app.Wait(0.5);
    panel->fadeInCallback = {&listener, [&] { heard += "in"; }};
    panel->FadeIn();
    // At a speed of 1, half a second of fading out leaves 0.5. The fade in carries on from there
    // and doesn't restart at 0.
    EXPECT_NEAR(panel->Group().alpha, 0.5, 0.05);
    app.Wait(1);
    EXPECT_EQ(heard, "in");

    panel->FadeOut();
    app.Wait(1.1);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(WidgetsTest, DeletingTakesAHoldOfThreeSeconds) {
    const auto panel = Show<CountingDeletion>(
        R"(<HoldToDeletePopup anchor="fill"><CountingDeletion replaces="CountDownPanel"/></HoldToDeletePopup>)");
    panel->Show();
    app.Wait(0.5);
    const Vector2 button = app.PointOn("Delete");
    app.Press(button);
    // The checks fall 0.9, 1.8 and 2.7 seconds into the hold, one within each second of the count.
    for (const char* count : {"3", "2", "1"}) {
        app.Wait(0.9);
        EXPECT_TRUE(app.IsVisible(count)) << count;
    }
    // Let go at 2.7 seconds, just short of three. The wait that follows passes the three-second
    // mark, so a count that kept running would show up as a deletion.
    app.Release();
    app.Wait(1);
    EXPECT_EQ(panel->deletions, 0);

    app.Press(button);
    // Seven seconds would hold two counts of three, but one press may delete only once.
    app.Wait(7);
    EXPECT_EQ(panel->deletions, 1);
}

TEST_F(WidgetsTest, TheCarouselGoesRoundByItselfUntilItIsSwiped) {
    const auto carousel = Show<CarouselController>(R"(<Carousel height="200">
        <Plate name="A"><CarouselSlide/></Plate><Plate name="B"><CarouselSlide/></Plate>
        <Plate name="C"><CarouselSlide/></Plate></Carousel>)");
    const auto shown = [&] {
        // A slide at rest begins 16 from the left edge, so this also fails when the carousel is
        // caught between two slides.
        EXPECT_NEAR(carousel->CurrentSlide()->GetRect().ScreenRect().x, 16, 0.5);
        return carousel->CurrentSlide()->sceneObject->name;
    };
    std::string seen = shown();
    app.Wait(0.7);
    for (int turn = 0; turn < 3; ++turn) {
        app.Wait(8);
        seen += shown();
    }
    for (int swipe = 0; swipe < 4; ++swipe) {
        app.Drag({100, 100}, {300, 100});
        // Ten seconds is longer than the eight of a turn, so a carousel still going by itself
        // would spoil the sequence.
        app.Wait(10);
        seen += shown();
    }
    // A is the start, "BCA" are the three turns by itself, and "CBAC" the four swipes, each going
    // back one slide and round past the first.
    EXPECT_EQ(seen, "ABCACBAC");
}

TEST_F(WidgetsTest, AnEmptyCarouselAndAnEmptyBarStayCalm) {
    const auto bar = Show<ProgressBar>(R"(<Carousel height="200"/><StepMeter/>)");
    // With a total of 0, half the progress must still come out as 0.
    bar->Init(0, 0);
    bar->SetProgress(0.5f);
    // Long enough for the carousel's eight-second turn to come due with no slides in it.
    app.Wait(9);
    EXPECT_EQ(bar->CurrentProgress(), 0);
}

TEST_F(WidgetsTest, ABarSaysOnceThatItIsFullEvenIfItIsHiddenOnTheWay) {
    const auto bar = Show<ProgressBar>("<StepMeter/>");
    int fulls = 0;
    bar->ProgressBarFullEvent.Add(&listener, [&] { ++fulls; });
    bar->Init(10, 2);
    bar->SetProgress(0.5f);
    app.Wait(1.1);
    EXPECT_EQ(bar->CurrentProgress(), 5);
    bar->SetProgress(1);
    // Hidden before its movement can finish, the bar must still arrive at 10 and report it exactly
    // once.
    bar->sceneObject->SetActive(false);
    app.Wait(1.1);
    EXPECT_EQ(bar->CurrentProgress(), 10);
    EXPECT_EQ(fulls, 1);
}

TEST_F(WidgetsTest, ASlidersEndStandsForInfinity) {
    const auto slider = Show<ValueTextSlider>(R"(<ValueSlider isInfinityMaxValue="true" appendString=" m"/>)");
    slider->SetMaxValue(100);
    // Values show at most one decimal, with halves going to the even digit: 2.25 gives 2.2 and
    // 2.75 gives 2.8. 103 is held at the maximum and shows as 100, not as infinity; a whole number
    // has no decimal.
    for (const auto& [input, text] : {std::pair{2.25f, "2.2 m"}, {2.75f, "2.8 m"}, {103.0f, "100 m"}, {1.0f, "1 m"}}) {
        slider->SetValue(input);
        EXPECT_EQ(slider->valueText->Text(), text);
    }
    const Vector2 handle = app.PointOn("Handle");
    // 449 is the last column of the window, so the handle is pulled to the very end of its track.
    app.Drag(handle, {449, handle.y});
    EXPECT_TRUE(app.IsVisible("∞"));
}

TEST_F(WidgetsTest, TheGalleryOfTheAppsWidgetsLoads) {
    Screen::SetWindowSize(450, 800);
    Instantiate("gallery/framework");
    app.Wait(0.1);
    EXPECT_TRUE(app.IsVisible("Sunrise"));
    EXPECT_TRUE(app.IsVisible("SWITCHES AND STEPS"));
}

TEST_F(WidgetsTest, ASliderWhoseTemplateSetsItsLimitAlsoReachesInfinity) {
    const auto slider = Show<ValueTextSlider>(R"(<ValueSlider isInfinityMaxValue="true" maxValue="10"/>)");
    const Vector2 handle = app.PointOn("Handle");
    app.Drag(handle, {449, handle.y});
    EXPECT_TRUE(app.IsVisible("∞"));
    // The limit itself remains an ordinary value: setting 10 by code leaves infinity and shows the
    // number.
    slider->SetValue(10);
    EXPECT_EQ(slider->valueText->Text(), "10");
}

TEST_F(WidgetsTest, ASwitchJumpsForCodeAndSlidesForTheUserAlsoInAPause) {
    const auto toggle = Show<SlidingToggle>(R"(<SlideSwitch name="Sound"/>)");
    const auto knob = [&] { return toggle->GetToggle().knob->AnchorMin().x; };
    int changes = 0;
    toggle->GetToggle().onValueChanged.Add(&listener, [&] { ++changes; });
    // With the time scale at 0, the knob can move only if its slide runs on unscaled time.
    Clock::SetTimeScale(0);
    toggle->SetToggle(true, false);
    EXPECT_EQ(knob(), 1);
    app.Tap("Sound");
    app.Wait(0.1);
    // A tenth of a second after the tap the knob must be on its way, between 0.2 and 0.8; at 0.35
    // seconds it has arrived at 0.
    EXPECT_NEAR(knob(), 0.5, 0.3);
    app.Wait(0.25);
    EXPECT_EQ(knob(), 0);
    // The set by code and the tap together make one change.
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetsTest, TabsIgnoreAClickWhileTheyChangeAndTheOldOneLetsThePointerThrough) {
    const std::string page = R"(<UIPanel transition="."/><CanvasGroup/><ClipPlayer clips="ui/transitions"/>)";
    const auto tabs = Show<TabPanelGroup>(R"(<Row><TabPanelGroup TabPanels="#One, #Two"/>)" +
                                          Repeated("<IconButton><SelectableButton/></IconButton>", 2) +
                                          R"(</Row><Box grow="1"><Plate name="One">)" + page +
                                          R"(</Plate><Plate name="Two" active="false">)" + page + "</Plate></Box>");
    tabs->Show();
    tabs->SelectButton(1);
    // Asked for while the change to the second tab is still running, so it is dropped and not
    // queued.
    tabs->SelectButton(0);
    app.Wait(0.5);
    EXPECT_EQ(tabs->SelectedButton, 1);
    EXPECT_FALSE(app.IsVisible("One"));

    tabs->SelectButton(0);
    app.Wait(0.5);
    EXPECT_FALSE(app.IsVisible("Two"));
    // Two comes after One in the box, so once faded out it must no longer catch the touch meant
    // for One.
    EXPECT_NO_THROW(app.Tap("One"));
}

TEST_F(WidgetsTest, AGalleryPagesOnALongPullAndStopsAtItsEnd) {
    const auto gallery = Show<ScrollviewGallery>(
        R"(<ScrollView name="Gallery" height="100" content="#Cells" horizontal="true" vertical="false"><ScrollviewGallery/>
           <Box><GridLayout name="Cells" anchor="left" rows="1" cellSize="400 100">)" +
        Repeated("<Plate/>", 3) + "</GridLayout></Box></ScrollView>");
    std::vector<int> rests;
    for (const float pull : {25.0f, 100.0f, 100.0f, 100.0f}) {
        app.Drag({300, 60}, {300 - pull, 60});
        app.Wait(0.5);
        rests.push_back(gallery->CellIndex());
    }
    // The pull of 25 springs back to the first cell, the next two go on one cell each, and the
    // last finds no further cell.
    EXPECT_THAT(rests, ElementsAre(0, 1, 2, 2));
    // Three cells of 400 make 1200; the view is 418 wide, the window less 16 on each side, which
    // leaves 782 as the furthest offset.
    EXPECT_NEAR(gallery->GetComponent<ScrollView>()->Offset().x, 782, 20);
}

TEST_F(WidgetsTest, OnlyALongPullRefreshesAList) {
    const auto refresh = Show<ScrollRectRefresh>(R"(<Scroller grow="1">
        <ScrollRectRefresh refreshIcon="#Arrow" pullDistanceRequiredRefresh="80"/><Icon name="Arrow" icon="refresh"/>
        <Box height="2000"/></Scroller>)");
    Device::SetType(DeviceType::Handheld);
    int refreshes = 0;
    refresh->refreshEvent.Add(&listener, [&] { ++refreshes; });
    // The expected number is a running total: 60 stays below the required 80 and adds nothing, 400
    // adds one.
    for (const auto& [pull, expected] : {std::pair{60.0f, 0}, {400.0f, 1}}) {
        app.Drag({200, 100}, {200, 100 + pull});
        app.Wait(1);
        EXPECT_EQ(refreshes, expected);
    }
}

TEST_F(WidgetsTest, AFlexibleGridSharesItsRoomByItsFitType) {
    for (const auto& [fit, size] :
         {std::pair{"Uniform", Vector2{100, 100}}, {"Width", {100, 150}}, {"Height", {150, 100}}}) {
        const auto grid =
            Show<FlexibleGridLayout>(R"(<FlexibleGridLayout name="Grid" size="300" fitType=")" + std::string(fit) +
                                     "\">" + Repeated("<Plate/>", 5) + "</FlexibleGridLayout>");
        // The last plate is measured, as it must be full size even where its line has empty
        // places.
        EXPECT_EQ(grid->GetRect().ChildRects().back()->Size(), size) << fit;
    }
}

}  // namespace

}  // namespace tavrik
