/*
 * Keeps the note above an asset in step with whether it has something to say. Each sub-state
 * change runs the check, which drops the note when there is no data or the asset is playable, and
 * asks for one when there are bubbles and no live note.
 */
#include "assets/parts/x_asset_dialogue.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "core/facades/tavrik_action_notes.h"
#include "core/facades/tavrik_hud.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Asset_Dialogue);

void X_Asset_Dialogue::CheckIfNeedsDialogueNotificationAndAdd() {
    const X_FactionAsset* faction = Asset->FactionAsset;
    if (!DialogueData || (faction && faction->Controls && faction->Controls->IsPlayable)) {
        RemoveNote();
    } else if (!DialogueData->dialogueBubbleData.empty() && !DialogueActionNote.IsAlive()) {
        if (TavrikHud::HasInteractives()) {
            TavrikActionNotes::AddDialogueNote(Asset);
        }
    }
}

void X_Asset_Dialogue::RemoveNote() {
    if (TavrikHud::HasInteractives()) {
        TavrikActionNotes::RemoveDialogueNote(DialogueActionNote);
    }
    // Cleared even when the HUD call is skipped, so that no reference to an old note stays behind.
    DialogueActionNote = nullptr;
}

void X_Asset_Dialogue::Recycle() {
    DialogueData.reset();
    RemoveNote();
}

void X_Asset_Dialogue::OnRestoreSnapshot() {
    // Data without bubbles matches neither branch of the check for an unplayable asset, so it is
    // dropped here and the next check removes the note.
    if (DialogueData && DialogueData->dialogueBubbleData.empty()) {
        DialogueData.reset();
    } else if (DialogueData) {
        DialogueData->HasDialogueBeenRead = false;
    }
}

void X_Asset_Dialogue::OnDead() {
    if (Asset->IsCurrentPlayerAsset()) {
        TavrikHud::StopDialogue();
    }
}

}  // namespace tavrik
