#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/model/x_assets.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/scenes/scene_snapshot.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/trade/trade_menus.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/game/trade/tradable_menu.h"

namespace tavrik {
namespace {

/// The longest frame, drawing left out, from the opening of the trade menu for a gate that asks eight items until the
/// menu is active and laid out, over the 99th percentile frame of the same game (300 assets, 10 enemies) just before:
/// each round one opening, after one untimed that cached the icons, of the openings and frames that other programs
/// disturbed least. The percentile is the median of those of the 2 s before each of a process's openings: that of one
/// 2 s alone moves with its few slowest frames, and that of all of them together with the few 2 s that held most of
/// the process's slowest frames (0.376 ms in one of 16 processes, against 0.287-0.320, while its stretches' median
/// was 0.290 as the others' 0.268-0.298), which put the figure at 1.27 in one of eight runs, against 1.43-1.55. One
/// process's openings and frames stand apart from the next one's as a whole (a process's own ratio 1.44-2.21 in runs
/// whose figure read 1.67-1.94), and what moves from run to run is the openings (their median 0.524-0.579 ms by run,
/// the usual side's 0.313-0.336), so twelve processes, all side by side, take sixteen openings each, and the figure is
/// the median of all their rounds: in 26 runs each at load 25-44, twelve (four or six at a time) read 1.750-1.886, each
/// within 5% of the one before, and four 1.726-2.014, two pairs of them more than a tenth apart; on a slower machine,
/// in seven runs taking turns with seven of six at a time at load 22-28, twelve at once read 1.755-1.913 (2.5% from
/// run to run) against 1.753-1.918 (4.1%), in 6.1-10.6 s rather than 8.8-10.8. Each
/// process starts the program afresh rather than being forked from the bench, whose forked processes all share what
/// its own set up before (its code's copy on huge pages, its relocated tables): on a quiet machine the forked form fell
/// for four runs in a row to 1.55-1.59 while fresh processes in turns with it read 1.76-1.81, and in 22 turns each at
/// load 3-14 it moved 5.0% from run to run with a pair 11.7% apart, the fresh form 2.9% with none past 6.3%. The test
/// play's rotating screenshots are drawing, and stop first: one of them, now and then, takes 16-20 ms.
/// The twelve took their turns in two parts of the run, six side by side in each, as the processes of one moment rise
/// and fall together and the machine's pace holds a level for tens of seconds (`parts`); over 18 quiet runs the figure
/// still moved 4.8% from run to run, where drawing its processes afresh from each run's own moved it by 3.8%, so then
/// twenty-four took their turns in four parts. On a machine whose frames ran at under half the pace, where those read
/// 2.07-2.22 over eighteen quiet runs, 1.0% from run to run and no pair of runs in a row more than 2.7% apart, the
/// bench had outgrown its five minutes: now twelve take them again, six side by side in each of two parts.
/// The longest frame is the one that shows the menu and lays it out. In this game (medians of 39 openings in each of
/// eight processes, by the main thread's time) the showing took 0.29 ms and the rest of that frame 0.38: the eight new
/// rows' labels shaped "0/2" each anew as they were measured (0.07), their icons' addresses were written through the
/// record's fields and base 64 and looked up in sorted maps (0.09), and cloning the rows copied each field through
/// three calls (0.08). With a text's shaping shared by its labels, the payloads kept, a clone's fields copied by their
/// offsets and a layout pass's lookups kept for the pass, the two took 0.21 and 0.26 ms, and the figure
/// read 1.653-1.709 in three turns by name at load 3.5-5.0 with the build before, which read 2.184-2.218.
/// Over 33 later quiet runs the mean of the two parts' medians stood 5.7% (sd) apart from one run to the next, of which
/// chance among the parts made 5.5%, and in three of 22 pairs in a row the figure stood more than a tenth apart: so
/// twenty-four take their turns again, six side by side in each of four parts.
Rounds TradeMenuOpenRatio() {
    constexpr int Processes = 24, AtOnce = 6;
    constexpr int Openings = 16;
    const auto openings = []() -> Rounds {
        BenchGame game;
        SaveGameSceneAsset& door = game.Put("x_door", {0, 0, 4});
        door.lockableProperties.isManuallyEnabled = true;
        for (const char* slug :
             {"x_key", "x_apple", "x_medkit", "x_sword_pickup", "x_rock", "x_star", "x_trophy", "x_checkpoint"}) {
            door.lockableProperties.exchangeItems.push_back({.itemSlug = slug, .amount = 2});
        }
        const int doorId = door.id;
        game.PutEnemies(10);
        game.Furnish(300);
        game.Run();
        SceneSnapshot::StopScreenshotRoutine();
        std::vector<double> before;
        // Back in the game, whose frames that other programs disturbed least are the usual side.
        const auto play = [&] {
            if (UiManager::IsPanelOpen<TradableMenu>()) {
                UiManager::GetPanel<TradableMenu>()->Close();
                game.app.Until([] { return !UiManager::IsPanelOpen<TradableMenu>(); }, 10);
                game.app.Wait(0.5);
            }
            before.push_back(Percentile(game.UndisturbedFrames(120, 180), 0.99));
        };
        const auto open = [&] {
            double longest = MillisecondsOf([&] {
                TradableMenu::Open(X_Assets::GetAssetById(doorId).Get(), nullptr);
                FrameLoop::Step();
            });
            for (int frame = 0; frame < 4 || !UiManager::GetPanel<TradableMenu>()->IsActive(); ++frame) {
                longest = std::max(longest, MillisecondsOf([] { FrameLoop::Step(); }));
            }
            if (UiManager::GetPanel<TradableMenu>()->Rows().size() != 8) {
                throw std::runtime_error("the trade menu did not show its eight rows");
            }
            return longest;
        };
        play();
        open();
        before.clear();
        Rounds rounds = Undisturbed(Openings, 3 * Openings / 2, open, play);
        const double usual = Median(before);
        for (double& round : rounds) {
            round /= usual;
        }
        return rounds;
    };
    return InFreshProcessesAtOnce(Processes, AtOnce, openings);
}

const Figure tradeMenuOpenRatio{
    "trade_menu_open_ratio", &TradeMenuOpenRatio, Summary::Median, Order::Usual, Scratch::Memory, 4};

/// The longest frame, drawing left out, in which the lock page's picker adds a page of 20 tiles, from asking for the
/// first page again until all 20 show: the 99th percentile of each of that many runs of 50 pages, after one untimed run
/// that cached the icons. The game is 300 assets and a door, in the phone editor.
Rounds PickerPages(int runs) {
    constexpr int Pages = 50;
    constexpr int PageSize = 20;
    BenchGame bench;
    const int doorId = bench.Put("x_door", {0, 0, 4}).id;
    bench.Furnish(300);
    bench.Store();
    bench.Open();
    bench.app.Until([] { return !LoadingScreen::IsVisible(); });
    SelectAndDrag::SelectAsset(X_Assets::GetAssetById(doorId).Get());
    bench.app.Wait(0.5);
    SceneObject& page = *Gui::ContextMenuAsset->transform->FindDescendant("LockPage")->sceneObject;
    Gui::ContextMenuAsset->OpenPage(page);
    bench.app.Step();
    ResourceItemsMenu& menu = *page.GetComponentInChildren<ResourceItemsMenu>();
    menu.EnableFeature();
    menu.OpenElementSelectionPanel();
    ResourceAssetsLibraryPanel& picker = *menu.Picker();
    const auto shown = [&picker] {
        int count = 0;
        for (const AssetLibraryItem* tile : picker.GetComponentsInChildren<AssetLibraryItem>()) {
            count += tile->InUse ? 1 : 0;
        }
        return count;
    };
    bench.app.Until([&] { return shown() == PageSize; }, 20);
    std::vector<double> pages;
    for (int each = 0; each < Pages * (runs + 1); ++each) {
        double longest = MillisecondsOf([&picker] {
            picker.ReloadFirstPage();
            FrameLoop::Step();
        });
        for (int frame = 0; shown() != PageSize; ++frame) {
            if (frame == 2000) {
                throw std::runtime_error("the picker did not show a page of 20");
            }
            longest = std::max(longest, MillisecondsOf([] { FrameLoop::Step(); }));
        }
        if (each == Pages - 1) {
            bench.app.Wait(1);  // The icons of the untimed run arrive.
        } else if (each >= Pages) {
            pages.push_back(longest);
        }
    }
    return PercentileOfBlocks(pages, runs, 0.99);
}

/// Three runs in each of eight processes, four side by side at a time, and the fastest: the runs of one process agree
/// within a few percent, while processes stand apart as wholes (about 0.28 ms in some, 0.45-0.55 in others of the same
/// run), and in three of eight runs at load 40-60 none of four was a quick one. In 42 turns each by name at load 17-79,
/// eight read 0.281-0.510 ms (13.9% from run to run) against four's 0.282-0.562 (20.1%), in 1.2-2.9 s rather than
/// 0.6-1.7.
/// Its two batches of four, taken one after the other, drew the pace of that second or two: in four quiet runs in a
/// row the fastest read 0.298, 0.339 and 0.295 ms, every one of the 24 runs of the middle one at 0.339 or more. So the
/// batches run in two parts of the run (`parts`).
Rounds PickerPageFrame() {
    constexpr int Processes = 8, AtOnce = 4;
    return InProcessesAtOnce(Processes, AtOnce, [] { return PickerPages(3); });
}

const Figure pickerPageFrame{"picker_page_ms", &PickerPageFrame, Summary::Least, Order::Usual, Scratch::Memory, 2};

}  // namespace
}  // namespace tavrik
