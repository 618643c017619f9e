/*
 * Lets a graph wait for something to happen to an asset, and holds one action that changes a
 * character's AI behaviour. The common base checks the target, subscribes to a hub event in its
 * first update and then asks its listener in each later one; derived classes mainly choose the
 * event and say whether only the very target counts. Conditions with the usual slots are rows of
 * one table, and registration builds their slot lists from it. Slot positions and enumeration
 * values are used as plain numbers, so their order matters throughout.
 */
#include "assets/model/x_asset.h"
#include "assets/model/x_asset_event_listener.h"
#include "behaviours/ai/ai_behavior_type.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/ui/text/rich_text.h"

// Conditions that wait until an asset, or any of its kind, raises an event of the hub.
namespace tavrik::BehaviourNodes {
namespace {

using Hub = X_AssetEventListener;

// In the two-valued enumerations used with When, the value 0 selects its first event and 1 its
// second, so the order here must match the order of the template arguments.
enum class WeaponScopeState { scopes, unscopes };
enum class MountState { mounts, dismounts };
enum class InventoryState { opened, closed };
enum class GroundedState { grounded, ungrounded };
enum class EquipmentState { equip, unequip };
enum class DialogueState { starts, ends };
enum class DamageState { deals, takes };
// The values are positions in the table of SetBehavior; a new one needs an entry there and a wider
// range check.
enum class AIBehaviorNodeTypes { Default, Guard, Roam, Follow, Flee, Deathmatch };

/// Waits for its channel; with the specific switch off, any asset of the target's slug will do.
class XAssetEventCondition : public TavrikActionNode {
public:
    static constexpr int Target = 0;

    // Only checks the target. Nothing is subscribed yet, so an event raised between this start and
    // the first update is not heard.
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        return AssetIn(Target, asset) ? NodeStatus::Running : NodeStatus::Failure;
    }

    // The target is looked up again in each update, and a variable that has become empty ends the
    // wait with Failure, even if the listener already holds an event. WhenDies and WhenPickUpState
    // override this for that reason.
    NodeStatus OnUpdate() override {
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        return GetEventEvaluation(*asset);
    }

    // Without its listener the next run subscribes afresh, so events from between two runs do not
    // count.
    void Reset() override {
        TavrikActionNode::Reset();
        evtListener.reset();
    }

protected:
    // By default any asset of the target's kind will do. A condition with a "Specific" slot
    // overrides this to read it.
    virtual bool SpecificAsset() { return false; }
    // Asked only when a listener is made.
    virtual X_AssetEvent& GetXAssetEvent() = 0;

    /// Subscribes in the first update of a run, so only later events count.
    NodeStatus GetEventEvaluation(X_Asset& asset) {
        // Event, target and switch are read here once per listener, so changing an option during
        // the wait takes effect only after a Reset. As this update returns Running, the condition
        // can succeed in its second update at the earliest.
        if (!evtListener) {
            evtListener = std::make_unique<WaitForXAssetEvent>(GetXAssetEvent(), &asset, SpecificAsset(), this, Target,
                                                               ListenerOwner());
            return NodeStatus::Running;
        }
        return evtListener->Evaluate();
    }

