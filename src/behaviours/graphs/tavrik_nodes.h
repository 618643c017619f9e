#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphs/graph_module.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace tavrik {

class X_Asset;
class X_AssetEvent;

/// Shows the creator what is wrong with a graph: each distinct message once in a window of five seconds, gathered in
/// one toast. Players never see them.
class BehavioursErrorToastHelper {
public:
    static constexpr float TimeShowingAlert = 5.0f;
    static inline double lastShownTime = -1e9;
    static inline std::vector<std::string> messages;

    static void ShowErrorMessage(const std::string& message);
    /// For tests: how many toasts were shown.
    static inline int shownCount = 0;

private:
    /// Adds the message to the window's toast, which shows them all; nothing in play mode.
    static void ShowAlerts(const std::string& message, double now);
};

/// A pointer to an object that hears of the object's end and is null from then on: unlike a Ref, a use reads nothing
/// but the pointer, for what a node uses every frame.
template <class T>
class WatchedPointer final : private detail::Dependent {
public:
    WatchedPointer() = default;
    explicit WatchedPointer(T* target) { Set(target); }
    WatchedPointer(WatchedPointer&& other) noexcept : Dependent() { Set(other.target); }
    WatchedPointer& operator=(WatchedPointer&& other) noexcept {
        Set(other.target);
        return *this;
    }
    ~WatchedPointer() = default;

    void Set(T* to) {
        Detach();
        target = to;
        if (to) {
            AttachTo(*to);
        }
    }
    T* Get() const { return target; }
    explicit operator bool() const { return target != nullptr; }

private:
    void OnOwnerDestroyed() override { target = nullptr; }

    T* target = nullptr;
};

/// Checks a node's references and finds the assets behind them.
class XAssetValueValidator {
public:
    XAssetValueValidator(std::string nodeName, X_Asset* source);

    /// The slot holds an object that is an asset. An unset slot shows the variable message.
    bool IsValidXAsset(const Node& node, int slot, X_Asset*& asset) {
        const Variable* variable = node.VariableOf(slot);
        const GraphValue& value = variable ? variable->value : node.Read(slot);
        // A node that runs for many frames asks for the same asset each time. An id names one object for good, and
        // while neither it nor its asset has ended, the slot's reference to it is good too.
        if (const auto* held = std::get_if<ObjectValue>(&value);
            held && lastObject && held->object.InstanceId() == lastObjectId && lastAsset) {
            asset = lastAsset.Get();
            return true;
        }
        return FindXAsset(node, slot, variable, value, asset);
    }
    /// Where IsValidXAsset would take the slot's asset from its memory of the last one: where the slot's value lies,
    /// with that object and asset; null otherwise.
    const GraphValue* Remembered(const Node& node, int slot, const Object*& object, X_Asset*& asset) const {
        const Variable* variable = node.VariableOf(slot);
        const GraphValue& value = variable ? variable->value : node.Read(slot);
        const auto* held = std::get_if<ObjectValue>(&value);
        if (!held || !lastObject || held->object.InstanceId() != lastObjectId || !lastAsset) {
            return nullptr;
        }
        object = lastObject.Get();
        asset = lastAsset.Get();
        return &value;
    }
    bool IsValidReference(const Node& node, int slot) {
        const Variable* variable = node.VariableOf(slot);
        return IsSet(node, slot, variable, variable ? variable->value : node.Read(slot));
    }
    bool IsValidReference(const Object* object, const std::string& message);
    /// The message of a missing part: "The referenced object on variable <b>...", ending in `request`.
    void ShowMissingPart(const Node& node, int slot, const std::string& request);
    static std::string MissingPartMessage(const std::string& variable, const X_Asset* source,
                                          const std::string& nodeName, const std::string& request);

private:
    /// Whether the slot holds a value, an object where it holds objects; else the creator hears of it.
    bool IsSet(const Node& node, int slot, const Variable* variable, const GraphValue& value);
    bool FindXAsset(const Node& node, int slot, const Variable* variable, const GraphValue& value, X_Asset*& asset);
    void Remember(const Object* object, X_Asset* asset);

    /// The last one found, which a node that runs for many frames asks for each time.
    WatchedPointer<const Object> lastObject;
    int lastObjectId = 0;
    WatchedPointer<X_Asset> lastAsset;
    std::map<const Object*, Ref<X_Asset>> assetMap;
    Ref<X_Asset> source;
    std::string nodeName;
};

/// A caught event: its source, and the other object of a contact.
struct X_AssetEventTriggered {
    Ref<X_Asset> Source;
    Ref<SceneObject> Parameter;
};

