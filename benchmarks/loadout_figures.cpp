#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "assets/model/x_assets.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engine/scene/frame_loop.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/lobby/start_button.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/loadouts/menu_load_out.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"
#include "ui/game/play/play_buttons.h"

namespace tavrik {
namespace {

/// Each side gives the fastest of its processes: the longest start frame, nearly always the call that starts the play,
/// took 24 ms in some processes and 29-34 ms in others of the same run, so that the median of the rounds' ratios read
/// 0.99-1.26 in five runs in a row. The fastest of five processes of each side, one after another, then read 0.81-1.39
/// in runs of the bench, as a side's fastest of five moved by a tenth, so each side takes twenty processes, ten at a
/// time, in turns: 0.925-1.033 in seven runs in a row, in 10-14 s rather than 15-16.
constexpr int LoadoutRatioRounds = 20;
constexpr int LoadoutProcessesAtOnce = 10;

void GiveLoadout(SaveGame& game, int weapons) {
    constexpr const char* Slugs[] = {"x_sword", "x_shield", "x_bolt9mm",    "x_autorifle", "x_axe",
                                     "x_spear", "x_oldbow", "x_greatsword", "x_wand",      "x_sniperrifle"};
    for (int id = 0; id < weapons; ++id) {
        game.LoadOutCreatorData.weapons.emplace_back(id, Slugs[id % std::size(Slugs)]);
    }
}

/// That many timed openings of the Loadout page, in one app, after one untimed.
Rounds LoadoutPageOpenings(int openings) {
    constexpr int Cards = 10;
    BenchGame bench;
    GiveLoadout(bench.game, Cards);
    bench.Store();
    bench.Open();
    bench.app.Until([] { return !LoadingScreen::IsVisible(); });
    ContextMenuGame& menu = *Gui::ContextMenuGame;
    const auto allShown = [] {
        const auto* page = dynamic_cast<MenuLoadOut*>(Scene::LoadOutManagerCreator()->LoadOutMenu.Get());
        return page && page->Cards().size() == Cards &&
               std::ranges::all_of(page->Cards(), [](const auto& card) { return card.second->CurrentWeapon(); });
    };
    const auto open = [&] {
        menu.Show();
        double longest = MillisecondsOf([&] {
            menu.ShowLoadOutMenu();
            bench.app.Step();
        });
        for (int frame = 0; !allShown(); ++frame) {
            if (frame > 600) {
                throw std::runtime_error("the cards did not show their weapons");
            }
            longest = std::max(longest, MillisecondsOf([&] { bench.app.Step(); }));
        }
        menu.Hide();
        bench.app.Wait(0.3);
        return longest;
    };
    open();
    return AfterWarmUp(openings, open);
}

/// The editor's Loadout page opened on a game of ten loadout weapons whose bundles an earlier opening loaded: the
/// longest frame from the tap until every card shows its weapon, drawing left out. Each round is the median of three
/// openings after one untimed in a process of its own, and the figure the fastest of twelve, four at a time: the
/// openings of one process agreed within 2%, while two quiet runs of the bench, one process each, read 5.72 and 3.37
/// ms, and processes of one run read 3.0-3.3 ms or 4.1-6.4, the slower ones more than half of them (all four in one run
/// of five). Six one after another read 3.44-5.99 in three runs at load 15-33; twelve 3.09-3.42 in five runs in a row
/// at load 10-11, in half the time, and eight four at a time 3.23-4.30, once all of them slow.
/// Its three batches of four, one after the other, still drew the pace of those seconds: in a quiet run after one whose
/// twelve read 3.08-3.53 ms, all twelve read 5.10 or more. So they run in three parts of the run (`parts`), one batch
/// in each.
Rounds LoadoutPageFrame() {
    constexpr int Processes = 12;
    constexpr int AtOnce = 4;
    return InProcessesAtOnce(Processes, AtOnce, [] { return Rounds{Median(LoadoutPageOpenings(3))}; });
}

/// Leaves the main thread's heap holding 32 MB that are paged in already, for the start of the play to take. The
/// start's longest frame is mostly the main thread's own work, 22-39 ms at load 40-90, but where it paged in new
/// memory, two to four huge pages, the kernel's clearing of them came on top, 8-35 ms more in those processes, which
/// made most of either side's spread (up to 2.7 times the fastest in a quiet run). Paging in the 32 MB takes 2 ms where
/// the kernel hands out pages that are clear already and 0.1-0.2 s where it must clear them (128 MB, 0.5-0.9 s there).
void PageInHeap() {
    constexpr std::size_t Piece = 1 << 20;
    constexpr int Pieces = 32;
    // Freed memory stays in the heap rather than going back to the kernel, and blocks of up to 32 MB come from it.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    std::vector<void*> pieces;
    for (int piece = 0; piece < Pieces; ++piece) {
        pieces.push_back(std::malloc(Piece));
        std::memset(pieces.back(), 1, Piece);
        // So that the compiler keeps the writes, which nothing reads.
        asm volatile("" : : "r"(pieces.back()) : "memory");
    }
    for (void* piece : pieces) {
        std::free(piece);
    }
}

/// The longest frame of a test play of 2,000 assets with 50 enemies, from its start until 2 s of play have passed; with
/// a loadout, which arms every character and opens the lobby, whose Start then begins the play.
double LongestStartFrame(bool withLoadout) {
    BenchGame bench;
    if (withLoadout) {
        GiveLoadout(bench.game, 4);
    }
    bench.PutEnemies(50);
    bench.Furnish(2000 - 50 - 1);
    bench.Store();
    bench.Open();
    bench.app.Until([] { return !LoadingScreen::IsVisible(); });
    bench.app.Wait(1);
    PageInHeap();
    double longest = MillisecondsOf([] { EditorPlayButton::StartTestPlay(); });
    const auto step = [&] { longest = std::max(longest, MillisecondsOf([&] { bench.app.Step(); })); };
    const auto lobbyShows = [] {
        return CharacterSelectLobbyMenu::Current && CharacterSelectLobbyMenu::Current->IsActiveAndEnabled();
    };
    for (int frame = 0; withLoadout && !lobbyShows(); ++frame) {
        if (frame > 1200) {
            throw std::runtime_error("the lobby did not open");
        }
        step();
    }
    if (withLoadout) {
        longest = std::max(
            longest, MillisecondsOf([] {
                CharacterSelectLobbyMenu::Current->GetComponentInChildren<GameStartHandler>()->PressedStartGame();
            }));
    }
    for (int frame = 0; !GameManager::IsRunning() || lobbyShows(); ++frame) {
        if (frame > 1200) {
            throw std::runtime_error("the play did not start");
        }
        step();
    }
    for (int frame = 0; frame < static_cast<int>(2 / FrameLoop::UsualFrame); ++frame) {
        step();
    }
    return longest;
}

const Figure loadoutFigures[] = {
    {"loadout_page_frame_ms", &LoadoutPageFrame, Summary::Least, Order::Usual, Scratch::Memory, 3},
    {"loadout_start_vs_plain",
     [] {
         return AlternateProcessesFastest(
             LoadoutRatioRounds, [] { return LongestStartFrame(true); }, [] { return LongestStartFrame(false); },
             BenchGame::PlayedBefore(BenchGame::Kinds(50, 2000 - 50 - 1)), LoadoutProcessesAtOnce);
     },
     Summary::Least}};

}  // namespace
}  // namespace tavrik
