/*
 * Tests scroll views, sliders and recycling lists by driving a pointer and a wheel over small
 * pages built from XML. A test shows its page, acts through the driver at points counted from the
 * top left, lets time pass and then reads offsets, values or the log of events. The list tests
 * share a data source that records the items it is asked for. Expected rectangles count from the
 * bottom of a screen 800 points high, so a cell 60 long that starts 70 below the top has y 670.
 */
#include "engine/platform/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/controls/slider.h"
#include "tests/engine/controls/control_bench.h"

namespace tavrik {
namespace {

// The content is 3800 points long: Button starts at 0, Row at 200, Field at 400 and Tall at 600.
// Both buttons log the same word, so an empty log means that neither was clicked.
class Scrolling : public ControlBench {
protected:
    Scrolling() {
        Show(R"(<Scroller name="Page" spacing="0">
                  <PrimaryButton name="Button" height="200"/>
                  <RowScroller name="Row" height="200"><Plate size="2000 200"/></RowScroller>
                  <TextBox name="Field" height="200"/>
                  <PrimaryButton name="Tall" height="3200"/>
                </Scroller>)");
        page = Get<ScrollView>("Page");
        row = Get<ScrollView>("Row");
        Log(Get<Button>("Button")->onClick, "click");
        Log(Get<Button>("Tall")->onClick, "click");
    }

