/*
 * Plays the running game through InputFeed alone and reads the player, the camera and the foes
 * back from the live scene. The movement calls hand app.Until a lambda that corrects the view a
 * little on each check and tells whether the goal is met, so turning and watching share one loop.
 * W stays down between RunTo and JumpTo calls, which chain into one run until Stop. Shoot and
 * Defend count checks down to fill their time and let go of their keys at the end.
 */
#include "tests/journeys/pilot.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "engine/input/input_feed.h"
#include "engine/math/scalar.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "game/play/game_manager.h"

namespace tavrik {
namespace {

X_FactionAsset& Player() {
    return *X_Assets::CurrentPlayerAsset;
}

bool IsStanding() {
    // An ended game counts as standing too, so a wait for a landing does not go on when the game
    // ends in mid-air.
    return (Player().Anatomy->IsGrounded() && !Player().Jump->IsJumping()) || !GameManager::IsRunning();
}

float ViewYaw() {
    return Cameras::ActiveCamera->transform->EulerAngles().y;
}

}  // namespace

Pilot::Pilot(Driver& app, Looking looking) : app(app), looking(looking) {}

Pilot::~Pilot() {
    // The press lives in the feed and not in the pilot, so a finger left down would carry over
    // into whatever is driven next.
    if (isTouching) {
        InputFeed::Release(KeyCode::MouseLeft);
    }
}

Vector3 Pilot::Place() const {
    return Player().transform->Position();
}

float Pilot::YawTo(Vector3 from, Vector3 to) {
    // Zero looks along +z and 90 along +x: from the origin to (3, 0, 3) is 45.
    return std::atan2(to.x - from.x, to.z - from.z) * RadiansToDegrees;
}

float Pilot::Flat(Vector3 from, Vector3 to) {
    return Vector2{to.x - from.x, to.z - from.z}.Length();
}

void Pilot::Hold(KeyCode key, bool down) {
    if (down) {
        InputFeed::Press(key);
    } else {
        InputFeed::Release(key);
    }
}

void Pilot::TurnBy(Vector2 pixels) {
    if (looking == Looking::Mouse) {
        InputFeed::MoveMouseBy(pixels);
        return;
    }
    // The finger lifts before it reaches the edge, and comes down again where it began in the next frame.
    const Vector2 rest = Screen::Size() * Vector2{0.72f, 0.55f};
    // A touch that comes down just sets the finger at its start. The turn asked for in that call
    // is dropped, and the callers' loops ask again on their next check.
    if (!isTouching) {
        finger = rest;
        InputFeed::MoveMouse(finger);
        InputFeed::Press(KeyCode::MouseLeft);
        isTouching = true;
        return;
    }
    finger += pixels / 6;
    if (std::abs(finger.x - rest.x) > Screen::Size().x * 0.2f ||
        std::abs(finger.y - rest.y) > Screen::Size().y * 0.3f) {
        InputFeed::Release(KeyCode::MouseLeft);
        isTouching = false;
    } else {
        InputFeed::MoveMouse(finger);
    }
}

void Pilot::Look(float yaw) {
    const float error = DeltaAngle(ViewYaw(), yaw);
    // Goes 60 % of the way, and at most 120 pixels, so the view closes in without swinging past: 5
    // degrees off gives 30 pixels, and from 20 degrees on it is the full 120.
    TurnBy({std::clamp(error * PixelsPerDegree * 0.6f, -120.f, 120.f), 0});
}

void Pilot::Aim(Vector3 point) {
    Look(YawTo(Cameras::ActiveCamera->transform->Position(), point));
    const Vector3 eye = Cameras::ActiveCamera->transform->Position();
    // A positive pitch looks down, so a point above the eye gives a negative one. The sign turns
    // again below, as the pointer moves up to look up.
    const float pitch = -std::atan2(point.y - eye.y, Flat(eye, point)) * RadiansToDegrees;
    const float error = DeltaAngle(Cameras::ActiveCamera->transform->EulerAngles().x, pitch);
    TurnBy({0, std::clamp(-error * PixelsPerDegree * 0.6f, -120.f, 120.f)});
}

bool Pilot::IsAimedAt(Vector3 point) {
    const Transform& eye = *Cameras::ActiveCamera->transform;
    // True within 2.5 degrees of the view's axis; a smaller angle has the larger cosine.
    return Dot((point - eye.Position()).Normalized(), eye.Forward()) > std::cos(2.5f * DegreesToRadians);
}

void Pilot::Shoot(Vector3 post, float reach, double seconds) {
    int frames = static_cast<int>(seconds / FrameLoop::UsualFrame);
    app.Until(
        [&] {
            const Ref<X_FactionAsset> foe = NearestFoe(post, reach);
            bool fires = false;
            if (foe) {
                const Vector3 chest = foe->transform->Position() + Vector3::Up * 1.1f;
                Aim(chest);
                fires = IsAimedAt(chest);
                Hold(KeyCode::W, Flat(Place(), chest) > 10);
            } else {
                Look(YawTo(Place(), post));
                Hold(KeyCode::W, Flat(Place(), post) > 2);
            }
            Hold(KeyCode::MouseLeft, fires);
            return --frames <= 0 || !GameManager::IsRunning();
        },
        seconds + 1);
    Hold(KeyCode::MouseLeft, false);
    Hold(KeyCode::W, false);
}

void Pilot::RunTo(Vector3 point, float within, double mostSeconds) {
    Hold(KeyCode::W, true);
    Steer(point, within, mostSeconds);
}

void Pilot::RunThrough(std::initializer_list<Vector2> points, float within) {
    for (const Vector2 point : points) {
        RunTo({point.x, 0, point.y}, within, 20);
    }
}

void Pilot::Use() {
    Stop();
    app.Key("E", 0.1);
    app.Wait(1.5);
}

void Pilot::JumpTo(Vector3 point, float reach) {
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
            return IsStanding();
        },
        4);
}

