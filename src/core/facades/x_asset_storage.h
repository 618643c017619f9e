/*
 * Passes static calls on to whichever implementation is installed through the facade, so callers
 * need neither its type nor its header. Each static method hands its arguments to the virtual
 * method of the same name and returns the result unchanged. Nothing is cached here and IsInstalled
 * is not asked first, so an implementation has to be in place before the first call.
 */
#pragma once

#include <string_view>

#include "core/facades/facade.h"
#include "engine/object/ref.h"

namespace tavrik {

// Declared only, since the signatures below use these types just through references and handles; a
// caller that uses a result's members includes its header itself.
class AnimatorController;
class ControlsInterface;
class FactionManager;
class Material;
class SceneObject;
class Texture;
class X_CustomItem;
class X_Item;

/// The objects that assets share, and those already loaded from bundles. A lookup loads nothing, and gives an empty
/// result for a slug that is invalid or not loaded.
class XAssetStorage : public Facade<XAssetStorage> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        virtual Ref<SceneObject> FactionCircleTemplate() = 0;
        virtual std::shared_ptr<Material> AssetHighlightedMaterial() = 0;
        // A reference, so unlike the handles around it this cannot report that there is none: the
        // implementation must have one to give.
        virtual FactionManager& Factions() = 0;

        // The slug is a view that the caller owns. An implementation that keeps it after returning
        // has to copy the text.
        virtual Ref<SceneObject> GetSceneObjectBySlug(std::string_view slug) = 0;
        virtual std::shared_ptr<Texture> GetTextureBySlug(std::string_view slug) = 0;
        virtual Ref<X_Item> GetItemBySlug(std::string_view slug) = 0;
        virtual Ref<X_CustomItem> GetCustomItemBySlug(std::string_view slug) = 0;
        virtual std::shared_ptr<AnimatorController> GetAnimatorControllerBySlug(std::string_view slug) = 0;
        virtual Ref<ControlsInterface> GetControlsInterfaceBySlug(std::string_view slug) = 0;
    };

    static Ref<SceneObject> FactionCircleTemplate() { return Installed().FactionCircleTemplate(); }
    static std::shared_ptr<Material> AssetHighlightedMaterial() { return Installed().AssetHighlightedMaterial(); }
    static FactionManager& Factions() { return Installed().Factions(); }

    static Ref<SceneObject> GetSceneObjectBySlug(std::string_view slug) {
        return Installed().GetSceneObjectBySlug(slug);
    }
    static std::shared_ptr<Texture> GetTextureBySlug(std::string_view slug) {
        return Installed().GetTextureBySlug(slug);
    }
    static Ref<X_Item> GetItemBySlug(std::string_view slug) { return Installed().GetItemBySlug(slug); }
    static Ref<X_CustomItem> GetCustomItemBySlug(std::string_view slug) {
        return Installed().GetCustomItemBySlug(slug);
    }
    static std::shared_ptr<AnimatorController> GetAnimatorControllerBySlug(std::string_view slug) {
        return Installed().GetAnimatorControllerBySlug(slug);
    }
    static Ref<ControlsInterface> GetControlsInterfaceBySlug(std::string_view slug) {
        return Installed().GetControlsInterfaceBySlug(slug);
    }
};

}  // namespace tavrik
