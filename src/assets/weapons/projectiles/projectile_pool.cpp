/*
 * Hands out projectiles for reuse and creates one when none is free. The object's active flag is
 * the sole mark of use: GetPooledObject sets it, and the projectile clears it when its flight
 * ends.
 */
#include "assets/weapons/projectiles/projectile_pool.h"

#include "assets/weapons/projectiles/projectile.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/instantiate.h"

namespace tavrik {

ProjectilePool::ProjectilePool(Projectile* original) : original(original) {}

Ref<Projectile> ProjectilePool::GetPooledObject() {
    for (const Ref<Projectile>& projectile : pooledObjects) {
        // An entry may have been destroyed elsewhere, so null ones are passed over.
        if (projectile && !projectile->sceneObject->IsActiveSelf()) {
            projectile->sceneObject->SetActive(true);
            return projectile;
        }
    }
    if (!original) {
        return nullptr;
    }
    const Ref<Projectile> projectile = Instantiate(original, TavrikObjectRegistry::ObjectContainer());
    // Runs once per instance; reused projectiles keep what it recorded.
    projectile->Initialization();
    return pooledObjects.emplace_back(projectile);
}

void ProjectilePool::ClearPool() {
    for (const Projectile* projectile : std::exchange(pooledObjects, {})) {
        if (projectile) {
            Destroy(projectile->sceneObject);
        }
    }
}

void ProjectilePool::Abandon() {
    for (Projectile* projectile : std::exchange(pooledObjects, {})) {
        if (projectile && projectile->sceneObject->IsActiveSelf()) {
            // The projectile is no longer in the list, so it has to destroy itself when its flight
            // ends.
            projectile->IsPooled = false;
        } else if (projectile) {
            Destroy(projectile->sceneObject);
        }
    }
}

}  // namespace tavrik
