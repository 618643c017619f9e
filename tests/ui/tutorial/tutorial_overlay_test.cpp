#include <gtest/gtest.h>

#include "engine/io/picture.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/layout/ui_rect.h"
#include "tests/support/test_world.h"
#include "tools/drive/driver.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/game/tutorial/cutout_overlay.h"
#include "ui/game/tutorial/tutorial_hint_handler.h"
#include "ui/game/tutorial/tutorial_widgets.h"

namespace tavrik {
namespace {

/// The tutorial's dim, its two holes and its bubble, over a few targets of a portrait screen.
constexpr const char* Overlay = R"(<Screen padding="0">
  <Plate name="Corner" anchor="topLeft" width="200" height="40"/>
  <Plate name="Top" anchor="topCenter" margin="10" width="160" height="48"/>
  <Scroller name="List" anchor="center" width="200" height="200" enabled="false">
    <Plate name="Row" height="60"/><Box height="600"/>
  </Scroller>
  <Plate name="Other" anchor="bottomCenter" margin="100" width="60" height="60"/>
  <Plate name="Keep" anchor="bottomCenter" margin="200" width="100" height="30"/>
  <Box name="Dim" anchor="fill">
    <CanvasGroup/>
    <TutorialOverlay cutoutOverlayRect="#RectCutout" cutoutOverlayCircle="#RoundCutout" tutorialHintHandler="."/>
    <TutorialHintHandler popupBubbleCanvasGroup="#Bubble" swipeScreenHintCanvasGroup="#Hand"
                         popupHintRectTransform="#Bubble" popupHintBottomArrowRectTransform="#Arrow"
                         popupHintBottomDefaultRectTransform="#Edge" popupHintTopArrow="#Up" keepClearOf="#Keep"
                         popupHintText="#Text" swipeScreenHintTransform="#Hand"/>
    <Box name="RectCutout">
      <CanvasGroup/>
      <CutoutOverlayRect dim="#D" highlight="#F" highlightCanvasGroup="#F" overlayCanvasGroup="#RectCutout"/>
      <CutoutDim name="D" color="#00000080"/>
      <CutoutFrame name="F" hollow="true" border="4" hitTarget="false"><CanvasGroup blocksPointer="false"/></CutoutFrame>
    </Box>
    <Box name="RoundCutout">
      <CanvasGroup/>
      <CutoutOverlayRound dim="#RD" highlight="#RF" highlightCanvasGroup="#RF" overlayCanvasGroup="#RoundCutout"/>
      <CutoutDim name="RD" color="#00000080" holeRadius="inf"/>
      <CutoutFrame name="RF" hollow="true" border="4" radius="inf" hitTarget="false"><CanvasGroup blocksPointer="false"/></CutoutFrame>
    </Box>
    <Card name="Bubble" anchor="center" pivot="0.5 0" maxWidth="300" padding="14 18" hitTarget="false">
      <CanvasGroup alpha="0" blocksPointer="false"/>
      <Label name="Text" text="tutorial.shoot" lines="5"/>
      <Box name="Edge" anchor="bottomCenter" size="0"/>
      <Box name="Arrow" anchor="bottom" height="0" active="false"/>
      <Plate name="Up" anchor="topLeft" pivot="0.5 0.5" size="18" offset="32 2" rotation="0 0 45"/>
    </Card>
    <Box name="Hand" anchor="center" size="64" active="false"><CanvasGroup alpha="0"/></Box>
  </Box>
</Screen>)";

class TutorialOverlayTest : public testing::Test {
protected:
    TutorialOverlayTest() {
        Screen::SetWindowSize(450, 800);
        screen = InstantiateXml(Overlay);
        app.Wait(0.1);
        overlay = screen->GetComponentInChildren<TutorialOverlay>();
    }

    static Ref<UiRect> Rect(const char* name) { return SceneObject::Find(name)->GetComponent<UiRect>(); }

    Driver app;
    Ref<SceneObject> screen;
    Ref<TutorialOverlay> overlay;
};

TEST_F(TutorialOverlayTest, TheHolesFollowTheirTargetAndTheDimCoversAndCatchesTheRest) {
    // A round hole over a wide, flat target at the left edge: a square of its height and 20 to 60 more.
    CutoutOverlay& round = *overlay->cutoutOverlayCircle;
    round.SetTarget(Rect("Corner"));
    float smallest = 1000, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        app.Wait(1.0 / 30);
        const tavrik::Rect frameRect = round.FrameRect();
        EXPECT_FLOAT_EQ(frameRect.width, frameRect.height);
        smallest = std::min(smallest, frameRect.height);
        largest = std::max(largest, frameRect.height);
    }
    EXPECT_GE(smallest, 40 + 20 - 0.5f);
    EXPECT_LE(largest, 40 + 60 + 0.5f);
    EXPECT_GT(largest - smallest, 30);
    EXPECT_TRUE(SceneObject::Find("RoundCutout")->GetComponent<CanvasGroup>()->blocksPointer);

