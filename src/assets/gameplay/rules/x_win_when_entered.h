#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

class X_FactionAsset;

/// The asset that this client's player controls, if the collider is its own.
Ref<X_FactionAsset> LocalPlayerOf(const Collider& collider);

/// The player wins by stepping in.
class X_WinWhenEntered : public X_Power, public ITriggerEnter {
public:
    void TriggerEnter(Collider& other) override;
};

/// A goal: the ball wins the game for everyone but the goal's own faction.
class X_WinWhenEnteredBySoccerBall : public X_Power, public ITriggerEnter {
public:
    static constexpr const char* BallTag = "SoccerBall";

    void TriggerEnter(Collider& other) override;
};

/// Only marks a net as a win element.
class X_WinWhenEnteredSoccerNet : public X_Power {};

}  // namespace tavrik
