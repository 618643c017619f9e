/*
 * Puts a saved game together in memory, starts the app on a data folder and drives it into a test
 * play of that game, so that its frames can be timed. The constructor adds the player and brings
 * the app to an idle menu; callers then add assets, and Run stores, opens and plays the draft, in
 * that order. The kinds that were played are remembered for later measurements to ask about. Two
 * free functions take the app only as far as its menu.
 */
#include "benchmarks/bench_game.h"

#include <algorithm>
#include <set>

#include "app/app_manager.h"
#include "app/start_up.h"
#include "backend/records/game_data.h"
#include "benchmarks/figure.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/launch_options.h"
#include "engine/io/files.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/workers.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "savegames/drafts/draft_utils.h"
#include "tools/drive/returning_user.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"
#include "ui/game/play/play_buttons.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

constexpr const char* PlayerKind = "x_knight";
constexpr const char* FurnishingKinds[] = {"x_oak",     "x_block",  "x_bush",       "x_wall",   "x_coin",
                                           "x_pine",    "x_rock",   "x_fence",      "x_crate",  "x_bench",
                                           "x_flowers", "x_pillar", "x_birch",      "x_barrel", "x_stump",
                                           "x_gem",     "x_table",  "x_streetlamp", "x_hedge",  "x_boulder"};
constexpr const char* EnemyKinds[] = {"x_orc", "x_skeleton", "x_zombie1", "x_trooper", "x_zombie2"};

std::string PlayedKey(const std::string& kind) {
    return "played_" + kind;
}

}  // namespace

BenchGame::BenchGame(Edition edition) : folder(CreateAppFolder()) {
    game.currentStyleAsset = "x_style_all";
    game.bundleVersionCode = GameManager::NPCDropVersion;
    // The first Put, so the player's id is 1. The reference is done with before another Put, which
    // may move the records as the list grows.
    SaveGameSceneAsset& player = Put(PlayerKind, {}, {{"CustomMaxHitpoints", "1000000"}});
    player.isPlayable = true;
    player.activeControlsIndex = 1;
    game.currentPlayerAsset = player.id;
    game.playableAssetCount = 1;

    SetDataFolder(folder);
    // A returning creator, past the first run's questions, the guided tour and the lessons, whose dim would take
    // the figures' presses.
    PassFirstRun();
    StartApplication({.edition = edition, .dataFolder = folder});
    app.Until([] { return AppManager::Instance().IsAlive(); });
    app.Until([ready = GameElementCache::AwaitInitialization()] { return ready.IsDone(); });
    // The menu's first requests and jobs, which end within its first 20 to 41 frames; then it has nothing to do. At
    // most two seconds, as before, and less once nothing has been in flight for half of one.
    const int most = static_cast<int>(2 / FrameLoop::UsualFrame);
    const int idle = static_cast<int>(0.5 / FrameLoop::UsualFrame);
    // A frame with work in flight sets the count back to 0, so only an unbroken idle stretch ends
    // the wait early: at sixty frames a second, about 30 frames in a row, or 120 in all.
    for (int frame = 0, sinceWork = 0; frame < most && sinceWork < idle; ++frame) {
        sinceWork = PendingWork::Count() > 0 ? 0 : sinceWork + 1;
        app.Step();
    }
}

BenchGame::~BenchGame() {
    // Runs before the members are destroyed, so the driver still exists while the app closes.
    CloseApp(folder);
}

SaveGameSceneAsset& BenchGame::Put(const std::string& slug, Vector3 position, std::vector<CustomValue> values) {
    SaveGameSceneAsset record;
    record.slug = slug;
    record.position = position;
    record.customValues = std::move(values);
    // Ids run 1, 2, 3 in the order of the calls, and stay unique as long as nothing is taken out
    // of the list.
    record.id = static_cast<int>(game.assetsInScene.size()) + 1;
    record.Guid = {1, static_cast<std::uint64_t>(record.id)};
    record.rotation = {};
    record.createdScale = record.targetScale = record.scale = Vector3::One;
    return game.assetsInScene.emplace_back(std::move(record));
}

// A sunflower spiral: each step turns by the golden angle, about 137.5 degrees, and the radius
// grows with the root of the place, so the items lie about equally dense throughout. Counting from
// 60 keeps the middle free: the first lies 2.4 * sqrt(60) = 18.6 m out, beyond both rings of
// enemies. A second call would start at the same places again.
void BenchGame::Furnish(int count) {
    constexpr float GoldenAngle = 2.39996f;
    constexpr float Spacing = 2.4f;
    constexpr int Clearing = 60;
    for (int index = 0; index < count; ++index) {
        const auto place = static_cast<float>(Clearing + index);
        const Vector3 direction{std::cos(place * GoldenAngle), 0, std::sin(place * GoldenAngle)};
        Put(FurnishingKinds[index % std::size(FurnishingKinds)], direction * (Spacing * std::sqrt(place)));
    }
}

