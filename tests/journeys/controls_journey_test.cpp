/*
 * Plays small levels with keys, mouse and fingers, and checks where the player, the camera and the
 * controls end up in first person, third person and bird's-eye view. A test first puts the player
 * and other assets into the saved game, then starts it with Play or Build; from then on it sends
 * input, lets time pass and reads the live objects. Inputs are measured in pixels, so the window's
 * size is fixed for the whole fixture.
 */
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/camera_touch_controller.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/kill_cam_controller.h"
#include "controls/input/mouse_cursor_handler.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "controls/widgets/inventory_widgets.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/environment.h"
#include "engine/scene/frame_loop.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

class ControlsJourney : public GameJourney {
protected:
    // Pixel offsets in the tests, such as a 60-pixel push of the stick, rest on this size.
    ControlsJourney() { Screen::SetWindowSize(800, 450); }

    // The values are passed on as the index of the control scheme, so their order must stay in
    // step with the schemes.
    enum View { FirstPerson, ThirdPerson, Birdview };

    // Changes the saved player, so it has to run before Play builds the live one from it.
    void PutGunner(View view) {
        SaveGameSceneAsset& player = PutPlayer();
        player.slug = "x_trooper";
        player.activeControlsIndex = view;
    }
    // Fetched at each call, so after a change of view it gives the scheme now in use. It needs a
    // running game.
    ControlsInterfaceJoystick& Scheme() { return *Player().Controls->ActiveControlsJoystick; }
    Vector3 Place() { return Player().transform->Position(); }
    static Transform& Eye() { return *Cameras::ActiveCamera->transform; }
    // Folds the angle into the range around zero: a yaw of 350 reads as -10, so a view straight
    // ahead can be compared with 0.
    static float ViewYaw() { return DeltaAngle(0, Eye().EulerAngles().y); }
    // Takes fractions of the window: At(0.3, 0.7) is the pixel (240, 315).
    static Vector2 At(float x, float y) { return Screen::Size() * Vector2{x, y}; }
};

TEST_F(ControlsJourney, PhoneEditionIsPlayedWithKeysAndMouseTogether) {
    PutPlayer().activeControlsIndex = ThirdPerson;
    Play(Edition::Phone);
    app.Wait(1);

    app.Key("W", 2);
    EXPECT_GT(Place().z, 7);
    EXPECT_NEAR(Place().x, 0, 0.1);

    // The finger that Space puts on the jump button lies in the swiping area.
    InputFeed::Press(KeyCode::W);
    InputFeed::Press(KeyCode::Space);
    app.Wait(0.1);
    // Swipes 200 pixels to the right while W and Space are still held, which turns the view by
    // about 70 degrees in mid-jump.
    app.Drag(At(0.5f, 0.5f), At(0.5f, 0.5f) + Vector2{200, 0});
    EXPECT_GT(Place().y, 1);
    EXPECT_NEAR(ViewYaw(), 70, 5);
    // W is still down, so after the turn the walk leads mostly along x, where before it had kept
    // to z.
    app.Wait(1.5);
    EXPECT_GT(Place().x, 4);
}

TEST_F(ControlsJourney, StickFloatsToTheFingerAndLocksIntoARun) {
    PutPlayer().activeControlsIndex = ThirdPerson;
    Play(Edition::Phone);
    app.Wait(1);

    const Vector2 landing = At(0.3f, 0.7f);
    app.Press(landing);
    // The stick centres itself where the finger lands, so a press alone moves nothing.
    EXPECT_EQ(Scheme().Movement, Vector2::Zero);
    EXPECT_FALSE(ControlsInterface::IsSwiping());
    // Ten pixels give a slight push and 100 a full one. A lower y on the screen is forward on the
    // stick.
    app.Move(landing + Vector2{0, -10});
    EXPECT_GT(Scheme().Movement.y, 0);
    EXPECT_LT(Scheme().Movement.y, 0.2);
    app.Move(landing + Vector2{0, -100});
    app.Wait(0.5);
    EXPECT_EQ(Scheme().Movement, Vector2::Up);

    // Letting go over the run mark keeps the stick pushed fully forward with no finger down; a
    // later tap in the stick's area frees it.
    app.Move(app.PointOn("Run"));
    app.Release();
    app.Wait(0.5);
    EXPECT_EQ(Scheme().Movement, Vector2::Up);
    app.TapAt(landing);
    EXPECT_EQ(Scheme().Movement, Vector2::Zero);
}