    Ref<ScrollView> page;
    Ref<ScrollView> row;
};

TEST_F(Scrolling, AFlickCoastsAndATouchCatchesItWithoutClicking) {
    driver.Drag({200, 190}, {200, 10}, 0.15);
    const float released = page->Offset().y;
    driver.Wait(0.2);
    EXPECT_GT(page->Offset().y, released + 100);
    // This touch stops the coasting. The point lies over Tall at an offset of 0 or more, so a
    // click that slipped through would show in the log.
    driver.TapAt({200, 600});
    const float caught = page->Offset().y;
    driver.Wait(0.5);
    EXPECT_EQ(page->Offset().y, caught);
    EXPECT_EQ(TakeLog(), "");
    driver.TapAt({200, 600});
    EXPECT_EQ(TakeLog(), "click ");
}

TEST_F(Scrolling, ItStretchesBeyondAnEndAndSpringsBackUnlessClamped) {
    driver.Press({200, 50});
    // The drag counts from here and not from the press at 50: coming back to 60 must bring the
    // offset back to 0. In between, 300 points of pull move the content by less than 200, as it
    // resists beyond its end.
    driver.Move({200, 60});
    driver.Move({200, 360});
    EXPECT_THAT(page->Offset().y, testing::AllOf(testing::Lt(-100), testing::Gt(-200)));
    driver.Move({200, 60});
    EXPECT_NEAR(page->Offset().y, 0, 0.1f);
    driver.Move({200, 360});
    driver.Release();
    driver.Wait(1);
    EXPECT_EQ(page->VerticalPosition(), 1);
    EXPECT_EQ(page->velocity, Vector2::Zero);

    page->movement = ScrollMovement::Clamped;
    // Position 1 is the top and 0 the bottom. With 800 of the 3800 points in view, 0.01 lies 30
    // points above the bottom, so the drag of 600 has to be cut short.
    page->SetVerticalPosition(0.01f);
    driver.Drag({200, 700}, {200, 100});
    EXPECT_EQ(page->VerticalPosition(), 0);
}

TEST_F(Scrolling, ADragOrTheWheelGoesToTheViewOfItsAxis) {
    page->inertia = row->inertia = false;
    driver.Drag({400, 300}, {100, 320});
    EXPECT_GT(row->Offset().x, 250);
    EXPECT_EQ(page->Offset().y, 0);

    const float rowOffset = row->Offset().x;
    driver.TurnWheel({200, 300}, -1);
    driver.Wait(0.5);
    EXPECT_NEAR(page->Offset().y, page->wheelStep, 0.01f);
    // The two drags go 200 points up in all; 160 leaves room for what each loses before it counts
    // as a drag. The first also drifts 20 points sideways, which must not move Row.
    driver.Drag({200, 300}, {220, 200});
    driver.Drag({200, 400}, {200, 300});
    EXPECT_GT(page->Offset().y, page->wheelStep + 160);
    EXPECT_EQ(row->Offset().x, rowOffset);
    EXPECT_FALSE(Get<InputField>("Field")->IsFocused());
}

TEST_F(ControlBench, TheWheelOverAListWithNothingToScrollTurnsItsPage) {
    Show(R"(<Scroller name="Page" spacing="0">
              <Scroller name="Inner" height="300"><Plate name="Short" size="400 100"/></Scroller>
              <Plate size="400 3000"/>
            </Scroller>)");
    const auto page = Get<ScrollView>("Page");
    const auto inner = Get<ScrollView>("Inner");
    page->inertia = inner->inertia = false;
    driver.TurnWheel({200, 150}, -1);
    driver.Wait(0.5);
    EXPECT_NEAR(page->Offset().y, page->wheelStep, 0.01f);
    EXPECT_EQ(inner->Offset().y, 0);

    // Once it has more than it shows, the list keeps the wheel.
    Get<UiRect>("Short")->SetHeight(1000);
    page->SetVerticalPosition(1);
    driver.Wait(0.1);
    driver.TurnWheel({200, 150}, -1);
    driver.Wait(0.5);
    EXPECT_NEAR(inner->Offset().y, inner->wheelStep, 0.01f);
    EXPECT_EQ(page->Offset().y, 0);
}

TEST_F(ControlBench, ADragAcrossASliderScrollsItsPageAndLeavesTheValue) {
    Show(R"(<Scroller name="Page" spacing="0">
              <SliderBar name="Bar" width="400" maxValue="10" value="5" wholeNumbers="true"/>
              <Plate size="400 3000"/>
            </Scroller>)");
    const auto page = Get<ScrollView>("Page");
    const auto slider = Get<Slider>("Bar");
    page->inertia = false;
    Log(slider->onValueChanged, "changed");
    // In a screenshot's pixels, which count from the top.
    const Vector2 middle = slider->GetRect().ScreenRect().Center();
    const Vector2 track{middle.x, Screen::Height() - middle.y};

    // The press lands left of the bar's middle, where a tap lowers the value, as the one below
    // does. The empty log shows that the slider changes nothing before the drag's direction is
    // known.
    driver.Drag(track + Vector2{-150, 0}, track + Vector2{-150, -300});
    EXPECT_GT(page->Offset().y, 250);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(slider->Value(), 5);

    page->SetVerticalPosition(1);
    driver.Step();
    driver.TapAt(track + Vector2{-150, 0});
    EXPECT_LT(slider->Value(), 5);
    driver.Drag(track + Vector2{-150, 0}, track + Vector2{200, 20});
    EXPECT_GT(slider->Value(), 5);
    EXPECT_NEAR(page->Offset().y, 0, 0.1f);
}

TEST_F(Scrolling, TheThumbScrollsAndShrunkenContentComesBackIntoView) {
    driver.Drag({446, 20}, {446, 799});
    EXPECT_EQ(page->VerticalPosition(), 0);
    Get<UiRect>("Tall")->SetHeight(50);
    driver.Wait(1.5);
    EXPECT_NEAR(page->Offset().y, 0, 0.1f);
    EXPECT_FALSE(driver.IsVisible("Thumb"));
}

/// Even items are 40 points long and odd ones 60, each kind from a template of its own.
class AlternatingRows : public Object, public ListDataSource {
public:
    int GetNumberOfCells() override { return count; }
    float GetCellViewSize(int dataIndex) override { return (dataIndex % 2 == 0 ? 40 : 60) + extraSize; }
    // Fires onBuilt before it takes a cell, so a handler can call back into the list while the
    // list still waits for this one.
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int) override {
        built.push_back(dataIndex);
        onBuilt(dataIndex);
        return list.TakeCell(templates[dataIndex % 2]);
    }

    int count = 10'000;
    float extraSize = 0;
    Ref<ListCell> templates[2];
    std::vector<int> built;
    Event<int> onBuilt;
};

class RecyclingLists : public ControlBench {
protected:
    // The data source needs its templates before the list gets it, as a list with a source may ask
    // for cells. The step then lets the first ones be built.
    void ShowList(const std::string& tag, const std::string& attributes = "") {
        Show("<" + tag + R"( name="List" anchor="topLeft" size="400" )" + attributes + R"(/>
             <ListCell name="Even" active="false"/><ListCell name="Odd" active="false"/>)");
        rows.templates[0] = Get<ListCell>("Even");
        rows.templates[1] = Get<ListCell>("Odd");
        list = Get<RecyclingList>("List");
        list->SetDataSource(&rows);
        driver.Step();
    }

