#include "behaviours/graphs/x_ai_designer_agent.h"

#include <deque>
#include <set>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/graphs/ai_graph_extensions.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/timing/routines.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/graphs/graph_json.h"
#include "engine/io/json.h"
#include "engine/object/failure.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/task.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/rich_text.h"
#include "savegames/records/play_savegame.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(X_AIDesignerAgent);

namespace {

/// How many turns ahead what an agent's tick reads is asked for: a module's head twice as far, then what its last tick
/// named.
constexpr std::size_t FetchAhead = 4;

/// An agent that ticks, with what a pass needs of it: the pass reads nothing else of an agent that waits, nothing of
/// the agent at all while ticking it comes to ticking its one module, and nothing of that module while its tick comes
/// to updating one node that has a quick way. What the pass reads of every entry lies in its first line.
struct alignas(64) TickEntry {
    /// Null for a gap: an agent leaves the list before it goes.
    X_AIDesignerAgent* agent = nullptr;
    /// Its only module, while its tick comes to that module's; found at `generation` of the modules.
    GraphModule* alone = nullptr;
    std::uint64_t generation = 0;
    /// The seconds that its modules have been ticked, which their nodes count by; it stays where it is.
    double* clock = nullptr;
    /// Ticked again once the clock reaches it; -Infinity when due.
    double wakeAt = -Infinity;
    /// While its module's tick comes to updating one node alone: that node's quick way, which updates it in place of
    /// the module's ticks while the clock is before `quickUntil`, and the lines that the way reads, in the second line.
    double quickUntil = -Infinity;
    QuickUpdate::Update update = nullptr;
    void* quickState = nullptr;
    alignas(64) decltype(QuickUpdate::reads) quickReads;

    bool WillTick(double seconds) const { return agent && *clock + seconds >= wakeAt; }
    bool IsAlone() const { return alone && generation == GraphModule::Generation(); }
    /// Takes its module's lone node's quick way, where it has one now.
    void TakeQuickWay(const GraphModule& module) {
        const QuickUpdate quick = module.LoneQuickUpdate();
        update = quick.update;
        quickState = quick.state;
        quickReads = quick.reads;
        quickUntil = module.OthersIdleUntil();
    }
};
static_assert(sizeof(TickEntry) == 128);

/// Right after the assets' own updates.
constexpr int AfterAssetUpdates = -999;
const FrameSystem tickGraphs{FramePhase::Animation, "behaviour graphs", &X_AIDesignerAgent::TickAll, AfterAssetUpdates};

bool GraphsMayRun() {
    return TavrikGameState::IsAvailable() && TavrikGameState::State() == GuiState::Play &&
           !X_Assets::HasMultiplePlayableAssets();
}

}  // namespace

/// The agents that tick, in the order they began; one that stops leaves a gap until the next pass begins. Their clocks
/// lie side by side in the order they were listed, where their modules can point at them.
struct X_AIDesignerAgent::TickList {
    std::vector<TickEntry> entries;
    std::deque<double> clocks;
    std::vector<double*> freeClocks;
    bool hasGaps = false;
};

X_AIDesignerAgent::TickList& X_AIDesignerAgent::Ticking() {
    // Kept to the end, as an agent that goes last leaves it.
    static TickList& list = *new TickList;
    return list;
}

