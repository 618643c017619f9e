#pragma once

#include "engine/scene/transform.h"

namespace tavrik {

/// One thing in a scene: a transform and components. The scene owns it; keep it by Ref.
class SceneObject final : public SceneElement {
public:
    /// An active object in the parent's scene, at the parent's origin, or else in the active scene.
    static Ref<SceneObject> Create(std::string name, Transform* parent = nullptr);
    /// A root of that scene. In LoadedScene::Templates() it never wakes.
    static Ref<SceneObject> CreateIn(LoadedScene& scene, std::string name);
    /// The first of that name in any loaded scene. This walks every object, so keep the result.
    static Ref<SceneObject> Find(std::string_view name, Include include = Include::Active);
    /// How many exist, templates included.
    static int Count();

    ~SceneObject() override;

    std::string name;
    std::string tag;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// The components of the whole tree wake, enable or disable inside the call.
    void SetActive(bool active);

    int Layer() const { return layer; }
    void SetLayer(int newLayer);
    void SetLayerWithChildren(int newLayer);

    /// It wakes inside the call when the object is active.
    template <class T>
    Ref<T> AddComponent() {
        auto component = std::make_unique<T>();
        const Ref<T> added = component.get();
        Attach(std::move(component));
        return added;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    /// Whether the components that a new one requires are added first.
    enum class Requirements { Add, Skip };
    /// For a component whose fields are set before it wakes.
    void Attach(std::unique_ptr<Component> component, Requirements requirements = Requirements::Add);
    /// The same for a component of that class exactly, as its class's factory makes one.
    void Attach(std::unique_ptr<Component> component, const ClassInfo& description, Requirements requirements);
    /// On a template: puts the component in the place of another, which is destroyed.
    void Replace(Component& old, std::unique_ptr<Component> component);
    /// Without the transform. It changes when a component is added or destroyed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// Grows whenever a component is added or destroyed, so that what was found among them can be kept until then.
    std::uint32_t ComponentsVersion() const { return componentsVersion; }

    LoadedScene& GetScene() const { return *scene; }
    /// Makes it a root of that scene, keeping its world pose.
    void MoveToScene(LoadedScene& target);
    /// Makes unwoken objects roots of that scene, all of them before the first wakes.
    static void MoveAllToScene(const std::vector<Transform*>& roots, LoadedScene& target);
    /// Lets it outlive every scene. It becomes a root.
    void KeepAcrossScenes();
    bool IsTemplate() const;

    /// Calls, on each of its components, the method without an argument that its class declared under that name.
    /// Nothing happens where none did.
    void Notify(std::string_view methodName);

    /// The names from the root down, parted by '/'.
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

private:
    friend class FrameLoop;
    friend class Transform;
    friend void DestroyNow(SceneElement* element);

    SceneObject();

    void Relocate(Transform* newParent, LoadedScene& newScene, Keep keep);
    void AddRequiredBy(const ClassInfo& description);
    void RefreshActivity();
    void UpdateActivityFlags(std::vector<Component*>& affected);
    void Notify(void (Component::*callback)(), const char* step);
    void CollectTree(std::vector<SceneObject*>& tree);
    void DestroyTree();
    void DestroyComponent(Component& component);
    static bool AnnounceEnd(Component& component);
    static void FreeDestroyed();

    Transform ownTransform;
    std::vector<std::unique_ptr<Component>> components;
    LoadedScene* scene = nullptr;
    std::size_t poolIndex = 0;
    std::uint32_t componentsVersion = 0;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isDying = false;
};

}  // namespace tavrik
