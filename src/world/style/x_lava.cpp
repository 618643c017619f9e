/*
 * Adds two particle effects to water: one that follows the current player and one burst for each
 * damage dealt.
 */
#include "world/style/x_lava.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_particles.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Lava);

void X_Lava::Describe(Fields<X_Lava>& fields) {
    fields.Base<X_Water>();
    fields.Add("hasAmbient", &X_Lava::hasAmbient);
}

void X_Lava::UpdateMe() {
    constexpr float AmbientHeight = 1.1f;
    if (const X_Asset* player = X_Assets::CurrentPlayerAsset; player && hasAmbient) {
        // Follows the player in x and z only; the height stays at 1.1 even when the player jumps.
        Asset->Particles->SetPosition("Ambient", player->transform->Position().WithY(AmbientHeight));
    }
}

void X_Lava::OnDealDamage(X_Asset* damageTaker) {
    // Without an anatomy there is no body centre to burst at.
    if (damageTaker && damageTaker->Anatomy) {
        Asset->Particles->Emit("Hit", 1, damageTaker->Anatomy->bodyCenter->Position());
    }
}

}  // namespace tavrik
