/*
 * Shows a bar with hearts above an asset for a short time after DisplayHealth. Initialization must
 * come first, since it makes the hearts and binds the asset; ChangeAsset can bind another one
 * later. DisplayHealth wakes the object and sets displayTime, and LateUpdate counts that down,
 * redraws, and switches the object off once the bar has shrunk to nothing. The colours and scale
 * are chosen in NotifyPlayerChange, not per frame, so it has to be called again when the player or
 * a faction changes.
 */
#include "assets/gameplay/combat/health_bar_assets.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/health_bar.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "ui/framework/styling/healthbar_config.h"

namespace tavrik {
namespace {

constexpr float BarShownSeconds = 2.22f;
constexpr float BarLingerSeconds = 0.5f;
constexpr float BarAtTopScale = 2;
/// Where the bar of the first-person player's target stands, in shares of the screen.
constexpr Vector2 BarAtTop{0.5f, 0.82f};

}  // namespace

TAVRIK_REGISTER(HealthBarAssets);

void HealthBarAssets::Describe(Fields<HealthBarAssets>& fields) {
    fields.Required("bar", &HealthBarAssets::bar);
    fields.Required("healthImage", &HealthBarAssets::healthImage);
    fields.Required("back", &HealthBarAssets::back);
    fields.Required("heart1", &HealthBarAssets::heart1);
    fields.Required("group", &HealthBarAssets::group);
}

void HealthBarAssets::Initialization(X_Asset* newAsset) {
    // The copies are added to whatever hearts holds, so a second call would double them. The
    // heart1 template is not in the list, and Draw never switches it.
    for (int index = 0; index < X_Health::MaxAdditionalLives; ++index) {
        hearts.push_back(Instantiate(heart1, heart1->transform->Parent()));
    }
    ChangeAsset(newAsset);
    sceneObject->SetActive(false);
}

void HealthBarAssets::ChangeAsset(X_Asset* newAsset) {
    asset = newAsset;
    bar->Initialization(newAsset);
    NotifyPlayerChange(false);
}

// The asset must not be null here. Passing true treats it as the player's own whatever the asset
// itself says, which keeps DisplayHealth from showing it.
void HealthBarAssets::NotifyPlayerChange(bool forceCurrentPlayer) {
    isCurrentPlayerAsset = forceCurrentPlayer || asset->IsCurrentPlayerAsset();
    const HealthbarConfig& look = HealthbarConfig::Instance();
    const bool hasSide = (asset->FactionAsset || asset->IsDefendableAsset) && asset->Faction;
    const Faction faction = hasSide ? asset->Faction->Faction() : Faction::Neutral;
    const bool isTeammate = faction == X_Assets::CurrentPlayerFaction;
    displayScale = look.DefaultDisplayScale;
    // Defendable assets are tested before neutral ones, so a defendable asset without a side gets
    // the enemy look unless the player's faction is Neutral too.
    if (asset->IsDefendableAsset && isTeammate) {
        SetColors(look.DefendableTeammateColor, look.DefendableTeammateBackColor, look.DefendableTeammateMarginColor);
        displayScale = look.DefendableTeammateDisplayScale;
    } else if (asset->IsDefendableAsset) {
        SetColors(look.DefendableEnemyColor, look.DefendableEnemyBackColor, look.DefendableEnemyMarginColor);
        displayScale = look.DefendableEnemyDisplayScale;
    } else if (faction == Faction::Neutral) {
        SetColors(look.NeutralColor, look.NeutralBackColor, look.NeutralMarginColor);
    } else if (isTeammate) {
        SetColors(look.TeammateColor, look.TeammateBackColor, look.TeammateMarginColor);
    } else {
        SetColors(look.DefaultColor, look.DefaultBackColor, look.DefaultMarginColor);
    }
    // Snaps the white bar to the fill, so that it does not slide from the values of the asset
    // shown before.
    bar->SetFillValues(false);
}

void HealthBarAssets::SetColors(Color fill, Color behind, Color frame) {
    healthImage->color = fill;
    back->color = behind;
    back->borderColor = frame;
}

void HealthBarAssets::DisplayHealth() {
    if (isCurrentPlayerAsset) {
        return;
    }
    sceneObject->SetActive(true);
    // This gives 2.72 seconds from the latest call; a repeated call restarts the time and does not
    // add to it.
    displayTime = BarShownSeconds + BarLingerSeconds;
    Draw();
}

void HealthBarAssets::StopDisplaying() {
    // Shortens but never extends: 1.8 seconds left become 0.5, while 0.2 stay 0.2.
    displayTime = std::min(displayTime, BarLingerSeconds);
}

void HealthBarAssets::LateUpdate() {
    displayTime -= Clock::DeltaTime();
    // Both must have run out, as the bar still needs frames to shrink after its time is up. A lost
    // asset hides it at once.
    if (!asset || (displayTime <= 0 && height <= 0)) {
        sceneObject->SetActive(false);
    } else {
        Draw();
    }
}

void HealthBarAssets::Draw() {
    const X_Health& health = *asset->Health;
    for (int index = 0; SceneObject * heart : hearts) {
        // With two extra lives the first two hearts are on and the rest off; infinite lives show
        // none.
        heart->SetActive(!health.HasInfiniteLives && index++ < health.CurrentAdditionalLives);
    }
    Place();
}

void HealthBarAssets::Place() {
    const Camera* camera = Cameras::ActiveCamera;
    if (!camera) {
        return;
    }
    const X_FactionAsset* player = X_Assets::CurrentPlayerAsset;
    // The player's current target in first person has its bar fixed near the top of the screen
    // instead of over its head.
    const bool isAtTop =
        Combatant::IsInFirstPerson(player) && player->Damage && player->Damage->CurrentDamageTaker == asset;
    const Vector3 head = asset->transform->Position().WithY(asset->Anatomy->GetUpperCenterBound().y);
    const Vector3 seen = headOnScreen(camera->WorldToScreen(head));
    const Vector2 point = isAtTop ? camera->ViewportToScreen(BarAtTop) : seen.XY();
    const bool isInFront = isAtTop || seen.z > 0;
    // A point behind the camera has no usable screen position. Hiding by alpha keeps the object
    // active, so its time and height go on running.
    group->alpha = isInFront ? 1 : 0;
    if (isInFront) {
        transform->SetPosition({point.x, point.y, 0});
    }

    const float scale = isAtTop ? BarAtTopScale : displayScale;
    const float step = Clock::DeltaTime() * HealthbarConfig::Instance().AnimationSpeed;
    // The outer min cuts the height at once when the scale falls. If the bar leaves the top place
    // with height 2 and a scale of 1, it drops straight to 1 instead of staying stretched while it
    // eases down.
    height = std::min(MoveTowards(height, displayTime > 0 ? scale : 0, step), scale);
    transform->SetLocalScale({scale, height, 1});
}

}  // namespace tavrik
