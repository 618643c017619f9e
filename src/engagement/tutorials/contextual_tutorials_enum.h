#pragma once

namespace tavrik {

/// The short lessons that are offered where a feature is first met.
enum class ContextualTutorialsEnum {
    Default,  ///< None.
    NpcBehaviour,
    Checkpoint,
    VictoryDefend,
    DirtPath,
    DoorUnlock,
    DropLoot,
    ExchangeSystem,
    Loadout,
    PremiumItems,
    Progression,
    VictoryGoal,
    VictorySoccer,
    Spawner,
    Style,
    Terrain,
    VictoryPickup,
    VictoryDestroy,
    CaptureTheFlag,
    TeamDeathmatch,
    MultiSelectBasic
};

}  // namespace tavrik
