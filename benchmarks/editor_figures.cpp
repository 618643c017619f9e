#include <cmath>
#include <numbers>
#include <stdexcept>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "editor/selection/select_and_drag.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/transform.h"
#include "ui/framework/loading/loading_screen.h"

namespace tavrik {
namespace {

Vector2 PointerAt(Vector3 position) {
    const Vector3 point = Cameras::ActiveCamera->WorldToScreen(position);
    return {point.x, point.y};
}

/// The editor's own work in a frame while a crate is carried round a circle through a village of 2,000 assets, past
/// walls that it may snap to: the 99th percentile of each of five runs of two laps, after two laps untimed, so that
/// neither a few frames that other programs took nor one run decides it. Drawing is left out; it costs the same
/// whether or not something is dragged.
Rounds DragFrame() {
    constexpr int FramesOfTwoLaps = 240;
    constexpr int Runs = 5;
    constexpr float Radius = 22;
    BenchGame bench;
    const int crate = bench.Put("x_crate", {Radius, 0, 0}).id;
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
    InputFeed::MoveMouse(PointerAt(asset.Anatomy->bodyCenter->Position()));
    InputFeed::Press(KeyCode::MouseLeft);
    bench.app.Step();

    std::vector<double> frames;
    for (int frame = 1; frame <= FramesOfTwoLaps * (Runs + 1); ++frame) {
        const float angle = 4 * std::numbers::pi_v<float> * static_cast<float>(frame) / FramesOfTwoLaps;
        InputFeed::MoveMouse(PointerAt({Radius * std::cos(angle), 0.5f, Radius * std::sin(angle)}));
        const double taken = MillisecondsOf([] { FrameLoop::Step(); });
        if (frame > FramesOfTwoLaps) {
            frames.push_back(taken);
        }
    }
    bench.app.Wait(0.5);
    if (!SelectAndDrag::IsDragActive() || Distance(asset.transform->Position(), {Radius, 0, 0}) > 3) {
        throw std::runtime_error("the crate did not follow the pointer");
    }
    InputFeed::Release(KeyCode::MouseLeft);
    bench.app.Step();
    return PercentileOfBlocks(frames, Runs, 0.99);
}

const Figure dragFrame{"drag_frame_ms", &DragFrame};

}  // namespace
}  // namespace tavrik
