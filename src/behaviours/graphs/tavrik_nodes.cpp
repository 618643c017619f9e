/*
 * Supports the behaviour nodes while they run: it checks the assets they are given, reports
 * mistakes as alerts, waits for asset events and runs child nodes. TavrikNodeState finds a node's
 * asset and makes its validator on first use, then keeps both. The validator and the finite check
 * send their messages to BehavioursErrorToastHelper, which gathers them into one alert.
 * WaitForXAssetEvent collects events in its handler as they fire, and a later Evaluate takes them
 * out, so an event that fires between two evaluations is not lost.
 */
#include "behaviours/graphs/tavrik_nodes.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/model/x_assets.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/ui/text/rich_text.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
namespace {

std::string NameOf(const X_Asset* asset) {
    // Escaped because the name goes into rich text, where a tag inside it would otherwise take
    // effect.
    return asset ? EscapeRichText(asset->Name) : std::string();
}

}  // namespace

void BehavioursErrorToastHelper::ShowErrorMessage(const std::string& message) {
    const double now = Clock::UnscaledNow();
    // While the last alert is still up, a message that it already contains is dropped without
    // prolonging it, and a new message joins the list. Once the time has run out, the list starts
    // afresh.
    if (now < lastShownTime + TimeShowingAlert) {
        if (std::ranges::find(messages, message) != messages.end()) {
            return;
        }
    } else {
        messages.clear();
    }
    ShowAlerts(message, now);
}

void BehavioursErrorToastHelper::ShowAlerts(const std::string& message, double now) {
    // In play mode the message is neither shown nor recorded, so shownCount and lastShownTime stay
    // as they are.
    if (TavrikGameState::IsAvailable() && TavrikGameState::IsPlayMode()) {
        return;
    }
    messages.push_back(message);
    std::string text;
    for (const std::string& line : messages) {
        text += (text.empty() ? "" : "\n") + line;
    }
    UiManager::ShowAlert(text, TimeShowingAlert, AlertNotificationTypeEnum::Error, false, false);
    ++shownCount;
    // The time counts from the newest message, so each added line keeps the whole list together
    // for another TimeShowingAlert.
    lastShownTime = now;
}

XAssetValueValidator::XAssetValueValidator(std::string nodeName, X_Asset* source)
    : source(source), nodeName(std::move(nodeName)) {}

bool XAssetValueValidator::FindXAsset(const Node& node, int slot, const Variable* variable, const GraphValue& value,
                                      X_Asset*& asset) {
    // Cleared first, so that a false result comes with a null asset.
    asset = nullptr;
    if (!IsSet(node, slot, variable, value)) {
        return false;
    }
    const Object* object = AsObject(value);
    // The map spares the component search when the same object comes up again. An entry whose
    // asset no longer tests true is passed over, and the asset is looked up and stored anew.
    if (const auto cached = assetMap.find(object); cached != assetMap.end() && cached->second) {
        asset = cached->second;
        Remember(object, asset);
        return true;
    }
    const auto* sceneObject = dynamic_cast<const SceneObject*>(object);
    X_Asset* found = sceneObject ? sceneObject->GetComponent<X_Asset>().Get() : nullptr;
    // A value that is set but has no X_Asset fails without a message; only an unset value has been
    // reported, by IsSet.
    if (!found) {
        return false;
    }
    assetMap[object] = found;
    Remember(object, found);
    asset = found;
    return true;
}

void XAssetValueValidator::Remember(const Object* object, X_Asset* asset) {
    lastObject.Set(object);
    // The object is dereferenced, so it must not be null. FindXAsset keeps to that, as it stores
    // an entry only for an object on which it found an asset.
    lastObjectId = object->InstanceId();
    lastAsset.Set(asset);
}

bool XAssetValueValidator::IsSet(const Node& node, int slot, const Variable* variable, const GraphValue& value) {
    // A variable counts as an object by its type or by the value it holds; without a variable, the
    // slot's declared type decides. The two cases need different tests, because an ObjectValue
    // with nothing in it is not monostate and would pass for set.
    const bool isObject = variable ? variable->type.IsObject() || std::holds_alternative<ObjectValue>(value)
                                   : node.Type().slots[static_cast<std::size_t>(slot)].type.IsObject();
    if (isObject ? AsObject(value) != nullptr : !std::holds_alternative<std::monostate>(value)) {
        return true;
    }
    if (!variable || variable->name.empty()) {
        BehavioursErrorToastHelper::ShowErrorMessage(
            Format("One variable from node <b>{0}</b> from <b>{1}</b> is not set. Please add a reference on the "
                   "Behavior panel.",
                   EscapeRichText(nodeName), NameOf(source)));
    } else {
        BehavioursErrorToastHelper::ShowErrorMessage(
            Format("The variable named <b>{0}</b> from <b>{1}</b> is not set. Please add a reference on the Behavior "
                   "panel.",
                   EscapeRichText(variable->name), NameOf(source)));
    }
    return false;
}

