#pragma once

#include "core/facades/tavrik_interactives.h"

namespace tavrik {

/// Hands out the notes of the game scene's interface.
class TavrikAppInteractives : public TavrikInteractives::IImplementation {
public:
    Ref<Component> AddMountNote(X_Asset* asset) override;
    void RemoveMountNote(Component* note) override;
};

}  // namespace tavrik