    /// The condition's listener, dropped at each start.
    std::unique_ptr<WaitForXAssetEvent> evtListener;
};

// Fixes the slot positions of the family: target 0, switch 1, option 2. The registration loop
// builds its lists in this order.
class WhenSpecificXAssetEventCondition : public XAssetEventCondition {
public:
    static constexpr int Specific = 1;
    static constexpr int Option = 2;

protected:
    bool SpecificAsset() override { return Bool(Specific); }
};

/// A member of the family: one channel, or one for each value of its option.
template <X_AssetEvent* First, X_AssetEvent* Second = nullptr>
class When : public WhenSpecificXAssetEventCondition {
protected:
    // With a single event the option is not read at all, as such a node has no third slot. With
    // two, 1 selects the second and every other number the first: for On Equip, 0 waits for
    // equipping, 1 for unequipping, and a stray 5 for equipping again.
    X_AssetEvent& GetXAssetEvent() override {
        if constexpr (Second != nullptr) {
            if (Int(Option) == 1) {
                return *Second;
            }
        }
        return *First;
    }
};

// Succeeds in two steps: it hears the death, then waits until the target's object is gone. Say the
// death is heard in update 5 and the object disappears before update 9: updates 5 to 8 give
// Running and update 9 gives Success.
class WhenDies : public When<&Hub::OnXAssetDie> {
public:
    NodeStatus OnUpdate() override {
        // Has to come before the base's update, which would answer Failure once the target is
        // gone, just when this condition should succeed.
        if (hasSucceeded) {
            // Until the target is gone: a despawned enemy empties the variable.
            return ObjectIn(Target) ? NodeStatus::Running : NodeStatus::Success;
        }
        const NodeStatus status = When::OnUpdate();
        if (status == NodeStatus::Success) {
            // The event is used up here, so the flag is the only thing that remembers the death in
            // later updates.
            hasSucceeded = true;
            return NodeStatus::Running;
        }
        return status;
    }
    void Reset() override {
        When::Reset();
        // Otherwise the next run would skip the wait for a death and only look whether the object
        // is there.
        hasSucceeded = false;
    }

private:
    bool hasSucceeded = false;
};

class WhenPickUpState : public When<&Hub::OnXAssetPickedUp> {
public:
    // Asks the listener before the target is checked. The base would fail on a target that has
    // left the scene and the pickup would be lost.
    NodeStatus OnUpdate() override {
        // A picked-up asset may leave the scene in the same frame.
        if (evtListener && evtListener->HasEvent()) {
            return evtListener->Evaluate();
        }
        return When::OnUpdate();
    }
};

// Has no switch, so it keeps the base's default: any asset of the target's slug can answer. Its
// option therefore sits in slot 1, not 2.
class WhenDoorStateChanges : public XAssetEventCondition {
    static constexpr int State = 1;

protected:
    X_AssetEvent& GetXAssetEvent() override {
        // Follows DoorOption, where `open` is 0 and `closed` is 1; any number but 1 waits for
        // opening.
        return Int(State) == 1 ? Hub::OnXAssetDoorClosed : Hub::OnXAssetDoorOpened;
    }
};

// Stands outside the family because it has no target: its only slot is the option, and the
// listener is made without an asset. The wait runs as in the base class, with the first update
// subscribing and later ones asking.
class WhenInventoryStateChanges : public TavrikActionNode {
    static constexpr int State = 0;

public:
    NodeStatus OnUpdate() override {
        if (!evtHandler) {
            evtHandler = std::make_unique<WaitForXAssetEvent>(
                Int(State) == 1 ? Hub::OnXAssetCloseInventory : Hub::OnXAssetOpenInventory, ListenerOwner());
            return NodeStatus::Running;
        }
        return evtHandler->Evaluate();
    }
};

class WhenInteractsWithTarget : public XAssetEventCondition {
    static constexpr int Specific = 1;
    static constexpr int Action = 2;

protected:
    bool SpecificAsset() override { return Bool(Specific); }
    X_AssetEvent& GetXAssetEvent() override {
        // Held to 0 to 4 before the cast, so a stray 9 is treated as 4.
        const int action = std::clamp(Int(Action), 0, 4);
        return Hub::GetInteractEventFor(static_cast<ObjectInteractionType>(action));
    }
};

// Does all its work in OnStart and finishes there, so it needs no update.
class SetBehavior : public TavrikActionNode {
    enum Slots { Character, Behavior };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Character, asset)) {
            return NodeStatus::Failure;
        }
        X_AI* ai = asset->GetComponent<X_AI>().Get();
        // An asset without an AI part cannot take a behaviour. The creator is shown which variable
        // of which graph is meant, and the node fails without changing anything.
        if (!ai) {
            const Variable* variable = VariableOf(Character);
            BehavioursErrorToastHelper::ShowErrorMessage(
                "The referenced object on variable " + EscapeRichText(variable ? variable->name : "Character") +
                " of " + EscapeRichText(Source() ? Source()->Name : std::string()) +
                " is not a valid for Set Behavior, please reference a character.");
            return NodeStatus::Failure;
        }
        // Translates the node's number into the AI's own type, in the order of
        // AIBehaviorNodeTypes: 1 (Guard) gives StandGuard and 3 (Follow) gives AutoDefendPlayer.
        static constexpr AiBehaviorType Types[] = {AiBehaviorType::Default,    AiBehaviorType::StandGuard,
                                                   AiBehaviorType::RandomRoam, AiBehaviorType::AutoDefendPlayer,
                                                   AiBehaviorType::Flee,       AiBehaviorType::Deathmatch};
        const int behaviour = Int(Behavior);
        // Tested before the table is indexed. A number outside 0 to 5 fails and leaves the
        // character's behaviour as it was.
        if (behaviour < 0 || behaviour > 5) {
            return NodeStatus::Failure;
        }
        // The choice is stored on the AI as well as passed to CreateBehaviour, so both have to be
        // given the same type.
        ai->CustomAiBehavior = Types[behaviour];
        ai->CreateBehaviour(Types[behaviour], true);
        return NodeStatus::Success;
    }
};