    // A rectangle over it reaches past the left and top edges: the dim's left and top pieces have nothing to cover,
    // and the right one takes all the rest of the row. Its frame is drawn in the hole.
    round.SetTarget(nullptr);
    CutoutOverlay& rect = *overlay->cutoutOverlayRect;
    rect.SetTarget(Rect("Corner"));
    app.Wait(0.2);
    const tavrik::Rect hole = rect.FrameRect();
    EXPECT_LT(hole.x, 0);
    CutoutDim& dim = *SceneObject::Find("D")->GetComponent<CutoutDim>();
    const auto [left, right, above, below] = dim.Pieces();
    EXPECT_EQ(left.width, 0);
    EXPECT_EQ(above.height, 0);
    EXPECT_NEAR(right.width, 450 - (hole.x + hole.width), 1);
    EXPECT_NEAR(below.height, hole.y, 1);
    EXPECT_EQ(SceneObject::Find("F")->GetComponent<CutoutFrame>()->area, dim.hole);

    // Only the dim takes the pointer: not in the hole, where the target underneath does.
    app.Wait(0.5);
    const auto takesAt = [](Vector2 point, const char* name) {
        const auto hits = GraphicsAt(point);
        return !hits.empty() && hits.front()->sceneObject->name == name;
    };
    const Vector2 inHole = Rect("Corner")->ScreenRect().Center();
    EXPECT_TRUE(takesAt(inHole, "Corner"));
    EXPECT_TRUE(takesAt({hole.x + hole.width + 5, inHole.y}, "D"));
    EXPECT_TRUE(takesAt({inHole.x, hole.y - 5}, "D"));

    // A target in a scroll view that was off stays off when the hole moves on, and without a target the dim lets
    // touches through.
    const Ref<ScrollView> list = SceneObject::Find("List")->GetComponent<ScrollView>();
    rect.SetTarget(Rect("Row"));
    EXPECT_FALSE(list->IsEnabled());
    rect.SetTarget(Rect("Other"));
    EXPECT_FALSE(list->IsEnabled());
    rect.SetTarget(nullptr);
    round.SetTarget(nullptr);
    app.Wait(0.5);
    EXPECT_FALSE(SceneObject::Find("RectCutout")->GetComponent<CanvasGroup>()->blocksPointer);
    EXPECT_EQ(SceneObject::Find("F")->GetComponent<CanvasGroup>()->alpha, 0);
}

TEST_F(TutorialOverlayTest, TheDimIsAsDarkAlongTheHolesEdgesAsBesideThem) {
    // At 1.6 pixels to the point the pulsing hole's edges fall inside pixels.
    Screen::SetWindowSize(720, 1280);
    CutoutOverlay& rect = *overlay->cutoutOverlayRect;
    rect.SetTarget(Rect("Other"));
    for (int frame = 0; frame < 8; ++frame) {
        app.Wait(0.13);
        const tavrik::Rect hole = rect.FrameRect();
        const Picture picture = app.TakePicture();
        // A column beside the hole runs from the piece below it through the one on its right to the one above. The
        // picture's rows run upwards, as the screen's points do.
        const int x = RoundToInt(hole.x + hole.width + 30);
        const int lowest = RoundToInt(hole.y - 20);
        const int highest = RoundToInt(hole.y + hole.height + 20);
        const Color32 first = picture.At(x, lowest);
        for (int y = lowest; y <= highest; ++y) {
            const Color32 at = picture.At(x, y);
            EXPECT_LE(std::abs(at.r - first.r) + std::abs(at.g - first.g) + std::abs(at.b - first.b), 3)
                << "row " << y << " of the column at " << x;
        }
    }
}

