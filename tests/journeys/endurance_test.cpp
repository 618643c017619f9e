#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <random>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "backend/records/game_data.h"
#include "engine/io/files.h"
#include "game/scenes/async_scene_loader.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "server/local_server.h"
#include "tests/journeys/game_journey.h"
#include "tests/support/fault_proxy.h"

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

/// What may go wrong around the saves besides the kill.
struct Trouble {
    const char* name;
    std::optional<Fault> server;  ///< From a random moment on, every request to the server meets it.
    bool fillsTheDisk = false;    ///< From a random moment on, no file can grow past a few kilobytes.
};

/// Kills the app at random moments while it saves as fast as it can: the draft must open each time, as the last save
/// that the app called done or the one under way.
class KillsAroundSaves : public Endurance, public testing::WithParamInterface<Trouble> {
protected:
    void Run(const Trouble& trouble) {
        server::LocalServer server{{.dataFolder = JoinPath(DataFolder(), "server")}};
        FaultProxy proxy{server.Port()};
        serverUrl = proxy.Url();
        PutPlayer();
        const int marker = Put("x_block", {0, 0, 5}).id;
        for (int index = 0; index < 100; ++index) {
            Put("x_block", {static_cast<float>(index % 10) * 2, 0, static_cast<float>(index / 10) * -2 - 3});
        }
        WriteFile(DraftUtils::DraftFilePath(game.id), game.ToText());
        // A save's number is the marker's height. These are the last one that the app called done, and whether the
        // trouble has begun.
        auto* shared = static_cast<std::atomic<int>*>(
            mmap(nullptr, 2 * sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        std::atomic<int>& confirmed = *new (shared) std::atomic<int>(0);
        std::atomic<int>& troubled = *new (shared + 1) std::atomic<int>(0);

        int stored = 0;
        for (int round = 0; round < 5 * length; ++round) {
            proxy.Heal();
            troubled = 0;
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                Guarded(nullptr, "the run that is killed", [&] {
                    Reopen();
                    const Ref<Transform> block = X_Assets::GetAssetById(marker)->transform;
                    for (int save = RoundToInt(block->Position().y) + 1;; ++save) {
                        if (trouble.fillsTheDisk && troubled == 1) {
                            std::signal(SIGXFSZ, SIG_IGN);
                            const rlimit full{4096, 4096};
                            setrlimit(RLIMIT_FSIZE, &full);
                        }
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
            if (trouble.server || trouble.fillsTheDisk) {
                usleep(random() % 50'000);
                if (trouble.server) {
                    proxy.Inject("", *trouble.server);
                }
                troubled = 1;
            }
            usleep(random() % 100'000);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);

            const auto draft = SaveGameController::GetSaveGameFromJson(ReadFile(DraftUtils::DraftFilePath(game.id)));
            ASSERT_TRUE(draft) << "Round " << round;
            ASSERT_EQ(std::ranges::count(draft->assetsInScene, "x_block", &SaveGameSceneAsset::slug), 101);
            stored = RoundToInt(std::ranges::find(draft->assetsInScene, marker, &SaveGameSceneAsset::id)->position.y);
            ASSERT_THAT(stored - confirmed, testing::AnyOf(0, 1)) << "Round " << round;
        }
    }
};

TEST_P(KillsAroundSaves, LeaveTheLastSaveOrTheOneUnderWay) {
    Run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Troubles, KillsAroundSaves,
                         testing::Values(Trouble{"Alone"}, Trouble{"ServerDown", Fault::NotFound},
                                         Trouble{"ServerStalls", Fault::Stall}, Trouble{"UploadCut", Fault::Cut},
                                         Trouble{"DiskFills", std::nullopt, true}),
                         [](const testing::TestParamInfo<Trouble>& info) { return std::string(info.param.name); });

}  // namespace tavrik
