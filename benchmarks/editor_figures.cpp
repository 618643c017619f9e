#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <stdexcept>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "editor/handles/transform_handle.h"
#include "editor/selection/select_and_drag.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/transform.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gizmos/extended_gizmo.h"
#include "ui/editor/studio/foldouts.h"
#include "ui/editor/studio/library/studio_library.h"
#include "ui/editor/studio/studio_toolbar.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

Vector2 PointerAt(Vector3 position) {
    const Vector3 point = Cameras::ActiveCamera->WorldToScreen(position);
    return {point.x, point.y};
}

/// Opens a village of 2,000 assets with a crate at `radius` metres east of its middle, seen from 70 m at a tilt of
/// 45 degrees, and selects the crate.
X_Asset& OpenWithSelectedCrate(BenchGame& bench, float radius) {
    const int crate = bench.Put("x_crate", {radius, 0, 0}).id;
    bench.Furnish(1998);
    bench.Store();
    bench.Open();
    bench.app.Until([] { return !LoadingScreen::IsVisible(); });
    EditorCamera& rig = *Cameras::EditorCamera;
    rig.transform->SetPose(Vector3::Up, {});
    rig.SetCameraTilt(45);
    rig.Camera->transform->SetLocalPosition({0, 0, -70});
    bench.app.Wait(1);

    X_Asset& asset = *X_Assets::GetAssetById(crate);
    SelectAndDrag::SelectAsset(&asset);
    bench.app.Wait(0.5);
    return asset;
}

/// The editor's own work in a frame while a crate is carried round a circle through a village of 2,000 assets, past
/// walls that it may snap to: the 99th percentile of each of three runs of two laps' worth of the frames that other
/// programs disturbed least, after two laps untimed, so that neither a few frames that other programs took nor one
/// run decides it. Drawing is left out; it costs the same whether or not something is dragged.
Rounds DragFrames() {
    constexpr int FramesOfTwoLaps = 240;
    constexpr int Runs = 3;
    constexpr float Radius = 22;
    BenchGame bench;
    X_Asset& asset = OpenWithSelectedCrate(bench, Radius);
    InputFeed::MoveMouse(PointerAt(asset.Anatomy->bodyCenter->Position()));
    InputFeed::Press(KeyCode::MouseLeft);
    bench.app.Step();

    int frame = 0;
    const auto step = [&] {
        ++frame;
        const float angle = 4 * std::numbers::pi_v<float> * static_cast<float>(frame) / FramesOfTwoLaps;
        InputFeed::MoveMouse(PointerAt({Radius * std::cos(angle), 0.5f, Radius * std::sin(angle)}));
        return MillisecondsOf([] { FrameLoop::Step(); });
    };
    while (frame < FramesOfTwoLaps) {
        step();
    }
    const std::vector<double> frames = Undisturbed(FramesOfTwoLaps * Runs, 2 * FramesOfTwoLaps * Runs, step);
    // Round to where the laps began.
    while (frame % FramesOfTwoLaps != 0) {
        step();
    }
    bench.app.Wait(0.5);
    if (!SelectAndDrag::IsDragActive() || Distance(asset.transform->Position(), {Radius, 0, 0}) > 3) {
        throw std::runtime_error("the crate did not follow the pointer");
    }
    InputFeed::Release(KeyCode::MouseLeft);
    bench.app.Step();
    return PercentileOfBlocks(frames, Runs, 0.99);
}

/// The runs of eight processes, four side by side at a time, and their least disturbed: one process's frames all took
/// 1.4 times the next one's, and the fastest of two one after the other read 0.199-0.339 ms in runs in a row; of four
/// side by side 0.202-0.221 in five runs in a row, but a stretch of a second or two in which the machine is slow takes
/// all four alike (0.276-0.844 in one run of eight, the others 0.205-0.233 at load 27-50). Two turns of four read
/// 0.214-0.226 in five runs taking turns with one of four at load 50-75 (0.216-0.286). The two turns are two parts of
/// the run, minutes apart, as the machine's pace moves for tens of seconds at a time: in 31 runs by name taking turns
/// with 31 of both turns in a row, at load 8-55, they read 0.246-0.341 ms (7.5% from run to run) against 0.244-0.378
/// (12.5%), in the same time. Now twelve processes take them, two side by side in each of six parts spread over the
/// run, and the figure is their runs' median, which follows the parts' levels less than the fastest of them does.
Rounds DragFrame() {
    return InProcessesAtOnce(12, 2, &DragFrames);
}

