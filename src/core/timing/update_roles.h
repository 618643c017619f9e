#pragma once

// The roles of a component that TavrikRuntime calls, once its asset's controller has registered it.
namespace tavrik {

class IUpdate {
public:
    virtual ~IUpdate() = default;
    /// Every frame, after the components' own Update and before animation.
    virtual void UpdateMe() = 0;
};

class ILateUpdate {
public:
    virtual ~ILateUpdate() = default;
    /// Every frame, after animation and before the components' own LateUpdate.
    virtual void LateUpdateMe() = 0;
};

class IFixedUpdate {
public:
    virtual ~IFixedUpdate() = default;
    /// In every fixed step, before the bodies move.
    virtual void FixedUpdateMe() = 0;
};

}  // namespace tavrik
