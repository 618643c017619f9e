/*
 * Queues raw key and mouse events, steps frames and checks what Input then reports. Events go in
 * through InputFeed directly or through a Driver, and the tests step or wait before reading most
 * results, since key presses and touches are told frame by frame. The Gestures fixture sums up
 * what a TwoFingerGesture reports, so its tests can check whole movements rather than single
 * frames.
 */
#include "engine/input/input_feed.h"
#include "engine/input/two_finger_gesture.h"
#include "engine/platform/device.h"
#include "tests/support/test_world.h"
#include "tools/drive/driver.h"

namespace tavrik {
namespace {

TEST(Input, KeysThatComeAndGoBetweenTwoFramesAreAllSeen) {
    // No frame is stepped in this loop, so all twelve events of the three shortcuts are waiting
    // before the first one is looked at.
    for (const KeyCode key : {KeyCode::Z, KeyCode::Z, KeyCode::Y}) {
        InputFeed::Press(KeyCode::LeftControl);
        InputFeed::Press(key);
        InputFeed::Release(KeyCode::LeftControl);
        InputFeed::Release(key);
    }
    std::string shortcuts;
    for (int frame = 0; frame < 8; ++frame) {
        StepFrames();
        // A press and a release of one key must fall into different frames, or a tap could pass
        // unseen as a held key.
        EXPECT_FALSE(Input::WasPressed(KeyCode::Z) && Input::WasReleased(KeyCode::Z));
        if (Input::IsControlHeld()) {
            shortcuts += Input::WasPressed(KeyCode::Z) ? "z" : Input::WasPressed(KeyCode::Y) ? "y" : "";
        }
    }
    EXPECT_EQ(shortcuts, "zzy");
    EXPECT_FALSE(Input::IsControlHeld());
}

TEST(Input, AKeyRepeatTypesButIsNoNewPress) {
    InputFeed::Press(KeyCode::Backspace);
    StepFrames();
    // Pressed again without a release in between, the key counts as repeating. The list holds one
    // keystroke, not two, because the first press belonged to the frame before.
    InputFeed::Press(KeyCode::Backspace);
    StepFrames();
    EXPECT_FALSE(Input::WasPressed(KeyCode::Backspace));
    EXPECT_EQ(Input::Keystrokes().size(), 1u);
}

TEST(Input, TheMouseIsFingerZeroOnlyOnAHandheld) {
    Driver().Press({10, 10});
    EXPECT_EQ(Input::TouchCount(), 0);
    Driver().Release();

    Device::SetType(DeviceType::Handheld);
    InputFeed::MoveMouse({100, 200});
    InputFeed::Press(KeyCode::MouseLeft);
    // This move comes after the press, so it waits a frame: the touch begins at x = 100, then
    // moves by 30, then rests.
    InputFeed::MoveMouse({130, 200});
    StepFrames();
    ASSERT_TRUE(Input::FindTouch(0));
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Input::FindTouch(0)->position, (Vector2{100, 200}));
    StepFrames();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::FindTouch(0)->delta, (Vector2{30, 0}));
    StepFrames();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Stationary);

    // The touch ends as Cancelled and can still be found for one frame, while the mouse button
    // reports an ordinary release.
    InputFeed::ReleaseAll();
    StepFrames();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Cancelled);
    EXPECT_TRUE(Input::WasReleased(KeyCode::MouseLeft));
    StepFrames();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, AxesEaseWithKeysAndFollowALockedMouse) {
    Input::SetCursorLock(CursorLock::Locked);
    InputFeed::Press(KeyCode::A);
    InputFeed::MoveMouseBy({50, -20});
    StepFrames();
    EXPECT_EQ(Input::RawAxis("Horizontal"), -1);
    // The raw axis jumps to -1 at once, but the eased one has covered only 0.05 of the way after
    // one frame.
    EXPECT_NEAR(Input::Axis("Horizontal"), -0.05f, 0.001f);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 5);
    EXPECT_EQ(Input::MousePosition(), (Vector2{225, 400}));
    StepSeconds(0.5);
    EXPECT_EQ(Input::Axis("Horizontal"), -1);
    EXPECT_EQ(Input::Axis("Mouse Y"), 0);
    // An unknown axis name throws instead of reading as 0.
    EXPECT_THROW(Input::Axis("Sideways"), std::invalid_argument);
}

class Gestures : public testing::Test {
protected:
    Gestures() {
        Device::SetType(DeviceType::Handheld);
        // Members are initialised before this body runs, so the gesture exists here. Scales are
        // ratios and multiply; angles and shifts add up.
        gesture->onChanged.Add(gesture, [this] {
            scale *= gesture->DeltaScale();
            degrees += gesture->DeltaRotation();
            pan += gesture->DeltaPosition();
        });
    }

    Ref<TwoFingerGesture> gesture = SceneObject::Create("Gesture")->AddComponent<TwoFingerGesture>();
    Driver driver;
    float scale = 1;
    float degrees = 0;
    Vector2 pan;
};

TEST_F(Gestures, TheWheelPinchesHoweverFarItIsTurned) {
    driver.TurnWheel({200, 400}, 30);
    driver.Wait(1);
    // Each step of the wheel adds 0.12 to the logarithm of the scale: 30 steps give 3.6, a factor
    // of about 36.6. Turning back by 30 must therefore return to 1.
    EXPECT_NEAR(std::log(scale), 30 * 0.12f, 0.01f);
    driver.TurnWheel({200, 400}, -30);
    driver.Wait(1);
    EXPECT_NEAR(scale, 1, 0.01f);
    EXPECT_NEAR(pan.Length() + std::abs(degrees), 0, 0.1f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(Gestures, AControlDragTwistsAndWithShiftPans) {
    InputFeed::Press(KeyCode::LeftControl);
    driver.Drag({200, 300}, {80, 300});
    EXPECT_NEAR(degrees, 45, 0.1f);
    EXPECT_NEAR(pan.Length(), 0, 0.01f);

    // Control is still held from above. Degrees stay at 45 because the sum runs on across both
    // drags and the second one adds only to the pan.
    InputFeed::Press(KeyCode::LeftShift);
    driver.Drag({200, 300}, {260, 300});
    EXPECT_NEAR(degrees, 45, 0.1f);
    EXPECT_NEAR(pan.x, 60, 0.01f);
    EXPECT_FALSE(gesture->IsInProgress());
}

}  // namespace
}  // namespace tavrik
