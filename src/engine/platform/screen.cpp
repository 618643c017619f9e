/*
 * Keeps the window's size and the allowed shapes, and derives from them the viewport that the app
 * draws in. RequestOrientation and AllowShapes only leave a mark, which a system in the Input
 * phase of the frame acts on, turning the window through the host if its shape is wrong.
 * SetWindowSize and KeepShape fit the viewport at once. Whichever way it is fitted, `Resized` is
 * raised only when the viewport's size has changed.
 */
#include "engine/platform/screen.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/platform/host.h"
#include "engine/scene/frame_loop.h"

namespace tavrik {
namespace {

// `allowed` lasts until it is set again, while `requested` is used up by the next frame that
// applies it. `viewport` has to follow from `windowSize` and `allowed`, as the initial values do.
struct ScreenState {
    Vector2 windowSize{450, 800};
    Rect viewport{0, 0, 450, 800};
    float dpi = 96;
    ScreenShapes allowed = ScreenShapes::Any;
    ScreenShapes requested = ScreenShapes::Any;
    bool hasRequests = false;
    bool isShapeKept = false;
    bool isFullScreen = false;
    std::optional<Vector2> fullScreenResolution;
    std::optional<Vector2> displaySize;
    bool hasVerticalSync = true;
    bool keepsAwake = false;
    Event<> resized;
};

ScreenState& TheScreen() {
    return Immortal<ScreenState>();
}

// A square counts as landscape, since portrait needs the height to be strictly greater.
bool HasShape(Vector2 size, ScreenShapes shapes) {
    return shapes == ScreenShapes::Any || (shapes == ScreenShapes::Portrait) == (size.y > size.x);
}

// A 1600 by 900 window held to portrait gets ceil(506.25) = 507 pixels of width, starting at
// floor(546.5) = 546. Rounding keeps the area on whole pixels.
Rect Letterboxed(Vector2 window, ScreenShapes shapes) {
    if (HasShape(window, shapes)) {
        return {0, 0, window.x, window.y};
    }
    constexpr float ShortOverLong = 9.f / 16;
    const Vector2 size = shapes == ScreenShapes::Portrait ? Vector2{std::ceil(window.y * ShortOverLong), window.y}
                                                          : Vector2{window.x, std::ceil(window.x * ShortOverLong)};
    return {std::floor((window.x - size.x) / 2), std::floor((window.y - size.y) / 2), size.x, size.y};
}

void FitViewport() {
    ScreenState& screen = TheScreen();
    // The new viewport is stored before the event, so handlers already read the new size. A
    // viewport that only moved raises nothing.
    const Rect before = std::exchange(screen.viewport, Letterboxed(screen.windowSize, screen.allowed));
    if (before.Size() != screen.viewport.Size()) {
        screen.resized();
    }
}

void ApplyScreenRequests() {
    ScreenState& screen = TheScreen();
    // Cleared before anything is done, so a request that a `Resized` handler makes meanwhile waits
    // for the next frame.
    if (!std::exchange(screen.hasRequests, false)) {
        return;
    }
    const ScreenShapes requested = std::exchange(screen.requested, ScreenShapes::Any);
    // The allowed shape outranks the request: with only landscape allowed, a request for portrait
    // turns nothing.
    if (!HasShape(screen.windowSize, screen.allowed == ScreenShapes::Any ? requested : screen.allowed)) {
        Host::Current().TurnWindow();
    }
    // Needed even without a turn, because AllowShapes may have changed what is letterboxed.
    FitViewport();
}

const FrameSystem shapeScreen{FramePhase::Input, "screen", &ApplyScreenRequests, -200};

}  // namespace

int Screen::Width() {
    return static_cast<int>(Size().x);
}

int Screen::Height() {
    return static_cast<int>(Size().y);
}

Vector2 Screen::Size() {
    return TheScreen().viewport.Size();
}

float Screen::Dpi() {
    return TheScreen().dpi;
}

// Starts at zero because positions count from the viewport's corner, not the window's.
Rect Screen::SafeArea() {
    return Rect::FromCorners({}, Size());
}

Event<>& Screen::Resized() {
    return TheScreen().resized;
}

bool Screen::IsPortrait() {
    return HasShape(Size(), ScreenShapes::Portrait);
}

ScreenOrientation Screen::Orientation() {
    return IsPortrait() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::RequestOrientation(ScreenOrientation orientation) {
    if (TheScreen().isShapeKept) {
        return;
    }
    const bool isPortrait =
        orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    TheScreen().requested = isPortrait ? ScreenShapes::Portrait : ScreenShapes::Landscape;
    TheScreen().hasRequests = true;
}

void Screen::AllowShapes(ScreenShapes shapes) {
    if (TheScreen().isShapeKept) {
        return;
    }
    // The `|=` keeps a mark that RequestOrientation set earlier in the frame when the shapes stay
    // the same.
    TheScreen().hasRequests |= std::exchange(TheScreen().allowed, shapes) != shapes;
}

// Drops requests still waiting, so the next frame does not turn the window. Passing Any lifts the
// hold again.
void Screen::KeepShape(ScreenShapes shapes) {
    ScreenState& screen = TheScreen();
    screen.isShapeKept = shapes != ScreenShapes::Any;
    screen.allowed = shapes;
    screen.requested = ScreenShapes::Any;
    screen.hasRequests = false;
    FitViewport();
}

bool Screen::IsFullScreen() {
    return TheScreen().isFullScreen;
}

void Screen::SetFullScreen(bool isFullScreen) {
    TheScreen().isFullScreen = isFullScreen;
    // Forgets an earlier resolution, so that plain full screen means the display's own mode.
    TheScreen().fullScreenResolution.reset();
}

void Screen::SetFullScreen(Vector2 resolution) {
    TheScreen().isFullScreen = true;
    TheScreen().fullScreenResolution = resolution;
}

std::optional<Vector2> Screen::FullScreenResolution() {
    return TheScreen().isFullScreen ? TheScreen().fullScreenResolution : std::nullopt;
}

std::optional<Vector2> Screen::DisplaySize() {
    return TheScreen().displaySize;
}

void Screen::SetDisplaySize(std::optional<Vector2> size) {
    TheScreen().displaySize = size;
}

bool Screen::HasVerticalSync() {
    return TheScreen().hasVerticalSync;
}

void Screen::SetVerticalSync(bool sync) {
    TheScreen().hasVerticalSync = sync;
}

void Screen::SetTitle(const std::string& title) {
    Host::Current().SetTitle(title);
}

void Screen::KeepAwake(bool keep) {
    TheScreen().keepsAwake = keep;
}

bool Screen::KeepsAwake() {
    return TheScreen().keepsAwake;
}

Vector2 Screen::WindowSize() {
    return TheScreen().windowSize;
}

Rect Screen::Viewport() {
    return TheScreen().viewport;
}

void Screen::SetWindowSize(int width, int height) {
    // At least one pixel each way, so the viewport is never empty.
    TheScreen().windowSize = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    FitViewport();
}

void Screen::SetDpi(float dpi) {
    TheScreen().dpi = dpi;
}

}  // namespace tavrik
