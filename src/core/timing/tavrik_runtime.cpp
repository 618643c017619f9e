#include "core/timing/tavrik_runtime.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/facades/tavrik_game_state.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"

namespace tavrik::TavrikRuntime {
namespace {

/// Whether the targets that each pass visits must be found again: most have no method of a kind, and a pass over them
/// all would meet thousands of idle assets.
bool& PassOrdersAreStale() {
    static bool stale = true;
    return stale;
}

Listings& ListingsOf(IUpdate& role) {
    return role.updateListings;
}
Listings& ListingsOf(ILateUpdate& role) {
    return role.lateUpdateListings;
}
Listings& ListingsOf(IFixedUpdate& role) {
    return role.fixedUpdateListings;
}

/// One target's methods of one kind, and the changes that wait for the end of a pass. A target has a handful, so
/// searching them is faster than keeping sets. Each method that is alive counts the entries of `methods` and `joining`
/// that hold it.
template <class Role, void (Role::*Method)()>
class MethodList {
public:
    MethodList() = default;
    MethodList(const MethodList&) = delete;
    MethodList& operator=(const MethodList&) = delete;
    ~MethodList() {
        Uncount(methods);
        Uncount(joining);
    }

    int Count() const { return static_cast<int>(methods.size()); }

    bool IsEmpty() const { return methods.empty(); }

    /// Asks memory for what Run will read first, a few turns of a pass ahead.
    void Prefetch() const {
        if (!methods.empty()) {
            methods.back().Prefetch();
        }
    }

    void Replace(const std::vector<Ref<Role>>& newMethods) {
        if (!newMethods.empty()) {
            PassOrdersAreStale() |= methods.empty();
            Uncount(methods);
            methods = newMethods;
            for (const Ref<Role>& method : methods) {
                Count(method, 1);
            }
        }
    }

    void Add(const Ref<Role>& method, bool atOnce) {
        std::erase(leaving, method);
        auto& list = atOnce ? methods : joining;
        if (method && !Holds(list, method)) {
            PassOrdersAreStale() |= list.empty() && atOnce;
            list.push_back(method);
            Count(method, 1);
        }
    }

    void Remove(const Ref<Role>& method) {
        if (method) {
            Count(method, -static_cast<int>(std::erase(joining, method)));
            leaving.push_back(method);
        }
    }
    /// The same, taking the Ref that lists the method where there is one: making a Ref of a role costs a cast.
    void Remove(Role* method) {
        if (method) {
            const Ref<Role>* listed = Listed(method);
            Remove(listed ? Ref<Role>(*listed) : Ref<Role>(method));
        }
    }

    /// Whether the method is listed, to join, or to leave.
    bool Knows(const Ref<Role>& method) const {
        return method && (Holds(methods, method) || Holds(joining, method) || Holds(leaving, method));
    }
    /// The same without making a Ref, which costs a cast. A listed method that is gone reads as null: no match.
    bool Knows(const Role* method) const { return method && Listed(method); }

    /// Gives the number of calls. The list can only grow meanwhile, and what is appended waits for the next pass.
    int Run() {
        int calls = 0;
        for (std::size_t index = methods.size(); index-- > 0;) {
            if (Role* role = methods[index]; role && !Holds(leaving, methods[index])) {
                Call(*role);
                ++calls;
            }
        }
        return calls;
    }

    void ApplyChanges() {
        std::erase_if(methods, [&](const Ref<Role>& method) {
            const bool leaves = !method || Holds(leaving, method);
            Count(method, leaves ? -1 : 0);
            return leaves;
        });
        leaving.clear();
        for (const Ref<Role>& method : std::exchange(joining, {})) {
            Count(method, -1);
            Add(method, true);
        }
    }

private:
    /// The entry that holds the method, if one does; one that is gone holds nothing.
    const Ref<Role>* Listed(const Role* method) const {
        for (const std::vector<Ref<Role>>* list : {&methods, &joining, &leaving}) {
            const auto found = std::ranges::find_if(*list, [&](const Ref<Role>& each) { return each.Get() == method; });
            if (found != list->end()) {
                return &*found;
            }
        }
        return nullptr;
    }

    static bool Holds(const std::vector<Ref<Role>>& list, const Ref<Role>& method) {
        return std::find(list.begin(), list.end(), method) != list.end();
    }

    /// A method that is gone has nothing left to count.
    static void Count(const Ref<Role>& method, int change) {
        if (Role* role = method.Get()) {
            ListingsOf(*role).count += change;
        }
    }

    static void Uncount(const std::vector<Ref<Role>>& list) {
        for (const Ref<Role>& method : list) {
            Count(method, -1);
        }
    }

    static void Call(Role& role) {
        try {
            (role.*Method)();
        } catch (const std::exception& error) {
            ReportFailure(dynamic_cast<const Object*>(&role), "an update", error.what());
        }
    }

