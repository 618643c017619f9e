#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class PhysicsBody;

/// What is left of a blast, which lingers for a while.
class EffectBlast : public Component {
public:
    void Remove();
};

/// Tumbles down, and shrinks until it is gone.
class Feather : public Component {
private:
    void OnFirstFrame() override;
    void Update() override;

    Vector3 spin;  ///< Degrees in each frame.
};

/// Blows its children apart, each a body with a box, and later freezes them where they lie.
class FenceBlast : public Component {
public:
    static void Describe(Fields<FenceBlast>& fields);

    float rigidbodyActivateTime = 0;  ///< Seconds for which the pieces pass through everything.
    float RigidbodyResetTime = 3;
    float BlastForce = 20;

private:
    void OnFirstFrame() override { StartRoutine(Blast()); }
    Task<> Blast();
};

/// Pushes the pieces of a cut fruit apart.
class FruitSplit : public Component {
public:
    static void Describe(Fields<FruitSplit>& fields);

    std::vector<Ref<PhysicsBody>> pieces;

private:
    void OnFirstFrame() override;
};

}  // namespace tavrik
