#include <chrono>
#include <string>

#include "app/start_up.h"
#include "benchmarks/figure.h"
#include "core/config/launch_options.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/platform/lifecycle.h"
#include "tools/drive/driver.h"
#include "tools/drive/returning_user.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// Real time from the start to the menu, with its feeds filled. The clock is stepped, so the splash and the
/// transitions cost only the frames that they draw, not their fixed waits.
double ReachMenu(const std::string& folder) {
    const auto start = std::chrono::steady_clock::now();
    SetDataFolder(folder);
    StartApplication({.dataFolder = folder});
    Driver app;
    app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 60);
    app.Until("Spotlight");
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    Lifecycle::ShutDown();
    return taken.count();
}

/// The starts after the first, which find the server seeded, the bundles cached and the user signed in: each round one,
/// after one untimed.
Rounds LaterStart() {
    constexpr int Starts = 7;
    const std::string folder = CreateTemporaryFolder();
    SetDataFolder(folder);
    PassFirstRun();
    InOwnProcess([&] { return ReachMenu(folder); });
    const Rounds starts = AfterWarmUp(Starts, [&] { return InOwnProcess([&] { return ReachMenu(folder); }); });
    RemoveFolder(folder);
    return starts;
}

const Figure startFigures[] = {{"start_ms", &LaterStart, Summary::Least}};

}  // namespace
}  // namespace tavrik