    std::vector<Ref<Role>> methods;
    std::vector<Ref<Role>> joining;
    std::vector<Ref<Role>> leaving;
};

struct Context {
    Ref<const Object> target;
    MethodList<IUpdate, &IUpdate::UpdateMe> updates;
    MethodList<ILateUpdate, &ILateUpdate::LateUpdateMe> lateUpdates;
    MethodList<IFixedUpdate, &IFixedUpdate::FixedUpdateMe> fixedUpdates;
    bool isActive = false;
    bool isListed = false;  ///< In the run order, which keeps an inactive context until the end of a pass.
    bool hasChanges = false;
};

class Dispatcher {
public:
    /// Places in the run order.
    struct PassOrders {
        std::vector<std::size_t> updates;
        std::vector<std::size_t> lateUpdates;
        std::vector<std::size_t> fixedUpdates;
    };

    const std::shared_ptr<Context>& GetContext(const Ref<const Object>& target) {
        auto& context = contexts[target.InstanceId()];
        if (!context) {
            context = std::make_shared<Context>();
            context->target = target;
        }
        return context;
    }

    Context& GetContextToChange(const Ref<const Object>& target) {
        const auto& context = GetContext(target);
        if (!std::exchange(context->hasChanges, true)) {
            changed.push_back(context);
        }
        return *context;
    }

    void SetActive(const Ref<const Object>& target, bool active) {
        if (!target) {
            return;
        }
        const auto& context = GetContext(target);
        context->isActive = active;
        if (active && !std::exchange(context->isListed, true)) {
            runOrder.push_back(context);
            PassOrdersAreStale() = true;
        }
        needsSweep |= !active;
    }

    void Unregister(int targetId) {
        if (const auto removed = contexts.extract(targetId)) {
            removed.mapped()->isActive = false;
            needsSweep = true;
        }
    }

    void UnregisterAll() {
        contexts.clear();
        runOrder.clear();
        PassOrdersAreStale() = true;
    }

    /// Calls the targets in the run order that have methods of that kind. A method listed during the pass at once, as
    /// while loading, is called in it as it would be by a walk of the whole order: from that point the walk takes over.
    template <class List>
    void RunPass(List Context::* list, std::vector<std::size_t> PassOrders::* visited, int& calls) {
        isInUpdateCycle = true;
        if (std::exchange(PassOrdersAreStale(), false)) {
            FindPassOrders();
        }
        const auto run = [&](std::size_t index) {
            if (Context& context = *runOrder[index]; context.isActive) {
                calls += (context.*list).Run();
            }
        };
        const std::size_t count = runOrder.size();
        std::size_t next = 0;
        // Most targets' methods return at once, so the pass waits on memory more than on them: each turn asks for the
        // context some turns ahead, and for the methods of one that it asked for before.
        constexpr std::size_t ContextsAhead = 8;
        constexpr std::size_t MethodsAhead = 4;
        const std::vector<std::size_t>& order = passOrders.*visited;
        for (std::size_t place = 0; place < order.size(); ++place) {
            if (PassOrdersAreStale()) {
                break;
            }
            if (place + ContextsAhead < order.size()) {
                __builtin_prefetch(runOrder[order[place + ContextsAhead]].get());
            }
            if (place + MethodsAhead < order.size()) {
                (runOrder[order[place + MethodsAhead]].get()->*list).Prefetch();
            }
            run(order[place]);
            next = order[place] + 1;
        }
        for (std::size_t index = next; PassOrdersAreStale() && index < count; ++index) {
            run(index);
        }
        isInUpdateCycle = false;
        ExecuteDeferredActions();
    }

    std::unordered_map<int, std::shared_ptr<Context>> contexts;
    std::vector<std::function<void()>> deferredActions;
    FrameCounters lastFrame;
    bool isInUpdateCycle = false;

private:
    void ExecuteDeferredActions() {
        for (const auto& action : std::exchange(deferredActions, {})) {
            Guarded(nullptr, "an action after an update pass", action);
        }
        for (const auto& context : std::exchange(changed, {})) {
            context->hasChanges = false;
            context->updates.ApplyChanges();
            context->lateUpdates.ApplyChanges();
            context->fixedUpdates.ApplyChanges();
            // The components of a dying asset still withdraw after their controller has unregistered.
            if (!context->target) {
                Unregister(context->target.InstanceId());
            }
        }
        if (std::exchange(needsSweep, false)) {
            std::erase_if(runOrder, [](const auto& context) { return !(context->isListed = context->isActive); });
            PassOrdersAreStale() = true;
        }
    }

    void FindPassOrders() {
        passOrders = {};
        for (std::size_t index = 0; index < runOrder.size(); ++index) {
            const Context& context = *runOrder[index];
            if (!context.updates.IsEmpty()) {
                passOrders.updates.push_back(index);
            }
            if (!context.lateUpdates.IsEmpty()) {
                passOrders.lateUpdates.push_back(index);
            }
            if (!context.fixedUpdates.IsEmpty()) {
                passOrders.fixedUpdates.push_back(index);
            }
        }
    }

