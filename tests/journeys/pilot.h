#pragma once

#include <initializer_list>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "tools/drive/driver.h"

namespace tavrik {

class X_FactionAsset;

/// Plays a running game with the keys and the pointer alone. It looks where the player stands and where the foes are,
/// as a person looks at the screen, and turns the view with the mouse on a desktop, or with a finger that swipes on
/// the right of the screen on a phone.
class Pilot {
public:
    enum class Looking { Mouse, Swipe };

    Pilot(Driver& app, Looking looking);
    ~Pilot();

    Vector3 Place() const;
    static float YawTo(Vector3 from, Vector3 to);
    static float Flat(Vector3 from, Vector3 to);
    static void Hold(KeyCode key, bool down);

    /// Turns the view towards a yaw, a part of the way in each frame.
    void Look(float yaw);
    /// Turns the view, yaw and pitch, towards a point, as the cross hair is moved onto a target.
    void Aim(Vector3 point);
    static bool IsAimedAt(Vector3 point);

    /// Runs until the player stands within reach of the point, seen from above.
    void RunTo(Vector3 point, float within = 0.6f, double mostSeconds = 15);
    void RunThrough(std::initializer_list<Vector2> points, float within = 0.6f);
    /// Jumps from a run once the point is as far as a jump carries, and runs on once landed. The run goes on until
    /// Stop, so that each jump of a row starts at full speed.
    void JumpTo(Vector3 point, float reach = 4.3f);
    void Stop();
    /// Stops, and uses what is at hand: a pickup, a door.
    void Use();

    /// These two fire or strike with the left button, so they want the mouse to look.
    /// For that long, shoots at whatever foe comes within reach of the post, and goes near the post otherwise.
    void Shoot(Vector3 post, float reach, double seconds);
    /// For that long, goes for whatever foe comes within reach of the post and strikes it when near enough; with no
    /// foe about, goes back to the post.
    void Defend(Vector3 post, float reach, double seconds, float strikingDistance = 1.8f);

    /// The way over the islands of the sample game Sky Steps, from its start to its flag.
    void ClimbSkySteps();

private:
    void Steer(Vector3 point, float within, double mostSeconds);
    void Settle();
    Ref<X_FactionAsset> NearestFoe(Vector3 around, float reach) const;
    void TurnBy(Vector2 pixels);

    static constexpr float PixelsPerDegree = 10;

    Driver& app;
    Looking looking;
    /// Where the swiping finger is, from the bottom left, and whether it is down.
    Vector2 finger;
    bool isTouching = false;
};

}  // namespace tavrik
