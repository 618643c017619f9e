#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <random>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "backend/records/game_data.h"
#include "engine/io/files.h"
#include "game/scenes/async_scene_loader.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {

/// Short forms. TAVRIK_ENDURANCE=40 makes each that many times as long, and TAVRIK_SEED changes its chances.
class Endurance : public GameJourney {
protected:
    static int NumberIn(const char* variable) {
        const char* text = std::getenv(variable);
        return text ? std::atoi(text) : 1;
    }

    const int length = NumberIn("TAVRIK_ENDURANCE");
    std::mt19937 random{static_cast<unsigned>(NumberIn("TAVRIK_SEED"))};
};

TEST_F(Endurance, AKillAtAnyMomentLeavesTheLastSaveOrTheOneUnderWay) {
    PutPlayer();
    const int marker = Put("x_block", {0, 0, 5}).id;
    for (int index = 0; index < 100; ++index) {
        Put("x_block", {static_cast<float>(index % 10) * 2, 0, static_cast<float>(index / 10) * -2 - 3});
    }
    WriteFile(DraftUtils::DraftFilePath(game.id), game.ToText());
    // A save's number is the marker's height. This is the last one that the app called done.
    auto& confirmed =
        *new (mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            std::atomic<int>(0);

    int stored = 0;
    for (int round = 0; round < 5 * length; ++round) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            Guarded(nullptr, "the run that is killed", [&] {
                Reopen();
                const Ref<Transform> block = X_Assets::GetAssetById(marker)->transform;
                for (int save = RoundToInt(block->Position().y) + 1;; ++save) {
                    block->SetPosition({0, static_cast<float>(save), 5});
                    if (Await(SaveGameController::ForceSave(false))) {
                        confirmed = save;
                    }
                }
            });
            _exit(1);
        }
        while (confirmed <= stored) {
            ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "The draft did not open in round " << round;
            usleep(1000);
        }
        usleep(random() % 100'000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const auto draft = SaveGameController::GetSaveGameFromJson(ReadFile(DraftUtils::DraftFilePath(game.id)));
        ASSERT_EQ(std::ranges::count(draft->assetsInScene, "x_block", &SaveGameSceneAsset::slug), 101);
        stored = RoundToInt(std::ranges::find(draft->assetsInScene, marker, &SaveGameSceneAsset::id)->position.y);
        ASSERT_THAT(stored - confirmed, testing::AnyOf(0, 1)) << "Round " << round;
    }
}

}  // namespace tavrik
