/*
 * Keeps a floating name label in step with the asset it belongs to. Whoever creates the canvas
 * must set Asset before the first frame, or the object destroys itself. Text, colour, scale and
 * position are refreshed about once a second, while the label's rotation follows the active camera
 * in each LateUpdate.
 */
#include "multiplayer/names/player_name_canvas.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "multiplayer/names/x_player_name.h"

namespace tavrik {

TAVRIK_REGISTER(PlayerNameCanvas);

void PlayerNameCanvas::Describe(Fields<PlayerNameCanvas>& fields) {
    fields.Add("textColorAlly", &PlayerNameCanvas::textColorAlly);
    fields.Add("textColorEnemy", &PlayerNameCanvas::textColorEnemy);
    fields.Add("textDistanceFromHead", &PlayerNameCanvas::textDistanceFromHead);
    fields.Required("playerName", &PlayerNameCanvas::playerName);
}

void PlayerNameCanvas::OnFirstFrame() {
    // It came along when its asset was cloned.
    if (!Asset) {
        Destroy(sceneObject);
    }
}

void PlayerNameCanvas::Update() {
    constexpr float RefreshSeconds = 1;
    time += Clock::DeltaTime();
    // The flag makes the first Update refresh at once, without waiting out the first second.
    if (time > RefreshSeconds || !isPlayerNameSet) {
        Refresh();
        time = 0;
        isPlayerNameSet = true;
    }
}

void PlayerNameCanvas::LateUpdate() {
    if (const Ref<Camera> camera = Cameras::ActiveCamera) {
        playerName->transform->SetRotation(camera->transform->Rotation());
    }
}

void PlayerNameCanvas::Refresh() {
    constexpr float DeadAlpha = 0.36f;
    if (!Asset || !Asset->FactionAsset || !Asset->Networking) {
        return;
    }
    // Undoes the parent's scale: under a parent scaled by 2 the local scale becomes 0.5. A zero on
    // one axis would mean a division by zero, so the old scale then stays.
    const Vector3 scale = transform->Parent()->WorldScale();
    if (scale.x != 0 && scale.y != 0 && scale.z != 0) {
        transform->SetLocalScale({1 / scale.x, 1 / scale.y, 1 / scale.z});
    }
    playerName->SetPlainText(Asset->FactionAsset->PlayerName->Nickname());
    const bool isAlly = Asset->Faction && Asset->Faction->Faction() == X_Assets::CurrentPlayerFaction;
    playerName->color = isAlly ? textColorAlly : textColorEnemy;
    // Must follow the colour choice, which overwrites the alpha too; that is also how a revived
    // asset gets its full colour back at the next refresh.
    if (Asset->IsDead()) {
        playerName->color.a = DeadAlpha;
    }
    transform->SetPosition(Asset->Anatomy->GetUpperCenterBound(textDistanceFromHead));
}

}  // namespace tavrik
