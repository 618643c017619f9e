#pragma once

#include <optional>
#include <string>

#include "core/facades/facade.h"
#include "engine/io/picture.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// What saving a draft asks of the game scene in which it is built: its snapshot, its pictures, its ground. The app
/// installs it as it starts, so that every program that links the game saves through it.
class TavrikDraftScene : public Facade<TavrikDraftScene> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// Takes a snapshot of the scene in EditorActive, and makes it the one in force.
        virtual void CreateSnapshot() = 0;
        /// A JPEG of what the active camera sees, for a draft's cover: drawn at once, and read back and encoded while
        /// frames go on. Empty when there is nothing to draw into.
        virtual Task<std::string> CaptureCover() = 0;
        /// The test play's pictures stop being taken.
        virtual void StopPictures() = 0;
        /// And are numbered from the first again.
        virtual void RestartPictureNumbers() = 0;
        /// The creator is dragging an asset, or a tool its handle.
        virtual bool IsDragActive() = 0;
        /// The terrain's heights as they are now; none without a terrain.
        virtual std::optional<Picture> GroundHeightmap() = 0;
        /// Of the game in the scene.
        virtual std::string CurrentGameId() = 0;
    };

    static void CreateSnapshot() { Installed().CreateSnapshot(); }
    static Task<std::string> CaptureCover() { return Installed().CaptureCover(); }
    static void StopPictures() { Installed().StopPictures(); }
    static void RestartPictureNumbers() { Installed().RestartPictureNumbers(); }
    static bool IsDragActive() { return Installed().IsDragActive(); }
    static std::optional<Picture> GroundHeightmap() { return Installed().GroundHeightmap(); }
    static std::string CurrentGameId() { return Installed().CurrentGameId(); }
};

}  // namespace tavrik
