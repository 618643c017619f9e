#pragma once

#include "core/facades/facade.h"

namespace tavrik {

class LoadedScene;

/// The rules and the fog of the game in the scene.
class TavrikGameSettings : public Facade<TavrikGameSettings> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        virtual bool IsFriendlyFireEnabled() = 0;
        virtual void SetFriendlyFireEnabled(bool enabled) = 0;
        /// The creator has put at least one weapon into the loadout.
        virtual bool IsLoadOutEnabled() = 0;

        virtual float RenderingFogStart() = 0;
        virtual void SetRenderingFogStart(float distance) = 0;
        virtual float RenderingFogEnd() = 0;
        virtual void SetRenderingFogEnd(float distance) = 0;
        /// The creator's own fog start where there is one, else RenderingFogStart.
        virtual float RenderingAdjustedFogStart() = 0;

        virtual bool IsGameScene(const LoadedScene& scene) = 0;
    };

    static bool IsFriendlyFireEnabled() { return Installed().IsFriendlyFireEnabled(); }
    static void SetFriendlyFireEnabled(bool enabled) { Installed().SetFriendlyFireEnabled(enabled); }
    static bool IsLoadOutEnabled() { return Installed().IsLoadOutEnabled(); }

    static float RenderingFogStart() { return Installed().RenderingFogStart(); }
    static void SetRenderingFogStart(float distance) { Installed().SetRenderingFogStart(distance); }
    static float RenderingFogEnd() { return Installed().RenderingFogEnd(); }
    static void SetRenderingFogEnd(float distance) { Installed().SetRenderingFogEnd(distance); }
    static float RenderingAdjustedFogStart() { return Installed().RenderingAdjustedFogStart(); }

    static bool IsGameScene(const LoadedScene& scene) { return Installed().IsGameScene(scene); }
};

}  // namespace tavrik