    AlternatingRows rows;
    Ref<RecyclingList> list;
};

TEST_F(RecyclingLists, BuildsOnlyWhatIsInViewAndReusesCellsByTemplate) {
    ShowList("LongList", R"(spacing="10" padding="20")");
    // The cells start at 20, 70, 140, 190, 260, 310 and 380, each after the last one's length and
    // 10 of spacing. Item 7 would start at 430, beyond the list's 400 points.
    EXPECT_THAT(rows.built, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(list->CellAt(1)->GetRect().ScreenRect(), (Rect{20, 670, 360, 60}));

    driver.Drag({200, 390}, {200, 10}, 0.1);
    driver.Wait(3);
    list->JumpTo(9'999);
    EXPECT_EQ(list->CellAt(9'999)->GetRect().ScreenRect(), (Rect{20, 420, 360, 60}));
    EXPECT_LE(list->Content().transform->ChildCount(), 10);
    EXPECT_LT(rows.built.size(), 100u);
    for (const auto& cell : list->VisibleCells()) {
        EXPECT_EQ(cell->sceneObject->name, cell->ListDataIndex() % 2 == 0 ? "Even" : "Odd");
    }
}

TEST_F(RecyclingLists, ResizingKeepsTheCellsAndShrinkingAsksForNoLostItem) {
    ShowList("LongRow");
    list->SetScrollPosition(1'000);
    rows.built.clear();
    // A pair of items now takes 102 points instead of 100, so item 20 starts at 1020 and shows at
    // x 20 while the position stays 1000. Item 19 comes into view before it and is the only new
    // cell.
    rows.extraSize = 1;
    list->Resize();
    EXPECT_THAT(rows.built, testing::ElementsAre(19));
    EXPECT_EQ(list->CellAt(20)->GetRect().ScreenRect(), (Rect{20, 400, 41, 400}));

    rows.built.clear();
    rows.count = 3;
    list->SetScrollPosition(2'000);
    list->ReloadKeepingPosition();
    EXPECT_THAT(rows.built, testing::ElementsAre(0, 1, 2));
    rows.count = 0;
    list->Reload();
    list->JumpTo(2);
    EXPECT_TRUE(list->VisibleCells().empty());
}

TEST_F(RecyclingLists, APageMayArriveWhileTheLastCellIsBeingBuilt) {
    rows.count = 20;
    ShowList("LongList");
    // Runs inside the list's own request for item 19. Should the reload ask for 19 again, the last
    // index is 39 by then, so the handler does not call itself without end.
    rows.onBuilt.Add(root, [&](int index) {
        if (index == rows.count - 1) {
            rows.count += 20;
            list->ReloadKeepingPosition();
        }
    });
    list->JumpTo(19);
    driver.Wait(0.1);
    EXPECT_EQ(list->CellCount(), 40);
    EXPECT_EQ(list->ScrollPosition(), 600);
    EXPECT_TRUE(list->CellAt(19));
}

TEST_F(RecyclingLists, ALoopHasNoEndAndSnapsACellToTheMiddle) {
    rows.count = 4;
    ShowList("LongRow", R"(loops="true" snaps="true")");
    int snappedTo = -1;
    list->snapped.Add(root, [&](int index) { snappedTo = index; });
    // The four items are 200 points long, half of the view, so one item can show in several cells.
    // The middle cell is therefore found by its place and not by its index.
    for (const float way : {1, 1, 1, -1}) {
        driver.Drag({200 - 180 * way, 200}, {200 + 180 * way, 200}, 0.2);
        driver.Until([&] { return snappedTo >= 0; });

        const auto cells = list->VisibleCells();
        EXPECT_LE(cells.front()->GetRect().ScreenRect().x, 0.01f);
        EXPECT_GE(cells.back()->GetRect().ScreenRect().Max().x, 399.99f);
        const auto middle = std::ranges::find_if(
            cells, [](const auto& cell) { return std::abs(cell->GetRect().ScreenRect().Center().x - 200) < 0.1f; });
        ASSERT_NE(middle, cells.end());
        EXPECT_EQ((*middle)->ListDataIndex(), std::exchange(snappedTo, -1));
    }
}

}  // namespace
}  // namespace tavrik
