#pragma once

#include "core/facades/facade.h"
#include "engine/object/ref.h"

namespace tavrik {

class Component;
class X_Asset;

/// The prompts over assets that a player can act on, kept by the game's interface.
class TavrikInteractives : public Facade<TavrikInteractives> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;
        /// The note that offers a ride on the asset; empty where the interface has none.
        virtual Ref<Component> AddMountNote(X_Asset* asset) = 0;
        virtual void RemoveMountNote(Component* note) = 0;
    };

    static Ref<Component> AddMountNote(X_Asset* asset) {
        return IsInstalled() ? Installed().AddMountNote(asset) : nullptr;
    }
    static void RemoveMountNote(Component* note) {
        if (IsInstalled() && note) {
            Installed().RemoveMountNote(note);
        }
    }
};

}  // namespace tavrik
