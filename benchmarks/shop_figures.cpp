#include <algorithm>
#include <string>

#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engine/io/files.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "tools/drive/driver.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {
namespace {

constexpr const char* Packs[] = {"Sweet Treats", "Space Outpost", "Royal Treasure"};

/// The longest frame, drawing left out, from a press of the header's coins until the shop's Get tab shows its packs and
/// super likes: each round one opening, after two untimed that fetched what the tab shows and made its panel, of the
/// openings that other programs disturbed least. The longest is nearly always the press's own frame, which other
/// programs only ever lengthen, as they share the processor's memory: the figure is the mean of the three fastest
/// rounds of many. A whole process's openings stood apart from the next one's (the fastest 0.25-0.30 ms in most,
/// 0.42-0.57 in some), so that one process a run read 0.24-0.57 ms in runs in a row: they are taken in sixteen
/// processes, two at a time. Eight, whose fastest opening was the figure, read 0.251-0.277 in six runs in a row; on a
/// slower machine, where the 48 openings of a run spread from 0.43 to 0.96 ms for the same 1.8 million instructions,
/// one lucky opening decided it: in ten turns each by name at load 30-35, sixteen processes' three fastest read
/// 0.417-0.508 ms (a mean of 0.452, 6.1% from run to run) against eight's fastest, 0.334-0.515 (0.448, 11.8%). Four
/// side by side fall into a slow stretch together, and a run's four batches often all did (every process's fastest
/// 0.33 ms or more in some runs, 0.21 in others): two at a time, in eight batches, read 0.178-0.318 ms (12.2% from
/// run to run) against 0.195-0.392 (15.6%) in 68 turns each by name at load 32-79, in 2.5-6.1 s rather than 1.5-3.7.
/// Then 32 took their turns, four in each of eight parts spread over the run, as the processes of one moment rise and
/// fall together and the machine's pace holds a level for tens of seconds (`parts`), and the figure is their rounds'
/// median, which follows the parts' levels less than the fastest of them do. Over 18 quiet runs that moved 4.9% from
/// run to run, where drawing its parts afresh from each run's own moved it by 3.7%, so now 64 take their turns, four
/// in each of sixteen parts. Still the median followed how much of a run the machine held at its slower level: over
/// 22 pairs of quiet runs in a row the median stood more than a tenth apart in six, and the mean of the three fastest
/// of the same rounds in none (2.2% from run to run against 4.8%), so the figure is that mean again, now of many
/// parts. On a machine whose frames ran at under half the pace, where the 64 read 0.238-0.242 ms in five quiet runs in
/// a row, the bench outgrew its five minutes: then 32 took their turns, two in each of the sixteen parts, and read
/// 0.239-0.258 over eighteen quiet runs, 2.1% from run to run and no pair in a row more than 3.8% apart; the bench
/// still took five minutes now and then, so now 16 take them, two in each of eight parts.
Rounds ShopOpenFrame() {
    constexpr int Processes = 16;
    constexpr int AtOnce = 2;
    return InProcessesAtOnce(Processes, AtOnce, []() -> Rounds {
        constexpr int Openings = 6;
        const std::string folder = CreateAppFolder();
        Driver app;
        StartToMenu(folder, app);
        app.Until([] { return SceneObject::Find("Coins") && SceneObject::Find("Coins")->GetComponent<Button>(); });
        const auto ready = [&app] {
            if (UiManager::IsPanelOpen<ShopScreen>()) {
                UiManager::GetPanel<ShopScreen>()->Hide();
                app.Until([] { return !UiManager::IsPanelOpen<ShopScreen>(); }, 10);
                app.Wait(0.5);
            }
            const auto coins = SceneObject::Find("Coins")->GetComponent<Button>();
            app.Until([&] { return coins->IsInteractable(); }, 30);
        };
        const auto open = [&app] {
            const auto coins = SceneObject::Find("Coins")->GetComponent<Button>();
            // The press's own work belongs to the first frame.
            double longest = MillisecondsOf([&] {
                coins->Click();
                FrameLoop::Step();
            });
            const auto isShown = [&app] {
                const auto shop = UiManager::GetPanel<ShopScreen>();
                return shop && shop->IsActive() && app.IsVisible("superlikes-large/Buy") &&
                       std::ranges::all_of(Packs, [&app](const char* pack) { return app.IsVisible(pack); });
            };
            for (int frame = 0; frame < 600 && !isShown(); ++frame) {
                longest = std::max(longest, MillisecondsOf([] { FrameLoop::Step(); }));
            }
            if (!isShown()) {
                throw std::runtime_error("the shop did not show its packs and super likes");
            }
            return longest;
        };
        for (int untimed = 0; untimed < 2; ++untimed) {
            ready();
            open();
        }
        const Rounds rounds = Undisturbed(Openings, 2 * Openings, open, ready);
        CloseApp(folder);
        return rounds;
    });
}

const Figure shopOpenFrame{"shop_open_frame_ms", &ShopOpenFrame, Summary::LeastThree, Order::Usual, Scratch::Memory, 8};

}  // namespace
}  // namespace tavrik