// Even steps of angle, with the rings taking turns: of ten enemies, the first stands at 0 degrees
// and 10 m, the second at 36 degrees and 14 m. A count of 0 never reaches the division.
void BenchGame::PutEnemies(int count) {
    for (int index = 0; index < count; ++index) {
        const Vector3 place = Quaternion::Euler(0, 360.f * index / count, 0) * Vector3::Forward;
        Put(EnemyKinds[index % std::size(EnemyKinds)], place * (index % 2 == 0 ? 10.f : 14.f));
    }
}

void BenchGame::Store() {
    WriteFile(DraftUtils::DraftFilePath(game.id), game.ToText());
}

// The draft carries only the id, under which Store wrote the file, so Store comes first and a
// later Put is not in what opens.
void BenchGame::StartOpening() {
    GameData draft;
    draft.id = game.id;
    AsyncSceneLoader::BuildDraft(draft, true);
}

void BenchGame::Open() {
    StartOpening();
    FinishOpening();
}

void BenchGame::FinishOpening() {
    app.Until([] { return Gui::IsBuildMode() && !SceneController::IsLoading(); }, 120);
    // Loading can end with instances still outstanding; this completes them.
    SceneController::FinishAsyncInstantiation();
}

void BenchGame::Play() {
    app.Until([] { return !LoadingScreen::IsVisible(); });
    EditorPlayButton::StartTestPlay();
    app.Until([] { return GameManager::IsRunning(); });
    app.Wait(4);
    std::set<std::string> kinds;
    for (const SaveGameSceneAsset& asset : game.assetsInScene) {
        kinds.insert(asset.slug);
    }
    for (const std::string& kind : kinds) {
        Remember(PlayedKey(kind), "yes");
    }
}

void BenchGame::Run() {
    Store();
    Open();
    Play();
}

// Furnish and PutEnemies go through their tables from the front, so a small count uses only the
// leading kinds: 3 enemies and 30 furnishings give 1 + 3 + 20 = 24 kinds.
std::vector<std::string> BenchGame::Kinds(int enemies, int furnishing) {
    std::vector<std::string> kinds{PlayerKind};
    kinds.insert(kinds.end(), std::begin(EnemyKinds),
                 std::begin(EnemyKinds) + std::min<std::ptrdiff_t>(enemies, std::ssize(EnemyKinds)));
    kinds.insert(kinds.end(), std::begin(FurnishingKinds),
                 std::begin(FurnishingKinds) + std::min<std::ptrdiff_t>(furnishing, std::ssize(FurnishingKinds)));
    return kinds;
}

// A single kind without a note makes this false; an empty list gives true.
bool BenchGame::PlayedBefore(const std::vector<std::string>& kinds) {
    return std::ranges::all_of(kinds, [](const std::string& kind) { return !Recalled(PlayedKey(kind)).empty(); });
}

void StartToMenu(const std::string& folder, Driver& app) {
    SetDataFolder(folder);
    PassFirstRun();
    StartApplication({.dataFolder = folder});
    app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 60);
    app.Until("Spotlight");
}

void StartAndClose(const std::string& folder) {
    Driver app;
    StartToMenu(folder, app);
    // The feeds' pictures, which the server resizes as they are asked for, and what else the menu starts.
    const int most = static_cast<int>(20 / FrameLoop::UsualFrame);
    const int idle = static_cast<int>(1 / FrameLoop::UsualFrame);
    // Waits as the constructor does, but for a full idle second, within twenty.
    for (int frame = 0, sinceWork = 0; frame < most && sinceWork < idle; ++frame) {
        sinceWork = PendingWork::Count() > 0 ? 0 : sinceWork + 1;
        app.Step();
    }
    Lifecycle::ShutDown();
}

// Keeps each frame in order, disturbed or not.
std::vector<double> BenchGame::Frames(int count) {
    std::vector<double> times;
    for (int frame = 0; frame < count; ++frame) {
        times.push_back(MillisecondsOf([&] { app.Step(); }));
    }
    return times;
}

std::vector<double> BenchGame::UndisturbedFrames(int count, int most) {
    return Undisturbed(count, most, [&] { return MillisecondsOf([&] { app.Step(); }); });
}

}  // namespace tavrik
