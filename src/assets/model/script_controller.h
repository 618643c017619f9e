#pragma once

#include "assets/model/asset_roles.h"
#include "engine/scene/scene_object.h"

namespace tavrik {

/// The root of a hierarchy whose components are initialised in one go, and updated through TavrikRuntime as one group.
/// A controller below another is a child: the outermost does both for it.
class ScriptController : public Component, public IInit {
public:
    /// Registers the hierarchy's updates. It does nothing for a child, whose IsInit stays false.
    void Init() override;
    /// Initialises this and then every initialisable component of the hierarchy, unless this is a child.
    void InitComponents();

    bool CheckIsChild();
    /// Makes the next check search the ancestors again.
    void ForceIsChild() { isChild = false; }

    /// For a component that joins or leaves after initialisation.
    virtual void AddComponentToLists(Component& component);
    virtual void RemoveComponentFromLists(Component& component);

    /// On the holder, or else on the root controller's object.
    template <class T>
    Ref<T> AddComponent(SceneObject* holder = nullptr) {
        ScriptController& root = RootController();
        const Ref<T> component = (holder ? holder : root.sceneObject)->AddComponent<T>();
        root.AddComponentToLists(*component);
        return component;
    }

    /// From the root controller's own object.
    template <class T>
    void RemoveComponent() {
        ScriptController& root = RootController();
        if (const Ref<T> component = root.GetComponent<T>()) {
            root.RemoveComponentFromLists(*component);
            Destroy(component);
        }
    }

    Ref<SceneObject> InstantiateChild(SceneObject* original, Transform* parent);
    void DestroyChild(SceneObject* child);

    /// The controller under which the hierarchy's updates are listed.
    ScriptController& RootController();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void BeforeInit() {}
    virtual void BeforeAddComponentToLists(Component&) {}
    virtual void BeforeRemoveComponentFromLists(Component&) {}

private:
    bool isChild = false;
    Ref<ScriptController> parentController;
};

}  // namespace tavrik
