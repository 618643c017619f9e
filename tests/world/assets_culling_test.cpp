#include "world/assets_culling.h"
#include "assets/model/x_assets.h"
#include "tests/assets/parts/workshop.h"

namespace tavrik {
namespace {

using Culling = Workshop;
using testing::ElementsAre;

// With no player, every asset is within reach: a sweep shows again what was hidden, two assets a pass of so few, but
// passes over one that left the assets after it began, and the next sweep takes them as they are then.
TEST_F(Culling, ASweepPassesOverWhatLeftTheAssetsSinceItBegan) {
    const Ref<AssetsCulling> culling = Instantiate("world/asset_registry")->GetComponent<AssetsCulling>();
    X_Assets::Initialization();
    std::vector<Ref<X_Asset>> rocks;
    for (int index = 0; index < 4; ++index) {
        rocks.push_back(Place("x_rock", {3.f * static_cast<float>(index), 0, 0}));
        X_Assets::Assets.TryAdd(rocks.back().InstanceId(), rocks.back());
    }
    SetPlaying(true);
    const auto shown = [&] {
        std::vector<bool> active;
        for (const Ref<X_Asset>& rock : rocks) {
            active.push_back(rock->sceneObject->IsActiveSelf());
        }
        return active;
    };
    for (const Ref<X_Asset>& rock : rocks) {
        rock->sceneObject->SetActive(false);
    }

    culling->UpdateCulling();
    EXPECT_THAT(shown(), ElementsAre(true, true, false, false));
    X_Assets::Assets.Remove(rocks[3].InstanceId());
    culling->UpdateCulling();
    EXPECT_THAT(shown(), ElementsAre(true, true, true, false));

    X_Assets::Assets.TryAdd(rocks[3].InstanceId(), rocks[3]);
    X_Assets::Assets.Remove(rocks[0].InstanceId());
    rocks[0]->sceneObject->SetActive(false);
    culling->UpdateCulling();
    culling->UpdateCulling();
    EXPECT_THAT(shown(), ElementsAre(false, true, true, true));
}

}  // namespace
}  // namespace tavrik