TEST_F(ControlsJourney, TheStickWalksAtUpToThreeUnitsAndSprintsAtItsRim) {
    PutPlayer().activeControlsIndex = ThirdPerson;
    Play(Edition::Phone);
    app.Wait(1);
    const Vector2 landing = At(0.2f, 0.7f);
    app.Press(landing);
    // Each entry is a push in pixels with the lowest and highest speed allowed: 20 gives a slow
    // walk, 40 comes close to 3, and 60 is past the walking range and sprints at about 4.5.
    for (const auto& [pixels, least, most] : {std::tuple{20.f, 1.2f, 1.8f}, {40.f, 2.7f, 3.f}, {60.f, 4.45f, 4.55f}}) {
        app.Move(landing + Vector2{0, -pixels});
        // Leaves time for the speed to settle after each push, so it is not measured while still
        // changing.
        app.Wait(1.5);
        const float speed = Player().Rigid->Velocity().Length();
        EXPECT_GE(speed, least) << pixels;
        EXPECT_LE(speed, most) << pixels;
    }
    app.Release();
}

TEST_F(ControlsJourney, SwipesStartRightOfAThirdOfTheWidthSideways) {
    PutPlayer().activeControlsIndex = ThirdPerson;
    Play(Edition::Phone);
    app.Wait(1);
    // On an 800-pixel window these are 280 and 296 pixels, so the border of the swiping area is
    // pinned between them.
    for (const auto& [x, swipes] : {std::pair{0.35f, false}, std::pair{0.37f, true}}) {
        app.Press(At(x, 0.4f));
        app.Wait(0.1);
        EXPECT_EQ(ControlsInterface::IsSwiping(), swipes) << x;
        app.Release();
        app.Wait(0.1);
    }
}

TEST_F(ControlsJourney, CameraAndCharacterMoveEvenlyAtEveryFrameRate) {
    // Starts far back because the player runs forward for seven seconds in each of the three
    // views.
    PutPlayer({0, 0, -100}).activeControlsIndex = ThirdPerson;
    Play(Edition::Web);
    for (const View view : {ThirdPerson, Birdview, FirstPerson}) {
        Player().Controls->SetActiveControls(view);
        Player().Controls->StartControls();
        InputFeed::Press(KeyCode::W);
        // Long enough to reach full speed, so that the spread measured below holds no
        // acceleration.
        app.Wait(4);
        for (const int rate : {30, 60, 144}) {
            float slowest = Infinity;
            float fastest = 0;
            // As many frames as the rate, so one second is measured each time.
            for (int frame = 0; frame < rate; ++frame) {
                const Vector3 before = Eye().Position();
                // Turning writes the body's pose between two fixed steps.
                InputFeed::MoveMouseBy({view == FirstPerson ? 1.f : 0.f, 0});
                FrameLoop::Step(1.0 / rate);
                // The distance of one frame times the rate gives units per second: 0.15 at 30
                // frames is 4.5. This lets the three rates share the same limits.
                const float speed = Distance(before, Eye().Position()) * static_cast<float>(rate);
                slowest = std::min(slowest, speed);
                fastest = std::max(fastest, speed);
            }
            EXPECT_GT(slowest, 4) << view << " at " << rate;
            EXPECT_LT(fastest - slowest, 0.2) << view << " at " << rate;
        }
        InputFeed::Release(KeyCode::W);
        app.Wait(0.2);
    }
}