void X_AIDesignerAgent::TickAll() {
    TickList& list = Ticking();
    std::vector<TickEntry>& entries = list.entries;
    if (std::exchange(list.hasGaps, false)) {
        std::erase_if(entries, [](const TickEntry& entry) { return !entry.agent; });
        for (std::size_t index = 0; index < entries.size(); ++index) {
            entries[index].agent->listedAt = index;
        }
    }
    if (!GraphsMayRun()) {
        return;
    }
    const float seconds = Clock::DeltaTime();
    // Graphs may run, as the pass found since the last tick: only a tick may change that, not a quick update, which
    // writes what its node acts on and nothing else.
    bool knownToRun = true;
    // Agents that begin meanwhile wait for the next pass.
    const std::size_t count = entries.size();
    for (std::size_t index = 0; index < count; ++index) {
        // The modules lie far apart in memory: each turn asks for all that a quick way further ahead reads, or for the
        // head of a module that ticks there, and for what the last tick of a nearer module named. A quick way is asked
        // for without looking at its clock or whether its module is still its only one, as it mostly is: asking is
        // never wrong, only sometimes wasted.
        if (const std::size_t far = index + 2 * FetchAhead; far < count) {
            const TickEntry& ahead = entries[far];
            if (ahead.update) {
                ahead.quickReads.Fetch();
            } else if (ahead.WillTick(seconds)) {
                if (ahead.IsAlone()) {
                    ahead.alone->FetchHead();
                } else {
                    ahead.agent->Fetch();
                }
            }
        }
        if (const std::size_t near = index + FetchAhead; near < count) {
            if (const TickEntry& ahead = entries[near]; !ahead.update && ahead.IsAlone() && ahead.WillTick(seconds)) {
                ahead.alone->FetchNext();
            }
        }
        TickEntry& entry = entries[index];
        if (!entry.agent) {
            continue;
        }
        *entry.clock += seconds;
        if (*entry.clock < entry.wakeAt) {
            continue;
        }
        X_AIDesignerAgent* agent = entry.agent;
        try {
            if (!entry.IsAlone()) {
                knownToRun = false;
                agent->UpdateMe();
                continue;
            }
            // What UpdateMe comes to for such an agent, without reading it.
            entry.wakeAt = -Infinity;
            if (!knownToRun && !(knownToRun = GraphsMayRun())) {
                continue;
            }
            // What the module's tick would come to, without reading the module.
            if (entry.update && *entry.clock < entry.quickUntil && entry.update(entry.quickState, seconds)) {
                continue;
            }
            knownToRun = false;
            GraphModule* module = entry.alone;
            module->Tick(seconds);
            // A node may have stopped the agent, or made or removed modules.
            TickEntry& after = entries[index];
            if (after.agent != agent) {
                continue;
            }
            if (after.IsAlone()) {
                after.wakeAt = module->IdleUntil();
                after.TakeQuickWay(*module);
            } else {
                agent->TickModules(1, module->IdleUntil());
            }
        } catch (const std::exception& error) {
            ReportFailure(agent, "an update", error.what());
        }
    }
}

void X_AIDesignerAgent::Fetch() const {
    __builtin_prefetch(&tickedModules);
    __builtin_prefetch(&started);
}

const std::vector<GraphModule*>& X_AIDesignerAgent::TickedModules() {
    if (tickedGeneration != GraphModule::Generation()) {
        tickedModules.clear();
        for (const auto& graph : BehaviorGraphs) {
            for (const auto& module : graph->modules) {
                tickedModules.push_back(module.get());
            }
        }
        tickedGeneration = GraphModule::Generation();
    }
    return tickedModules;
}

void X_AIDesignerAgent::Describe(Fields<X_AIDesignerAgent>&) {}

X_AIDesignerAgent::X_AIDesignerAgent() {
    GraphSaves.emplace_back();
}

X_AIDesignerAgent::~X_AIDesignerAgent() {
    // The tick list holds it by its address.
    StopTicking();
}

void X_AIDesignerAgent::Initialize(X_Asset& asset) {
    BehaviourNodes::Register();
    x_Asset = &asset;
    BehaviorGraphs.clear();
    BehaviorGraphs.push_back(std::make_unique<BehaviourGraph>());
    BehaviorGraphs.back()->guid = Guid::New();
    GraphSaves.resize(std::max<std::size_t>(GraphSaves.size(), 1));
    GraphSaves[0] = GraphPlaySave{};
}

BehaviourGraph& X_AIDesignerAgent::FirstGraph() {
    if (BehaviorGraphs.empty()) {
        BehaviorGraphs.push_back(std::make_unique<BehaviourGraph>());
        BehaviorGraphs.back()->guid = Guid::New();
    }
    return *BehaviorGraphs.front();
}

