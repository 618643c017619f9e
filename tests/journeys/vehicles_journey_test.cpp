/*
 * Journeys that place vehicles in a game, play it and drive them through simulated keys and taps,
 * then check physics, damage, notes and controls. Most tests follow one order: put the assets,
 * build, start the play, wait until things settle, mount, wait again, then steer and measure. The
 * id taken when an asset is put is what finds its live object in the registry afterwards. Mounting
 * takes effect only after some steps, so tests wait before they look at the result. The
 * parameterised tests at the end run the same drive with different stored values.
 */
#include <gmock/gmock.h>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_under_water.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/tank_gun_controller.h"
#include "assets/vehicles/x_boat.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "assets/vehicles/x_mount.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/vehicle_cameras.h"
#include "controls/schemes/vehicle_schemes.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_animation.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "tests/journeys/own_server_journey.h"
#include "ui/game/gui.h"
#include "ui/game/hud/notes/action_note.h"
#include "ui/game/play/gui_ingame.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

class VehiclesJourney : public GameJourney {
protected:
    // Several tests tap raw screen points, which hit their targets only at this window size.
    VehiclesJourney() { Screen::SetWindowSize(800, 450); }

    /// A knight with a buggy across its way, in test play.
    int PutKnightBesideBuggy(std::vector<CustomValue> values = {}) {
        PutPlayer();
        SaveGameSceneAsset& placed = Put("x_buggy", {0, 0, 3.2f}, std::move(values));
        placed.rotation = Quaternion::Euler(0, 90, 0);
        // The id, not the placed record, leads to the live car once the game is built and playing.
        const int id = placed.id;
        Build();
        StartTestPlay();
        app.Wait(2);
        return id;
    }
    /// A knight with a tank ahead, in test play, who has just asked to get in.
    X_VehicleAsset& MountTank() {
        PutPlayer();
        const int placed = Put("x_tank", {0, 0, 8}).id;
        Build();
        StartTestPlay();
        app.Wait(1);
        // Asks the mount directly, with no note to tap, so the tank may stand 8 m off. The request
        // is only made here: callers wait before they rely on the knight sitting in the tank.
        Player().CharacterAsset->Mount->RequestMount(&Car(placed));
        return Car(placed);
    }
    // Taps the spot where the mount note stands at 800 x 450 with the car placed as
    // PutKnightBesideBuggy() does. Another window size or distance needs another point.
    void GetIn() { app.TapAt({400, 310}); }
    // Follows the registry's pointer unchecked, so the id must belong to a vehicle that is in the
    // scene now. Where an asset may be gone, tests compare GetAssetById() with nullptr instead.
    static X_VehicleAsset& Car(int id) { return *TavrikObjectRegistry::GetAssetById(id)->VehicleAsset; }
    static X_Drive_Car& Drive(int id) { return *Car(id).CarController; }
    // Looks at each action note in the scene and counts just the visible ones for mounting, so a
    // note for another action does not satisfy it.
    static bool MountNoteShows() {
        return std::ranges::any_of(FindComponents<ActionNote>(), [](const ActionNote* note) {
            return note->InteractionType() == PlayerActions::Mount && note->IsVisible;
        });
    }
    /// The knight, with a buggy parked across their way 9 m ahead, built.
    void BuildBesideAFarCar() {
        PutPlayer();
        SaveGameSceneAsset& placed = Put("x_buggy", {0, 0, 9});
        placed.rotation = Quaternion::Euler(0, 90, 0);
        Build();
    }
    static CanvasGroup& QuickBar() {
        return *Gui::GuiIngame->transform->Find("Hud/Stack/QuickBar")->GetComponent<CanvasGroup>();
    }
};

TEST_F(VehiclesJourney, ACarMadePlayableOffersNoMountNoteAndTheLobbyShowsItsDrive) {
    PutPlayer();
    SaveGameSceneAsset& placed = Put("x_buggy", {0, 0, 3.2f});
    placed.rotation = Quaternion::Euler(0, 90, 0);
    placed.isPlayable = true;
    // The test marks the placed record as playable by hand, so it raises the game's count by hand
    // as well to keep the two in step.
    ++game.playableAssetCount;
    Build();
    app.Tap("StartTestPlay");
    app.Wait(2);
    app.Tap("Change character");
    app.Wait(1);
    // A raw point at 800 x 450. The text listed below depends on what this tap selects, hence the
    // wait before it is read.
    app.TapAt({51, 388});
    app.Wait(1);
    const std::string lobby = app.List();
    for (const char* shown :
         {"\"MAX SPEED\"", "\"90\"", "\"ENGINE POWER\"", "\"3000\"", "\"BRAKE POWER\"", "\"2500\""}) {
        EXPECT_THAT(lobby, testing::HasSubstr(shown));
    }
    EXPECT_THAT(lobby, testing::Not(testing::HasSubstr("ATTACK POWER"))) << "a car shows its drive instead";

    app.TapAt({129, 388});
    app.Tap("Select");
    app.Tap("Start");
    app.Wait(2);
    EXPECT_FALSE(MountNoteShows()) << "no mount note for a playable car";
}