/// Listens to one of the channels that all assets share, for events of one asset or of its kind.
class WaitForXAssetEvent {
public:
    /// `keepAll` gathers every caught event; otherwise the last one caught is kept.
    WaitForXAssetEvent(X_AssetEvent& channel, X_Asset* expectedSource, bool specific, Node* node, int targetSlot,
                       Object& owner, bool keepAll = false);
    /// Catches any firing.
    WaitForXAssetEvent(X_AssetEvent& channel, Object& owner);
    ~WaitForXAssetEvent();
    WaitForXAssetEvent(const WaitForXAssetEvent&) = delete;
    WaitForXAssetEvent& operator=(const WaitForXAssetEvent&) = delete;

    bool HasEvent() const { return !eventTriggered.empty(); }
    /// Success with a caught event (re-pointing the target where allowed), else Running.
    NodeStatus Evaluate();
    /// The oldest caught event that passes the test, or none; with one, all are forgotten.
    std::optional<X_AssetEventTriggered> Evaluate(const std::function<bool(const X_AssetEventTriggered&)>& test);
    void TryUpdateBlackboardVariable(const X_AssetEventTriggered& event);
    void Reset() { eventTriggered.clear(); }

private:
    void OnEventTriggered(X_AssetEvent& channel);

    X_AssetEvent* channel;
    Handler<X_AssetEvent&> handler;
    Node* node = nullptr;
    int targetSlot = -1;
    /// The caught events, oldest first.
    std::vector<X_AssetEventTriggered> eventTriggered;
    Ref<X_Asset> expectedSource;
    std::string expectedSourceSlug;
    bool hasExpectedSource = false;
    bool specific = false;
    bool keepAll = false;
};

/// What every node of the library shares: its asset, its validator, and a reset at each start. The validator only
/// remembers which asset an object is, so it stays from one start to the next.
class TavrikNodeState {
public:
    X_Asset* Source(const Node& node);
    XAssetValueValidator& Validator(const Node& node);

protected:
    // The asset first, so that what the validator's memory of the last asset keeps for the updates of a node that runs
    // for many frames shares a line.
    Ref<X_Asset> source;
    bool sourceFound = false;
    std::optional<XAssetValueValidator> validator;
};

/// A leaf that acts or waits.
class TavrikActionNode : public Node, public TavrikNodeState {
public:
    NodeStatus OnStart() override {
        Reset();
        return NodeStatus::Running;
    }
    virtual void Reset() { evtHandler.reset(); }
    std::string GetNodeName() const { return Type().displayName; }
    X_Asset* Source() { return TavrikNodeState::Source(*this); }
    XAssetValueValidator& Validator() { return TavrikNodeState::Validator(*this); }

    /// The slot's asset, or false with the validator's message.
    bool AssetIn(int slot, X_Asset*& asset) { return Validator().IsValidXAsset(*this, slot, asset); }
    /// False, with a toast, when the slot holds a number that is not finite.
    bool IsFinite(int slot);
    /// The agent component that owns the graph, to own listeners.
    Object& ListenerOwner() const;

protected:
    std::unique_ptr<WaitForXAssetEvent> evtHandler;
};

/// Runs one child at a time, for nodes with child ports.
class NodeRunner {
public:
    explicit NodeRunner(GraphModule& graph) : graph(&graph) {}

    NodeStatus StartNode(Node* node);
    bool EndNode();
    NodeStatus Update() { return EndNode() ? NodeStatus::Success : NodeStatus::Running; }
    bool IsCurrentNodeStillRunning() const;

private:
    GraphModule* graph;
    Node* currentExecutingNode = nullptr;
};

/// A node with child ports.
class TavrikCompositeNode : public Node, public TavrikNodeState {
public:
    NodeStatus OnStart() override {
        Reset();
        return NodeStatus::Running;
    }
    virtual void Reset() { nodeRunner.reset(); }
    X_Asset* Source() { return TavrikNodeState::Source(*this); }
    XAssetValueValidator& Validator() { return TavrikNodeState::Validator(*this); }
    NodeRunner& Runner() {
        if (!nodeRunner) {
            nodeRunner = std::make_unique<NodeRunner>(Module());
        }
        return *nodeRunner;
    }
    Node* Port(std::size_t index) const { return index < Children().size() ? Children()[index] : nullptr; }

protected:
    std::unique_ptr<NodeRunner> nodeRunner;
};

/// The "specific" switch: the asset alone, or every registered asset of its slug, in registry order.
struct SpecificExecutionHelper {
    static std::vector<Ref<X_Asset>> GetAssetList(X_Asset* asset, bool specific);
    static void Execute(X_Asset* asset, const std::function<void(X_Asset&)>& action, bool specific);
};

}  // namespace tavrik