TEST_F(TutorialOverlayTest, ABubbleThatHasNoRoomAboveItsTargetHangsBelowItAndPointsUpAtIt) {
    TutorialHintHandler& hints = *overlay->tutorialHintHandler;
    hints.ShowPopupBubbleHint("tutorial.shoot", Rect("Top"), HintPivot::BottomRight, HintAnchor::TopCenter);
    app.Wait(0.5);
    const tavrik::Rect bubble = hints.BubbleRect()->ScreenRect(), target = Rect("Top")->ScreenRect();
    EXPECT_FALSE(bubble.Overlaps(target));
    EXPECT_LT(bubble.y + bubble.height, target.y);
    EXPECT_TRUE(hints.IsBubbleShown());
    const Ref<SceneObject> arrowUp = hints.BubbleRect()->transform->Find("Up")->sceneObject;
    ASSERT_TRUE(arrowUp->IsActiveInHierarchy());
    const tavrik::Rect up = arrowUp->GetComponent<UiRect>()->ScreenRect();
    EXPECT_FALSE(hints.BubbleRect()->transform->Find("Arrow")->sceneObject->IsActiveInHierarchy());
    EXPECT_NEAR(up.Center().x, target.Center().x, 1);
    EXPECT_GT(up.Max().y, bubble.Max().y) << "it stands out of the bubble's top";

    // Beside a target with room above it, its arrow points down at the target, and it stands clear of the control
    // that it keeps off, on its target's side.
    hints.ShowPopupBubbleHint("tutorial.shoot", Rect("Other"), HintPivot::BottomRight, HintAnchor::TopCenter);
    app.Wait(0.8);
    const tavrik::Rect above = hints.BubbleRect()->ScreenRect(), other = Rect("Other")->ScreenRect();
    EXPECT_GT(above.y, other.y + other.height);
    EXPECT_TRUE(SceneObject::Find("Arrow")->IsActiveInHierarchy());
    EXPECT_FALSE(arrowUp->IsActiveInHierarchy());
    EXPECT_FALSE(above.Overlaps(Rect("Keep")->ScreenRect()));
}

TEST_F(TutorialOverlayTest, ARoundHoleDimsAndCatchesTheCornersOfItsSquare) {
    CutoutOverlay& round = *overlay->cutoutOverlayCircle;
    round.SetTarget(Rect("Other"));
    app.Wait(0.5);
    const tavrik::Rect hole = round.FrameRect();
    const Picture picture = app.TakePicture();
    // A tenth of the side in from a corner lies outside the circle, and outside the target in the middle.
    const Vector2 corner{hole.x + hole.width / 10, hole.y + hole.height / 10};
    const Vector2 beside{hole.x - 6, corner.y};
    const Color32 inCorner = picture.At(RoundToInt(corner.x), RoundToInt(corner.y));
    const Color32 outside = picture.At(RoundToInt(beside.x), RoundToInt(beside.y));
    EXPECT_LE(std::abs(inCorner.r - outside.r) + std::abs(inCorner.g - outside.g) + std::abs(inCorner.b - outside.b),
              3);
    const auto takesAt = [](Vector2 point, const char* name) {
        const auto hits = GraphicsAt(point);
        return !hits.empty() && hits.front()->sceneObject->name == name;
    };
    EXPECT_TRUE(takesAt(corner, "RD"));
    EXPECT_TRUE(takesAt(Rect("Other")->ScreenRect().Center(), "Other"));
}

TEST_F(TutorialOverlayTest, TheSmallWidgetsShowForTheirTimeAndTheirShape) {
    // A timed message starts opaque whatever its alpha, and puts itself away after a second and a short fade.
    const Ref<SceneObject> message =
        InstantiateXml(R"(<Box name="Message"><CanvasGroup alpha="0.2"/><TimedModal canvasGroup="."/></Box>)");
    app.Wait(0.5);
    EXPECT_EQ(message->GetComponent<CanvasGroup>()->alpha, 1);
    app.Wait(0.4);
    EXPECT_TRUE(message->IsActiveInHierarchy());
    app.Wait(0.5);
    EXPECT_FALSE(message->IsActiveInHierarchy());

    // An element of the upright layout shows only upright, and never takes touches.
    OrientationHandler::Instance().CheckOrientation();
    const Ref<SceneObject> upright =
        InstantiateXml(R"(<Box name="Upright"><TutorialOrientationAdapter isVertical="true"/></Box>)");
    app.Wait(0.1);
    const Ref<CanvasGroup> group = upright->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->blocksPointer);
    Screen::SetWindowSize(800, 450);
    OrientationHandler::Instance().CheckOrientation();
    app.Wait(0.2);
    EXPECT_EQ(group->alpha, 0);

    // An exercise without a text is not shown.
    const Ref<SceneObject> box = InstantiateXml(
        R"(<Row name="Exercise"><ExerciseBox text="#Exercise/Label" icon="#Exercise/Icon"/><Icon name="Icon" icon="swipe"/>
           <Label name="Label" text="tutorial.shoot"/></Row>)");
    ExerciseBox& exercise = *box->GetComponent<ExerciseBox>();
    exercise.Initialization();
    exercise.SetAndShowTextAndIcon("tutorial.shoot", Sprite::Icon("touch_app"), true);
    app.Wait(0.5);
    EXPECT_TRUE(box->IsActiveInHierarchy());
    exercise.SetAndShowTextAndIcon("", {}, true);
    EXPECT_FALSE(box->IsActiveInHierarchy());
}

}  // namespace
}  // namespace tavrik