const Figure dragFrame{"drag_frame_ms", &DragFrame, Summary::Median, Order::Usual, Scratch::Memory, 6};

/// In Studio, the same crate carried round its circle, and then turned a full circle by the ring of its handles about
/// y, which picks under the pointer, works the angle and makes and draws the swept arc in every frame: the 99th
/// percentile of a lap of the turn over that of a lap of the carry, in the same process, of the frames that other
/// programs disturbed least. The two take turns, lap by lap, after a lap of each untimed, so that the machine's load
/// weighs on both alike; each lap begins with a few frames untimed, as taking hold of the crate or the ring does more.
Rounds GizmoOverDragFrames() {
    constexpr int FramesOfALap = 240;
    constexpr int FramesToTakeHold = 20;
    constexpr int Runs = 6;
    constexpr float Radius = 22;
    BenchGame bench(Edition::Studio);
    X_Asset& asset = OpenWithSelectedCrate(bench, Radius);
    // Studio's side panel covers the window's right for the selection: the circle is framed left of it.
    Cameras::EditorCamera->transform->SetPose(Vector3::Up + Vector3{15, 0, 0}, {});
    bench.app.Wait(0.5);
    // The 99th percentile of a lap's undisturbed frames, ending where it began.
    const auto lap = [](const std::function<Vector2(float)>& pointerAt) {
        int frame = 0;
        const auto step = [&] {
            ++frame;
            InputFeed::MoveMouse(pointerAt(2 * std::numbers::pi_v<float> * static_cast<float>(frame) / FramesOfALap));
            return MillisecondsOf([] { FrameLoop::Step(); });
        };
        for (int untimed = 0; untimed < FramesToTakeHold; ++untimed) {
            step();
        }
        const double percentile = Percentile(Undisturbed(FramesOfALap, 2 * FramesOfALap, step), 0.99);
        while (frame % FramesOfALap != 0) {
            step();
        }
        return percentile;
    };

    const auto carry = [&] {
        bench.app.Key("Digit1");
        bench.app.Wait(0.3);
        InputFeed::MoveMouse(PointerAt(asset.Anatomy->bodyCenter->Position()));
        InputFeed::Press(KeyCode::MouseLeft);
        bench.app.Step();
        const double percentile =
            lap([](float angle) { return PointerAt({Radius * std::cos(angle), 0.5f, Radius * std::sin(angle)}); });
        if (!SelectAndDrag::IsDragActive()) {
            throw std::runtime_error("the crate was not carried");
        }
        InputFeed::Release(KeyCode::MouseLeft);
        bench.app.Wait(0.5);
        return percentile;
    };
    const auto turn = [&] {
        SelectAndDrag::SelectAsset(&asset);
        bench.app.Wait(0.3);
        bench.app.Key("Digit3");
        bench.app.Wait(0.5);
        const RuntimeTransformHandle& handles = *EditorButtons::Instance()->GetExtendedGizmo()->runtimeTransformHandle;
        const Vector3 centre = handles.transform->Position();
        const float ring = 2 * handles.transform->LocalScale().x;
        InputFeed::MoveMouse(PointerAt(centre + Vector3{-ring, 0, 0}));
        bench.app.Step();
        InputFeed::Press(KeyCode::MouseLeft);
        bench.app.Step();
        const double percentile = lap([centre, ring](float angle) {
            // From the ring's left, away from the side panel.
            const float from = angle + std::numbers::pi_v<float>;
            return PointerAt(centre + Vector3{std::cos(from), 0, std::sin(from)} * ring);
        });
        if (!handles.IsInteracting()) {
            throw std::runtime_error("the ring was not held");
        }
        InputFeed::Release(KeyCode::MouseLeft);
        bench.app.Step();
        return percentile;
    };
    return Alternate(Runs, turn, carry);
}

