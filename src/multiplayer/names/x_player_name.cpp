/*
 * Finds the name of whoever plays an asset and switches the label above it on and off. Starts of
 * the game and changes of the controls lead through RefreshPlayerName to IsNameShownIngame and
 * then EnableCanvas; the end of the game and the editor switch the label off directly. The canvas
 * is created on first need and later reads its text back through Nickname.
 */
#include "multiplayer/names/x_player_name.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/parts/x_invisible_in_play.h"
#include "behaviours/x_npc_player.h"
#include "core/types/gui_state.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "game/play/resources_loader.h"
#include "multiplayer/names/player_name_canvas.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(X_PlayerName);

std::string X_PlayerName::Nickname() const {
    // A player in the room comes before the bot, whose name is used only when the asset has no
    // player.
    if (Asset->Networking && Asset->Networking->IsPlayer) {
        return Asset->Networking->Owner.NickName();
    }
    const Ref<X_FactionAsset> factionAsset = Asset->FactionAsset;
    return factionAsset && factionAsset->NpcPlayer ? factionAsset->NpcPlayer->Nickname : "";
}

bool X_PlayerName::IsNameShownIngame() const {
    // At the beginning of play the name shows even on the player's own asset and on invisible
    // ones, which the rule below leaves out.
    if (GuiPhase::SubState == GuiSubstate::PlayBegin) {
        return true;
    }
    const bool isInvisible = Asset->InvisibleInPlay && Asset->InvisibleInPlay->IsInvisibleInPlay();
    return GuiPhase::IsPlayOrSelect() && !Asset->IsCurrentPlayerAsset() && !isInvisible;
}

void X_PlayerName::EnableCanvas(bool on) {
    const Ref<X_Controls> controls = Asset && Asset->FactionAsset ? Asset->FactionAsset->Controls : nullptr;
    // Only switching on needs playable controls; switching off must still work after the asset has
    // lost them.
    if (on && !(controls && controls->IsPlayable)) {
        return;
    }
    if (on && !canvas) {
        canvas = Instantiate(ResourcesLoader::Resources().PlayerNameCanvasTemplate, transform)
                     ->GetComponent<PlayerNameCanvas>();
        // Has to happen right after the cloning, since a canvas without an asset destroys itself
        // on its first frame.
        canvas->Asset = Asset;
    }
    if (canvas) {
        canvas->sceneObject->SetActive(on);
    }
}

void X_PlayerName::OnSubstateChange(GuiSubstate substate) {
    // Leaving the lobby for the editor ends no game.
    if (substate == GuiSubstate::EditorActive) {
        EnableCanvas(false);
    }
}

}  // namespace tavrik
