#include <algorithm>
#include <stdexcept>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/render/video/video_player.h"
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
/// round is the median of 60 frames, after 20 untimed that let its fades end; 21 rounds, taking turns. Now and then the
/// machine slows one side of a round alone: in 8 of 42 quiet runs of seven rounds, one to five of them read 0.77-1.58
/// where the rest read 1.03-1.12, and in the run where five did, their median read 1.229 where the other runs read
/// 1.064-1.092.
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
        return Alternate(21, pointing, hidden);
    });
}

/// `tutorial_video_frame_ms`: the longest frame, not drawn, from dropping a checkpoint from the inventory bar while its
/// lesson is unwatched until the lesson's video, fetched once before, has played two seconds. Each round closes the
/// lesson, marks it unwatched again and takes its checkpoint away. The frames are stepped as the app's would be: while
/// the video is opened on a worker, time passes no faster than it really does, or the drop's autosave, due 30 s after
/// it, would come within the two seconds of a machine that opens it slowly. Each frame is gauged, and a round whose
/// longest frame other programs disturbed is taken again, up to nine rounds after an untimed one; the figure is the
/// median of the seven whose longest frames were disturbed least. The longest is one of the first five frames after the
/// release (0.12-0.30 ms each); the round's other frames take about 0.07 ms. A later picture's frame was the longest in
/// a round of four while it copied the 640x360 picture into the texture (43-99 µs), which now takes the decoded bytes
/// for its own: 41-50 thousand instructions a picture's frame rather than 958-961 thousand. A process has only its
/// ten drops, its rounds spread by a fifth either way, and a whole process draws its speed, so sixteen processes give
/// 112 rounds: in 24 turns each at load 19-42, sixteen four at a time read 0.197-0.254 ms and four 0.187-0.294, the
/// runs' deviation over their mean 5-7% against 10-13%, and in the last eight turns each run of sixteen was within a
/// tenth of the one before, where three runs of four processes were not. What is left follows the machine over
/// stretches longer than the figure: the processes of a batch gauged the same pace, which moved in steps between
/// batches, 27.7 to 36.5 µs for the gauge. Fewer, larger batches save setups but take fewer of those steps:
/// on a slower machine, in 16 turns each at load 16-32, six at a time (three batches) read 0.513-0.697 ms, 9.1% from
/// run to run, against four at a time's 0.491-0.736, 10.2%, in 8.7-13.4 s rather than 11.6-17.9, while eight at a time
/// (two batches) moved 10.1% against 6.3% in 15 turns each at load 18-38.
/// Now the sixteen take their turns in eight parts spread over the run, two side by side in each, as the processes of
/// one moment rise and fall together and the machine's pace holds a level for tens of seconds (`parts`). On a machine
/// whose frames ran at under half the pace, where they read 0.145-0.170 ms in nine quiet runs, the bench had outgrown
/// its five minutes: now twelve take six parts. There the median of the rounds followed how many processes the host
/// slowed, 0.149-0.240 ms over eighteen quiet runs and more than a tenth apart in five of twelve pairs in a row, so the
/// figure is the round a tenth of the way up (`Summary::LowTenth`): 0.135-0.157, one pair apart, 2.7% from run to
/// run against 9.9%.
Rounds LessonVideoFrame() {
    constexpr int Processes = 12, AtOnce = 2;
    return InProcessesAtOnce(Processes, AtOnce, []() -> Rounds {
        // The drops are the editor's steps, and its eleventh saves the game at once: the untimed drop and nine more.
        constexpr int Kept = 7, MostRounds = 9, MostFrames = 20000;
        BenchGame bench;
        bench.game.inventoryAssets.push_back({"x_checkpoint", "X_Checkpoint", "Checkpoint"});
        bench.Store();
        bench.Open();
        bench.app.Until([] { return !LoadingScreen::IsVisible(); });
        bench.app.Until("InventoryBar/x_checkpoint", 30);
        bench.app.Wait(1);
        const Ref<ContextualTutorialsService> lessons = ContextualTutorialsService::Instance();
        if (!lessons) {
            throw std::runtime_error("the app offers no lessons");
        }
        const auto hasPlayedTwoSeconds = [] {
            const SceneObject* screen = SceneObject::Find("LessonVideo");
            const Ref<VideoPlayer> video = screen ? screen->GetComponent<VideoPlayer>() : nullptr;
            return video && video->IsPlaying() && video->Time() >= 2;
        };
        GaugedWork frames;
        const auto round = [&] {
            lessons->UpdateContextualTutorialStatus(ContextualTutorialsEnum::Checkpoint, false, false);
            const Vector2 from = bench.app.PointOn("InventoryBar/x_checkpoint"), to = Screen::Size() * 0.5f;
            bench.app.Press(from);
            for (int frame = 1; frame <= 20; ++frame) {
                bench.app.Move(Lerp(from, to, static_cast<float>(frame) / 20));
            }
            InputFeed::Release(KeyCode::MouseLeft);
            GaugedWork::Round longest;
            for (int frame = 0; !hasPlayedTwoSeconds(); ++frame) {
                if (frame == MostFrames) {
                    throw std::runtime_error("the lesson's video did not play");
                }
                const std::size_t piece = frames.Count();
                const double taken = frames.Time([&] { bench.app.Step(); });
                if (taken > longest.value) {
                    longest = {taken, piece};
                }
            }
            bench.app.Tap("GotIt");
            bench.app.UntilGone("GotIt");
            // The next drop lands where this one did: on the checkpoints left there, its resting search met one more
            // solid each round, and the drop's frame grew from 0.44 to 0.55 ms over four rounds. It goes as undoing
            // its placement would take it, with no step of its own.
            const std::vector<Ref<X_Asset>> dropped = X_Assets::GetAssetsBySlug("x_checkpoint", true);
            if (dropped.size() != 1) {
                throw std::runtime_error("the drop did not leave one checkpoint");
            }
            X_Assets::RemoveAsset(dropped.front().Get(), false);
            bench.app.Until([] { return X_Assets::GetAssetsBySlug("x_checkpoint", true).empty(); }, 10);
            return longest;
        };
        return frames.LeastDisturbed(Kept, MostRounds, round);
    });
}

const Figure cutoutFrame{"cutout_frame_vs_plain", &CutoutFrame};
const Figure lessonVideoFrame{
    "tutorial_video_frame_ms", &LessonVideoFrame, Summary::LowTenth, Order::Usual, Scratch::Memory, 6};

}  // namespace
}  // namespace tavrik
