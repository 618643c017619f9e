#pragma once

#include "engine/object/ref.h"

namespace tavrik {

class ParticleSystem;

/// Copies of impact effects, kept so that a hit need not make one.
namespace ParticleSystemPools {

/// The copies that a pool starts with. It grows when they are all in use.
inline constexpr int MAX_POOL_SIZE = 15;

/// An active copy for the caller to place and play. It returns by itself when it stops. Throws for null.
Ref<ParticleSystem> GetPooledImpactParticleSystem(ParticleSystem* particleSystem);
/// Destroys the idle copies.
void ClearPools();

}  // namespace ParticleSystemPools

}  // namespace tavrik