void Pilot::Stop() {
    Hold(KeyCode::W, false);
    Settle();
}

/// Whoever is stuck against a tree or a wall steps aside and hops, as a person would.
void Pilot::Steer(Vector3 point, float within, double mostSeconds) {
    Vector3 lastPlace = Place();
    int framesStuck = 0;
    int framesAside = 0;
    app.Until(
        [&] {
            Look(YawTo(Place(), point));
            if (framesAside > 0 && --framesAside == 0) {
                Hold(KeyCode::D, false);
                Hold(KeyCode::Space, false);
            }
            // The exchange hands over the place of the last check while it stores the present one,
            // so this is the way covered since then.
            framesStuck = Flat(Place(), std::exchange(lastPlace, Place())) < 0.01f ? framesStuck + 1 : 0;
            // At the 21st check without progress D and Space go down for 25 checks. The stuck
            // count goes on meanwhile, so a player who has not moved at all starts the next
            // sidestep on the very check that ends this one.
            if (framesStuck > 20 && framesAside == 0) {
                Hold(KeyCode::D, true);
                Hold(KeyCode::Space, true);
                framesAside = 25;
                framesStuck = 0;
            }
            return Flat(Place(), point) < within || !GameManager::IsRunning();
        },
        mostSeconds);
    Hold(KeyCode::D, false);
    Hold(KeyCode::Space, false);
}

/// Until the player stands on something and could jump again.
void Pilot::Settle() {
    app.Until(IsStanding, 4);
}

/// The nearest living character of another side than the player's, within reach of a place.
Ref<X_FactionAsset> Pilot::NearestFoe(Vector3 around, float reach) const {
    Ref<X_FactionAsset> nearest;
    for (const auto& [id, asset] : X_Assets::FactionAssets) {
        // Reach is measured from the given place but nearness from the player, who so takes the
        // foe at hand first. Of two equally near, the one found first stays.
        if (asset && asset->IsActiveAndEnabled() && !asset->IsDead() && asset->Faction &&
            asset->Faction->Faction() != Faction::Good && asset->Faction->Faction() != Faction::Neutral &&
            Flat(asset->transform->Position(), around) < reach &&
            (!nearest || Flat(asset->transform->Position(), Place()) < Flat(nearest->transform->Position(), Place()))) {
            nearest = asset;
        }
    }
    return nearest;
}

void Pilot::Defend(Vector3 post, float reach, double seconds, float strikingDistance) {
    int frames = static_cast<int>(seconds / FrameLoop::UsualFrame);
    int frame = 0;
    app.Until(
        [&] {
            const Ref<X_FactionAsset> foe = NearestFoe(post, reach);
            const Vector3 goal = foe ? foe->transform->Position() : post;
            const float distance = Flat(Place(), goal);
            // Almost on top of the goal a small step would swing the yaw widely, so the view is
            // left alone.
            if (distance > 0.6f) {
                Look(YawTo(Place(), goal));
            }
            Hold(KeyCode::W, distance > (foe ? strikingDistance : 1.f));
            // The count moves on just while a foe is near enough, as && stops before it otherwise.
            // Six of twelve such checks hold the button and six let it go, so each swing is a new
            // press. By default striking starts at 2.3, before the walk stops at 1.8.
            const bool strikes = foe && distance < strikingDistance + 0.5f && ++frame % 12 < 6;
            Hold(KeyCode::MouseLeft, strikes);
            return --frames <= 0 || !GameManager::IsRunning();
        },
        seconds + 1);
    Hold(KeyCode::MouseLeft, false);
    Hold(KeyCode::W, false);
}

void Pilot::ClimbSkySteps() {
    for (const float z : {10.5f, 15.5f, 20.5f, 25.5f, 30.5f}) {
        JumpTo({0, 0, z});
    }
    // Runs up to the line of the next row before turning along it, as the jumps that follow steer
    // for z = 31.5.
    RunTo({0, 0, 31.5f});
    for (const float x : {6.5f, 11.f, 15.5f, 20.5f}) {
        JumpTo({x, 0, 31.5f});
    }
    RunTo({22.5f, 0, 32});
    RunTo({22.5f, 0, 34});
    for (const float z : {38.5f, 43.5f, 48.5f, 53.f}) {
        JumpTo({22.5f, 0, z});
    }
    RunTo({22.5f, 0, 56}, 0.5f);
    Stop();
}

}  // namespace tavrik