bool X_AIDesignerAgent::HasModules() const {
    return !BehaviorGraphs.empty() && !BehaviorGraphs.front()->modules.empty();
}

std::vector<GraphModule*> X_AIDesignerAgent::AllModules() const {
    std::vector<GraphModule*> modules;
    for (const auto& graph : BehaviorGraphs) {
        for (const auto& module : graph->modules) {
            modules.push_back(module.get());
        }
    }
    return modules;
}

void X_AIDesignerAgent::RefreshCustomLogic() {
    if (!x_Asset) {
        return;
    }
    if (HasModules() || !KeptTexts.empty()) {
        X_Assets::AddToCustomLogicAssetsList(x_Asset);
    } else {
        X_Assets::RemoveFromCustomLogicAssetsList(x_Asset);
    }
    RefreshTicking();
}

void X_AIDesignerAgent::RefreshTicking() {
    const bool wanted = IsInit && ParentScriptController && IsActiveAndEnabled() && HasModules();
    if (wanted == ticking) {
        return;
    }
    if (!wanted) {
        StopTicking();
        return;
    }
    TickList& list = Ticking();
    double* listed = nullptr;
    if (list.freeClocks.empty()) {
        listed = &list.clocks.emplace_back();
    } else {
        listed = list.freeClocks.back();
        list.freeClocks.pop_back();
    }
    *listed = clock;
    ticking = true;
    listedAt = list.entries.size();
    list.entries.push_back({.agent = this, .clock = listed});
    MoveClock(&clock, listed);
}

void X_AIDesignerAgent::StopTicking() {
    TickList& list = Ticking();
    if (!std::exchange(ticking, false) || listedAt >= list.entries.size() || list.entries[listedAt].agent != this) {
        return;
    }
    TickEntry& entry = list.entries[listedAt];
    clock = *entry.clock;
    MoveClock(entry.clock, &clock);
    list.freeClocks.push_back(entry.clock);
    entry = {};
    list.hasGaps = true;
}

double* X_AIDesignerAgent::Clock() {
    return ticking ? Ticking().entries[listedAt].clock : &clock;
}

void X_AIDesignerAgent::MoveClock(const double* from, double* to) {
    for (const auto& graph : BehaviorGraphs) {
        for (const auto& module : graph->modules) {
            if (module && module->ClockSource() == from) {
                module->UseClock(to);
            }
        }
    }
}

void X_AIDesignerAgent::MarkDue() {
    if (ticking) {
        TickEntry& entry = Ticking().entries[listedAt];
        entry.wakeAt = -Infinity;
        entry.alone = nullptr;
        entry.update = nullptr;
    }
}

void X_AIDesignerAgent::OnEnable() {
    RefreshTicking();
}

void X_AIDesignerAgent::OnDisable() {
    StopTicking();
}

void X_AIDesignerAgent::UpdateMe() {
    // Until it has looked again, after what it does now.
    MarkDue();
    if (!GraphsMayRun()) {
        return;
    }
    // A parked template stays still, whatever the start of the run decided for its body.
    for (const Ref<X_Asset>& parked : parkedTemplates) {
        if (parked && parked->Rigid && !parked->Rigid->IsKinematic()) {
            GraphBehaviourUtils::MoveAssetTemplateOffscreen(*parked);
        }
    }
    TickModules(0, Infinity);
}

void X_AIDesignerAgent::TickModules(std::size_t first, double idle) {
    // Looked at again after each module, as a node may have made or removed modules.
    for (std::size_t at = first; at < TickedModules().size(); ++at) {
        GraphModule* module = tickedModules[at];
        if (!module || !module->Root()) {
            return;
        }
        if (!started) {
            StartGame(true);
            return;
        }
        module->Tick(Clock::DeltaTime());
        idle = std::min(idle, module->IdleUntil());
    }
    // Only graphs that nothing outside can stir may rest: the parked templates are looked at every frame.
    if (!parkedTemplates.empty() || !ticking) {
        return;
    }
    TickEntry& entry = Ticking().entries[listedAt];
    entry.wakeAt = idle;
    // An agent whose tick is its one module's is ticked without being read, until that changes.
    const bool alone = started && tickedModules.size() == 1 && tickedModules[0] && tickedModules[0]->Root();
    entry.alone = alone ? tickedModules[0] : nullptr;
    entry.generation = tickedGeneration;
    entry.update = nullptr;
}