// One row of the registration table. The option and its enumeration are either both set or both
// null, since the loop tests only the first of them.
struct Member {
    Info info;
    const char* option;  ///< The option's slot and enumeration, or null.
    const char* enumeration;
    std::function<std::unique_ptr<Node>()> make;
};

// Wraps the node's class in a factory, because the rows hold different classes and the loop that
// registers them no longer knows which.
template <class T>
std::function<std::unique_ptr<Node>()> Make() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

// The names given to the enumerations are the ones the slots refer to. "DoorState" is used here
// too, but BehaviourNodes::Register has registered it before it calls the families.
void RegisterEventConditionNodes() {
    GraphEnums::Register<WeaponScopeState>("WeaponScopeState");
    GraphEnums::Register<MountState>("MountState");
    GraphEnums::Register<InventoryState>("InventoryState");
    GraphEnums::Register<ObjectInteractionType>("ObjectInteractionType");
    GraphEnums::Register<GroundedState>("GroundedState");
    GraphEnums::Register<EquipmentState>("EquipmentState");
    GraphEnums::Register<DialogueState>("DialogueState");
    GraphEnums::Register<DamageState>("DamageState");
    GraphEnums::Register<AIBehaviorNodeTypes>("AIBehaviorNodeTypes");
    // A further condition with a target, a switch and at most one option needs only a row here;
    // its When arguments must be in the order of its enumeration's values.
    const Member members[] = {
        {{"6cd93e5b655ee899c630875cabe3f3aa", "WhenWeaponScopeState", "On Weapon Scope", "Conditions",
          "Icons/icon-onscope", "When object scopes/unscopes.",
          "When [target] (specific [specific] ) [weaponScopeState]"},
         "WeaponScopeState",
         "WeaponScopeState",
         Make<When<&Hub::OnXAssetStartScopeWeapon, &Hub::OnXAssetEndScopeWeapon>>()},
        {{"bdaf60df36f1893c0bc249535727654d", "WhenMountState", "On Mount", "Conditions", "Icons/icon-onmount",
          "When object mounts/unmounts.", "When [target] (specific [specific] ) [mountState]"},
         "MountState",
         "MountState",
         Make<When<&Hub::OnXAssetMount, &Hub::OnXAssetDismount>>()},
        {{"0e44462e495d4417f0bea5c6bb2e9e9b", "WhenJumpState", "On Jump", "Conditions", "Icons/icon-onjump",
          "When object jumps.", "When [target] (specific [specific] ) jumps"},
         nullptr,
         nullptr,
         Make<When<&Hub::OnXAssetJump>>()},
        {{"dfd2252f551b5b939554c87ee9a068d8", "WhenInteractsWithTarget", "On Interact", "Conditions",
          "Icons/icon-oninteract", "When player interacts with an object.",
          "When [action] with [target] (specific [specific] )"},
         "Action",
         "ObjectInteractionType",
         Make<WhenInteractsWithTarget>()},
        {{"38c674514da0540b9b935e76282aad92", "WhenRegenerateHealthState", "On Health Regeneration", "Conditions",
          "Icons/icon-onhealthregen", "When object is regenerating health.",
          "When [target] (specific [specific] ) regenerates health"},
         nullptr,
         nullptr,
         Make<When<&Hub::OnXAssetGainHealthpoints>>()},
        {{"684a37c017ace15b439f70a0ffb334b6", "WhenGroundedChanged", "On Ground", "Conditions", "Icons/icon-onground",
          "When objects in grounded/ungrounded.", "When [target] (specific [specific] ) becomes [groundState]"},
         "GroundState",
         "GroundedState",
         Make<When<&Hub::OnXAssetBecomesGrounded, &Hub::OnXAssetBecomesUngrounded>>()},
        {{"68dbd68fc00476cf886467265a5a0e1f", "WhenEquipmentState", "On Equip", "Conditions", "Icons/icon-onequip",
          "When item is equipped/unequipped.", "When [target] (specific [specific] ) [equipmentState] an item"},
         "EquipmentState",
         "EquipmentState",
         Make<When<&Hub::OnXAssetEquip, &Hub::OnXAssetUnequip>>()},
        {{"0efa4e67751829041b610c5f50cd5e75", "WhenPickUpState", "On Pickup", "Conditions", "Icons/icon-onpickup",
          "When object is picked up.", "When [target] (specific [specific] ) is picked up"},
         nullptr,
         nullptr,
         Make<WhenPickUpState>()},
        {{"7d8388612580bddb2a209d35e231b46a", "WhenReloadWeaponState", "On Reload", "Conditions", "Icons/icon-onreload",
          "When object is reloading.", "When [target] (specific [specific] ) reloads their weapon"},
         nullptr,
         nullptr,
         Make<When<&Hub::OnXAssetReloadWeapon>>()},
        {{"ee47e6473c924807418d25b5a861e0ce", "WhenWeaponChangesState", "On Weapon change", "Conditions",
          "Icons/icon-onweaponchange", "When object changes weapon.",
          "When [target] (specific [specific] ) changes weapon"},
         nullptr,
         nullptr,
         Make<When<&Hub::OnXAssetWeaponChanged>>()},
        {{"5e7dbcf9abc974861be5aa5445fa23b6", "WhenDies", "On Death", "Conditions", "Icons/icon-ondeath",
          "When object is dead.", "When [target] (specific [specific] ) dies"},
         nullptr,
         nullptr,
         Make<WhenDies>()},
        {{"7caf98db60292d38aea57614a4193a2c", "WhenDialogueState", "On Dialog", "Conditions", "Icons/icon-ondialog",
          "When object dialog starts/ends.", "When [target] (specific [specific] ) dialogue [dialogueState]"},
         "DialogueState",
         "DialogueState",
         Make<When<&Hub::OnXAssetDialogueStart, &Hub::OnXAssetDialogueEnd>>()},
        {{"4d36242f62aa956646e9046ec249acbc", "WhenDashes", "On Dash", "Conditions", "Icons/icon-ondash",
          "When object is dashing.", "When [target] (specific [specific] ) dashes"},
         nullptr,
         nullptr,
         Make<When<&Hub::OnXAssetDash>>()},
        {{"103efee4811eec6006af841f6d79a4a3", "WhenDamageState", "On Damage", "Conditions", "Icons/icon-onhit",
          "When object deals/takes damage", "When [target] (specific [specific] ) [damageState] damage"},
         "DamageState",
         "DamageState",
         Make<When<&Hub::OnXAssetDealsDamage, &Hub::OnXAssetTakeDamage>>()},
        {{"da0ab7e799a7a8a504d7da44a82a0d2a", "WhenAttacks", "On Attack", "Conditions", "Icons/icon-onattack",
          "When object is attacking.", "When [target] (specific [specific] ) attacks"},
         nullptr,
         nullptr,
         Make<When<&Hub::OnXAssetAttack>>()},
    };
    // Each row gets the target and the switch, then the option if it has one. On Mount ends up
    // with Target, Specific and MountState, On Jump with the first two only. The option thus lands
    // in position 2, where Option and Action read it.
    for (const Member& member : members) {
        std::vector<SlotSpec> slots{ObjectSlot("Target"), BoolSlot("Specific")};
        if (member.option) {
            slots.push_back(EnumSlot(member.option, member.enumeration));
        }
        Add(member.info, std::move(slots), member.make);
    }
    // The interaction's option comes before its target in the story, but its slots keep the family's order.
    Add<WhenInventoryStateChanges>(
        {"79a48a23782121f145758af9958c8214", "WhenInventoryStateChanges", "On Inventory change", "Conditions",
         "Icons/icon-oninventory", "When inventory is opened/closed.", "When the inventory is [inventoryState]"},
        {EnumSlot("InventoryState", "InventoryState")});
    // Registered apart from the table, as the loop would put a "Specific" slot where this class
    // expects its state.
    Add<WhenDoorStateChanges>({"21bd1e45f3f1577af65d1b9fbf0bb4f3", "WhenDoorStateChanges", "On Door", "Conditions",
                               "Icons/icon-ondoor", "When door/gate is open/closed.", "When [target] door [doorState]"},
                              {ObjectSlot("Target"), EnumSlot("DoorState", "DoorState")});
    // The enumeration named for the second slot has to be the one whose order the behaviour table
    // follows.
    Add<SetBehavior>(
        {"e94592e596b3ce17aba65e9f9799071c", "SetBehavior", "Change Behavior", "Action", "Icons/icon-behavior",
         "Change the behavior of an object.", "Change [Character] behavior to [behavior]"},
        {ObjectSlot("Character"), EnumSlot("Behavior", "AIBehaviorNodeTypes")});
}

}  // namespace tavrik::BehaviourNodes
