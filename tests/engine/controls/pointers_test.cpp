/*
 * Follows presses, hovers and drags from the input to the objects that receive them. Recorders on
 * the plates Item and Bin, and once on a wall, write into the bench's log, and the tests compare
 * the order of those notes. Fingers come from the driver, from the input feed or from keys that
 * push a stick, and the down note carries the pointer id that tells them apart.
 */
#include "engine/ui/events/pointers.h"

#include "engine/input/input_feed.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "tests/engine/controls/control_bench.h"

namespace tavrik {
namespace {

class PressRecorder : public Component,
                      public PointerEnterListener,
                      public PointerExitListener,
                      public PointerDownListener,
                      public PointerUpListener,
                      public PointerClickListener,
                      public DropListener {
public:
    void Note(const std::string& what) { *log += sceneObject->name + "." + what + " "; }

    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
    void OnPointerDown(PointerEvent& event) override { Note("down" + std::to_string(event.pointerId)); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent&) override { Note("click"); }
    void OnDrop(PointerEvent& event) override { Note("drop:" + event.dragged->name); }

    // Has to be set before the first event reaches the object, since Note writes through it.
    std::string* log = nullptr;
};

class DragRecorder : public PressRecorder, public BeginDragListener, public DragListener, public EndDragListener {
public:
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    // Drags are kept rather than noted, because their number depends on the frames that pass.
    void OnDrag(PointerEvent& event) override { last = event; }
    void OnEndDrag(PointerEvent&) override { Note("end"); }

    PointerEvent last;
};

class PointerEvents : public ControlBench {
protected:
    PointerEvents() {
        // Face covers the middle of Item, so events at {50, 50} have to find their way from the
        // child to the recorder on its parent.
        Show(R"(<Plate name="Item" anchor="topLeft" size="100">
                  <KeyFinger up="W" right="D" reach="40"/><Plate name="Face" margin="10"/>
                </Plate>
                <Plate name="Bin" anchor="topRight" size="100"/>)");
        item = Get<Transform>("Item")->sceneObject->AddComponent<DragRecorder>();
        item->log = Get<Transform>("Bin")->sceneObject->AddComponent<PressRecorder>()->log = &log;
    }

    Ref<DragRecorder> item;
};

TEST_F(PointerEvents, AShakyTapIsAClickAndADragReachesOtherObjects) {
    // 5 across and 2 down is about 5.4 pixels, too little to begin a drag. A real drag gives no
    // click, and the drop reaches Bin before Item hears the end.
    driver.Drag({50, 50}, {55, 52});
    EXPECT_EQ(TakeLog(), "Item.enter Item.down0 Item.up Item.click Item.exit ");
    driver.Drag({50, 50}, {400, 50});
    EXPECT_EQ(TakeLog(),
              "Item.enter Item.down0 Item.begin Item.exit Bin.enter Item.up Bin.drop:Item Item.end Bin.exit ");
}

TEST_F(PointerEvents, EachFingerHasItsOwnPress) {
    // The feed counts y from the bottom and the driver from the top: 750 here and 50 there both
    // land on Bin.
    InputFeed::PutFinger(5, {400, 750});
    driver.Press({200, 400});
    EXPECT_TRUE(Pointers::IsOverUi(5));
    EXPECT_FALSE(Pointers::IsOverUi(0));
    InputFeed::LiftFinger(5);
    driver.Step();
    // The lifted finger is still answered for in the frame that handles its lift.
    EXPECT_TRUE(Pointers::IsOverUi(5));
    EXPECT_EQ(TakeLog(), "Bin.enter Bin.down5 Bin.up Bin.click Bin.exit ");
}

TEST_F(PointerEvents, ADesktopMouseHoversAndTellsItsButtonsApart) {
    Device::SetType(DeviceType::Desktop);
    driver.Move({400, 50});
    EXPECT_TRUE(Pointers::IsOverUi());
    driver.Key("MouseRight");
    // Locking the cursor takes the mouse off Bin, so the left button goes unheard; the down noted
    // is the right button's, pointer -2.
    Input::SetCursorLock(CursorLock::Locked);
    driver.Key("MouseLeft");
    EXPECT_EQ(TakeLog(), "Bin.enter Bin.down-2 Bin.up Bin.click Bin.exit ");
}

TEST_F(PointerEvents, SwitchingOffEndsADragAndADestroyedTargetIsForgotten) {
    driver.Press({50, 50});
    driver.Move({70, 50});
    TakeLog();
    // Closes the open drag at once, with neither click nor drop.
    Pointers::SetEnabled(false);
    driver.Release();
    driver.Tap("Bin");
    EXPECT_EQ(TakeLog(), "Item.up Item.end Item.exit ");

    Pointers::SetEnabled(true);
    driver.Press({50, 50});
    DestroyNow(item->sceneObject);
    driver.Move({200, 50});
    driver.Release();
    EXPECT_EQ(TakeLog(), "Item.enter Item.down0 ");
}

TEST_F(PointerEvents, AColliderIsPressedUnlessTheUiIsInTheWay) {
    const auto world = InstantiateXml(R"(<Object><Camera name="Eye"/>
        <Object name="Wall" position="0 0 5" scale="50 50 1"><BoxCollider/></Object></Object>)");
    world->transform->Find("Wall")->sceneObject->AddComponent<PressRecorder>()->log = &log;
    // The wall fills the view behind the plates. Hitting it does not count as being over the UI
    // and brings no enter or exit.
    driver.Press({200, 400});
    EXPECT_FALSE(Pointers::IsOverUi(0));
    driver.Release();
    EXPECT_EQ(TakeLog(), "Wall.down0 Wall.up Wall.click ");
    driver.Tap("Bin");
    EXPECT_THAT(TakeLog(), testing::Not(testing::HasSubstr("Wall")));
}

TEST_F(PointerEvents, KeysPushAFingerOnAStickUnlessItIsCovered) {
    driver.Key("W+D", 0.2);
    driver.Step();
    EXPECT_THAT(TakeLog(), testing::MatchesRegex("Item.enter Item.down2 Item.begin .*Item.end Item.exit "));
    // W and D together push diagonally by the reach of 40, about 28.3 pixels along each axis.
    EXPECT_NEAR(Distance(item->last.position - item->last.pressPosition, Vector2::One.Normalized() * 40), 0, 0.01f);

    // The scrim on a higher overlay covers the stick, so the held key must not put a finger down.
    InstantiateXml(R"(<Overlay sortOrder="1"><Scrim/></Overlay>)");
    InputFeed::Press(KeyCode::W);
    driver.Wait(0.2);
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace tavrik