/// Six rounds in each of four processes side by side: seven in one process moved by a tenth from run to run, their
/// spread a fifth either way; four in each of two one after the other read 1.15-1.29 in runs in a row, four in each of
/// four side by side 1.16-1.38 in eleven runs at load 13-25, as single rounds read 0.78-2.18, and six in each of four
/// 1.231-1.288 in six runs in a row at load 10-13, in a second or two more.
Rounds GizmoOverDragFrame() {
    return InProcessesAtOnce(4, 4, &GizmoOverDragFrames);
}

const Figure gizmoOverDragFrame{"gizmo_vs_drag_frame", &GizmoOverDragFrame};

/// In Studio, one asset after another of the village's mixed 2,000 selected, each with the frame that follows, in which
/// the side panel's foldouts are rebuilt and the toolbar is placed under it: the 99th percentile of each of three runs
/// of 100 of the selections that other programs disturbed least, after 100 untimed.
Rounds StudioSelections() {
    constexpr int Selections = 100;
    constexpr int Runs = 3;
    BenchGame bench(Edition::Studio);
    OpenWithSelectedCrate(bench, 6);
    std::vector<Ref<X_Asset>> selectable;
    for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
        if (asset && asset->X_SelectAndDrag && asset->X_SelectAndDrag->IsSelectable) {
            selectable.push_back(asset);
        }
    }
    if (selectable.size() < Selections) {
        throw std::runtime_error("the village has too few assets to select");
    }
    std::size_t each = 0;
    const auto select = [&] {
        X_Asset* asset = selectable[(each++ * 37) % selectable.size()].Get();
        return MillisecondsOf([asset] {
            SelectAndDrag::SelectAsset(asset);
            FrameLoop::Step();
        });
    };
    while (each < Selections) {
        select();
    }
    const std::vector<double> selections = Undisturbed(Selections * Runs, 2 * Selections * Runs, select);
    if (!FoldoutsViewController::Instance() || !FoldoutsViewController::Instance()->CurrentlySelectedAsset()) {
        throw std::runtime_error("the foldouts did not follow the selection");
    }
    return PercentileOfBlocks(selections, Runs, 0.99);
}

/// The runs of six processes, three at a time, and their least disturbed: in six processes in a row each one's five
/// runs agreed within 7%, and three of them stood half as slow again as the others, so that three one after the other
/// read 0.37-0.57 ms in runs in a row; six read 0.351-0.390 in six runs in a row, in less time, and 0.355-0.603 in ten
/// more at load 12-14, where with the selections judged by the gauges they read 0.370-0.438, nine of them within
/// 0.370-0.405.
/// The six take their turns one at a time in six parts spread over the run, as the processes of one moment rise and
/// fall together and the machine's pace holds a level for tens of seconds (`parts`), and the figure is their runs'
/// median, which follows the parts' levels less than the fastest of them does.
Rounds StudioSelect() {
    return InProcessesAtOnce(6, 1, &StudioSelections);
}

const Figure studioSelect{"studio_select_ms", &StudioSelect, Summary::Median, Order::Usual, Scratch::Memory, 6};

/// Writes megabytes of the main thread's heap past what it holds, and gives them back to the heap, which keeps them.
/// The first write to each new large page of 2 MB has the kernel clear it, and here the machine's host find memory for
/// it: about 5 ms where the host must, 0.07 where it still holds it.
void TouchHeapAhead(int megabytes) {
    constexpr std::size_t Block = 1 << 20;  // Below the size that the heap maps apart.
    std::vector<void*> blocks;
    for (int block = 0; block < megabytes; ++block) {
        void* memory = std::malloc(Block);
        if (!memory) {
            break;
        }
        std::memset(memory, 0, Block);
        asm volatile("" : : "r"(memory) : "memory");  // The writes are not left out.
        blocks.push_back(memory);
    }
    // Last first, so that each joins the free end of the heap.
    std::for_each(blocks.rbegin(), blocks.rend(), [](void* memory) { std::free(memory); });
}

