#pragma once

#include "ui/game/hud/notes/action_note.h"

namespace tavrik {

class X_Controls;

/// Holds and pools the notes of one kind of action.
class ActionNoteCanvas : public Component {
public:
    static void Describe(Fields<ActionNoteCanvas>& fields);

    virtual Ref<ActionNote> AddActionNote(X_Asset* asset);
    /// Ignores a note that is missing, or not in use here.
    void RemoveActionNote(ActionNote* note);
    void Show();
    void Hide();
    std::vector<Ref<ActionNote>> GetInteractableNotes() const;

private:
    Ref<ActionNote> actionNoteTemplate;
    std::vector<Ref<ActionNote>> actionNotes;
    std::vector<Ref<ActionNote>> actionNotesPool;
};

class ActionNoteCanvas_Dialogue : public ActionNoteCanvas {
public:
    Ref<ActionNote> AddActionNote(X_Asset* asset) override;
    void StartDialogue(ActionNote& note);
};

/// The notes of every kind.
class GuiInteractives : public Component {
public:
    static void Describe(Fields<GuiInteractives>& fields);

    Ref<ActionNoteCanvas> MountActionNotes;
    Ref<ActionNoteCanvas> PickupWeaponActionNotes;
    Ref<ActionNoteCanvas_Dialogue> DialogueActionNotes;
    Ref<ActionNoteCanvas> PickupExchangeActionNotes;
    Ref<ActionNoteCanvas> DoorActionNotes;
    Ref<ActionNoteCanvas> DoorUnlockExchangeActionNotes;

    /// In the order of the fields above.
    std::vector<Ref<ActionNote>> GetAllInteractableNotes() const;
    /// The earlier of two equally near ones; empty when there is none.
    Ref<ActionNote> GetClosestInteractableNote(const X_Asset& player) const;
    void TryInteract(X_Controls* controls) const;
};

/// A pulsing prompt that belongs to no asset.
class ActionNoteHelper : public Component {
public:
    static void Describe(Fields<ActionNoteHelper>& fields);

    virtual void OnPressed() = 0;
    virtual bool IsVisible() const = 0;

private:
    void Update() override;

    Ref<SceneObject> visual;
};

/// Offers a way out while the player rides.
class ActionNoteHelper_Dismount : public ActionNoteHelper {
public:
    void OnPressed() override;
    bool IsVisible() const override;
};

}  // namespace tavrik