TEST_F(VehiclesJourney, AFarCarsMountNoteRestsUntilTheKnightWalksUp) {
    BuildBesideAFarCar();
    StartTestPlay();
    app.Wait(1);
    const auto notes = FindComponents<ActionNote>();
    // The iterator points into the local list, which must therefore outlive it. It keeps hold of
    // this one note, so that the checks before and after the walk concern the same object.
    const auto mountNote = std::ranges::find_if(
        notes, [](const ActionNote* note) { return note->InteractionType() == PlayerActions::Mount; });
    ASSERT_NE(mountNote, notes.end());
    EXPECT_FALSE((*mountNote)->IsVisible);
    EXPECT_TRUE((*mountNote)->IsResting()) << "hidden, it has nothing to do in a frame";

    // Resting must not make the note deaf: nothing but the knight's approach from 9 m tells it to
    // appear.
    app.Key("W", 1.2);
    app.Until(MountNoteShows, 3);
    EXPECT_TRUE(MountNoteShows()) << "it still looks for the player";
    EXPECT_FALSE((*mountNote)->IsResting()) << "shown, it grows and pulses";
}

TEST_F(VehiclesJourney, AFarCarsMountNoteLooksForTheKnightAgainInTheNextTestPlay) {
    BuildBesideAFarCar();
    StartTestPlay();
    app.Wait(1);
    // The same build is played twice with no Build() in between, so whatever state the note kept
    // from the first play is what the second one starts with.
    StopTestPlay();
    StartTestPlay();
    app.Wait(1);
    // The note has to be hidden first, or its appearance after the walk would prove nothing.
    EXPECT_FALSE(MountNoteShows());

    app.Key("W", 1.2);
    app.Until(MountNoteShows, 3);
    EXPECT_TRUE(MountNoteShows()) << "the note that rested through the first play looks for the knight in the second";
}

TEST_F(VehiclesJourney, TheKnightGetsInDrivesAtMostTheTopSpeedAndGetsOut) {
    const int buggy = PutKnightBesideBuggy();
    X_CharacterAsset& knight = *Player().CharacterAsset;
    EXPECT_TRUE(MountNoteShows()) << "the mount note";
    GetIn();
    app.Wait(0.3);
    // Two records have to agree on the ride: what the knight is mounted on, and which asset the
    // player now controls. Getting out must reset both.
    EXPECT_EQ(knight.Mount->MountedOnAsset.Get(), &Car(buggy));
    EXPECT_EQ(X_Assets::CurrentPlayerAsset.Get(), &Car(buggy));
    // The engine is still starting 0.3 s after the tap and has to run by 1.2 s, so keys pressed
    // much earlier would meet a car that is not ready.
    EXPECT_TRUE(Drive(buggy).IsEngineStarting());
    app.Wait(0.9);
    EXPECT_TRUE(Drive(buggy).IsEngineRunning());

    app.Key("W", 6);
    EXPECT_GT(Drive(buggy).CurrentSpeedKmh(), 60);
    // The buggy's own top speed is 90 km/h, as the lobby test reads it; one more is allowed for.
    EXPECT_LE(Drive(buggy).CurrentSpeedKmh(), 91);
    // Three seconds have to cover both braking from more than 60 km/h and changing into reverse.
    app.Key("S", 3);
    EXPECT_TRUE(Drive(buggy).IsInReverse());
    EXPECT_EQ(QuickBar().alpha, 0) << "the quick bar steps aside for the ride";

    // Gas brakes the reverse; left alone below 5 % of its top speed, it holds with its full brakes.
    app.Key("W", 0.8);
    app.Until([&] { return Drive(buggy).CurrentSpeedLinear() < 0.05f; }, 10);
    app.Wait(1.5);  // The brake pedal eases off at its converge speed.
    EXPECT_EQ(Drive(buggy).Wheels.RearLeft.Collider->brakeTorque, Drive(buggy).EffectiveBrakePower());
    // Full brake torque alone does not prove that the car stands, so its position is compared over
    // two seconds as well.
    const Vector3 held = Car(buggy).transform->Position();
    app.Wait(2);
    EXPECT_LT(Distance(Car(buggy).transform->Position(), held), 0.3f);

    app.Tap("GetOut");
    app.Wait(0.2);
    EXPECT_FALSE(knight.Mount->MountedOnAsset);
    EXPECT_EQ(X_Assets::CurrentPlayerAsset.Get(), &knight);
    EXPECT_LT(Distance(knight.transform->Position(), Car(buggy).transform->Position()), 4);
    // A rider who is set down must have its own scale again, whatever it was attached to during
    // the ride.
    EXPECT_NEAR(knight.transform->LocalScale().x, 1, 1e-3);
    EXPECT_EQ(QuickBar().alpha, 1);
    EXPECT_TRUE(Drive(buggy).IsEngineOff());
    app.Wait(0.6);
    EXPECT_FALSE(Car(buggy).Rigid->Rigidbody->IsKinematic()) << "loose again after the hard stop";
}

