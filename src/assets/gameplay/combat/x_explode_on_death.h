#pragma once

#include <optional>

#include "assets/model/x_power.h"

namespace tavrik {

class X_Asset_Particles;

/// Blows its asset up when that dies, as strongly as the asset's attack power says.
class X_ExplodeOnDeath : public X_Power, public ICollisionEnter, public IDead, public ICustomizableValues {
public:
    static void Describe(Fields<X_ExplodeOnDeath>& fields);

    static constexpr float CollisionExplosionThreshold = 8;  ///< A relative speed.
    static constexpr const char* ExplodeKey = "Explode";

    std::optional<bool> CustomIsExplosionEnabled;
    std::optional<float> CustomExplosionDamage;
    float InitialExplosionDamage = 80;
    bool isExplosionEnabled = false;  ///< The template's switch; see IsExplosionEnabled.
    float radius = 7.5f;
    float damageMultiplier = 1;
    bool explodeOnCollision = false;
    Ref<X_Asset_Particles> explosiveParticlesTemplate;  ///< For an asset without particles of its own.

    bool IsExplosionEnabled() const { return CustomIsExplosionEnabled.value_or(isExplosionEnabled); }
    float ExplosionDamage() const { return CustomExplosionDamage.value_or(InitialExplosionDamage); }

    virtual void Explode();

    void CollisionEnter(const Collision& collision) override;
    void OnDead() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

private:
    void AddParticlesIfMissing();
};

}  // namespace tavrik
