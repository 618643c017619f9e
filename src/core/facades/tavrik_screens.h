#pragma once

#include <string>

#include "core/facades/facade.h"
#include "engine/object/ref.h"

namespace tavrik {

class GameCoverCreatorManager;
class SceneObject;
class UIPanel;

/// What the UI framework and the game scene ask of the screens and the controls above them. The app installs it as it
/// starts.
class TavrikScreens : public Facade<TavrikScreens> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// The menu's screen that a panel's back button returns to; null when the panel's own previous one is.
        virtual UIPanel* BackTarget() = 0;
        /// For looking around, with desktop controls.
        virtual void LockCursor() = 0;
        virtual void UnlockCursor() = 0;
        /// What takes the cover of the game being built, on the game scene's object.
        virtual Ref<GameCoverCreatorManager> GameCoverCreatorOf(SceneObject& scene) = 0;
        /// Dims and blocks the screen, with a text key, while a request of a service runs.
        virtual void ShowLoadingOverlay(const std::string& textKey) = 0;
        virtual void HideLoadingOverlay() = 0;
    };

    static UIPanel* BackTarget() { return Installed().BackTarget(); }
    static void LockCursor() { Installed().LockCursor(); }
    static void UnlockCursor() { Installed().UnlockCursor(); }
    static Ref<GameCoverCreatorManager> GameCoverCreatorOf(SceneObject& scene) {
        return Installed().GameCoverCreatorOf(scene);
    }
    /// Nothing without the app, as in a service's own test.
    static void ShowLoadingOverlay(const std::string& textKey) {
        if (IsInstalled()) {
            Installed().ShowLoadingOverlay(textKey);
        }
    }
    static void HideLoadingOverlay() {
        if (IsInstalled()) {
            Installed().HideLoadingOverlay();
        }
    }
};

}  // namespace tavrik
