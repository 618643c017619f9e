#include <algorithm>
#include <string>

#include "assets/model/x_assets.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engine/scene/frame_loop.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/trade/tradable_menu.h"

namespace tavrik {
namespace {

/// The longest frame, drawing left out, from the opening of the trade menu for a gate that asks eight items until the
/// menu is active and laid out, over the 99th percentile frame of the same game (300 assets, 10 enemies) just before:
/// each round one opening, after one untimed that cached the icons.
Rounds TradeMenuOpenRatio() {
    return InOwnProcess([]() -> Rounds {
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
        const auto open = [&] {
            const double before = Percentile(game.Frames(120), 0.99);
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
            UiManager::GetPanel<TradableMenu>()->Close();
            game.app.Until([] { return !UiManager::IsPanelOpen<TradableMenu>(); }, 10);
            game.app.Wait(0.5);
            return longest / before;
        };
        return AfterWarmUp(7, open);
    });
}

const Figure tradeMenuOpenRatio{"trade_menu_open_ratio", &TradeMenuOpenRatio};

}  // namespace
}  // namespace tavrik
