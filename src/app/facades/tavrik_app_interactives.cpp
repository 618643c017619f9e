/*
 * Puts up and takes down mount notes for the TavrikInteractives facade, handing each note out as a
 * plain Component.
 */
#include "app/facades/tavrik_app_interactives.h"

#include "ui/game/gui.h"
#include "ui/game/hud/notes/action_note.h"
#include "ui/game/hud/notes/gui_interactives.h"

namespace tavrik {

Ref<Component> TavrikAppInteractives::AddMountNote(X_Asset* asset) {
    // Without the interface or its mount canvas the caller gets null instead of a note.
    if (!Gui::Interactives || !Gui::Interactives->MountActionNotes) {
        return nullptr;
    }
    return Ref<Component>(Gui::Interactives->MountActionNotes->AddActionNote(asset).Get());
}

void TavrikAppInteractives::RemoveMountNote(Component* note) {
    if (Gui::Interactives && Gui::Interactives->MountActionNotes) {
        // The note is turned back into the ActionNote that AddMountNote handed out; it must not be
        // null.
        Gui::Interactives->MountActionNotes->RemoveActionNote(note->As<ActionNote>());
    }
}

}  // namespace tavrik
