#include <cmath>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "engine/input/input_feed.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "game/play/game_manager.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {
namespace {

/// Plays the shipped sample games to their win in the web player, with the keys and the mouse alone. The pilot looks
/// where the player stands, as a person looks at the screen, and steers with the mouse.
class SampleGames : public GameJourney {
protected:
    void Open(const std::string& slug) {
        Start({.edition = Edition::Web, .gameSlug = slug});
        app.Until("by Tavrik");
        app.Tap("Play");
        AwaitRun();
        app.Wait(0.5);
    }

    Vector3 Place() { return Player().transform->Position(); }
    static float ViewYaw() { return Cameras::ActiveCamera->transform->EulerAngles().y; }

    static void Hold(KeyCode key, bool down) {
        if (down) {
            InputFeed::Press(key);
        } else {
            InputFeed::Release(key);
        }
    }

    /// Turns the view by the mouse towards a yaw, a part of the way in each frame.
    void Look(float yaw) {
        const float error = DeltaAngle(ViewYaw(), yaw);
        InputFeed::MoveMouseBy({std::clamp(error * PixelsPerDegree * 0.6f, -120.f, 120.f), 0});
    }

    static float YawTo(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * RadiansToDegrees; }
    static float Flat(Vector3 from, Vector3 to) { return Vector2{to.x - from.x, to.z - from.z}.Length(); }

    /// Runs until the player stands within reach of the point, seen from above.
    void RunTo(Vector3 point, float within = 0.6f, double mostSeconds = 15) {
        Hold(KeyCode::W, true);
        Steer(point, within, mostSeconds);
    }

    /// Jumps from a run once the point is as far as a jump carries, and runs on once landed. The run goes on until
    /// Stop, so that each jump of a row starts at full speed.
    void JumpTo(Vector3 point, float reach = 4.3f) {
        Hold(KeyCode::W, true);
        Steer(point, reach, 15);
        const float before = Place().y;
        Hold(KeyCode::Space, true);
        // In the air the view keeps the line of the jump, which passes over the point.
        const float line = YawTo(Place(), point);
        app.Until(
            [&] {
                Look(line);
                return Place().y > before + 0.05f;
            },
            0.3);
        Hold(KeyCode::Space, false);
        app.Until(
            [&] {
                Look(line);
                return (Player().Anatomy->IsGrounded() && !Player().Jump->IsJumping()) || !GameManager::IsRunning();
            },
            4);
    }

    void Stop() {
        Hold(KeyCode::W, false);
        Settle();
    }

    void Steer(Vector3 point, float within, double mostSeconds) {
        app.Until(
            [&] {
                Look(YawTo(Place(), point));
                return Flat(Place(), point) < within;
            },
            mostSeconds);
    }

    void SteerFor(Vector3 point, double seconds) {
        int frames = static_cast<int>(seconds / FrameLoop::UsualFrame);
        app.Until(
            [&] {
                Look(YawTo(Place(), point));
                return --frames <= 0;
            },
            seconds + 1);
    }

    /// Until the player stands on something and could jump again.
    void Settle() {
        app.Until(
            [&] {
                return (Player().Anatomy->IsGrounded() && !Player().Jump->IsJumping()) || !GameManager::IsRunning();
            },
            4);
    }

    static constexpr float PixelsPerDegree = 10;
};

TEST_F(SampleGames, SkyStepsIsClimbedToTheFlag) {
    Open("sky-steps");
    for (const float z : {10.5f, 15.5f, 20.5f, 25.5f, 30.5f}) {
        JumpTo({0, 0, z});
    }
    RunTo({0, 0, 31.5f});
    for (const float x : {6.5f, 11.f, 15.5f, 20.5f}) {
        JumpTo({x, 0, 31.5f});
    }
    RunTo({22.5f, 0, 32});
    RunTo({22.5f, 0, 34});
    for (const float z : {38.5f, 43.5f, 48.5f, 53.f}) {
        JumpTo({22.5f, 0, z});
    }
    // The flag stands on a disc that a run does not step onto.
    JumpTo({22.5f, 0, 56}, 2.2f);
    Stop();
    app.Until("You win!", 3);
}

}  // namespace
}  // namespace tavrik