TEST_F(VehiclesJourney, ACarOnItsRoofRightsItselfAndAPlaneOnItsSideStandsUpHigher) {
    PutPlayer();
    const int buggy = Put("x_buggy", {0, 0, 4}).id;
    const int plane = Put("x_propplane", {12, 0, 4}).id;
    Build();
    StartTestPlay();
    app.Wait(1);
    X_CharacterAsset& knight = *Player().CharacterAsset;
    X_VehicleAsset& car = Car(buggy);
    knight.Mount->RequestMount(&car);
    app.Wait(1.2);
    // A roll of 180 degrees turns the car upside down, 3 m up so that it falls onto its roof. The
    // 40 degrees of heading are there to be recognised after it has righted itself.
    car.transform->SetPose({0, 3, 4}, Quaternion::Euler(0, 40, 180));
    app.Wait(4);
    // A dot product above 0.9 means less than about 26 degrees off the vertical.
    EXPECT_GT(Dot(car.transform->Up(), Vector3::Up), 0.9f) << "upright";
    // Rolling over on the ground turns it a little.
    EXPECT_NEAR(car.transform->EulerAngles().y, 40, 20) << "heading kept";

    app.Tap("GetOut");
    app.Wait(0.5);
    X_Asset& aircraft = *TavrikObjectRegistry::GetAssetById(plane);
    knight.Mount->RequestMount(&aircraft);
    app.Wait(0.3);
    aircraft.transform->SetPose({12, 0.6f, 4}, Quaternion::Euler(0, 0, 90));
    app.Wait(2.5);
    // The plane must still lie at 2.5 s and stand within 2 s more, so its righting has to fall
    // between about 2.5 and 4.5 s.
    EXPECT_FALSE(aircraft.AircraftAsset->anatomyVehicle->IsUpright()) << "not yet";
    app.Until([&] { return aircraft.AircraftAsset->anatomyVehicle->IsUpright(); }, 2);
    EXPECT_GT(aircraft.transform->Position().y, 2) << "and higher";
}

TEST_F(VehiclesJourney, OnTheDesktopEGetsInAndOut) {
    PutPlayer();
    SaveGameSceneAsset& placed = Put("x_buggy", {0, 0, 3.2f});
    placed.rotation = Quaternion::Euler(0, 90, 0);
    const int buggy = placed.id;
    Play(Edition::Web);
    app.Wait(2);
    X_CharacterAsset& knight = *Player().CharacterAsset;
    // The same key gets in and out, so what it does depends on whether the knight is mounted at
    // that moment.
    app.Key("E");
    app.Wait(0.3);
    ASSERT_EQ(knight.Mount->MountedOnAsset.Get(), &Car(buggy));
    app.Wait(1);
    app.Key("W", 2);
    EXPECT_GT(Drive(buggy).CurrentSpeedKmh(), 20);
    app.Key("E");
    app.Wait(0.3);
    EXPECT_FALSE(knight.Mount->MountedOnAsset);
    EXPECT_EQ(X_Assets::CurrentPlayerAsset.Get(), &knight);
}

TEST_F(VehiclesJourney, TheBoatFloatsAndItsStickDrivesIt) {
    // The water stands at 1.5 m and the boat is put at 1.4 m, so it starts close to where it
    // should float instead of dropping in from a height.
    game.customWaterHeight = 1.5f;
    PutPlayer();
    SaveGameSceneAsset& placed = Put("x_speedboat", {0, 1.4f, 3.4f});
    placed.rotation = Quaternion::Euler(0, 90, 0);
    const int boat = placed.id;
    Build();
    StartTestPlay();
    app.Wait(3);
    X_Asset& hull = *TavrikObjectRegistry::GetAssetById(boat);
    EXPECT_NEAR(hull.transform->Position().y, 1.3f, 0.4f) << "afloat";

    X_CharacterAsset& knight = *Player().CharacterAsset;
    knight.Mount->RequestMount(&hull);
    app.Wait(0.5);
    ASSERT_EQ(X_Assets::CurrentPlayerAsset.Get(), &hull);
    const Vector3 start = hull.transform->Position();
    // The boat's bow points against its Forward(), so the sign is turned here to make a drive
    // ahead count as positive.
    const Vector3 bow = -hull.transform->Forward();
    app.Key("W", 3);
    // Projecting onto the bow leaves out sideways drift and bobbing, which a plain distance would
    // count as headway.
    const float ahead = Dot(hull.transform->Position() - start, bow);
    EXPECT_GT(ahead, 5) << "ahead";
    EXPECT_NEAR(hull.transform->Position().y, 1.3f, 0.5f) << "still afloat";
    X_Drive_Boat& drive = *hull.GetComponent<X_Drive_Boat>();
    EXPECT_TRUE(drive.moveParticlePlaying) << "spray above 1.25 m/s";

    // With no key held the boat loses its way, so the run astern starts from a drift and not from
    // leftover speed ahead.
    app.Wait(6);
    EXPECT_FALSE(drive.moveParticlePlaying) << "none at a drift";
    const Vector3 stopped = hull.transform->Position();
    // Read afresh, because the heading may have changed since the first run and the old bow would
    // then measure the wrong direction.
    const Vector3 bowNow = -hull.transform->Forward();
    app.Key("S", 3);
    const float astern = -Dot(hull.transform->Position() - stopped, bowNow);
    EXPECT_GT(astern, 1) << "backwards";
    // Compares two runs of equal length: after 10 m ahead, the boat may go less than 8 m astern.
    EXPECT_LT(astern, ahead * 0.8f) << "at half the push";
}

TEST_F(VehiclesJourney, ABeachedBoatGoesNowhere) {
    PutPlayer();
    const int boat = Put("x_speedboat", {0, 0, 4}).id;
    Build();
    StartTestPlay();
    app.Wait(2);
    X_Asset& hull = *TavrikObjectRegistry::GetAssetById(boat);
    Player().CharacterAsset->Mount->RequestMount(&hull);
    app.Wait(0.5);
    // Without a driver the boat would stay put anyway, so the test is worth something only if the
    // mount has worked.
    ASSERT_EQ(X_Assets::CurrentPlayerAsset.Get(), &hull);
    const Vector3 start = hull.transform->Position();
    app.Key("W", 2);
    // Steering is tried as well as throttle, since either could shift a hull that lies on the
    // ground.
    app.Key("A", 1);
    EXPECT_LT(Distance(hull.transform->Position(), start), 0.3f);
}