bool XAssetValueValidator::IsValidReference(const Object* object, const std::string& message) {
    // An empty message makes this a silent check.
    if (!object && !message.empty()) {
        BehavioursErrorToastHelper::ShowErrorMessage(message);
    }
    return object != nullptr;
}

void XAssetValueValidator::ShowMissingPart(const Node& node, int slot, const std::string& request) {
    const Variable* variable = node.VariableOf(slot);
    const std::string name = variable ? variable->name : node.Type().slots[static_cast<std::size_t>(slot)].name;
    BehavioursErrorToastHelper::ShowErrorMessage(MissingPartMessage(name, source.Get(), nodeName, request));
}

std::string XAssetValueValidator::MissingPartMessage(const std::string& variable, const X_Asset* source,
                                                     const std::string& nodeName, const std::string& request) {
    return "The referenced object on variable <b>" + EscapeRichText(variable) + "</b> of <b>" + NameOf(source) +
           "</b> is not a valid for <b>" + EscapeRichText(nodeName) + "</b>, " + request;
}

WaitForXAssetEvent::WaitForXAssetEvent(X_AssetEvent& channel, X_Asset* expected, bool specific, Node* node,
                                       int targetSlot, Object& owner, bool keepAll)
    : channel(&channel),
      node(node),
      targetSlot(targetSlot),
      expectedSource(expected),
      expectedSourceSlug(expected ? expected->slug : std::string()),
      hasExpectedSource(expected != nullptr),
      specific(specific),
      keepAll(keepAll) {
    // The handler captures this, so the destructor has to remove it. The removal goes through the
    // stored channel pointer, so the channel must outlive the wait.
    handler = Handler<X_AssetEvent&>(&owner, [this](X_AssetEvent& fired) { OnEventTriggered(fired); });
    channel.AddListener(handler);
}

WaitForXAssetEvent::WaitForXAssetEvent(X_AssetEvent& channel, Object& owner)
    : WaitForXAssetEvent(channel, nullptr, false, nullptr, -1, owner) {}

WaitForXAssetEvent::~WaitForXAssetEvent() {
    channel->RemoveListener(handler);
}

void WaitForXAssetEvent::OnEventTriggered(X_AssetEvent& fired) {
    X_Asset* source = fired.Source.Get();
    bool matches = false;
    // Without keepAll, a wait that has no expected source, or whose source has gone, takes any
    // event. With keepAll the test stays strict: a specific wait whose asset has gone matches
    // nothing, while the others compare the slug stored at construction, which outlasts the asset.
    if (!keepAll && (!hasExpectedSource || !expectedSource)) {
        matches = true;
    } else if (specific) {
        matches = source && source == expectedSource.Get();
    } else {
        matches = source && source->slug == expectedSourceSlug;
    }
    if (!matches) {
        return;
    }
    // Without keepAll only the latest matching event is held; with it, they queue in the order
    // they fired.
    if (!keepAll) {
        eventTriggered.clear();
    }
    eventTriggered.push_back({source, fired.Parameter});
}

NodeStatus WaitForXAssetEvent::Evaluate() {
    if (eventTriggered.empty()) {
        return NodeStatus::Running;
    }
    // Copied before the clear, which destroys the element that back() refers to.
    const X_AssetEventTriggered event = eventTriggered.back();
    eventTriggered.clear();
    TryUpdateBlackboardVariable(event);
    return NodeStatus::Success;
}

std::optional<X_AssetEventTriggered> WaitForXAssetEvent::Evaluate(
    const std::function<bool(const X_AssetEventTriggered&)>& test) {
    // The oldest event that passes is taken, and the rest are discarded, including later ones that
    // were not tested. If none passes, the list stays and the same events are tested again next
    // time.
    for (const X_AssetEventTriggered& event : eventTriggered) {
        if (test(event)) {
            const X_AssetEventTriggered found = event;
            TryUpdateBlackboardVariable(found);
            eventTriggered.clear();
            return found;
        }
    }
    return std::nullopt;
}

