#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "assets/model/x_power.h"
#include "engine/graphs/graph_module.h"
#include "savegames/records/graph_records.h"

namespace tavrik {

/// What a play save gave one graph module: node records, changed variables and the objects they named.
struct GraphPlaySave {
    std::vector<Json> Nodes;
    std::vector<Variable> OverrideBlackboard;
    std::map<Guid, Guid> OverrideObject;
};

/// A module's savegame texts that could not be read: they are written back as they came.
struct KeptGraphTexts {
    std::size_t position = 0;
    SubGraphData module;
    std::optional<AuthoringGraphData> authoring;
};

/// On every asset: holds its behaviour graphs, starts them once their objects are linked, ticks them while a game runs
/// and saves where they had got to. The agents that have modules are ticked from one list, in the update phase after
/// the assets' own updates; an asset without behaviour costs nothing, nor one whose graphs wait.
class X_AIDesignerAgent : public X_Power, public IStartGame, public IPlaySave, public ISubstateChange {
    // What a tick reads of the agent, side by side, and `started` right after them.
    std::vector<GraphModule*> tickedModules;
    std::uint64_t tickedGeneration = ~std::uint64_t{0};
    std::vector<Ref<X_Asset>> parkedTemplates;

public:
    static void Describe(Fields<X_AIDesignerAgent>& fields);

    X_AIDesignerAgent();
    ~X_AIDesignerAgent() override;

    bool started = false;
    std::vector<VariableToSceneObjectReference> variableToSceneObjectReferences;
    std::vector<std::unique_ptr<BehaviourGraph>> BehaviorGraphs;
    bool CanStart = false;
    std::vector<std::optional<GraphPlaySave>> GraphSaves;
    Ref<X_Asset> x_Asset;
    std::vector<KeptGraphTexts> KeptTexts;

    void Initialize(X_Asset& asset);
    /// Every frame while it has modules, unless all of them are idle.
    void UpdateMe();
    /// Ticks the listed agents.
    static void TickAll();
    void OnStartGame() override;
    void OnEndGame() override;
    void StartGame(bool shouldSetupTemplateOffScreen);
    void ClearTheGraph();
    void RemoveBehaviour();
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

    /// The first graph, made where there is none.
    BehaviourGraph& FirstGraph();
    bool HasModules() const;
    /// Every module of every graph, in order.
    std::vector<GraphModule*> AllModules() const;
    void OnSubstateChange(GuiSubstate substate) override;
    /// Once building: outside play the creator hears that texts of the asset's behaviour could not be read.
    void TellOfKeptTexts();
    /// Tells the registry whether the asset has logic of its own.
    void RefreshCustomLogic();

protected:
    /// Only an agent with modules is updated, so that assets without behaviour cost nothing from frame to frame.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct TickList;
    static TickList& Ticking();

    void RefreshTicking();
    void StopTicking();
    /// Its modules in order, as a tick goes through them; made again once modules were made or destroyed anywhere.
    const std::vector<GraphModule*>& TickedModules();
    /// Ticks its modules from that one on, the earlier ones having given `idle`.
    void TickModules(std::size_t first, double idle);
    /// Ticked in the next pass, whatever its modules said.
    void MarkDue();
    /// Asks memory for the first of what its tick reads, ahead of its turn.
    void Fetch() const;
    /// The seconds that its modules count by: the tick list's while it is listed, else its own.
    double* Clock();
    /// The modules that counted by one clock count by the other.
    void MoveClock(const double* from, double* to);

    /// The seconds that its modules were ticked, while it is not listed.
    double clock = 0;
    std::size_t listedAt = 0;
    bool ticking = false;
    bool mustTellOfKeptTexts = false;
};

}  // namespace tavrik
