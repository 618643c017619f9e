#pragma once

#include "core/facades/facade.h"
#include "engine/object/ref.h"

namespace tavrik {

class ActionNote;
class ActionNote_Dialogue;
class ActionNote_PickupExchange;
class ActionNote_PickupWeapon;
class X_Asset;

/// The notes to interact that assets put up over themselves in a run: each kind stands on a canvas of its own in the
/// game's interface. Only while `TavrikHud::HasInteractives()`; a note to remove may be missing already.
class TavrikActionNotes : public Facade<TavrikActionNotes> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// Empty for an asset that the canvas gives no note of that kind.
        virtual Ref<ActionNote_PickupExchange> AddPickupExchangeNote(X_Asset* asset) = 0;
        virtual void RemovePickupExchangeNote(ActionNote_PickupExchange* note) = 0;
        virtual Ref<ActionNote_PickupWeapon> AddPickupWeaponNote(X_Asset* asset) = 0;
        /// Sets a note that the asset already has up again, for a weapon that it may have changed.
        virtual void InitializePickupWeaponNote(ActionNote_PickupWeapon& note, X_Asset* asset) = 0;
        virtual void RemovePickupWeaponNote(ActionNote_PickupWeapon* note) = 0;
        virtual Ref<ActionNote> AddDoorNote(X_Asset* asset) = 0;
        virtual void RemoveDoorNote(ActionNote* note) = 0;
        virtual Ref<ActionNote> AddDoorUnlockNote(X_Asset* asset) = 0;
        virtual void RemoveDoorUnlockNote(ActionNote* note) = 0;
        /// The note tells the asset's dialogue that it is there.
        virtual void AddDialogueNote(X_Asset* asset) = 0;
        virtual void RemoveDialogueNote(ActionNote_Dialogue* note) = 0;
        /// Opens the trade menu through the trade note of `target` nearest to `player`; a door's own when `door`.
        virtual void OpenTradeMenu(X_Asset* player, X_Asset* target, bool door) = 0;
    };

    static Ref<ActionNote_PickupExchange> AddPickupExchangeNote(X_Asset* asset) {
        return Installed().AddPickupExchangeNote(asset);
    }
    static void RemovePickupExchangeNote(ActionNote_PickupExchange* note) {
        Installed().RemovePickupExchangeNote(note);
    }
    static Ref<ActionNote_PickupWeapon> AddPickupWeaponNote(X_Asset* asset) {
        return Installed().AddPickupWeaponNote(asset);
    }
    static void InitializePickupWeaponNote(ActionNote_PickupWeapon& note, X_Asset* asset) {
        Installed().InitializePickupWeaponNote(note, asset);
    }
    static void RemovePickupWeaponNote(ActionNote_PickupWeapon* note) { Installed().RemovePickupWeaponNote(note); }
    static Ref<ActionNote> AddDoorNote(X_Asset* asset) { return Installed().AddDoorNote(asset); }
    static void RemoveDoorNote(ActionNote* note) { Installed().RemoveDoorNote(note); }
    static Ref<ActionNote> AddDoorUnlockNote(X_Asset* asset) { return Installed().AddDoorUnlockNote(asset); }
    static void RemoveDoorUnlockNote(ActionNote* note) { Installed().RemoveDoorUnlockNote(note); }
    static void AddDialogueNote(X_Asset* asset) { Installed().AddDialogueNote(asset); }
    static void RemoveDialogueNote(ActionNote_Dialogue* note) { Installed().RemoveDialogueNote(note); }
    static void OpenTradeMenu(X_Asset* player, X_Asset* target, bool door) {
        Installed().OpenTradeMenu(player, target, door);
    }
};

}  // namespace tavrik