void WaitForXAssetEvent::TryUpdateBlackboardVariable(const X_AssetEventTriggered& event) {
    // A specific wait already knows its asset, so only a wait by slug or for any source reports
    // back which asset fired.
    if (specific || !node || targetSlot < 0 || !event.Source) {
        return;
    }
    Variable* variable = node->VariableOf(targetSlot);
    // Only an empty variable is filled, so an object assigned earlier is not replaced by a later
    // event.
    if (variable && !AsObject(variable->value)) {
        Rewrite(variable->value, ObjectValue{Ref<Object>(event.Source->sceneObject)});
    }
}

X_Asset* TavrikNodeState::Source(const Node& node) {
    // A flag instead of a null test, so that an owner without an X_Asset is searched once and the
    // null answer is kept.
    if (!sourceFound) {
        SceneObject* owner = node.Owner();
        source = owner ? owner->GetComponent<X_Asset>() : nullptr;
        sourceFound = true;
    }
    return source.Get();
}

XAssetValueValidator& TavrikNodeState::Validator(const Node& node) {
    if (!validator) {
        validator.emplace(node.Type().displayName, Source(node));
    }
    return *validator;
}

bool TavrikActionNode::IsFinite(int slot) {
    if (IsFiniteValue(Read(slot))) {
        return true;
    }
    // The message names the variable linked to the slot, or the slot itself when its value does
    // not come from a variable.
    const Variable* variable = VariableOf(slot);
    const std::string name = variable ? variable->name : Type().slots[static_cast<std::size_t>(slot)].name;
    BehavioursErrorToastHelper::ShowErrorMessage(Format("The value of <b>{0}</b> in <b>{1}</b> is not a finite number.",
                                                        EscapeRichText(name), EscapeRichText(GetNodeName())));
    return false;
}

Object& TavrikActionNode::ListenerOwner() const {
    SceneObject* owner = Owner();
    if (!owner) {
        throw std::logic_error("A graph without an owner cannot listen to events");
    }
    return *owner;
}

NodeStatus NodeRunner::StartNode(Node* node) {
    // Ending a finished node takes up the whole call. If A has finished, StartNode(B) ends A and
    // returns Success without starting B; the next StartNode(B) starts it.
    if (EndNode()) {
        return NodeStatus::Success;
    }
    currentExecutingNode = node;
    if (!node) {
        return NodeStatus::Failure;
    }
    return graph->StartNode(node);
}

bool NodeRunner::EndNode() {
    // True is returned only when this call ended a finished node; no node, or one still running,
    // gives false.
    if (!currentExecutingNode || IsCurrentNodeStillRunning()) {
        return false;
    }
    graph->EndNode(currentExecutingNode);
    // Forgotten at once, so that a second call does not end the same node again.
    currentExecutingNode = nullptr;
    return true;
}

bool NodeRunner::IsCurrentNodeStillRunning() const {
    // Waiting counts as running too, since such a node has not finished and must not be ended yet.
    return currentExecutingNode && (currentExecutingNode->Status() == NodeStatus::Running ||
                                    currentExecutingNode->Status() == NodeStatus::Waiting);
}

std::vector<Ref<X_Asset>> SpecificExecutionHelper::GetAssetList(X_Asset* asset, bool specific) {
    if (!asset) {
        return {};
    }
    if (specific) {
        return {asset};
    }
    std::vector<Ref<X_Asset>> assets;
    for (X_Asset* other : X_Assets::Assets.Values()) {
        // The search covers registered assets only, so the given asset is in its own list only if
        // it is registered.
        if (other && other->slug == asset->slug) {
            assets.emplace_back(other);
        }
    }
    return assets;
}

void SpecificExecutionHelper::Execute(X_Asset* asset, const std::function<void(X_Asset&)>& action, bool specific) {
    // The list is complete before the first action runs, so an action may add or remove assets
    // without disturbing a walk over X_Assets::Assets. Each reference is tested just before its
    // use, as an earlier action may have destroyed that asset.
    for (const Ref<X_Asset>& each : GetAssetList(asset, specific)) {
        if (each) {
            action(*each);
        }
    }
}

}  // namespace tavrik
