#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class X_Asset;

/// While a game runs, switches off the assets that are far from every player. It looks at a few at a time.
class AssetsCulling : public Component {
public:
    static void Describe(Fields<AssetsCulling>& fields);

    int desiredFrameCount = 40;    ///< The passes that one sweep of all assets takes.
    float updateInterval = 0.03f;  ///< Seconds between passes.

    void OnSubstateChange();
    void CheckAllAssets();
    void CheckAssetEnabled(X_Asset* asset);
    static void CheckAssetEnabledForOnePlayer(X_Asset& asset, X_Asset* player);
    static bool CheckInRangeOfPlayer(X_Asset* player, X_Asset& other);
    static bool CheckInRangeOfAnyPlayer(X_Asset& asset);
    static void EnableAllAssets();
    /// Starts the sweep anew.
    void Refresh();
    void UpdateCulling();

private:
    void Update() override;

    std::vector<Ref<X_Asset>> sweep;  ///< The assets as they were when the sweep began.
    std::uint64_t sweepRemovals = 0;  ///< Their removals then.
    std::size_t currentAssetIndex = 0;
    bool isMultiplayer = false;
    double lastCullingUpdate = 0;
};

}  // namespace tavrik
