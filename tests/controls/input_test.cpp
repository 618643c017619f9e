/*
 * Feeds simulated touches and keys through the input classes and checks what their subscribers and
 * queries report. Most tests change the input state and then step frames or seconds, because
 * presses are noticed as time advances. The last two tests cover the steering knob's arithmetic
 * and the shared pool of bot names, which need no stepping.
 */
#include <gtest/gtest.h>

#include "behaviours/x_npc_player.h"
#include "controls/input/input_controller.h"
#include "controls/widgets/horizontal_joystick.h"
#include "core/config/input_mapping.h"
#include "core/messages/conditions.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "tests/support/test_world.h"

namespace tavrik {

namespace {

TEST(InputControllerTest, SubscriptionsAreUniqueAndFollowTheDevice) {
    const auto controller = SceneObject::Create("Input")->AddComponent<InputController>();
    controller->ChangeInputDevice<Touchscreen>();
    std::vector<GameButton> pressed;
    bool isMultiselecting = false;
    const Handler<GameButton> note{controller, [&](GameButton button) { pressed.push_back(button); }};
    controller->SubscribeButtonPressed(note);
    // The same handler is added twice on purpose: a second entry would make each button show up
    // twice in the final list.
    controller->SubscribeButtonPressed(note);
    controller->SubscribeButtonHeldState({controller, [&](GameButton button, bool isHeld) {
                                              // The flag latches: once the button was reported
                                              // held, later reports cannot clear it.
                                              isMultiselecting |= button == GameButton::CreatorMultiselect && isHeld;
                                          }});
    controller->ChangeInputDevice<KeyboardAndMouse>();
    // Touch is no longer the current device, so this Attack must be missing from the list,
    // although the subscriptions were made while it was.
    controller->GetComponent<Touchscreen>()->PressButton(GameButton::Attack);
    InputFeed::Press(KeyCode::LeftShift);
    StepFrames(2);
    EXPECT_TRUE(isMultiselecting);

    // While controls are blocked, Delete must not come through but Escape must.
    ConditionHandler::Controls.Block(1);
    InputFeed::Press(KeyCode::Delete);
    InputFeed::Press(KeyCode::Escape);
    StepFrames(2);
    EXPECT_EQ(pressed, (std::vector{GameButton::CreatorMultiselect, GameButton::Escape}));
}

TEST(InputControllerTest, OnlyAButtonHeldLongEnoughIsALongPress) {
    const auto device = SceneObject::Create("Input")->AddComponent<Touchscreen>();
    int longPresses = 0;
    device->ButtonPressedLong.Add(device, [&] { ++longPresses; });
    // The totals run on across both rounds: 1.4 seconds add nothing, and 3 seconds add exactly
    // one, however long the hold goes on after that.
    for (const auto [seconds, total] : {std::pair{1.4, 0}, std::pair{3.0, 1}}) {
        device->PressButton(GameButton::Jump);
        StepSeconds(seconds);
        device->ReleaseButton(GameButton::Jump);
        // The extra second after release would expose a timer that went on counting without the
        // button.
        StepSeconds(1);
        EXPECT_EQ(longPresses, total);
    }
}

TEST(InputMappingTest, ModifiersAreRequiredButNeverInTheWayAndTypingMutesAll) {
    const InputMapping keys;
    InputFeed::Press(KeyCode::D);
    InputFeed::Press(KeyCode::W);
    StepFrames();
    // Two keys give (1, 1) scaled to length 1, about (0.71, 0.71), so a diagonal is no faster than
    // a straight move.
    EXPECT_EQ(keys.GetMovement(), Vector2::One.Normalized());
    EXPECT_FALSE(keys.duplicate.Held());

    InputFeed::Press(KeyCode::LeftCommand);
    StepFrames();
    // D now counts both as the shortcut and as plain movement: holding the modifier does not take
    // the key away from the binding without one.
    EXPECT_TRUE(keys.duplicate.Held() && keys.right.Held());

    Input::SetTyping(true);
    // The keys are still down here; typing alone brings the movement to zero.
    EXPECT_EQ(keys.GetMovement(), Vector2::Zero);
    EXPECT_THROW(keys.GetKeyForInventorySlot(4), std::out_of_range);
}

TEST(SteeringSliderTest, HasADeadZoneAndStopsAtItsEnds) {
    const auto knob = InstantiateXml(R"(<HorizontalJoystickKnob anchor="center" size="40"/>)")
                          ->GetComponent<HorizontalJoystickKnob>();
    knob->Init(150);
    // The end at 130 is the 150 given to Init less half of the knob's size of 40. At 72.5 the
    // input is 0.435, less than the plain ratio 72.5 / 130 = 0.56, and -500 is held at -1.
    for (const auto [x, input] : {std::pair{15.f, 0.f}, {72.5f, 0.435f}, {130.f, 1.f}, {-500.f, -1.f}}) {
        knob->SetPosition(x);
        EXPECT_NEAR(knob->GetInput(), input, 0.001) << x;
    }
}

TEST(BotNamesTest, NoneIsGivenTwiceUntilTheSceneEnds) {
    std::set<std::string> names;
    for (int bot = 0; bot < 100; ++bot) {
        names.insert(NPC_Playernames::GetRandomName());
    }
    // The 92 are 91 names given once each plus the fallback "PlayerX", which fills the remaining 9
    // of the 100 draws.
    EXPECT_EQ(names.size(), 92);
    EXPECT_EQ(NPC_Playernames::GetRandomName(), "PlayerX");
    NPC_Playernames::ResetPlayerNames();
    EXPECT_NE(NPC_Playernames::GetRandomName(), "PlayerX");
}

}  // namespace

}  // namespace tavrik