TEST_F(ControlsJourney, ThirdPersonLooksOverTheShoulderAndPastScenery) {
    PutGunner(ThirdPerson);
    // Stands behind the player, between them and the camera that follows.
    const int wallId = Put("x_wall", {0, 0, -1.5f}).id;
    Play(Edition::Web);
    app.Wait(1);
    EXPECT_TRUE(MouseCursorHandler::IsLocked());
    EXPECT_GT(Eye().Position().x, 0.5);
    X_Asset_Animation& wall = *TavrikObjectRegistry::GetAssetById(wallId)->Anim;
    EXPECT_TRUE(wall.NeedsOcclusionUpdate());
    // Running forward takes the player and the camera away from the wall, so it no longer needs to
    // be treated as in the way.
    app.Key("W", 2);
    app.Wait(3);
    EXPECT_FALSE(wall.NeedsOcclusionUpdate());

    // Far more than the camera's range, so the pitch must stop at its limit of 80 degrees.
    InputFeed::MoveMouseBy({0, 5000});
    app.Wait(1);
    EXPECT_NEAR(DeltaAngle(0, Eye().EulerAngles().x), -80, 0.1);
    EXPECT_GT(Eye().Position().y, 0) << "the ground pulls it in";
}

TEST_F(ControlsJourney, FirstPersonTurnsTheBodyAndStepsBackAtDeath) {
    PutGunner(FirstPerson);
    Put("x_oak", {8, 0, 1});
    Play(Edition::Web);
    app.Wait(0.5);
    // 900 units of mouse travel turn the view by 90 degrees, a tenth of a degree each.
    InputFeed::MoveMouseBy({900, 0});
    app.Wait(0.5);
    EXPECT_NEAR(ViewYaw(), 90, 1);
    // The body's Forward points against the view: looking along +x, it reads -1.
    EXPECT_NEAR(Player().transform->Forward().x, -1, 0.01);

    Player().Health->TakeDamage(1000, 0, {}, nullptr, true);
    app.Wait(0.5);
    // The view still looks along +x, so a camera four units behind the player has an x smaller by
    // 4.
    EXPECT_NEAR(Place().x - Eye().Position().x, 4, 0.2);
}

TEST_F(ControlsJourney, BirdviewShootsTowardsTheMouse) {
    PutGunner(Birdview);
    Play(Edition::Web);
    app.Wait(0.5);
    app.Press(At(0.8f, 0.5f));
    app.Wait(0.2);
    EXPECT_GT(Scheme().AimDirection.x, 0.95);
    EXPECT_TRUE(Scheme().GetComponentInChildren<LineRenderer>()->IsEnabled());

    // As an automatic weapon leaves it.
    Scheme().AttackButtonDown = true;
    // The pointer goes onto the inventory's button before the mouse is released, so the release
    // lands on a button and not on the scene.
    InputFeed::MoveMouse(Scheme().InventoryToggle->transform->Position().XY());
    InputFeed::Release(KeyCode::MouseLeft);
    Player().Controls->IsCurrentlyPlayedByMe = false;
    app.Wait(0.1);
    EXPECT_FALSE(Scheme().AttackButtonDown) << "released over a button";
}

TEST_F(ControlsJourney, BirdviewAimsAPistolWithTheSecondStickAndFiresAtItsRelease) {
    PutGunner(Birdview);
    Play(Edition::Phone);
    app.Wait(1);
    InputFeed::Press(KeyCode::LeftArrow);
    app.Wait(0.5);
    EXPECT_LT(Scheme().AimDirection.x, -0.95);
    const X_Weapon_Ammunition& magazine = *Player().Attack->CurrentWeapon->Ammo;
    // Holding the arrow aims without firing; the round leaves the magazine at the release below.
    EXPECT_TRUE(magazine.IsFullAmmo());
    InputFeed::Release(KeyCode::LeftArrow);
    app.Wait(1);
    EXPECT_EQ(magazine.CurrentMagazineAmmo, magazine.MagazinAmmo - 1);
}

TEST_F(ControlsJourney, DivingTintsTheViewAndSurfacingRestoresIt) {
    PutPlayer().activeControlsIndex = FirstPerson;
    game.customWaterHeight = 6;
    game.customWater = "x_water_ocean";
    Play();
    // Read from the scene's settings and not from the environment, which may already carry the
    // water's tint.
    const float usualFogEnd = Scene::Settings.FogEnd;
    app.Until([] { return Environment::Current().fogEnd == 12; }, 5);
    EXPECT_EQ(Environment::Current().fogStart, -8);
    EXPECT_EQ(Cameras::ActiveCamera->background, Environment::Current().fogColor);

    // Well above the water's height of 6, so the usual fog and sky must be back.
    MovePlayerTo({0, 20, 0});
    EXPECT_EQ(Environment::Current().fogEnd, usualFogEnd);
    EXPECT_EQ(Cameras::ActiveCamera->clear, CameraClear::Sky);
}

