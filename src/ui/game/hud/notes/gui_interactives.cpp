/*
 * Keeps the action notes of each kind on a canvas of their own and finds the one the player can
 * act on. A canvas hands out notes from a pool and takes them back on removal. GuiInteractives
 * gathers the notes within reach from its canvases, picks the closest and passes its action to the
 * player's controls. Apart from these, ActionNoteHelper shows or hides a prompt that is bound to
 * no asset, such as the one for dismounting.
 */
#include "ui/game/hud/notes/gui_interactives.h"

#include <algorithm>
#include "engine/templates/fields.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/vehicles/x_mount.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/tasks/clock.h"
#include "engine/templates/instantiate.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/hud/notes/asset_notes.h"

namespace tavrik {

TAVRIK_REGISTER(ActionNoteCanvas);

void ActionNoteCanvas::Describe(Fields<ActionNoteCanvas>& fields) {
    fields.Required("actionNoteTemplate", &ActionNoteCanvas::actionNoteTemplate);
}

// A new note is created inactive and waits for Initialization, which binds the asset before
// switching it on. A reused one takes the same path.
Ref<ActionNote> ActionNoteCanvas::AddActionNote(X_Asset* asset) {
    if (actionNotesPool.empty()) {
        actionNotesPool.push_back(Instantiate(actionNoteTemplate, {.parent = transform, .active = false}));
    }
    const Ref<ActionNote> note = actionNotes.emplace_back(actionNotesPool.back());
    actionNotesPool.pop_back();
    note->Initialization(asset);
    return note;
}

void ActionNoteCanvas::RemoveActionNote(ActionNote* note) {
    // A note that is null or not in use here is ignored, so removing one twice cannot put it in
    // the pool twice.
    if (note && std::erase(actionNotes, note) > 0) {
        note->sceneObject->SetActive(false);
        actionNotesPool.emplace_back(note);
    }
}

void ActionNoteCanvas::Show() {
    sceneObject->SetActive(true);
}

void ActionNoteCanvas::Hide() {
    sceneObject->SetActive(false);
}

// Each call measures the distances anew and stores them in the notes, although the method is
// const. Sight and IsOffered play no part.
std::vector<Ref<ActionNote>> ActionNoteCanvas::GetInteractableNotes() const {
    std::vector<Ref<ActionNote>> notes;
    std::ranges::copy_if(actionNotes, std::back_inserter(notes),
                         [](ActionNote* note) { return note->IsInteractable(); });
    return notes;
}

TAVRIK_REGISTER(ActionNoteCanvas_Dialogue);

Ref<ActionNote> ActionNoteCanvas_Dialogue::AddActionNote(X_Asset* asset) {
    const Ref<ActionNote> note = ActionNoteCanvas::AddActionNote(asset);
    // The asset must have a Dialogue part. The link lets it reach its own note.
    asset->Dialogue->DialogueActionNote = note.As<ActionNote_Dialogue>();
    return note;
}

void ActionNoteCanvas_Dialogue::StartDialogue(ActionNote& note) {
    if (note.Asset && Gui::DialogueIngame) {
        Gui::DialogueIngame->Show();
        Gui::DialogueIngame->Dialogue->StartDialogue(*note.Asset);
    }
}

TAVRIK_REGISTER(GuiInteractives);

void GuiInteractives::Describe(Fields<GuiInteractives>& fields) {
    fields.Required("MountActionNotes", &GuiInteractives::MountActionNotes);
    fields.Required("PickupWeaponActionNotes", &GuiInteractives::PickupWeaponActionNotes);
    fields.Required("DialogueActionNotes", &GuiInteractives::DialogueActionNotes);
    fields.Required("PickupExchangeActionNotes", &GuiInteractives::PickupExchangeActionNotes);
    fields.Required("DoorActionNotes", &GuiInteractives::DoorActionNotes);
    fields.Required("DoorUnlockExchangeActionNotes", &GuiInteractives::DoorUnlockExchangeActionNotes);
}

// The order of the kinds settles ties in GetClosestInteractableNote, which keeps the first of
// equals. If one asset has both a mount note and a dialogue note in reach, their distances are
// equal and the mount wins.
std::vector<Ref<ActionNote>> GuiInteractives::GetAllInteractableNotes() const {
    std::vector<Ref<ActionNote>> notes;
    for (const ActionNoteCanvas* kind : std::initializer_list<ActionNoteCanvas*>{
             MountActionNotes, PickupWeaponActionNotes, DialogueActionNotes, PickupExchangeActionNotes, DoorActionNotes,
             DoorUnlockExchangeActionNotes}) {
        std::ranges::copy(kind->GetInteractableNotes(), std::back_inserter(notes));
    }
    return notes;
}

// Reach was judged by the asset's bounds, but the ranking here goes by transform positions. A
// large asset that the player touches can thus lose to a small one whose origin is nearer.
// Returned notes have an Asset, since without one the distance is infinite.
Ref<ActionNote> GuiInteractives::GetClosestInteractableNote(const X_Asset& player) const {
    const auto notes = GetAllInteractableNotes();
    const auto closest = std::ranges::min_element(notes, {}, [&](const ActionNote* note) {
        return Distance(note->Asset->transform->Position(), player.transform->Position());
    });
    return closest == notes.end() ? nullptr : *closest;
}

void GuiInteractives::TryInteract(X_Controls* controls) const {
    if (const Ref<ActionNote> note = GetClosestInteractableNote(*controls->Asset)) {
        // Makes the same call as ActionNote::OnPressed, but directly, so an override of OnPressed
        // is not run.
        controls->DoInteractiveAction(note->InteractionType(), note->Asset);
    }
}

void ActionNoteHelper::Describe(Fields<ActionNoteHelper>& fields) {
    fields.Required("visual", &ActionNoteHelper::visual);
    fields.Method("OnPressed", &ActionNoteHelper::OnPressed);
}

TAVRIK_REGISTER(ActionNoteHelper_Dismount);

void ActionNoteHelper_Dismount::OnPressed() {
    // Checked again at the press, as the player may have dismounted or gone since the prompt was
    // last updated.
    if (const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset; player && player->GetMounted) {
        player->GetMounted->DismountFromMe();
    }
}

bool ActionNoteHelper_Dismount::IsVisible() const {
    const X_FactionAsset* player = X_Assets::CurrentPlayerAsset;
    return TavrikGameState::IsRunning() && player && player->IsMounted();
}

void ActionNoteHelper::Update() {
    // Switches visual and not its own sceneObject, so that Update keeps running and can show the
    // prompt again.
    visual->SetActive(IsVisible());
    // The scale swings between 0.88 and 0.92, about once every 0.63 s.
    visual->transform->SetLocalScale(Vector3::One * ActionNote::Pulse());
}

}  // namespace tavrik
