#include <malloc.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define TAVRIK_SANITIZED_HEAP 1
#endif
#endif

#include <cstdio>
#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "game/play/game_manager.h"
#include "tests/journeys/journey.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// What a long session could pile up.
struct Footprint {
    int objects = 0;
    double megabytes = 0;
};

Footprint Measure() {
#ifdef TAVRIK_SANITIZED_HEAP
    // The sanitizer's own allocator keeps the heap, and the C library's figures stay at nothing.
    const auto bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    const auto bytes = static_cast<double>(heap.uordblks + heap.hblkhd);
#endif
    return {SceneObject::Count(), bytes / (1 << 20)};
}

/// Menu, game, menu, again and again: from the second round on nothing may grow. TAVRIK_ENDURANCE above 1 makes it
/// twenty rounds.
TEST_F(Journey, RoundsOfMenuGameAndMenuEndAsTheSecondDid) {
    const char* endurance = std::getenv("TAVRIK_ENDURANCE");
    const int rounds = endurance && std::atoi(endurance) > 1 ? 20 : 5;
    Start();
    app.Until([] { return MainMenuUI::IsActive; });
    Footprint second;
    for (int round = 1; round <= rounds; ++round) {
        app.Tap("FeaturedGames/Body/Cards/Viewport/Content/GameCell 0");
        app.Until("PlayGame");
        app.Tap("PlayGame");
        app.Until([] { return GameManager::IsRunning() && !LoadingScreen::IsVisible(); }, 60);
        app.Key("W", 1);
        app.Tap("Pause");
        app.Tap("QuitPlay");
        app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 60);
        app.Until("PlayGame");
        app.Wait(1);
        app.Key("Escape");
        app.Until("Spotlight");
        app.Wait(2);
        if (round == 2) {
            second = Measure();
        }
    }
    const Footprint last = Measure();
    std::printf("After round 2: %d objects, %.1f MB; after round %d: %d objects, %.1f MB\n", second.objects,
                second.megabytes, rounds, last.objects, last.megabytes);
    EXPECT_EQ(last.objects, second.objects);
    EXPECT_LT(last.megabytes, second.megabytes * 1.05 + 2) << "from " << second.megabytes << " MB";
}

}  // namespace
}  // namespace tavrik