TEST_F(ControlsJourney, AimAssistTurnsTowardsAnEnemyWhileFiring) {
    SaveGameSceneAsset& player = PutPlayer({}, {{"CustomFraction", "1"}});
    player.slug = "x_arenabot";
    // Stands a little over 6 degrees to the right of straight ahead, so the view has to turn to
    // meet the aim checked below. The many hitpoints are there to outlast the shots fired in both
    // views.
    Put("x_zombie1", {1.1f, 0, 10}, {{"CustomAiBehavior", "1"}, {"CustomMaxHitpoints", "1000"}});
    Play(Edition::Phone);
    app.Wait(1);
    for (const View view : {FirstPerson, ThirdPerson}) {
        // The body faces against the view, so 180 degrees here puts the view at 0, as checked
        // before firing.
        Player().transform->SetEulerAngles({0, 180, 0});
        Player().Controls->SetActiveControls(view);
        Player().Controls->StartControls();
        app.Wait(0.5);
        EXPECT_NEAR(ViewYaw(), 0, 0.1);
        app.Key("Q", 1.2);
        EXPECT_LT(Angle(Eye().Forward(), Vector3{1.1f, 1.06f, 10} - Eye().Position()), 1) << view;
        app.Wait(1);
    }
}

TEST_F(ControlsJourney, KillCamZoomsInOnTheKillerAndHandsBack) {
    PutPlayer().activeControlsIndex = ThirdPerson;
    const int killerId = Put("x_cow", {6, 0, 6}).id;
    Play(Edition::Phone);
    X_Asset& killer = *TavrikObjectRegistry::GetAssetById(killerId);
    KillCamController& killCam = *KillCamController::instance;
    // Emptied directly, without an attacker, so the killer is the one handed to the camera below.
    Player().Health->CurrentHitpoints = 0;
    app.Step();
    killCam.PlayKillCamPanAndZoom(&killer, &Player());

    app.Until([] { return Cameras::ActiveCamera->fieldOfView < 35; }, 5);
    EXPECT_EQ(Cameras::CurrentCameraType(), CameraType::Killer);
    EXPECT_LT(Angle(Eye().Forward(), killCam.CameraAimDirection(&killer)), 5);
    // Once the pan has ended, the view must return to the player's own third-person camera.
    app.Until([&] { return killCam.killCamEnded; }, 2);
    EXPECT_EQ(Cameras::CurrentCameraType(), CameraType::PlayerThirdPerson);
}

TEST_F(ControlsJourney, EditorCameraPansAndZoomsWithinItsHeights) {
    PutPlayer();
    game.editorCameraPosition = {0, 1, 0};
    Build(Edition::Phone);
    app.Wait(0.5);
    app.Drag(At(0.7f, 0.3f), At(0.4f, 0.3f));
    EXPECT_GT(Eye().Position().x, 2);

    app.Press(At(0.5f, 0.4f));
    // A negative pinch lifts the camera to its highest point, 50, and a positive one lowers it to
    // 1.
    for (const auto [pinch, height] : {std::pair{-0.2f, 50.f}, std::pair{0.2f, 1.f}}) {
        for (int frame = 0; frame < 300; ++frame) {
            // Written anew before each frame, as a held pinch would be. 300 frames are enough to
            // run into either limit.
            Eye().GetComponentInParent<CameraTouchController>()->zoomValue = pinch;
            app.Step();
        }
        EXPECT_NEAR(Eye().Position().y, height, 0.1);
    }
    app.Release();
    // A test play must take the view from the editor's camera and give it back when it stops.
    StartTestPlay();
    EXPECT_NE(Cameras::CurrentCameraType(), CameraType::World);
    StopTestPlay();
    EXPECT_EQ(Cameras::CurrentCameraType(), CameraType::World);
}

}  // namespace

}  // namespace tavrik
