#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Projectile;

/// The projectiles of one weapon. An inactive one is free for the next shot.
class ProjectilePool {
public:
    ProjectilePool() = default;
    explicit ProjectilePool(Projectile* original);

    /// Active; empty without a template.
    Ref<Projectile> GetPooledObject();
    void ClearPool();
    /// For a weapon that goes: what is still in the air is destroyed when it lands.
    void Abandon();

private:
    Ref<Projectile> original;
    std::vector<Ref<Projectile>> pooledObjects;
};

}  // namespace tavrik