    std::vector<std::shared_ptr<Context>> runOrder;
    PassOrders passOrders;
    std::vector<std::shared_ptr<Context>> changed;
    bool needsSweep = false;
};

Dispatcher& TheDispatcher() {
    return Immortal<Dispatcher>();
}

bool IsGameRunning() {
    return TavrikGameState::IsInstalled() && TavrikGameState::IsRunning();
}

void CallOutsideGameCycle(std::function<void()> action) {
    IsGameRunning() ? CallOutsideUpdateCycle(std::move(action)) : action();
}

void OnUpdate() {
    TheDispatcher().lastFrame = {};
    TheDispatcher().RunPass(&Context::updates, &Dispatcher::PassOrders::updates, TheDispatcher().lastFrame.UpdateCalls);
}

void OnLateUpdate() {
    TheDispatcher().RunPass(&Context::lateUpdates, &Dispatcher::PassOrders::lateUpdates,
                            TheDispatcher().lastFrame.LateUpdateCalls);
}

void OnFixedUpdate() {
    TheDispatcher().RunPass(&Context::fixedUpdates, &Dispatcher::PassOrders::fixedUpdates,
                            TheDispatcher().lastFrame.FixedUpdateCalls);
}

constexpr int FirstInPhase = -1000;
constexpr int LastInPhase = 1000;

const FrameSystem updatePass{FramePhase::Animation, "TavrikRuntime's update", &OnUpdate, FirstInPhase};
const FrameSystem latePass{FramePhase::Animation, "TavrikRuntime's late update", &OnLateUpdate, LastInPhase};
const FrameSystem fixedPass{FramePhase::Physics, "TavrikRuntime's fixed update", &OnFixedUpdate, FirstInPhase};

}  // namespace

void Register(const Object* target, bool isActive, std::vector<Ref<IUpdate>> updates,
              std::vector<Ref<ILateUpdate>> lateUpdates, std::vector<Ref<IFixedUpdate>> fixedUpdates) {
    CallOutsideUpdateCycle([=, target = Ref(target)] {
        Context& context = TheDispatcher().GetContextToChange(target);
        context.updates.Replace(updates);
        context.lateUpdates.Replace(lateUpdates);
        context.fixedUpdates.Replace(fixedUpdates);
        if (isActive) {
            TheDispatcher().SetActive(target, true);
        }
    });
}

void UnregisterAll() {
    CallOutsideUpdateCycle([] { TheDispatcher().UnregisterAll(); });
}

void Unregister(const Object* target) {
    CallOutsideGameCycle([id = target->InstanceId()] { TheDispatcher().Unregister(id); });
}

void SetActive(const Object* target, bool active) {
    CallOutsideGameCycle([target = Ref(target), active] { TheDispatcher().SetActive(target, active); });
}

void SetInactive(const Object* target) {
    SetActive(target, false);
}

void AddUpdateActions(const Object* target, IUpdate* update, ILateUpdate* lateUpdate, IFixedUpdate* fixedUpdate) {
    const bool atOnce = !IsGameRunning() || TavrikGameState::IsLoading();
    Context& context = TheDispatcher().GetContextToChange(target);
    context.updates.Add(update, atOnce);
    context.lateUpdates.Add(lateUpdate, atOnce);
    context.fixedUpdates.Add(fixedUpdate, atOnce);
}

void RemoveUpdateActions(const Object* target, IUpdate* update, ILateUpdate* lateUpdate, IFixedUpdate* fixedUpdate) {
    Dispatcher& dispatcher = TheDispatcher();
    // Assets withdraw at every save, listed or not. Outside a pass nothing waits to be registered, so a method that no
    // list knows has nothing to leave. That none holds it, the method itself tells; one that some list holds may still
    // be another target's.
    if (!dispatcher.isInUpdateCycle && dispatcher.deferredActions.empty()) {
        const auto isUnlisted = [](auto* role) { return !role || ListingsOf(*role).count == 0; };
        if (isUnlisted(update) && isUnlisted(lateUpdate) && isUnlisted(fixedUpdate)) {
            return;
        }
        const auto found = dispatcher.contexts.find(Ref<const Object>(target).InstanceId());
        if (found == dispatcher.contexts.end() ||
            !(found->second->updates.Knows(update) || found->second->lateUpdates.Knows(lateUpdate) ||
              found->second->fixedUpdates.Knows(fixedUpdate))) {
            return;
        }
    }
    Context& context = dispatcher.GetContextToChange(target);
    context.updates.Remove(update);
    context.lateUpdates.Remove(lateUpdate);
    context.fixedUpdates.Remove(fixedUpdate);
}

bool IsRegistered(const Object* target) {
    return target && TheDispatcher().contexts.contains(target->InstanceId());
}

void CallOutsideUpdateCycle(std::function<void()> action) {
    if (TheDispatcher().isInUpdateCycle) {
        TheDispatcher().deferredActions.push_back(std::move(action));
    } else {
        action();
    }
}

RegistryCounters Counters() {
    RegistryCounters counters{.LastFrame = TheDispatcher().lastFrame};
    for (const auto& [id, context] : TheDispatcher().contexts) {
        ++counters.TargetsRegistered;
        counters.TargetsActive += context->isActive;
        counters.UpdateActions += context->updates.Count();
        counters.LateUpdateActions += context->lateUpdates.Count();
        counters.FixedUpdateActions += context->fixedUpdates.Count();
    }
    return counters;
}

}  // namespace tavrik::TavrikRuntime