TEST_F(VehiclesJourney, ThePlaneRevsUpLiftsOffAndIdlesWhenSlowed) {
    PutPlayer();
    const int plane = Put("x_propplane", {0, 0, 6}).id;
    Build();
    StartTestPlay();
    app.Wait(1);
    X_Asset& aircraft = *TavrikObjectRegistry::GetAssetById(plane);
    X_Fly_Aircraft& flight = *aircraft.AircraftAsset->Fly;
    Player().CharacterAsset->Mount->RequestMount(&aircraft);
    app.Wait(0.2);
    ASSERT_EQ(X_Assets::CurrentPlayerAsset.Get(), &aircraft);
    EXPECT_EQ(flight.engineSpeed, 0);
    app.Key("W", 0.5);
    // Half a second of throttle catches the engine on its way up, which shows that it revs up
    // gradually and does not jump to full.
    EXPECT_NEAR(flight.engineSpeed, 0.36f, 0.05f);
    app.Key("W", 5);
    EXPECT_NEAR(flight.engineSpeed, 1, 0.02f);
    EXPECT_GT(aircraft.transform->Position().y, 3) << "airborne";
    app.Key("S", 3);
    // Slowing down ends at 0.4 and not at 0, so the propeller keeps some thrust while the player
    // sits in the plane.
    EXPECT_NEAR(flight.engineSpeed, 0.4f, 0.01f) << "a player's plane idles";
}

TEST_F(VehiclesJourney, OnTheDesktopTheArrowsPitchAndRollThePlaneWhichClimbsNoHigherThanFiftyMetres) {
    PutPlayer();
    const int plane = Put("x_propplane", {0, 0, 6}).id;
    Play(Edition::Web);
    app.Wait(1);
    X_Asset& aircraft = *TavrikObjectRegistry::GetAssetById(plane);
    Player().CharacterAsset->Mount->RequestMount(&aircraft);
    app.Wait(0.2);
    app.Key("W", 5);
    ASSERT_GT(aircraft.transform->Position().y, 3) << "airborne";

    // Holds the keys for 0.3 s and returns the size of the turn about one Euler axis, 0 for pitch
    // and 2 for roll. The sign is dropped, so it tells that the plane turned but not which way.
    const auto turnedBy = [&](const char* keys, int axis) {
        const Vector3 before = aircraft.transform->EulerAngles();
        app.Key(keys, 0.3);
        const Vector3 after = aircraft.transform->EulerAngles();
        return std::abs(DeltaAngle(before[axis], after[axis]));
    };
    EXPECT_GT(turnedBy("W+LeftArrow", 2), 4) << "rolled";
    // Rolls back towards level before the pitch is measured, because in a banked plane a pull on
    // the elevator would show up partly as heading.
    app.Key("W+RightArrow", 0.3);
    EXPECT_GT(turnedBy("W+UpArrow", 0), 3) << "pitched";

    // Climbing steeply just below the ceiling, at full throttle.
    aircraft.transform->SetPose({0, 48, 6}, Quaternion::Euler(-30, 0, 0));
    // At 12 m/s upwards the two metres left to the ceiling take about 0.17 s, so the plane surely
    // reaches it within the three seconds watched.
    aircraft.Rigid->Rigidbody->SetVelocity({0, 12, 20});
    float highest = 0;
    for (int tenth = 0; tenth < 30; ++tenth) {
        app.Key("W", 0.1);
        // The highest point is kept from samples 0.1 s apart; a single reading at the end would
        // miss an overshoot that has already sunk back.
        highest = std::max(highest, aircraft.transform->Position().y);
    }
    EXPECT_GT(highest, X_Fly_Aircraft::MAX_HEIGHT) << "it reached the ceiling";
    EXPECT_LE(highest, X_Fly_Aircraft::MAX_HEIGHT + 1) << "and climbed no further";
}

TEST_F(VehiclesJourney, AKilledHorseDropsItsRiderAndAWreckKillsIt) {
    // The knight gets 1000 hitpoints and still has to die with the wreck, while the horse's death
    // has to leave it alive.
    PutPlayer({}, {{"CustomMaxHitpoints", "1000"}});
    const int horse = Put("x_horse", {3, 0, 0}).id;
    const int buggy = Put("x_buggy", {-4, 0, 0}).id;
    Build();
    StartTestPlay();
    app.Wait(1);
    X_CharacterAsset& knight = *Player().CharacterAsset;
    X_Asset& mare = *TavrikObjectRegistry::GetAssetById(horse);
    knight.Mount->RequestMount(&mare);
    app.Wait(0.3);
    ASSERT_EQ(knight.Mount->MountedOnAsset.Get(), &mare);
    app.Key("W", 1);
    EXPECT_GT(Distance(mare.transform->Position(), Vector3{3, 0, 0}), 2) << "the rider steers the horse";
    mare.Health->TakeDamage(5000, 0, Vector3::Up, nullptr, true);
    app.Wait(0.5);
    EXPECT_FALSE(knight.Mount->MountedOnAsset);
    EXPECT_FALSE(knight.IsDead());

    X_Asset& car = *TavrikObjectRegistry::GetAssetById(buggy);
    knight.Mount->RequestMount(&car);
    app.Wait(0.3);
    ASSERT_EQ(knight.Mount->MountedOnAsset.Get(), &car);
    car.Health->TakeDamage(5000, 0, Vector3::Up, nullptr, true);
    app.Wait(0.2);
    EXPECT_FALSE(knight.Mount->MountedOnAsset);
    EXPECT_TRUE(knight.IsDead());
    // Spin and speed are added, so a wreck that only tumbles or only flies passes too. The two
    // have different units, and the sum is only a sign of movement.
    EXPECT_GT(car.Rigid->Rigidbody->AngularVelocity().Length() + car.Rigid->Velocity().Length(), 1) << "thrown about";
}

