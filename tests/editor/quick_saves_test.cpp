/*
 * Drags eleven crates into the scene one after another and reads the stored draft after each: the
 * first ten leave it without crates, the eleventh puts all of them in.
 */
#include <algorithm>

#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"

namespace tavrik {
namespace {

TEST_F(EditorJourney, TheEleventhQuickPlacementIsSavedAtOnceWithIt) {
    game.inventoryAssets.push_back({.slug = "x_crate"});
    Edit();
    const auto storedCrates = [&] {
        const auto stored =
            SaveGameController::GetSaveGameFromJson(Await(SaveGameController::GetLocalDraftJson(game.id)));
        return std::ranges::count(stored->assetsInScene, "x_crate", &SaveGameSceneAsset::slug);
    };
    for (int crate = 1; crate <= 11; ++crate) {
        // Integer division spreads the crates: the 4th lands at x -4, z 0, the 11th at x 5, z 3.
        app.Drag(app.PointOn("Entries/x_crate"), PointAt({3.f * (crate % 4) - 4, 0, 3.f * (crate / 4) - 3}));
        app.Wait(0.2);
        EXPECT_EQ(storedCrates(), crate < 11 ? 0 : 11) << crate;
    }
}

}  // namespace
}  // namespace tavrik
