#include <emscripten.h>
#include <emscripten/html5.h>

#include <fmt/format.h>

#include <string>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "engine/render/gl/context.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/transform.h"
#include "game/play/game_manager.h"
#include "tools/drive/listings.h"
#include "tools/drive/targets.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"

// What the browser tests and the bench read of the running page, through the page's script: the driver's listing,
// where a finger reaches a control, and where the player and the
// other characters stand. Points are in the canvas's pixels, y down.
namespace tavrik {
namespace {

const char* Kept(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

}  // namespace
}  // namespace tavrik

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TavrikList() {
    return tavrik::Kept(tavrik::ListVisible());
}

/// "X Y" where a tap reaches the named control or text; empty while it does not show or is covered.
EMSCRIPTEN_KEEPALIVE const char* TavrikReach(const char* name) {
    const tavrik::Reach reach = tavrik::ReachFor(name);
    if (!reach.point) {
        return "";
    }
    const tavrik::Vector2 point = tavrik::Flipped(*reach.point);
    return tavrik::Kept(fmt::format("{:.0f} {:.0f}", point.x, point.y));
}

/// "X Y Z" of the player's character in the world; empty until a game runs and takes the player's input.
EMSCRIPTEN_KEEPALIVE const char* TavrikPlayer() {
    using namespace tavrik;
    const X_FactionAsset* player = X_Assets::CurrentPlayerAsset.Get();
    if (player == nullptr || !Gui::IsGameplayActive() || !GameManager::IsRunning() || LoadingScreen::IsVisible()) {
        return "";
    }
    const Vector3 at = player->transform->Position();
    return Kept(fmt::format("{:.3f} {:.3f} {:.3f}", at.x, at.y, at.z));
}

/// "X Y Z" of every other character in the world, a line to each: those that other players of the room play.
EMSCRIPTEN_KEEPALIVE const char* TavrikOthers() {
    using namespace tavrik;
    std::string text;
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        const auto* character = dynamic_cast<const X_FactionAsset*>(asset);
        if (character != nullptr && character != X_Assets::CurrentPlayerAsset.Get()) {
            const Vector3 at = character->transform->Position();
            text += fmt::format("{:.3f} {:.3f} {:.3f}\n", at.x, at.y, at.z);
        }
    }
    return Kept(std::move(text));
}

/// 1 when the page knows that the browser draws on the processor, which is how it chooses its cheaper drawing.
EMSCRIPTEN_KEEPALIVE int TavrikDrawsInSoftware() {
    return tavrik::gl::IsSoftware() ? 1 : 0;
}

/// One frame of the app, drawn, stepped by a 60th of a second of play whatever the clock says, as the bench steps the
/// window's; the bench pauses the page's own frames, which follow the clock, first.
EMSCRIPTEN_KEEPALIVE void TavrikStepFrame() {
    tavrik::FrameLoop::Step(tavrik::FrameLoop::UsualFrame, tavrik::Drawing::Draw);
}

/// That many seconds of play in 60ths, undrawn, as the driver waits in the window: the page's own frames follow the
/// clock, so a page that is slower than a 60th has had fewer frames by then, and what a game sets up a little each
/// frame is not all there yet.
EMSCRIPTEN_KEEPALIVE void TavrikPlay(double seconds) {
    for (int frame = static_cast<int>(seconds / tavrik::FrameLoop::UsualFrame + 0.5); frame > 0; --frame) {
        tavrik::FrameLoop::Step(tavrik::FrameLoop::UsualFrame, tavrik::Drawing::Skip);
    }
}

/// What the page's last frame drew, as `{"lost":false,"draws":N,"triangles":N}`: "lost" when the browser took its
/// WebGL context away, after which the app's calls draw nothing and cost next to nothing.
EMSCRIPTEN_KEEPALIVE const char* TavrikLastFrame() {
    const tavrik::DrawStatistics& drawn = tavrik::Graphics::Statistics();
    const bool isLost = emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context());
    return tavrik::Kept(
        fmt::format(R"({{"lost":{},"draws":{},"triangles":{}}})", isLost, drawn.drawCalls, drawn.triangles));
}

/// Waits until the drawing that the page has asked of the browser is done, for timing frames by.
EMSCRIPTEN_KEEPALIVE void TavrikFinishDrawing() {
    tavrik::Graphics::Finish();
}
}