TEST_F(VehiclesJourney, TheTankTurnsOnTheSpotReversesOnlyAfterAHeldBrakeAndWaitsToReload) {
    X_VehicleAsset& tank = MountTank();
    TankController& drive = *tank.TankController;
    TankGunController& gun = *drive.gunController;
    app.Wait(0.3);
    ASSERT_EQ(X_Assets::CurrentPlayerAsset.Get(), &tank);
    EXPECT_TRUE(drive.engineStarting);
    EXPECT_FALSE(drive.engineRunning);
    app.Wait(0.8);
    EXPECT_TRUE(drive.engineRunning) << "on after a second";
    app.Wait(1);

    const Vector3 start = tank.transform->Position();
    const float heading = tank.transform->EulerAngles().y;
    // Steering without throttle must turn the tank by its tracks: the heading changes by more than
    // 20 degrees while the position stays within 1.5 m.
    app.Key("A", 1.5);
    EXPECT_GT(std::abs(DeltaAngle(heading, tank.transform->EulerAngles().y)), 20) << "turned";
    EXPECT_LT(Distance(tank.transform->Position(), start), 1.5f) << "on the spot";
    app.Wait(1);

    // The tap and the long hold below are kept apart by a pause, so the reverse has to come from
    // one brake held long enough.
    app.Key("S", 0.2);
    EXPECT_EQ(drive.direction, 1) << "a tap does not reverse";
    app.Wait(0.5);
    app.Key("S", 1.5);
    EXPECT_EQ(drive.direction, -1);
    // Taken in the tank's own frame, where negative z is backwards whichever way the turn on the
    // spot has left it facing.
    EXPECT_LT(tank.transform->InverseTransformDirection(tank.Rigid->Velocity()).z, -0.3f) << "backwards";
    app.Key("W", 3);
    EXPECT_GT(drive.speed, 8) << "km/h forwards";
    app.Wait(1);
    // The camera behind the tank, so that the turret turns to the front and the kick runs along the tracks, and the
    // tank standing still, so that the shot's halving of the speed does not hide the kick.
    Cameras::PlayerCameraTank->Teleport();
    app.Wait(3);
    tank.Rigid->Rigidbody->SetVelocity(Vector3::Zero);
    app.Wait(0.2);

    ControlsInterfaceTank& scheme = *tank.Controls->ActiveControls.As<ControlsInterfaceTank>();
    ASSERT_TRUE(gun.CanFire());
    // The recoil is judged as a change of velocity along the barrel, so any slow roll left over
    // does not count as a kick.
    const Vector3 before = tank.Rigid->Velocity();
    app.Tap("Attack");
    app.Wait(0.1);
    // The loading time starts again near zero with a shot and grows until the gun is ready, so a
    // small value proves that this tap fired.
    EXPECT_LT(gun.loadingTime, 0.5f) << "fired";
    EXPECT_LT(Dot(tank.Rigid->Velocity() - before, gun.gun->Forward()), -0.1f) << "kicked back";
    EXPECT_GT(scheme.ReloadFill(), 0);
    EXPECT_LT(scheme.ReloadFill(), 0.3f);
    // A second shot would set the loading time back; that it has grown after another tap shows
    // that the tap was ignored.
    const float loading = gun.loadingTime;
    app.Tap("Attack");
    app.Wait(0.1);
    EXPECT_GT(gun.loadingTime, loading) << "no shot before the gun is loaded";
    // Waits for the gun's own reload time plus half a second, so the test still fits when that
    // time is changed. Once loaded, the fill is back at 0.
    app.Until([&] { return gun.CanFire(); }, gun.reloadTime() + 0.5);
    EXPECT_EQ(scheme.ReloadFill(), 0);

    const int first = gun.selectedAmmunation;
    app.Tap("Ammunition");
    EXPECT_NE(gun.selectedAmmunation, first);
    app.Tap("Ammunition");
    EXPECT_EQ(gun.selectedAmmunation, first) << "two kinds, and it wraps";

    app.Tap("Headlights");
    EXPECT_TRUE(drive.headLightsOn);
    EXPECT_TRUE(drive.headLights.front()->IsActiveSelf());
    app.Tap("Start");
    EXPECT_FALSE(drive.engineRunning) << "the dashboard switches the engine off";
    // Switching the engine off does not stop the tank at once, so the test only asks that throttle
    // adds no speed to what it had.
    const float coasting = drive.speed;
    app.Key("W", 1);
    EXPECT_EQ(drive.wheelColliders_L.front()->Collider()->motorTorque, 0) << "no fuel, no drive";
    EXPECT_LE(drive.speed, coasting + 0.1f);
}

