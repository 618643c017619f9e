/*
 * Turns game rules into graph nodes, which work in OnStart or OnUpdate and report Running, Success
 * or Failure. A node that acts on an asset resolves the reference first, refuses it if a part it
 * needs is absent, and only then makes its change. Nodes with a Specific slot pass a callback to
 * SpecificExecutionHelper, and that callback looks at the parts of the asset it is handed rather
 * than relying on the first check. Slot values are read when needed, so little is kept between
 * calls apart from the event handler and the wait timer. RegisterGameRuleNodes ties each class to
 * its texts and slots.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/model/x_assets.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "core/facades/tavrik_game_events.h"
#include "engine/io/json.h"
#include "engine/ui/text/rich_text.h"
#include "game/play/game_manager.h"
#include "multiplayer/sync/x_asset_networking.h"

// The rules of a game: its start and end, time, teams, points, damage, destruction, inventories and doors.
namespace tavrik::BehaviourNodes {
namespace {

// EndGame tests only for win, so any other value in the slot is handled as loose.
enum class EndGameType { win, loose };

// An asset without a Networking part counts as not being a player's, so callers need no null check
// of their own.
bool IsPlayersAsset(const X_Asset& asset) {
    return asset.Networking && asset.Networking->IsPlayer;
}

// Waits for the start event by handing each update to an event handler. Each OnStart makes a fresh
// handler, which replaces and frees the one before it.
class GameStartAction : public TavrikActionNode {
public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        evtHandler = std::make_unique<WaitForXAssetEvent>(GameManager::OnStartGameEvent, ListenerOwner());
        return NodeStatus::Running;
    }
    // Until OnStart has made a handler there is nothing to evaluate, and the node fails instead of
    // dereferencing null.
    NodeStatus OnUpdate() override { return evtHandler ? evtHandler->Evaluate() : NodeStatus::Failure; }
};

// Measures the wait against the clock instead of adding up frame times, so the node can sleep
// through updates and still end on time. With 5 seconds started at 100, it sleeps until 105, and
// the update there finds 5 < 5 false and succeeds.
class WaitAction : public TavrikActionNode {
public:
    enum Slots { SecondsToWait };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        // Set before Doze, which computes the waking time from it.
        startedAt = Now();
        timer = 0;
        // An infinite wait would never end, and NaN would fail both the test below and the one in
        // OnUpdate, so both are refused here.
        if (!IsFinite(SecondsToWait)) {
            return NodeStatus::Failure;
        }
        // Zero or a negative time finishes at once, without a sleep or an update.
        if (Float(SecondsToWait) <= 0) {
            return NodeStatus::Success;
        }
        Doze();
        return NodeStatus::Running;
    }
    NodeStatus OnUpdate() override {
        timer = static_cast<float>(Now() - startedAt);
        // The slot is read again on each update, so a wait held in a variable can grow or shrink
        // while it runs.
        if (Now() - startedAt < Float(SecondsToWait)) {
            Doze();
            return NodeStatus::Running;
        }
        return NodeStatus::Success;
    }
    void WriteRecord(Json& record) const override {
        Node::WriteRecord(record);
        record["Record"] = "TimerNodeSaveData";
        // Asleep, it is as far as its updates would have taken it.
        record["Timer"] = Status() == NodeStatus::Running ? static_cast<float>(Now() - startedAt) : timer;
    }
    // Moves the start back by the time already waited, because the clock may read differently
    // after loading. A record with 2 seconds, applied when Now() is 300, gives a start of 298, and
    // a wait of 5 then ends at 303. A missing or non-finite timer counts as 0, which begins the
    // wait anew.
    void ApplyRecord(const Json& record) override {
        Node::ApplyRecord(record);
        const float saved = record.value("Timer", 0.f);
        timer = std::isfinite(saved) ? saved : 0;
        startedAt = Now() - timer;
        Doze();
    }

private:
    /// A time of its own cannot change meanwhile, so nothing need look before it is up; one in a variable can.
    void Doze() {
        // With a variable in the slot the node does not sleep, and OnUpdate compares against the
        // current value each time.
        if (!VariableOf(SecondsToWait)) {
            SleepUntil(startedAt + Float(SecondsToWait));
        }
    }

    // On the scale of Now(). After loading it is a computed moment, not the one at which OnStart
    // ran.
    double startedAt = 0;
    // Seconds waited as of the last update. It falls behind while the node sleeps, which is why
    // WriteRecord works out the time afresh for a running node.
    float timer = 0;
};

class EndGame : public TavrikActionNode {
public:
    enum Slots { State };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        // With no current player, or one without a Faction part, the own team is taken as Neutral.
        const X_FactionAsset* player = X_Assets::CurrentPlayerAsset.Get();
        const Faction own = player && player->Faction ? player->Faction->Faction() : Faction::Neutral;
        // A win names the player's own team. A loss must name a different one: a player in Good
        // loses to Neutral, and a Neutral player loses to Good, since naming Neutral there would
        // make the player the winner.
        const Faction winner = static_cast<EndGameType>(Int(State)) == EndGameType::win ? own
                               : own == Faction::Neutral                                ? Faction::Good
                                                                                        : Faction::Neutral;
        GameManager::EndGame(GameEndTypes::Default, winner, true);
        return NodeStatus::Success;
    }
};

class WinGame : public TavrikActionNode {
public:
    enum Slots { Team };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        const int team = Int(Team);
        // Only 1 to 8 are cast to a team. Anything else, such as 0 or 9, still ends the game, but
        // with Neutral as the winner.
        GameManager::EndGame(GameEndTypes::Default,
                             team >= 1 && team <= 8 ? static_cast<Faction>(team) : Faction::Neutral, true);
        return NodeStatus::Success;
    }
};

// Unlike WinGame, this node accepts 0 as a team and fails on a number outside 0 to 8 instead of
// falling back to Neutral.
class SetTeam : public TavrikActionNode {
public:
    enum Slots { Agent, Team };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Agent, asset)) {
            return NodeStatus::Failure;
        }
        if (!asset->Faction) {
            const Variable* variable = VariableOf(Agent);
            // The message carries markup of its own, so the variable and source names are escaped
            // to keep their characters from being read as tags. A slot that is not bound to a
            // variable is called "Agent".
            BehavioursErrorToastHelper::ShowErrorMessage(
                "The referenced object on variable " + EscapeRichText(variable ? variable->name : "Agent") + " of " +
                EscapeRichText(Source() ? Source()->Name : std::string()) +
                " is not a valid for <b>Change Team</b>, please reference another object.");
            return NodeStatus::Failure;
        }
        const int team = Int(Team);
        if (team < 0 || team > 8) {
            return NodeStatus::Failure;
        }
        asset->Faction->SetCustomFaction(static_cast<Faction>(team));
        // Comes after the team is set, so that the refresh works with the new one. Health is
        // optional here, and an asset without it still changes team.
        if (asset->Health) {
            asset->Health->RefreshHealthbar(false);
        }
        return NodeStatus::Success;
    }
};

/// "Set Points" and "Compare Points" need a character with progression.
bool CheckProgression(TavrikNodeState& state, const Node& node, int slot, X_FactionAsset*& character) {
    X_Asset* asset = nullptr;
    character = nullptr;
    if (!state.Validator(node).IsValidXAsset(node, slot, asset)) {
        return false;
    }
    character = asset->FactionAsset.Get();
    if (!character) {
        state.Validator(node).ShowMissingPart(node, slot, "please reference a character.");
        return false;
    }
    if (!character->Progression) {
        state.Validator(node).ShowMissingPart(node, slot, "please reference a character with progression.");
        return false;
    }
    return true;
}

// OnStart only checks the target, and the points change in the first OnUpdate. The check is
// repeated there because the reference may have changed in between.
class ChangeUserPoints : public TavrikActionNode {
public:
    enum Slots { Target, Action, Value };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_FactionAsset* character = nullptr;
        return CheckProgression(*this, *this, Target, character) ? NodeStatus::Running : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        X_FactionAsset* character = nullptr;
        if (!CheckProgression(*this, *this, Target, character)) {
            return NodeStatus::Failure;
        }
        X_Progression& progression = *character->Progression;
        // The cast drops any fraction, so 12.7 points count as 12 in the comparison and the
        // difference below.
        const int current =
            static_cast<int>(progression.IsEnabledProgression ? progression.CurrentProgression : GameManager::Score);
        int amount = Int(Value);
        // Progression can only be added to here, so setting a total is turned into a difference.
        // With 30 points, a value of 50 adds 20 and a value of 10 adds -20. Any other action adds
        // the value as it stands.
        if (static_cast<ActionEnum>(Int(Action)) == ActionEnum::to) {
            // Already at the wanted total: returning here also avoids raising a points event for a
            // change of 0.
            if (current == amount) {
                return NodeStatus::Success;
            }
            amount -= current;
        }
        progression.AddProgression(static_cast<float>(amount));
        // For a player's asset the same amount also goes to the player score and is announced as
        // an event. Other characters change only their own progression.
        if (IsPlayersAsset(*character)) {
            GameMechanics::AddPlayerScore(amount);
            TavrikGameEvents::AssetGainedPoints(character, static_cast<float>(amount));
        }
        return NodeStatus::Success;
    }
};

// Picks one of three branches by the target's points and runs it through the runner.
class ComparePoints : public TavrikCompositeNode {
public:
    enum Slots { Target, Value };
    // In the same order as the port names given at registration, since Port is called with these
    // numbers.
    enum Ports { Less, Equal, More };

    NodeStatus OnStart() override {
        TavrikCompositeNode::OnStart();
        X_FactionAsset* character = nullptr;
        return CheckProgression(*this, *this, Target, character) ? NodeStatus::Running : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        X_FactionAsset* character = nullptr;
        // Checked on every update, before the runner is asked, so a target that loses its
        // progression makes the node fail even while a branch is running.
        if (!CheckProgression(*this, *this, Target, character)) {
            return NodeStatus::Failure;
        }
        // While the chosen branch runs nothing is compared, so a change in points does not switch
        // to another branch midway.
        if (Runner().IsCurrentNodeStillRunning()) {
            return NodeStatus::Running;
        }
        // A player's asset is judged by the game score, any other by its own progression.
        // Fractions are dropped first: 7.9 points against a value of 7 take Equal, not More.
        const int points = static_cast<int>(IsPlayersAsset(*character) ? GameManager::Score
                                                                       : character->Progression->CurrentProgression);
        const int value = Int(Value);
        return Runner().StartNode(Port(points < value ? Less : points == value ? Equal : More));
    }
};

class DealDamage : public TavrikActionNode {
public:
    enum Slots { Target, Specific, Value };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        if (!asset->Health) {
            Validator().ShowMissingPart(*this, Target, "please reference another object.");
            return NodeStatus::Failure;
        }
        // Stops NaN or infinity from reaching the hitpoints.
        if (!IsFinite(Value)) {
            return NodeStatus::Failure;
        }
        // Read once, so every asset the callback is given takes the same damage.
        const float damage = Float(Value);
        SpecificExecutionHelper::Execute(
            asset,
            [&](X_Asset& each) {
                // The check above covers only the referenced asset, so the callback tests the one
                // it receives.
                if (each.Health) {
                    each.Health->TakeDamage(damage, 0, Vector3{}, nullptr, true, DamageType::Undefined);
                }
            },
            Bool(Specific));
        return NodeStatus::Success;
    }
};

// Any asset can be destroyed, so no particular part is demanded and no message about one is shown.
class DestroyTarget : public TavrikActionNode {
public:
    enum Slots { Target, Specific };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        SpecificExecutionHelper::Execute(
            asset,
            [](X_Asset& each) {
                // Health that is switched off is never checked for death: such an asset leaves the scene at once.
                if (each.Health && each.Health->IsHealthEnabled()) {
                    // The asset is not removed here. With its hitpoints at 0, the rest is left to
                    // the check for death.
                    each.Health->CurrentHitpoints = 0;
                } else {
                    X_Assets::RemoveAsset(&each, false);
                }
            },
            Bool(Specific));
        return NodeStatus::Success;
    }
};

class ClearInventory : public TavrikActionNode {
public:
    enum Slots { Target, Specific };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        // The referenced asset must be a character with an inventory, while the callback below
        // asks only for an inventory.
        if (!asset->FactionAsset || !asset->Inventory) {
            Validator().ShowMissingPart(*this, Target, "please reference a character.");
            return NodeStatus::Failure;
        }
        SpecificExecutionHelper::Execute(
            asset,
            [](X_Asset& each) {
                if (each.Inventory) {
                    each.Inventory->RemoveAllItems();
                }
            },
            Bool(Specific));
        return NodeStatus::Success;
    }
};

class SetDoor : public TavrikActionNode {
public:
    enum Slots { Target, Specific, State };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        if (!asset->DoorHandle) {
            Validator().ShowMissingPart(*this, Target, "please reference a door/gate.");
            return NodeStatus::Failure;
        }
        // Any option other than open closes the door.
        const bool open = static_cast<DoorOption>(Int(State)) == DoorOption::open;
        SpecificExecutionHelper::Execute(
            asset,
            [open](X_Asset& each) {
                if (!each.DoorHandle) {
                    return;
                }
                // Unlocking comes before the toggle, so that a locked door can be opened. Closing
                // does not lock it again.
                if (open) {
                    each.DoorHandle->Unlock();
                }
                each.DoorHandle->OnDoorToggle(nullptr, open ? tavrik::DoorState::Open : tavrik::DoorState::Closed);
            },
            Bool(Specific));
        return NodeStatus::Success;
    }
};

}  // namespace

// Slot lists follow the order of each class's Slots enum, because the nodes read slots by
// enumerator: in SetDoor, State is 2 and DoorState is the third slot. A slot added or moved in one
// place must be changed in the other too.
void RegisterGameRuleNodes() {
    // The same string is given to the EnumSlot of EndGame below, so the two must stay equal.
    GraphEnums::Register<EndGameType>("EndGameType");
    Add<GameStartAction>({"90f0190624036e380c248ed0286e85af", "GameStartAction", "On Game Start", "Conditions",
                          "Icons/icon-start", "When game starts", "When game starts"},
                         {});
    Add<WaitAction>({"0d783cab60fd446bb4d768334502687a", "WaitAction", "Wait", "Logic", "Icons/icon-time",
                     "Wait for a specified number of seconds.", "Wait for [SecondsToWait] seconds"},
                    {FloatSlot("SecondsToWait")});
    Add<EndGame>({"431622476a5e618fb3d25f971aa28e60", "EndGame", "End Game", "Action", "Icons/icon-win",
                  "End the game session and choose win/lose.", "End Game and [state]"},
                 {EnumSlot("State", "EndGameType")});
    Add<WinGame>({"df00adfec543b3d8133625c0459e7249", "WinGame", "End Game as Team", "Action", "Icons/icon-win",
                  "End the game session and choose a Team that wins.", "End Game as [Team] Team"},
                 {EnumSlot("Team", "FactionColors")});
    Add<SetTeam>({"d0b6db539e84c85abac9e0561c8c4a06", "SetTeam", "Change Team", "Action", "Icons/icon-team",
                  "Changes the Team of a playable object.", "Change [Agent] team to [Team]"},
                 {ObjectSlot("Agent"), EnumSlot("Team", "FactionColors")});
    Add<ChangeUserPoints>(
        {"a242c3cac8877f88648ac88ee29a9e5e", "ChangeUserPoints", "Set Points", "Logic", "Icons/icon-points",
         "Sets the points for a playable object.", "Set [target] points [action] [value]"},
        {ObjectSlot("Target"), EnumSlot("Action", "ActionEnum"), IntSlot("Value")});
    Add<ComparePoints>(
        {"210cd7b4ca1b1ddda7d052d7e28b02d6", "ComparePoints", "Compare Points", "Logic", "Icons/icon-compare",
         "Compare and check if the player has less, equal or more points than an integer.",
         "Compare [target] points with [value]"},
        {ObjectSlot("Target"), IntSlot("Value")}, NodeKind::Composite, {"Less", "Equal", "More"});
    Add<DealDamage>({"3f9d8e52ba2017e7dbfd0df7510c75ac", "DealDamage", "Deal Damage", "Action", "Icons/icon-onhit",
                     "Deal damage to an object.", "[Target] (specific [specific] ) takes [value] damage"},
                    {ObjectSlot("Target"), BoolSlot("Specific"), FloatSlot("Value")});
    Add<DestroyTarget>({"0f46c1b6ff5ec4b58f7755e5eff0cb68", "DestroyTarget", "Destroy", "Action", "Icons/icon-destroy",
                        "Destroys an object.", "Destroy [target] (specific [specific] )"},
                       {ObjectSlot("Target"), BoolSlot("Specific")});
    Add<ClearInventory>(
        {"58af656784d611a42bcc140438418c1d", "ClearInventory", "Clear Inventory", "Action", "Icons/icon-oninventory",
         "Clears the inventory of a playable object.", "Clears the inventory of [target] (specific [specific] )"},
        {ObjectSlot("Target"), BoolSlot("Specific")});
    Add<SetDoor>(
        {"638a593af8901735c6e72d5cbd50ca3f", "SetDoor", "Change Door", "Action", "Icons/icon-ondoor",
         "Change a door/gate to be open or closed.", "Change [target] (specific [specific] ) door to [doorState]"},
        {ObjectSlot("Target"), BoolSlot("Specific"), EnumSlot("DoorState", "DoorState")});
}

}  // namespace tavrik::BehaviourNodes
