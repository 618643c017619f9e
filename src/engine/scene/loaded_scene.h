#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/event.h"

namespace tavrik {

class Transform;

/// A set of root objects that come and go together. Several are loaded at once; engine/templates/scene_loading.h loads
/// one from its file.
class LoadedScene final : public Object {
public:
    static LoadedScene& Create(std::string name);
    /// Empty when none of that name is loaded.
    static Ref<LoadedScene> Find(std::string_view name);
    /// In the order of loading, the persistent one first; without the templates.
    static const std::vector<LoadedScene*>& All();

    /// Where new objects without a parent go: the one chosen, else the oldest, else the persistent one.
    static LoadedScene& Active();
    /// Holds the objects that outlive every scene.
    static LoadedScene& Persistent();
    /// Holds the objects that never wake and are only cloned.
    static LoadedScene& Templates();

    /// Gives the new active scene.
    static Event<LoadedScene&>& ActiveChanged();
    static Event<LoadedScene&>& Loaded();
    /// Gives the scene's name.
    static Event<const std::string&>& Unloaded();

    void MakeActive();
    /// Destroys its objects inside the call. The persistent scene and the templates are only emptied.
    void Unload();

    const std::string& Name() const { return name; }
    const std::vector<Transform*>& Roots() const { return roots; }

private:
    friend class FrameLoop;
    friend class SceneObject;
    friend class Transform;
    friend struct SceneList;

    explicit LoadedScene(std::string name) : name(std::move(name)) {}
    static void FreeUnloaded();

    std::string name;
    std::vector<Transform*> roots;
    bool isUnloading = false;
};

}  // namespace tavrik