void X_AIDesignerAgent::OnStartGame() {
    StartGame(true);
}

void X_AIDesignerAgent::OnEndGame() {
    ClearTheGraph();
}

void X_AIDesignerAgent::StartGame(bool shouldSetupTemplateOffScreen) {
    if (!CanStart || started) {
        return;
    }
    MarkDue();
    std::size_t slot = 0;
    for (const auto& graph : BehaviorGraphs) {
        std::vector<GraphModule*> modules;
        for (const auto& module : graph->modules) {
            if (module && module->Root()) {
                modules.push_back(module.get());
            }
        }
        if (shouldSetupTemplateOffScreen && x_Asset) {
            for (GraphModule* module : modules) {
                for (X_Asset* parked : GraphBehaviourUtils::SetupArtificialTemplateOffscreen(*module, *x_Asset)) {
                    parkedTemplates.emplace_back(parked);
                }
            }
        }
        for (GraphModule* module : modules) {
            module->owner = sceneObject;
            module->UseClock(Clock());
            module->onStirred = [this] { MarkDue(); };
            const std::optional<GraphPlaySave>* save = slot < GraphSaves.size() ? &GraphSaves[slot] : nullptr;
            bool restored = false;
            if (save && *save && !(*save)->Nodes.empty()) {
                AiGraphExtensions::ExecuteOnAllAllGraphNodes(*module, [&](Node* node) {
                    if (!node) {
                        return;
                    }
                    const std::string guid = GuidText(node->NodeGuid());
                    for (const Json& record : (*save)->Nodes) {
                        if (record.value("Guid", std::string()) == guid) {
                            node->ApplyRecord(record);
                            module->Restore(node, record.value("Processed", false), record.value("Running", false));
                            restored = true;
                        }
                    }
                });
            }
            // A save whose records name none of the module's nodes is of an older version of the game.
            if (!restored) {
                module->StartNode(module->Root());
            }
            ++slot;
        }
    }
    started = true;
}

void X_AIDesignerAgent::ClearTheGraph() {
    MarkDue();
    parkedTemplates.clear();
    // Both flags, also without modules: a behaviour added later starts in the next run.
    started = false;
    CanStart = false;
    for (const auto& graph : BehaviorGraphs) {
        for (const auto& module : graph->modules) {
            module->Reset(false);
        }
    }
    for (std::optional<GraphPlaySave>& save : GraphSaves) {
        if (save) {
            save->Nodes.clear();
            save->OverrideBlackboard.clear();
            save->OverrideObject.clear();
        }
    }
}

void X_AIDesignerAgent::RemoveBehaviour() {
    for (const auto& graph : BehaviorGraphs) {
        graph->Clear();
    }
    KeptTexts.clear();
    RefreshCustomLogic();
    if (x_Asset) {
        x_Asset->RefreshBehaviorIcon();
    }
}