TEST_F(VehiclesJourney, TheTanksFireButtonShowsItsSightAndKeepsClearOfTheLookStick) {
    X_VehicleAsset& tank = MountTank();
    app.Wait(1);
    ASSERT_EQ(X_Assets::CurrentPlayerAsset.Get(), &tank);
    // Looks the element up and takes its rectangle on each call, because a rectangle from before a
    // resize would describe the old layout.
    const auto rectOf = [](std::string_view path) {
        return SceneObject::Find("tank_scheme")->transform->Find(path)->GetComponent<UiRect>()->ScreenRect();
    };
    for (const auto [width, height] : {std::pair{800, 450}, {1920, 1080}}) {
        // The layout needs some frames to follow the new size. Both sizes are 16:9, so the loop
        // tests scale and not shape.
        Screen::SetWindowSize(width, height);
        app.Wait(0.5);
        EXPECT_FALSE(rectOf("Touch/Actions/Attack").Overlaps(rectOf("Touch/LookStick/Base/Disc")))
            << "in " << width << "x" << height;
    }
    const Image& icon =
        *SceneObject::Find("tank_scheme")->transform->Find("Touch/Actions/Attack/Icon")->GetComponent<Image>();
    EXPECT_EQ(icon.sprite.icon, "adjust") << "the cannon's sight, not a fist";
}

TEST_F(VehiclesJourney, TheTanksTouchStickPulledFullyBackReversesItAfterTheHeldBrake) {
    X_VehicleAsset& tank = MountTank();
    const TankController& drive = *tank.TankController;
    app.Until([&] { return drive.engineRunning; }, 3);
    app.Wait(0.5);
    const Vector2 stick = app.PointOn("MoveStick");
    app.Press(stick);
    app.Step();
    // The finger is already down when it moves, in two steps. Screen y grows downwards, so a
    // positive offset pulls the stick back.
    app.Move(stick + Vector2{0, 60});
    app.Move(stick + Vector2{0, 150});
    app.Wait(0.3);
    EXPECT_EQ(drive.direction, 1) << "braking first";
    app.Wait(2.5);
    EXPECT_EQ(drive.direction, -1) << "then in reverse";
    const float backwards = tank.transform->InverseTransformDirection(tank.Rigid->Velocity()).z;
    EXPECT_LT(backwards, -1) << "m/s";
    // The factor turns m/s into km/h and makes backwards positive: -2 m/s gives 7.2 km/h, which
    // has to beat a fifth of the top speed.
    EXPECT_GT(backwards * -3.6f, 0.2f * drive.MaxSpeed()) << "at full pedal";
    app.Release();
    // The controls need a step to see the release before the wheel torque is read.
    app.Step();
    EXPECT_EQ(drive.wheelColliders_L.front()->Collider()->motorTorque, 0) << "let go, it coasts";
}

TEST_F(VehiclesJourney, AParkedCarSleepsUntilItIsPushedAndAThrownOneIsNotFrozen) {
    PutPlayer();
    const int buggy = Put("x_buggy", {6, 0, 0}).id;
    Build();
    StartTestPlay();
    app.Wait(3);
    PhysicsBody& body = *Car(buggy).Rigid->Rigidbody;
    EXPECT_TRUE(body.IsAsleep()) << "parked";
    app.Wait(1);
    EXPECT_TRUE(body.IsAsleep()) << "and it stays so";
    const X_Sync_Vehicle& stream = *Car(buggy).Networking->Vehicle;
    EXPECT_TRUE(stream.IsResting()) << "nobody drives it, so its stream's driving rests too";

    // Neither the player nor the car's controls are involved here: the new velocities alone have
    // to wake the body.
    body.SetVelocity({0, 4, 0});
    body.SetAngularVelocity({0, 2, 0});
    app.Wait(0.3);
    EXPECT_FALSE(body.IsAsleep()) << "pushed, it moves on";
    // After 0.3 s at 4 m/s upwards, less the fall under ordinary gravity, the car is roughly 0.76
    // m up; one frozen in place would still be on the ground.
    EXPECT_GT(Car(buggy).transform->Position().y, 0.3f) << "in the air";
    app.Until([&] { return body.IsAsleep(); }, 12);
    EXPECT_TRUE(body.IsAsleep()) << "at rest again";
    // It was put with a heading of 0, so what is left after landing comes from the spin it was
    // given.
    EXPECT_GT(std::abs(DeltaAngle(0, Car(buggy).transform->EulerAngles().y)), 5) << "it turned in the air";

    // A parked car lays its wheels' work and its controls aside; getting in takes them up again.
    Player().CharacterAsset->Mount->RequestMount(&Car(buggy));
    app.Wait(1.5);
    app.Key("W", 1.5);
    EXPECT_GT(Car(buggy).CarController->CurrentSpeedKmh(), 10) << "it drives off";
    EXPECT_FALSE(stream.IsResting()) << "its driver woke it";

    app.Tap("GetOut");
    // The stream may take a moment to rest once the driver has left, so the test polls for up to
    // two seconds.
    app.Until([&] { return stream.IsResting(); }, 2);
    EXPECT_TRUE(stream.IsResting()) << "left, it rests again";
}

