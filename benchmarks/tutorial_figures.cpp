#include <stdexcept>

#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"
#include "ui/game/tutorial/cutout_overlay.h"
#include "ui/game/tutorial/tavrik_tutorial.h"
#include "ui/game/tutorial/tutorial_hint_handler.h"

namespace tavrik {
namespace {

/// `cutout_frame_vs_plain`: the UI's work in a frame, not drawn, while the guided tutorial's pulsing hole and its
/// bubble point at the first tile of the open library, over the same frames with the tutorial hidden. Each side of a
/// round is the median of 60 frames, after 20 untimed that let its fades end; seven rounds, taking turns.
Rounds CutoutFrame() {
    return InOwnProcess([]() -> Rounds {
        constexpr int Settling = 20;
        constexpr int Timed = 60;
        BenchGame bench;
        bench.Store();
        bench.Open();
        bench.app.Until([] { return !LoadingScreen::IsVisible(); });
        Gui::OpenCollection();
        const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
        bench.app.Until([library] { return library->FirstCollectionItem().IsAlive(); }, 30);
        bench.app.Wait(1);
        const Ref<TavrikTutorial> tutorial = TavrikTutorial::Instance();
        if (!tutorial) {
            throw std::runtime_error("the game has no guided tutorial");
        }
        const Ref<TutorialOverlay> overlay = tutorial->sceneObject->GetComponent<TutorialOverlay>();
        const Ref<UiRect> tile = library->FirstCollectionItem()->GetComponent<UiRect>();
        const auto frames = [&] {
            for (int frame = 0; frame < Settling; ++frame) {
                FrameLoop::Step();
            }
            std::vector<double> times;
            for (int frame = 0; frame < Timed; ++frame) {
                times.push_back(MillisecondsOf([] { FrameLoop::Step(); }));
            }
            return Median(times);
        };
        const auto pointing = [&] {
            tutorial->ShowTutorial();
            overlay->cutoutOverlayRect->SetTarget(tile);
            overlay->tutorialHintHandler->ShowPopupBubbleHint("tutorial.select_asset", tile, HintPivot::Left,
                                                              HintAnchor::CenterRight);
            return frames();
        };
        const auto hidden = [&] {
            tutorial->HideTutorial();
            return frames();
        };
        return Alternate(7, pointing, hidden);
    });
}

const Figure cutoutFrame{"cutout_frame_vs_plain", &CutoutFrame};

}  // namespace
}  // namespace tavrik
