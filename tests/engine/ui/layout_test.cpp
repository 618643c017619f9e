/*
 * Checks where rectangles end up for UI trees written as XML, from single boxes and rows to grids,
 * scaled screens and trees that keep changing. A typical test shows a tree on the fixture's 400 by
 * 300 canvas, alters it through its components and compares places measured from the top left.
 * Many reads follow a change with no frame stepped between, so they also demand that the layout is
 * current whenever it is asked for.
 */
#include <random>

#include "engine/templates/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/line_layout.h"
#include "engine/ui/text/text_label.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tavrik {
namespace {

using UiLayout = CanvasFixture;

// Margins go top, right, bottom, left, so '10 20 30 40' leaves 400 - 40 - 20 = 340 by 300 - 10 -
// 30 = 260 at (40, 10). A positive vertical offset moves up: '-5 5' puts the bottom right box at y
// = 300 - 40 - 10 - 5 = 245. With an aspect of 1, 'inside' takes the shorter side, 300, and
// 'cover' the longer, 400, which hangs over by 50 at top and bottom.
TEST_F(UiLayout, ShorthandsPlaceARectangleInAnyOrder) {
    const std::pair<std::string, Rect> cases[] = {
        {"", {0, 0, 400, 300}},
        {"margin='10 20 30 40'", {40, 10, 340, 260}},
        {"width='100'", {150, 0, 100, 300}},
        {"anchor='top' height='50' margin='8'", {8, 8, 384, 50}},
        {"size='100 50' margin='8' anchor='top'", {150, 8, 100, 50}},
        {"anchor='bottomRight' size='40' margin='10' offset='-5 5'", {345, 245, 40, 40}},
        {"anchor='middle' height='20' maxWidth='200'", {100, 140, 200, 20}},
        {"anchor='top' aspect='4'", {0, 0, 400, 100}},
        {"anchor='topLeft' height='30' aspect='2'", {0, 0, 60, 30}},
        {"aspect='1' aspectFit='inside'", {50, 0, 300, 300}},
        {"aspect='1' aspectFit='cover'", {0, -50, 400, 400}},
    };
    for (const auto& [attributes, place] : cases) {
        Show("<Box name='A' " + attributes + "/>");
        EXPECT_THAT(Place("A"), IsRect(place.x, place.y, place.width, place.height)) << attributes;
    }
}

// The row has 400 - 20 = 380 inside its padding. Three gaps take 30, Fixed 50, Two's left margin
// 20, and Capped stops at its 40 despite its large grow. The remaining 240 is split 1 to 2 between
// One and Two, as 80 and 160. The Object around Two makes no difference to its share, and the
// inactive box takes neither width nor a gap.
TEST_F(UiLayout, ARowSharesWhatIsLeftAndAlignsAcross) {
    Show(R"(<Row height="100" anchor="top" padding="10" spacing="10">
              <Box name="Fixed" size="50 20"/>
              <Box name="One" grow="1" alignSelf="stretch"/>
              <Object><Box name="Two" grow="2" height="30" alignSelf="end" margin="0 0 0 20"/></Object>
              <Box name="Capped" grow="9" maxWidth="40" height="10"/>
              <Box name="Pinned" anchor="topRight" size="5"/>
              <Box active="false" width="99"/>
            </Row>)");
    EXPECT_THAT(Place("Fixed"), IsRect(10, 40, 50, 20));
    EXPECT_THAT(Place("One"), IsRect(70, 10, 80, 80));
    // Across, the inside runs from 10 to 90: Two is aligned to the end at 90 - 30 = 60, One
    // stretches over all 80, and the others are centred.
    EXPECT_THAT(Place("Two"), IsRect(180, 60, 160, 30));
    EXPECT_THAT(Place("Capped"), IsRect(350, 45, 40, 10));
    // A child with an anchor of its own leaves the flow and is placed against the row's outer
    // edge, past the padding.
    EXPECT_THAT(Place("Pinned"), IsRect(395, 0, 5, 5));
}

TEST_F(UiLayout, ARowRunsFromTheRightInARightToLeftLanguageButAScrollersContentDoesNot) {
    // The direction is static and would carry over into other tests, so the destructor puts it
    // back however the test ends.
    struct RightToLeft {
        RightToLeft() { LineLayout::SetRightToLeft(true); }
        ~RightToLeft() { LineLayout::SetRightToLeft(false); }
    } rightToLeft;
    Show(R"(<Column anchor="fill">
              <Row height="40" padding="10" spacing="10">
                <Box name="First" size="50 20"/>
                <Box name="Rest" grow="1" alignSelf="stretch"/>
              </Row>
              <RowScroller height="40"><Box name="Head" size="300 40"/><Box name="Tail" size="300 40"/></RowScroller>
            </Column>)");
    // First ends at the right padding, 400 - 10 - 50 = 340, and Rest fills the 380 - 50 - 10 = 320
    // to its left.
    EXPECT_THAT(Place("First"), IsRect(340, 10, 50, 20));
    EXPECT_THAT(Place("Rest"), IsRect(10, 10, 320, 20));
    EXPECT_LT(Place("Head").x, Place("Tail").x);
}

TEST_F(UiLayout, InAShortRowTheLongestTextGivesWay) {
    Show(R"(<Row anchor="topLeft" width="200" spacing="0">
              <Label name="Long" text="A name that is a great deal longer than the row" lines="1"/>
              <Label name="Short" text="Follow"/>
            </Row>)");
    EXPECT_FALSE(Named<TextLabel>("Short")->IsTruncated());
    EXPECT_EQ(Named<TextLabel>("Short")->LineCount(), 1);
    EXPECT_TRUE(Named<TextLabel>("Long")->IsTruncated());
    // Short keeps its whole width and ends exactly at the row's edge, so the shortage fell on Long
    // alone.
    EXPECT_NEAR(Place("Short").Max().x, 200, 0.02);
}

TEST_F(UiLayout, AGrowingTextIsNeverSqueezedOut) {
    Show(R"(<Row anchor="topLeft" width="200" spacing="0">
              <Label name="Title" text="A growing title" grow="1" lines="1"/>
              <Label text="A value that is a great deal longer than the row" lines="1"/>
            </Row>)");
    // The other label alone wants more than the row's 200, yet the growing one still gets 50.
    EXPECT_NEAR(Place("Title").width, 50, 0.02);
}

TEST_F(UiLayout, ACardFollowsItsContentThroughEveryKindOfChange) {
    Show(R"(<Column name="Card" anchor="top" padding="10" spacing="5">
              <Row><Label name="Text" fontSize="10" lineHeight="2" text="Short"/></Row>
              <Object><Box name="Last" height="30"/></Object>
            </Column>
            <Box name="Elsewhere"/>)");
    const auto height = [&] { return Named("Card")->Height(); };
    // Padding 10 + one text line of 10 * 2 = 20 + spacing 5 + Last's 30 + padding 10 = 75. A
    // second line adds 20.
    EXPECT_EQ(height(), 75);
    Named<TextLabel>("Text")->SetText("Two\nlines");
    EXPECT_EQ(height(), 95);
    // Only 36 - 20 = 16 is left for the text, which has to wrap into more lines. Widening the card
    // again must undo that completely.
    Named("Card")->SetWidth(36);
    EXPECT_GT(height(), 95);
    Named("Card")->SetWidth(300);
    EXPECT_EQ(height(), 95);
    Named("Last")->sceneObject->SetActive(false);
    // The hidden box takes its spacing with it: 95 - 30 - 5 = 60.
    EXPECT_EQ(height(), 60);
    Named("Last")->sceneObject->SetActive(true);
    const auto copy = Instantiate(Named("Last"), Named("Card")->transform);
    EXPECT_EQ(height(), 130);
    copy->transform->SetAsFirstSibling();
    // The copy now comes first, so the text starts at 10 + 30 + 5 = 45.
    EXPECT_EQ(Place("Text").y, 45);
    DestroyNow(copy->sceneObject);
    EXPECT_EQ(height(), 95);
    Named("Last")->transform->SetParent(Named("Elsewhere")->transform);
    EXPECT_EQ(height(), 60);
}

TEST_F(UiLayout, AHiddenTreeCanBeMeasured) {
    Show(R"(<Column active="false" padding="10"><Box name="Inner" aspect="2"/></Column>)");
    // The inactive column still gives its child 400 - 20 = 380 in width, and the aspect halves
    // that for the height.
    EXPECT_EQ(Named("Inner")->Size(), Vector2(380, 190));
}

// Three columns of at least 100 with two gaps of 20 need 340, and a fourth would need 460, so
// there are three of (400 - 40) / 3 = 120. The first row is as high as its tallest cell, 70, the
// second 120 / 2 = 60, which with the gap of 10 makes 140.
TEST_F(UiLayout, AGridFitsItsColumnsToItsWidth) {
    Show(R"(<Tiles name="Grid" anchor="top" minCellWidth="100" spacing="20 10">
              <Box aspect="2"/><Box height="70"/><Box name="Third"/><Box name="Fourth" aspect="2"/>
            </Tiles>)");
    EXPECT_THAT(Place("Third"), IsRect(280, 0, 120, 70));
    EXPECT_THAT(Place("Fourth"), IsRect(0, 80, 120, 60));
    EXPECT_EQ(Named("Grid")->Height(), 140);

    Named<GridLayout>("Grid")->SetCellSize({50, 40});
    Named<GridLayout>("Grid")->SetRows(2);
    // Four cells in two rows make two columns: 50 + 20 = 70 across and 40 + 10 = 50 down.
    EXPECT_THAT(Place("Fourth"), IsRect(70, 50, 50, 40));
    EXPECT_EQ(Named("Grid")->PreferredSize(), Vector2(120, 90));
}

TEST_F(UiLayout, APositionGivenToTheTransformLastsThroughLayout) {
    Show(R"(<Box name="Marker" anchor="bottomRight" size="20"/>)");
    StepFrames();
    Named("Marker")->transform->SetPosition({300, 100, 0});
    // Positions count upwards from the bottom left, and the marker's anchor is the corner at (400,
    // 0), hence (-100, 100).
    EXPECT_EQ(Named("Marker")->AnchoredPosition(), Vector2(-100, 100));
    Named("Marker")->SetSize({40, 40});
    // The marker grows from its bottom right corner, which stays at (300, 100): x = 300 - 40 =
    // 260, and y from the top = 300 - 100 - 40 = 160.
    EXPECT_THAT(Place("Marker"), IsRect(260, 160, 40, 40));
}

TEST_F(UiLayout, AnchorsAndOffsetsMakeABarThatComesBackFromNothing) {
    Show(R"(<Box name="Bar"/>)");
    Named("Bar")->SetAnchorMax({0, 1});
    Named("Bar")->SetSizeDelta({});
    // With both horizontal anchors at 0 and no size delta the width is nothing. It must not be
    // lost for good: moving the anchor to 0.5 gives 200 again.
    EXPECT_EQ(Named("Bar")->Width(), 0);
    Named("Bar")->SetAnchorMax({0.5f, 1});
    Named("Bar")->SetOffsetMax({0, -30});
    EXPECT_THAT(Place("Bar"), IsRect(0, 30, 200, 270));
}

TEST_F(UiLayout, EveryPhoneShapeIsTheSameSizeInPoints) {
    // Built without Show, as the overlay is to be sized by the window that each step sets.
    root = InstantiateXml(R"(<Overlay><Split><Box name="A" grow="1"/><Box grow="1"/></Split></Overlay>)");
    int resizes = 0;
    Named("A")->resized.Add({root, [&] { ++resizes; }});
    // The shorter side is 450 points in each case: 1080 pixels are scaled by 2.4, which makes 1920
    // pixels 800 points. Upright the split is a column and sideways a row, and its gap of 16
    // leaves each box (800 - 16) / 2 = 392.
    for (const auto& [pixels, points] : {std::pair<Vector2, Vector2>{{450, 800}, {450, 392}},
                                         {{1920, 1080}, {392, 450}},
                                         {{1080, 1920}, {450, 392}},
                                         {{800, 450}, {392, 450}}}) {
        Screen::SetWindowSize(pixels.x, pixels.y);
        StepFrames(2);
        EXPECT_LT(Distance(Named("A")->Size(), points), 0.01f);
        EXPECT_THAT(root->GetComponent<UiRect>()->ScreenRect(), IsRect(0, 0, pixels.x, pixels.y));
    }
    // Each step turns the screen, and A must report that once, although two frames pass.
    EXPECT_EQ(resizes, 4);
}

TEST_F(UiLayout, ATurningLineMayAlignOtherwiseWhileItIsARow) {
    Show(R"(<Split anchor="fill" sidewaysAlign="start">
              <Column name="Short"><Box size="100 50"/></Column><Column name="Tall"><Box size="100 200"/></Column>
            </Split>)");
    EXPECT_THAT(Place("Short"), IsRect(0, 0, 100, 50));
    EXPECT_THAT(Place("Tall"), IsRect(116, 0, 100, 200));

    // Now higher than wide, the line becomes a column. Its children fill the 300 again, and Tall
    // starts at 50 + 16 = 66.
    Screen::SetWindowSize(300, 400);
    StepFrames(2);
    EXPECT_THAT(Place("Short"), IsRect(0, 0, 300, 50)) << "a column keeps its own alignment";
    EXPECT_THAT(Place("Tall"), IsRect(0, 66, 300, 200));
}

TEST_F(UiLayout, AScreenPutInsideAnotherCanvasIsNotScaledTwice) {
    Screen::SetWindowSize(1080, 1920);
    root = InstantiateXml("<Overlay/>");
    const auto page = Instantiate("ui/kit/screen");
    // The page first lives through a frame on its own, so whatever scale it took as a root must
    // not remain under the new parent.
    StepFrames();
    page->transform->SetParent(root->transform, Keep::LocalPose);
    EXPECT_THAT(page->GetComponent<UiRect>()->ScreenRect(), IsRect(0, 0, 1080, 1920));
}

TEST_F(UiLayout, AfterAnyChangesItEqualsALayoutFromScratch) {
    Show(R"(<Column padding="4">
              <Row><Label text="One"/><Column grow="1"><Label text="Two words"/><Box aspect="3"/></Column></Row>
              <Box grow="1"><Card anchor="top"><Label text="Three"/><Badge anchor="topRight" text="4"/></Card></Box>
              <Tiles minCellWidth="80"><Card><Label text="Five"/></Card><Box><Box aspect="1" aspectFit="inside"/></Box></Tiles>
            </Column>)");
    const auto rects = root->GetComponentsInChildren<UiRect>();
    // A fixed seed makes a failing step come back on the next run.
    std::mt19937 random(7);
    for (int step = 0; step < 600; ++step) {
        // The first two rects are never picked for hiding, resizing or moving, while the second
        // may still receive a child or a margin.
        UiRect& rect = *rects[2 + random() % (rects.size() - 2)];
        UiRect& other = *rects[1 + random() % (rects.size() - 1)];
        const auto label = rect.GetComponent<TextLabel>();
        const std::function<void()> changes[] = {
            [&] { rect.sceneObject->SetActive(random() % 4 > 0); },
            [&] {
                rect.SetLength(Axis(random() % 2), random() % 2 ? std::optional<float>(random() % 200) : std::nullopt);
            },
            [&] { rect.SetGrow(random() % 2); },
            [&] { rect.SetFloating(random() % 4 == 0); },
            [&] { rect.transform->SetAsFirstSibling(); },
            [&] {
                label ? label->SetText(std::string(random() % 30, 'm')) : other.SetMargin(Insets::All(random() % 4));
            },
            [&] {
                // A parent must not end up below its own descendant.
                if (!other.transform->IsChildOf(rect.transform)) {
                    rect.transform->SetParent(other.transform, Keep::LocalPose);
                }
            }};
        changes[random() % std::size(changes)]();
        // About half the changes go unchecked, so that several can pile up before the next read.
        if (random() % 2) {
            continue;
        }
        // The copy has no earlier layout to build on, so it gives the expected places. Both lists
        // are fetched anew after the changes and are compared index by index, which relies on a
        // copy listing its rects in the same order.
        const auto fresh = Instantiate(root);
        const auto expected = fresh->GetComponentsInChildren<UiRect>();
        for (std::size_t index = 0; const auto& kept : root->GetComponentsInChildren<UiRect>()) {
            const Rect place = expected[index++]->ScreenRect();
            ASSERT_THAT(kept->ScreenRect(), IsRect(place.x, place.y, place.width, place.height))
                << "step " << step << ": " << kept->DebugName();
        }
        DestroyNow(fresh);
    }
}

TEST_F(UiLayout, AGroupAddedOrTakenAwayTakesUpOrLetsGoItsChildren) {
    Show(R"(<Box name="Holder" anchor="top" height="100"><Box size="50 40"/><Box name="B" size="50 40"/></Box>)");
    EXPECT_THAT(Place("B"), IsRect(175, 30, 50, 40));
    const auto row = Named("Holder")->sceneObject->AddComponent<RowLayout>();
    // Without a group both boxes are centred, over each other. The row sets them side by side from
    // the left, so B starts at 50.
    EXPECT_THAT(Place("B"), IsRect(50, 30, 50, 40));
    DestroyNow(row);
    EXPECT_THAT(Place("B"), IsRect(175, 30, 50, 40));
}

// A group that asks for no space and places nothing, but counts how often it is told to arrange.
class CountingLayout : public LayoutGroup {
public:
    SizeHint Measure(Axis) override { return {}; }
    void Arrange(Axis) override { ++passes; }

    int passes = 0;
};

TEST_F(UiLayout, OnlyWhatChangedIsLaidOutAgain) {
    Show(R"(<Column name="Content" anchor="top"><Box name="Quiet" height="20"/><Label name="Clock"/></Column>)");
    const auto quiet = Named("Quiet")->sceneObject->AddComponent<CountingLayout>();
    StepFrames();
    // Proves that the counter works at all, and clears it for the real check.
    EXPECT_GT(std::exchange(quiet->passes, 0), 0);
    Named<TextLabel>("Clock")->SetText("1:00");
    Named("Content")->SetAnchoredPosition({0, 15});
    StepFrames(3);
    EXPECT_EQ(quiet->passes, 0);
    // The content did move up by 15, and Quiet went with it without being arranged again.
    EXPECT_EQ(Place("Quiet").y, -15);
}

}  // namespace
}  // namespace tavrik