TEST_F(VehiclesJourney, AParkedCarStillHealsAndDiesOfHitsAndItsWreckGoes) {
    PutPlayer();
    const int buggy = Put("x_buggy", {6, 0, 0}).id;
    Build();
    StartTestPlay();
    PhysicsBody& body = *Car(buggy).Rigid->Rigidbody;
    app.Until([&] { return body.IsAsleep(); }, 5);
    ASSERT_TRUE(body.IsAsleep()) << "parked";
    X_Health& health = *Car(buggy).Health;
    health.IsAutoHealEnabled = true;
    const float full = health.CurrentHitpoints;
    health.TakeDamage(full / 2, 0, Vector3::Zero, nullptr, true);
    EXPECT_TRUE(body.IsAsleep()) << "a hit alone does not move it";
    // Healing starts only after its delay, which leaves about four seconds to win back the lost
    // half.
    app.Until([&] { return health.CurrentHitpoints >= full; }, X_Health::AutoHealStartDelay + 4);
    EXPECT_GE(health.CurrentHitpoints, full) << "it healed where it stood";

    // The deadly hit has to find the car asleep again, so that it is a parked car that dies.
    app.Until([&] { return body.IsAsleep(); }, 5);
    health.TakeDamage(2 * full, 0, Vector3::Zero, nullptr, true);
    // Polls the registry by id, since the car is destroyed on the way. The references to its body
    // and health must not be used after this.
    app.Until([&] { return TavrikObjectRegistry::GetAssetById(buggy) == nullptr; }, 15);
    EXPECT_EQ(TavrikObjectRegistry::GetAssetById(buggy), nullptr) << "the wreck has sunk away";
}

TEST_F(VehiclesJourney, ACharacterRunIntoIsHurtAndNotTheCarAndTheEdgeWallHurtsNothing) {
    PutPlayer();
    const int buggy = Put("x_buggy", {0, 0, 3}, {{"CustomMaxSpeed", "80"}}).id;
    const int farmer = Put("x_orc", {0, 0, 35}, {{"CustomAiBehavior", "1"}}).id;
    const int edge = Put("x_buggy", {30, 0, 230}, {{"CustomMaxSpeed", "108"}}).id;
    Build();
    StartTestPlay();
    app.Wait(1);
    X_VehicleAsset& car = Car(buggy);
    X_Asset& orc = *TavrikObjectRegistry::GetAssetById(farmer);
    const float carBefore = car.Health->CurrentHitpoints;
    const float orcBefore = orc.Health->CurrentHitpoints;
    Player().CharacterAsset->Mount->RequestMount(&car);
    app.Wait(1.2);
    // Drives in quarter seconds and stops at the first harm to the orc, or after 10 s if it is
    // never hit.
    for (int quarter = 0; quarter < 40 && orc.Health->CurrentHitpoints == orcBefore; ++quarter) {
        app.Key("W", 0.25);
    }
    EXPECT_LT(orc.Health->CurrentHitpoints, orcBefore) << "the orc is hurt";
    EXPECT_EQ(car.Health->CurrentHitpoints, carBefore) << "the car is not";

    app.Tap("GetOut");
    app.Wait(0.8);
    X_VehicleAsset& racer = Car(edge);
    const float racerBefore = racer.Health->CurrentHitpoints;
    Player().CharacterAsset->Mount->RequestMount(&racer);
    app.Wait(1.2);
    // At most 15 s of throttle to get from z = 230 to 250. The extra second afterwards keeps
    // pushing, so that a leak through the wall would show.
    for (int quarter = 0; quarter < 60 && racer.transform->Position().z < 250; ++quarter) {
        app.Key("W", 0.25);
    }
    app.Key("W", 1);
    EXPECT_GT(racer.transform->Position().z, 248) << "at the edge";
    EXPECT_LT(racer.transform->Position().z, 257) << "and not beyond it";
    // A crash into a placed wall does cost hitpoints, as CrashSpeed checks, so the edge of the
    // world has to be an exception.
    EXPECT_EQ(racer.Health->CurrentHitpoints, racerBefore) << "the edge wall does no harm";
}

TEST_F(VehiclesJourney, ATanksValuesGoWithThePlayedGame) {
    PutPlayer();
    const int placed = Put("x_tank", {0, 0, 9},
                           {{"CustomMaxSpeed", "40"}, {"CustomAcceleration", "4500"}, {"CustomBrakeTorque", "nan"}})
                           .id;
    Play(Edition::Web);
    app.Wait(1);
    const TankController& drive = *Car(placed).TankController;
    EXPECT_EQ(drive.MaxSpeed(), 40);
    EXPECT_EQ(drive.EngineTorque(), 4500);
    // The text "nan" would parse as a floating-point value, so it has to be turned down explicitly
    // or it would reach the brakes.
    EXPECT_EQ(drive.BrakeTorque(), 2500) << "what is no number counts as unset";
}

using VehiclesOnTheirOwnServer = OwnServerJourney;

