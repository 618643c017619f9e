#pragma once

#include <optional>

#include "engine/math/geometry.h"
#include "engine/object/event.h"

namespace tavrik {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Which shapes the screen may take.
enum class ScreenShapes { Any, Portrait, Landscape };

/// The area that the app draws in, in pixels from its lower left corner. It is the whole window, unless the window has
/// a shape that is not allowed: then it is the largest area of the other shape, in the middle.
namespace Screen {

int Width();
int Height();
Vector2 Size();
float Dpi();
/// The part that nothing covers.
Rect SafeArea();
/// Raised after the size changed, between frames or at the start of one.
Event<>& Resized();

bool IsPortrait();
/// Portrait or LandscapeLeft, by the screen's shape.
ScreenOrientation Orientation();
/// Turns the window as a hand would turn a phone. This and AllowShapes take effect at the start of the next frame.
void RequestOrientation(ScreenOrientation orientation);
/// A window of another shape is turned, and letterboxed for as long as it keeps that shape.
void AllowShapes(ScreenShapes shapes);
/// For a window that never turns, as a desktop app's: one of another shape is letterboxed from now on, and
/// AllowShapes and RequestOrientation change nothing more.
void KeepShape(ScreenShapes shapes);

bool IsFullScreen();
void SetFullScreen(bool isFullScreen);
/// Full screen in that display mode, in pixels.
void SetFullScreen(Vector2 resolution);
/// The display mode asked for with full screen; none for the display's own.
std::optional<Vector2> FullScreenResolution();
/// The size of the display that the window is on, in pixels; none without a window.
std::optional<Vector2> DisplaySize();
/// Whether a frame waits for the display; on at the start.
bool HasVerticalSync();
void SetVerticalSync(bool sync);
/// Holds off the screen saver.
/// What the browser's tab says of the page; a window keeps its own.
void SetTitle(const std::string& title);

void KeepAwake(bool keep);
bool KeepsAwake();

Vector2 WindowSize();
/// Where the screen lies in the window.
Rect Viewport();

// For the window, the driver and tests. These take effect at once.
void SetWindowSize(int width, int height);
void SetDpi(float dpi);
void SetDisplaySize(std::optional<Vector2> size);

}  // namespace Screen
}  // namespace tavrik
