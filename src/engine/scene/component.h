#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/object/event.h"
#include "engine/scene/scene_element.h"
#include "engine/tasks/task.h"

namespace tavrik {

class ClassInfo;
class Component;
template <class T>
class Fields;

/// One that hears of a transform's changes: the component that asked, and what a change calls.
struct TransformWatcher {
    void (*heard)(void* listener) noexcept;
    void* listener;
    Component* component;
};

/// One behaviour of a scene object. A class that templates name, or that is cloned, declares its fields in
/// `static void Describe(Fields<Class>&)` and registers in its .cpp with TAVRIK_REGISTER (engine/templates/fields.h).
///
/// The constructor and destructor do nothing but hold data: they also run for templates, which never wake.
class Component : public SceneElement {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable: enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return isRunning; }
    /// A resting component stays enabled but leaves its update, late update and fixed step until it rests no more,
    /// for one that has nothing to do in them for a while. Its routines and other callbacks go on.
    void SetResting(bool resting);
    bool IsResting() const { return isResting; }
    bool HasWoken() const { return hasWoken; }

    /// Makes the task a routine of this component, which also stops when the object is deactivated:
    /// `fade = StartRoutine(Fade());`. Its first step has already run.
    template <class T>
    Task<T> StartRoutine(Task<T> task) {
        HostRoutine(KeepRunning(task));
        return task;
    }
    void StopAllRoutines();

    /// This component as another class or role, or null. Much faster than a dynamic_cast.
    template <class T>
    T* As() {
        return static_cast<T*>(detail::CastRemembered(*this, detail::QueryFor<T>()));
    }

    const ClassInfo& Class() const { return *classInfo; }
    std::string DebugName() const override;

protected:
    /// Once, when the object first becomes active, also if the component is disabled. Fields are set by then, and the
    /// components before it in hierarchy order have woken and been enabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before its first update of any kind.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    /// Only for a component that has woken. Refs to it and its object still hold.
    virtual void OnDestroy() {}

    // These reach components that have woken, enabled or not.

    /// The object or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    /// A child came, went or changed its place among its siblings.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

    /// Asks for OnTransformChanged.
    void WatchTransform();
    /// Asks for `heard(listener)` in its place, for a component that only passes the news on to a record of its own:
    /// the write then reads neither the component nor its class.
    void WatchTransform(void (*heard)(void* listener) noexcept, void* listener);
    /// Stops asking, for a component that another on its object hears for.
    void UnwatchTransform();
    /// The world pose changed since it was last read. This comes from inside the write, so it only takes note: it
    /// neither reads a pose nor changes the scene. It comes again only after the pose has been read.
    virtual void OnTransformChanged() noexcept {}

private:
    friend class FrameLoop;
    friend class SceneObject;
    friend class Transform;
    friend class UpdateLists;

    // A class that does not override one of these costs nothing in that pass. Overriders may be protected or public.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();

    static void HearTransform(void* component) noexcept;
    void HostRoutine(const TaskHandle& task);
    /// Makes the callbacks catch up with the flags, which a callback may change again.
    void Reconcile();
    void Call(void (Component::*callback)(), const char* step);

    const ClassInfo* classInfo = nullptr;
    std::vector<TaskHandle> hostedRoutines;
    unsigned char listedPasses = 0;
    bool isEnabled = true;
    bool isRunning = false;
    bool isResting = false;
    bool hasWoken = false;
    bool isWaking = false;
    bool hadFirstFrame = false;
    bool isDying = false;
    bool watchesTransform = false;
};

}  // namespace tavrik
