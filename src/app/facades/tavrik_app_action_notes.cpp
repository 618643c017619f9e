/*
 * Connects the TavrikActionNotes facade to the note canvases of the game's interface. Each kind of
 * note has its own canvas under Gui::Interactives, and a note has to be removed through the same
 * canvas that added it. Adding and removing go straight through Gui::Interactives, so the
 * interface must exist by then. Opening the trade menu checks for it and searches the notes
 * already up for the one to use.
 */
#include <memory>

#include "assets/model/x_asset.h"
#include "core/facades/tavrik_action_notes.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/game/gui.h"
#include "ui/game/hud/notes/asset_notes.h"
#include "ui/game/hud/notes/gui_interactives.h"
#include "ui/game/hud/notes/pickup_notes.h"
#include "ui/game/hud/notes/trade_notes.h"
#include "ui/game/trade/tradable_menu.h"

namespace tavrik {
namespace {

class TavrikAppActionNotes : public TavrikActionNotes::IImplementation {
public:
    Ref<ActionNote_PickupExchange> AddPickupExchangeNote(X_Asset* asset) override {
        // The canvas hands back a general note, so it is narrowed here to the kind the facade
        // promises.
        return Gui::Interactives->PickupExchangeActionNotes->AddActionNote(asset).As<ActionNote_PickupExchange>();
    }
    void RemovePickupExchangeNote(ActionNote_PickupExchange* note) override {
        Gui::Interactives->PickupExchangeActionNotes->RemoveActionNote(note);
    }
    Ref<ActionNote_PickupWeapon> AddPickupWeaponNote(X_Asset* asset) override {
        return Gui::Interactives->PickupWeaponActionNotes->AddActionNote(asset).As<ActionNote_PickupWeapon>();
    }
    void InitializePickupWeaponNote(ActionNote_PickupWeapon& note, X_Asset* asset) override {
        note.Initialization(asset);
    }
    void RemovePickupWeaponNote(ActionNote_PickupWeapon* note) override {
        Gui::Interactives->PickupWeaponActionNotes->RemoveActionNote(note);
    }
    Ref<ActionNote> AddDoorNote(X_Asset* asset) override {
        return Gui::Interactives->DoorActionNotes->AddActionNote(asset);
    }
    void RemoveDoorNote(ActionNote* note) override { Gui::Interactives->DoorActionNotes->RemoveActionNote(note); }
    Ref<ActionNote> AddDoorUnlockNote(X_Asset* asset) override {
        return Gui::Interactives->DoorUnlockExchangeActionNotes->AddActionNote(asset);
    }
    void RemoveDoorUnlockNote(ActionNote* note) override {
        Gui::Interactives->DoorUnlockExchangeActionNotes->RemoveActionNote(note);
    }
    // The new note is not returned, unlike with the other kinds, so the caller gets no handle from
    // this call.
    void AddDialogueNote(X_Asset* asset) override { Gui::Interactives->DialogueActionNotes->AddActionNote(asset); }
    void RemoveDialogueNote(ActionNote_Dialogue* note) override {
        Gui::Interactives->DialogueActionNotes->RemoveActionNote(note);
    }
    // Opens the trade menu for the trade note whose exchange target is nearest to the player. For
    // a door the note must also belong to the given target; for a pickup the target is ignored and
    // distance alone decides. Nothing opens when no note qualifies.
    void OpenTradeMenu(X_Asset* player, X_Asset* target, bool door) override {
        if (!Gui::Interactives || !player) {
            return;
        }
        const Ref<ActionNoteCanvas> canvas =
            door ? Gui::Interactives->DoorUnlockExchangeActionNotes : Gui::Interactives->PickupExchangeActionNotes;
        Ref<ActionNote_TradeMenu> nearest;
        float nearestDistance = 0;
        // A missing canvas is treated as one without notes, so the loop is simply skipped.
        for (const Ref<ActionNote>& note : canvas ? canvas->GetInteractableNotes() : std::vector<Ref<ActionNote>>{}) {
            const Ref<ActionNote_TradeMenu> trade = note->sceneObject->GetComponentInChildren<ActionNote_TradeMenu>();
            if (!trade || !trade->ExchangeTarget() || (door && trade->ExchangeTarget().Get() != target)) {
                continue;
            }
            const float distance =
                Distance(trade->ExchangeTarget()->transform->Position(), player->transform->Position());
            // The first candidate is taken whatever its distance, so the starting 0 is never
            // compared. With distances 4, 2 and 2 the second note wins, as a tie does not replace
            // the earlier one.
            if (!nearest || distance < nearestDistance) {
                nearest = trade;
                nearestDistance = distance;
            }
        }
        if (nearest) {
            TradableMenu::Open(nearest->ExchangeTarget().Get(), nearest.Get());
        }
    }
};

// The assets of a run put notes up in every program that links the app, its tests too.
[[maybe_unused]] const bool actionNotesInstalled = [] {
    // Runs during static initialisation; the bool exists only to give that initialisation
    // something to set. The facade takes ownership of the implementation.
    TavrikActionNotes::Initialize(std::make_unique<TavrikAppActionNotes>());
    return true;
}();

}  // namespace
}  // namespace tavrik
