#pragma once

// The roles of a component that TavrikRuntime calls, once its asset's controller has registered it.
namespace tavrik {

namespace TavrikRuntime {
/// How many of the runtime's lists hold a method, listed or to join, so that withdrawing one that none holds costs no
/// search. Only the runtime changes it; a copy of a component starts unlisted.
class Listings {
public:
    Listings() = default;
    Listings(const Listings&) {}
    Listings& operator=(const Listings&) { return *this; }

    int count = 0;
};
}  // namespace TavrikRuntime

class IUpdate {
public:
    virtual ~IUpdate() = default;
    /// Every frame, after the components' own Update and before animation.
    virtual void UpdateMe() = 0;

    TavrikRuntime::Listings updateListings;
};

class ILateUpdate {
public:
    virtual ~ILateUpdate() = default;
    /// Every frame, after animation and before the components' own LateUpdate.
    virtual void LateUpdateMe() = 0;

    TavrikRuntime::Listings lateUpdateListings;
};

class IFixedUpdate {
public:
    virtual ~IFixedUpdate() = default;
    /// In every fixed step, before the bodies move.
    virtual void FixedUpdateMe() = 0;

    TavrikRuntime::Listings fixedUpdateListings;
};

}  // namespace tavrik
