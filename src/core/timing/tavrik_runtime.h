#pragma once

#include <functional>
#include <vector>

#include "core/timing/update_roles.h"
#include "engine/object/ref.h"

/// Runs the update methods of assets' components in three passes. The methods are listed under a target, their asset's
/// controller, and switched on and off with it. Within a target the one added last runs first. A method that fails is
/// reported, and the pass goes on.
namespace tavrik::TavrikRuntime {

// During a pass, these two take effect at its end.

/// Replaces the target's methods; an empty list leaves that kind alone. `isActive` can activate, but not deactivate.
void Register(const Object* target, bool isActive, std::vector<Ref<IUpdate>> updates,
              std::vector<Ref<ILateUpdate>> lateUpdates, std::vector<Ref<IFixedUpdate>> fixedUpdates);
void UnregisterAll();

// During a pass of a running game, these three take effect at its end.

void Unregister(const Object* target);
void SetActive(const Object* target, bool active = true);
void SetInactive(const Object* target);

/// Null skips that kind. In a running game the methods join at the end of the next pass, and otherwise at once. Of an
/// addition and a removal, the later holds.
void AddUpdateActions(const Object* target, IUpdate* update, ILateUpdate* lateUpdate = nullptr,
                      IFixedUpdate* fixedUpdate = nullptr);
/// The methods are not called again, even if the target is registered anew before the end of the next pass.
void RemoveUpdateActions(const Object* target, IUpdate* update, ILateUpdate* lateUpdate = nullptr,
                         IFixedUpdate* fixedUpdate = nullptr);

bool IsRegistered(const Object* target);
/// Runs the action at once, or at the end of the pass that is running.
void CallOutsideUpdateCycle(std::function<void()> action);

struct FrameCounters {
    int UpdateCalls = 0;
    int LateUpdateCalls = 0;
    int FixedUpdateCalls = 0;
};

struct RegistryCounters {
    int TargetsRegistered = 0;
    int TargetsActive = 0;
    int UpdateActions = 0;
    int LateUpdateActions = 0;
    int FixedUpdateActions = 0;
    FrameCounters LastFrame;  ///< Since the last per-frame pass began.
};

/// For diagnostics: this walks every target.
RegistryCounters Counters();

}  // namespace tavrik::TavrikRuntime