TEST_F(VehiclesOnTheirOwnServer, AnUncachedCarIsWarnedOfWithTheServerStoppedKeptAndBackWithItsValues) {
    PutPlayer();
    Build();
    app.Tap("PauseEditor");
    app.Tap("Quit");
    app.Until([] { return MainMenuUI::IsActive; }, 30);
    // The car joins the draft without the editor ever fetching its bundle.
    const int buggy = Put("x_buggy", {0, 0, 6}, {{"CustomMaxSpeed", "45"}}).id;
    // Goes straight to the draft's file while the menu is open, so no running editor can load the
    // car or overwrite the draft.
    WriteFile(DraftUtils::DraftFilePath(game.id), game.ToText());
    StopServer();
    GameData draft;
    // Only the id is filled in; the car has to come from the draft file written above.
    draft.id = game.id;
    AsyncSceneLoader::BuildDraft(draft, true);
    AwaitEditor();
    app.Until("Some assets could not be loaded. They stay in your draft.", 10);
    EXPECT_TRUE(app.IsVisible("Some assets could not be loaded. They stay in your draft."));
    EXPECT_EQ(TavrikObjectRegistry::GetAssetById(buggy), nullptr);
    // The scene has no car at this point, so a save made from the scene alone would drop it from
    // the draft.
    AwaitAtRealPace(SaveGameController::ForceSave(true));
    EXPECT_THAT(ReadFile(DraftUtils::DraftFilePath(game.id)), testing::HasSubstr("\"x_buggy\""))
        << "a save keeps what could not be loaded";

    StartServerAgain();
    // The warning goes once the server answers again, but the car itself is looked for only after
    // the draft has been opened anew.
    app.UntilGone("Some assets could not be loaded. They stay in your draft.", 15);
    app.Tap("PauseEditor");
    app.Tap("Quit");
    app.Until([] { return MainMenuUI::IsActive; }, 30);
    AsyncSceneLoader::BuildDraft(draft, true);
    AwaitEditor();
    ASSERT_NE(TavrikObjectRegistry::GetAssetById(buggy), nullptr);
    // The value 45 has survived a save made while the car was missing, so the record was kept
    // whole and not just its name.
    EXPECT_EQ(TavrikObjectRegistry::GetAssetById(buggy)->VehicleAsset->CarController->EffectiveMaxSpeed(), 45);
    EXPECT_FALSE(app.IsVisible("Some assets could not be loaded. They stay in your draft."));
}

TEST_F(VehiclesJourney, TheLibraryHasAVehiclesTab) {
    PutPlayer();
    Build();
    app.Tap("Assets");
    app.Tap("Categories");
    app.Tap("Vehicles");
    // Waits until the list has filled; the titles below are checked just once each.
    app.Until("Buggy");
    for (const char* title : {"Speedboat", "Prop Plane", "Tank", "Horse"}) {
        EXPECT_TRUE(app.IsVisible(title)) << title;
    }
}

// One crash: a stored top speed, the wall's place on z in metres and the hitpoints it should cost.
// The speed is text because custom values are stored as text.
struct Crash {
    const char* topSpeed;  ///< km/h
    float wallAt;
    float damage;
};

class CrashSpeed : public VehiclesJourney, public testing::WithParamInterface<Crash> {};

TEST_P(CrashSpeed, HurtsTheCarOnlyAboveTwelveMetresASecondAndNeverBeyondTheCap) {
    const Crash crash = GetParam();
    PutPlayer();
    const int buggy = Put("x_buggy", {0, 0, 3}, {{"CustomMaxSpeed", crash.topSpeed}}).id;
    // Three walls side by side, 3 m apart, so that a car that has strayed a little still hits one.
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
        Put("x_wall", {x, 0, crash.wallAt});
    }
    Build();
    StartTestPlay();
    app.Wait(1);
    X_VehicleAsset& car = Car(buggy);
    const float before = car.Health->CurrentHitpoints;
    Player().CharacterAsset->Mount->RequestMount(&car);
    app.Wait(1.2);
    for (int quarter = 0; quarter < 80 && car.transform->Position().z < crash.wallAt - 3; ++quarter) {
        app.Key("W", 0.25);
    }
    // The loop ends 3 m short of the wall. At 40 km/h, about 11 m/s, those take under 0.3 s, so
    // half a second is enough for the impact.
    app.Key("W", 0.5);
    const float taken = before - car.Health->CurrentHitpoints;
    // The tolerance grows with the damage: 6 allows about 4.2 to 7.8, while an expected 0 allows
    // just 0.01, so a slow crash must cost practically nothing.
    EXPECT_NEAR(taken, crash.damage, crash.damage * 0.3f + 0.01f);
    EXPECT_LE(taken, 150);
}

// The speeds are about 11, 14 and 30 m/s.
INSTANTIATE_TEST_SUITE_P(VehiclesJourney, CrashSpeed,
                         testing::Values(Crash{"40", 30, 0}, Crash{"50", 30, 6}, Crash{"108", 150, 147}));

// Each pair holds the text stored as the top speed and the km/h that the car should then keep to.
class StoredTopSpeed : public VehiclesJourney, public testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(StoredTopSpeed, HoldsAndAValueThatIsNoNumberIsIgnored) {
    const auto [stored, top] = GetParam();
    const int buggy = PutKnightBesideBuggy({{"CustomMaxSpeed", stored}});
    GetIn();
    app.Wait(1.2);
    app.Key("W", 6);
    // Its springs still settle at a standstill.
    EXPECT_LE(Drive(buggy).CurrentSpeedKmh(), top + 2);
    // The lower bound shows that the limit is really reached: 45 has to give at least 31.5 km/h.
    // For a stored 0 it asks for nothing, and the upper bound does the work.
    EXPECT_GE(Drive(buggy).CurrentSpeedKmh(), top * 0.7f);
    // A value that is not finite would spread from the drive through the physics into the
    // position.
    EXPECT_TRUE(std::isfinite(Car(buggy).transform->Position().x));
}

// Both "nan" and "inf" fall back to the buggy's own 90, while "0" is a proper number and holds the
// car still.
INSTANTIATE_TEST_SUITE_P(VehiclesJourney, StoredTopSpeed,
                         testing::Values(std::pair{"45", 45.0f}, std::pair{"nan", 90.0f}, std::pair{"inf", 90.0f},
                                         std::pair{"0", 0.0f}));

}  // namespace
}  // namespace tavrik
