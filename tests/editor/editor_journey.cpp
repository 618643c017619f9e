/*
 * Turns a creator's gestures into pointer events and reads back the result. A test first fills the
 * draft, then calls Edit, which places the camera; only then can positions in the world be turned
 * into points on the screen. Select, Carry and the handle drags build on PointAt and Glide, and
 * those that end a drag go through Drop. SavedAssets makes a text of the state that can be
 * compared before and after.
 */
#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "engine/input/input.h"
#include "engine/io/text.h"
#include "engine/math/scalar.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"

namespace tavrik {

namespace {

/// Setting a pose again may change the last bit of a number.
void RoundPose(SaveGameSceneAsset& record) {
    // Rounds to 1/4096: 0.70710678 becomes 2896.3 steps, then 2896, which is 0.70703125. Two poses
    // that differ only in the last bit nearly always give the same text, while real moves still
    // show.
    constexpr float Steps = 4096;
    auto& [x, y, z, w] = record.rotation;
    for (float* value : {&x, &y, &z, &w, &record.position.x, &record.position.y, &record.position.z}) {
        *value = RoundToInt(*value * Steps) / Steps;
    }
    std::ranges::for_each(record.savedCompositeChildren, RoundPose);
}

}  // namespace

void EditorJourney::Edit(Edition edition) {
    PutPlayer({-30, 0, 0});
    EditWithoutPlayer(edition);
}

void EditorJourney::EditWithoutPlayer(Edition edition) {
    // Records are named before Build loads them. The undo message is looked for by this name.
    for (SaveGameSceneAsset& record : game.assetsInScene) {
        record.name = record.slug;
    }
    Build(edition);
    EditorCamera& rig = *Cameras::EditorCamera;
    if (EditorCamera::IsFlying()) {
        rig.transform->SetPose({0, 15, -14}, Quaternion::Euler(45, 0, 0));
    } else {
        // Tilting by 45 degrees with the camera 20 behind a rig at height 1 puts it near {0, 15.1,
        // -14.1}. That is nearly the pose set directly for the flying camera, so both kinds see
        // the same part of the ground.
        rig.transform->SetPose(Vector3::Up, {});
        rig.SetCameraTilt(45);
        rig.Camera->transform->SetLocalPosition({0, 0, -20});
    }
    app.Wait(0.5);
}

X_Asset& EditorJourney::Asset(int id) {
    return *X_Assets::GetAssetById(id);
}

Vector3 EditorJourney::PlaceOf(int id) {
    return Asset(id).transform->Position();
}

Vector2 EditorJourney::PointAt(Vector3 position) {
    const Vector3 point = Cameras::ActiveCamera->WorldToScreen(position);
    // WorldToScreen counts y from the bottom and the pointer from the top, hence the flip.
    return {point.x, Screen::Size().y - point.y};
}

Vector2 EditorJourney::PointOf(int id) {
    return PointAt(Asset(id).Anatomy->bodyCenter->Position());
}

void EditorJourney::Select(int id) {
    app.TapAt(PointOf(id));
    app.Wait(0.3);
}

void EditorJourney::Glide(Vector2 to, double seconds) {
    const Vector2 from{Input::MousePosition().x, Screen::Size().y - Input::MousePosition().y};
    // The position follows the clock, so the length does not depend on the frame rate. With 0
    // seconds the loop is skipped and nothing is divided by zero. The final Move lands exactly on
    // the target.
    for (const double start = Clock::Now(); Clock::Now() - start < seconds;) {
        app.Move(Lerp(from, to, (Clock::Now() - start) / seconds));
    }
    app.Move(to);
}

void EditorJourney::Carry(int id, Vector3 to, double seconds) {
    // The body is gripped at its centre but aimed by its foot. The offset between the two on the
    // screen is kept, so that the foot, not the centre, ends up at the target.
    const Vector2 grip = PointOf(id), aboveFoot = grip - PointAt(PlaceOf(id));
    app.Press(grip);
    Glide(PointAt(to) + aboveFoot, seconds);
}

void EditorJourney::Drop() {
    app.Release();
    app.Wait(0.3);
}

void EditorJourney::DropOnBin(int id) {
    // The short carry starts the drag, without which there is no bin to point at.
    Carry(id, PlaceOf(id) + Vector3::Back * 2);
    Glide(app.PointOn("Bin"));
    app.Wait(0.5);
    Drop();
}

void EditorJourney::DragHandle(const std::string& name, Vector2 travel) {
    const Vector2 handle = app.PointOn(name);
    app.Press(handle);
    Glide(handle + travel);
    Drop();
}

void EditorJourney::Undo() {
    app.Tap("Undo");
    app.Wait(0.3);
}

int EditorJourney::UndoSteps() {
    return SaveGameController::CommandManager.CommandsStacked();
}

std::string EditorJourney::SavedAssets() {
    const std::shared_ptr<SaveGame> saved = SceneSnapshot::CreateNewSnapshot("compared")->SaveGame;
    SaveGame assets("compared");
    // Only the player and the assets are copied over, so other fields of a save cannot make two
    // texts differ. Sorting by id removes the order of the list, which a delete and its undo may
    // change.
    assets.currentPlayerAsset = saved->currentPlayerAsset;
    assets.assetsInScene = saved->assetsInScene;
    std::ranges::sort(assets.assetsInScene, {}, &SaveGameSceneAsset::id);
    std::ranges::for_each(assets.assetsInScene, RoundPose);
    // A line to a field, so that a failure shows the difference.
    return Replace(assets.ToText(), ",\"", ",\n\"");
}

}  // namespace tavrik