void X_AIDesignerAgent::OnPlaySave(PlaySavegameAsset& saveAsset) {
    std::size_t slot = 0;
    for (GraphModule* module : AllModules()) {
        variableToSceneObjectReferences.clear();
        if (GraphSaves.size() <= slot) {
            GraphSaves.resize(slot + 1);
        }
        if (!GraphSaves[slot]) {
            GraphSaves[slot] = GraphPlaySave{};
        }
        GraphPlaySave& save = *GraphSaves[slot];
        save.OverrideBlackboard.clear();
        save.Nodes.clear();
        if (module->authoring) {
            for (const Variable& model : module->authoring->variables) {
                const Variable* variable = module->blackboard.Find(model.guid);
                if (!variable) {
                    continue;
                }
                if (model.type.type == GraphValueType::SceneObject) {
                    const auto* object = dynamic_cast<SceneObject*>(AsObject(variable->value));
                    const X_Asset* asset = object ? object->GetComponent<X_Asset>().Get() : nullptr;
                    variableToSceneObjectReferences.push_back(
                        {ToGraphGuid(model.guid), asset ? asset->GUID : GraphGuid{}});
                }
                if (model.type.IsObject()) {
                    continue;
                }
                // Texts that kept their default are left out; numbers and vectors always count as changed.
                if (std::holds_alternative<std::string>(variable->value) && variable->value == model.value) {
                    continue;
                }
                save.OverrideBlackboard.push_back(*variable);
            }
        }
        const std::string blackboard = GraphJson::WriteBlackboard(save.OverrideBlackboard);
        if (module->authoring && module->Root()) {
            AiGraphExtensions::ExecuteOnAllAllGraphNodes(*module, [&](Node* node) {
                if (!node) {
                    return;
                }
                Json& record = save.Nodes.emplace_back();
                node->WriteRecord(record);
            });
        }
        saveAsset.GraphPlaySaves.push_back({ToGraphGuid(module->authoringAsset), variableToSceneObjectReferences,
                                            blackboard, GraphJson::WriteRecords(save.Nodes)});
        ++slot;
    }
}

void X_AIDesignerAgent::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    GraphSaves.clear();
    for (const GraphStatePlaySave& state : saveAsset.GraphPlaySaves) {
        GraphPlaySave save;
        try {
            if (!state.BlackboardData.empty()) {
                save.OverrideBlackboard = GraphJson::ReadBlackboard(state.BlackboardData);
            }
            if (!state.Graph.empty()) {
                save.Nodes = GraphJson::ReadRecords(state.Graph);
            }
        } catch (const JsonError& error) {
            // A damaged progress starts the graph afresh.
            Logging::LogError(std::string("The progress of a behaviour could not be read: ") + error.what());
            save = {};
        }
        for (const VariableToSceneObjectReference& reference : state.SceneObjectVariableReferences) {
            save.OverrideObject[ToGuid(reference.variableGuid)] = ToGuid(reference.sceneObjectGuid);
        }
        GraphSaves.emplace_back(std::move(save));
    }
}

namespace {

/// Once building has begun, so that the toast is not lost while the draft opens.
Task<> TellWhenBuilding(Ref<X_AIDesignerAgent> agent) {
    co_await Until(
        [] { return TavrikGameState::IsAvailable() && TavrikGameState::SubState() == GuiSubstate::EditorActive; });
    co_await tavrik::Seconds(0.5);
    if (agent) {
        agent->OnSubstateChange(GuiSubstate::EditorActive);
    }
}

}  // namespace

void X_AIDesignerAgent::TellOfKeptTexts() {
    mustTellOfKeptTexts = true;
    if (TavrikGameState::IsAvailable() && !TavrikGameState::IsPlayMode()) {
        Routines::StartRoutine(TellWhenBuilding(this));
    }
}

void X_AIDesignerAgent::OnSubstateChange(GuiSubstate substate) {
    static std::set<GraphGuid> told;
    if (!mustTellOfKeptTexts || substate != GuiSubstate::EditorActive || !x_Asset) {
        return;
    }
    mustTellOfKeptTexts = false;
    if (!KeptTexts.empty() && told.insert(x_Asset->GUID).second) {
        UiManager::ShowAlert(
            "The behaviour of <b>" + EscapeRichText(x_Asset->Name) + "</b> could not be read. It is kept as it was.", 5,
            AlertNotificationTypeEnum::Error, false, false);
    }
}

void X_AIDesignerAgent::OnDestroy() {
    ClearTheGraph();
    if (x_Asset) {
        X_Assets::RemoveFromCustomLogicAssetsList(x_Asset);
    }
}

}  // namespace tavrik