/// In Studio, the longest frame, not drawn, from opening the library on its first page of 36 tiles, none of whose
/// bundles is loaded, until every tile can be dragged into the scene: each of twenty rounds in a fresh app, and the
/// figure the fastest of four of them on average over every choice (`Summary::FastestOfFour`). The library opens on the
/// release of a tap of its tab, in that frame's handling of the pointer, as a user's tap opens it: opened before the
/// frame, its 3-4 ms fell outside what the frame counts of its share for making bundles, and a character that arrived
/// during it was made on top of it. The library loads up to 31 bundles at once, and each frame makes the objects of
/// those that have arrived while it has taken less than about 8 ms, so its heavy frames are those of its eight
/// characters, 2.4-3.6 ms each. An opening grows the main thread's heap by 4-8 MB, and where a making was the first to
/// write to a new large page of it, that making took 8-13 ms, 3-9 of them the kernel's: it fell in some openings and
/// not others, and decided the median in some runs. So each app first writes 16 MB of its heap ahead. The apps run four
/// at a time, each opening alone
/// (`OneAtATime`): with the openings of two side by side, the median of twenty read 10.27-13.62 in thirteen runs at
/// load 27-33; two at a time alone 11.20-12.47, and four 11.68-12.52 in 5.0-5.4 s rather than 7.4-9.7, in six runs of
/// each taking turns at load 21-37.
/// On a machine whose frames ran at under half the pace, a character's making was guessed at more than the frame's
/// share, so each waited and was made first in a frame of its own, and that frame was the longest: the same character,
/// with as many page faults, took 6.5-7.7 ms in some apps and 9.1-13.0 in others, an app's two mostly alike. The host
/// sets that pace for a process as a whole, and how many of the twenty it slowed changed from run to run (1 to 18), so
/// that their median stood more than a tenth apart in nine of twelve pairs of quiet runs in a row, 7.2-7.8 or 10.1-11.3
/// ms, where the mean of their three fastest did in three, and the round a tenth of the way up in five.
/// Taken in one stretch of 5-6 s, the twenty still followed the pace of that stretch: over eight quiet runs their
/// fastest read 5.72-8.49 ms and the mean of the three fastest 6.25-8.63, more than a tenth apart in four of six pairs
/// in a row, one run's twenty all at 7.0 or more. So the apps open in five parts spread over the run, one batch of four
/// in each (`parts`). Of the same rounds, the fastest of four on average over every choice (`Summary::FastestOfFour`)
/// moved least: over fourteen pairs of quiet runs in a row, more than a tenth apart in three against five for the mean
/// of the three fastest.
Rounds StudioLibraryFrame() {
    constexpr int Runs = 20;
    constexpr int AtOnce = 4;
    return InProcessesAtOnce(Runs, AtOnce, []() -> Rounds {
        BenchGame bench(Edition::Studio);
        bench.Store();
        bench.Open();
        bench.app.Until([] { return !LoadingScreen::IsVisible() && ToolbarController::Instance(); });
        bench.app.Wait(0.5);
        const auto library = [] {
            return Ref<TavrikStudioAssetsLibraryPanel>(
                dynamic_cast<TavrikStudioAssetsLibraryPanel*>(Gui::MainAssetsLibraryPanel.Get()));
        };
        const auto ready = [&library] {
            const auto panel = library();
            return panel && panel->LibraryItems().size() == 36 && !panel->IsDownloading() &&
                   std::ranges::all_of(panel->LibraryItems(), [](const auto& tile) { return tile->IsDraggable(); });
        };
        // The library's tab, pressed; the frame of its release opens the library, as a tap's does.
        bench.app.Press(bench.app.PointOn("LibraryTab"));
        if (ToolbarController::Instance()->ToolBarHasAnyOpenTab()) {
            throw std::runtime_error("a panel opened before the library's tab was released");
        }
        TouchHeapAhead(16);
        double longest = 0;
        OneAtATime([&] {
            InputFeed::Release(KeyCode::MouseLeft);
            longest = MillisecondsOf([] { FrameLoop::Step(); });
            if (!ToolbarController::Instance()->ToolBarHasAnyOpenTab()) {
                throw std::runtime_error("the library's tab did not open the library");
            }
            for (int frame = 0; !ready(); ++frame) {
                if (frame == 20000) {
                    throw std::runtime_error("the library's tiles did not all become draggable");
                }
                longest = std::max(longest, MillisecondsOf([] { FrameLoop::Step(); }));
            }
        });
        return {longest};
    });
}

const Figure studioLibraryFrame{
    "studio_library_frame_ms", &StudioLibraryFrame, Summary::FastestOfFour, Order::Usual, Scratch::Memory, 5};

}  // namespace
}  // namespace tavrik
