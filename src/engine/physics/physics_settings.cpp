/*
 * Holds the physics options in one shared state that the functions of Physics read and change.
 * Building that state loads the config asset and spreads its layer rules into a table with a mask
 * per layer. Later changes touch only this state, not the asset, and a new gravity is also passed
 * on to the simulation.
 */
#include <array>

#include "engine/object/immortal.h"
#include "engine/physics/physics.h"
#include "engine/physics/simulation/physics_world.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

/// Each of some layers collides with each of some others.
struct LayerRule {
    static void Describe(Fields<LayerRule>& fields) {
        fields.Add("layers", &LayerRule::layers);
        fields.Add("touch", &LayerRule::touch);
    }

    LayerMask layers;
    LayerMask touch;
};

class PhysicsSettings : public ConfigAsset {
public:
    static void Describe(Fields<PhysicsSettings>& fields) {
        fields.Add("gravity", &PhysicsSettings::gravity);
        fields.Add("rules", &PhysicsSettings::rules);
    }

    Vector3 gravity;
    std::vector<LayerRule> rules;
};

TAVRIK_REGISTER(PhysicsSettings);

struct CurrentPhysicsSettings {
    CurrentPhysicsSettings() {
        const auto settings = ResourceSet::App().Load<PhysicsSettings>("config/physics");
        gravity = settings->gravity;
        for (const LayerRule& rule : settings->rules) {
            // Each rule is entered from both sides, so the order of two layers does not matter:
            // layers {1} with touch {2, 3} gives 1 the partners 2 and 3, and gives both of them 1.
            // Rules only add partners.
            for (int layer = 0; layer < LayerMask::LayerCount; ++layer) {
                partners[layer] = partners[layer] | (rule.layers.Has(layer) ? rule.touch : LayerMask::None) |
                                  (rule.touch.Has(layer) ? rule.layers : LayerMask::None);
            }
        }
    }

    Vector3 gravity;
    std::array<LayerMask, LayerMask::LayerCount> partners;
    bool isSimulating = true;
    bool queriesHitTriggers = true;
};

}  // namespace

Vector3 Physics::Gravity() {
    return Immortal<CurrentPhysicsSettings>().gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    // Thrown before anything is stored, so the old gravity stays in force.
    if (!gravity.IsFinite()) {
        throw std::invalid_argument("Gravity must be finite");
    }
    // Bodies compare the gravity they came to rest under bit by bit, so the same test decides here
    // what counts as a change.
    if (!HasSameBits(Immortal<CurrentPhysicsSettings>().gravity, gravity)) {
        Immortal<CurrentPhysicsSettings>().gravity = gravity;
        Simulation().GravityChanges();
    }
}

bool Physics::LayersCollide(int first, int second) {
    // The first test guards the array index.
    return LayerMask::All.Has(first) && Immortal<CurrentPhysicsSettings>().partners[first].Has(second);
}

bool Physics::IsSimulating() {
    return Immortal<CurrentPhysicsSettings>().isSimulating;
}

void Physics::SetSimulating(bool simulate) {
    Immortal<CurrentPhysicsSettings>().isSimulating = simulate;
}

bool Physics::QueriesHitTriggers() {
    return Immortal<CurrentPhysicsSettings>().queriesHitTriggers;
}

// Filters with Triggers::AsSet read this as each collider is considered.
void Physics::SetQueriesHitTriggers(bool hit) {
    Immortal<CurrentPhysicsSettings>().queriesHitTriggers = hit;
}

}  // namespace tavrik
