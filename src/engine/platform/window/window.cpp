/*
 * Opens the app's window with its OpenGL ES context and runs the main loop on it. Each turn of the
 * loop first passes SDL's events on to the input, the lifecycle and the screen, then steps and
 * draws a frame, and only then applies what the app asked of the window during it. While the app
 * is paused no frames are made, but posted work still runs. Sizes from SDL are in window units and
 * the screen's are in pixels, so whatever changes the window's size reports it anew to keep the
 * factor between them right.
 */
#include "engine/platform/window/window.h"
#include "engine/audio/sound_device.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/input/input_feed.h"
#include "engine/platform/device.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "engine/platform/window/key_map.h"
#include "engine/platform/window/programs.h"
#include "engine/platform/window/sdl_library.h"
#include "engine/render/gl/state.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

constexpr int SmallestSide = 240;
/// Leaves room for the window's frame.
constexpr float LargestShareOfDisplay = 0.92f;
// Also the longest that work posted during a pause waits for its turn when no event comes.
constexpr int PausedPollMilliseconds = 100;
constexpr double MemoryCheckSeconds = 5;
// With 8000 MB installed, memory is low below 320 MB.
constexpr double LowMemoryShare = 0.04;

constexpr const char* NoDisplay =
    "There is no display to open a window on.\n"
    "Start Tavrik from a desktop session, or run it without a window, by commands:\n"
    "  printf 'wait 3\\nshot tavrik.png\\n' | ./run drive";

// In seconds from an arbitrary start, so only differences between two calls mean anything.
double RealTime() {
    return static_cast<double>(Sdl().SDL_GetPerformanceCounter()) /
           static_cast<double>(Sdl().SDL_GetPerformanceFrequency());
}

void ConnectToDisplay() {
    // Without a display the window's library is not loaded at all.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        throw std::runtime_error(NoDisplay);
    }
    // SDL reads these hints while it starts its video, so they have to be set before SDL_Init.
    Sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    Sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    Sdl().SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Left to choose, SDL would end up with a driver that shows nothing.
    Sdl().SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (Sdl().SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(NoDisplay);
    }
}

// Shrinks a size to the display's usable area, keeping its proportions, and never enlarges it. For
// 1920 by 1080 in an area of 1920 by 1040 the factors are 1, 0.92 and about 0.886, and the least
// gives about 1701 by 957. Where the area is unknown the size stays as it is.
Vector2 FittedToDisplay(Vector2 size, int display) {
    SDL_Rect room;
    if (Sdl().SDL_GetDisplayUsableBounds(display, &room) != 0) {
        return size;
    }
    return size * std::min({1.f, room.w * LargestShareOfDisplay / size.x, room.h * LargestShareOfDisplay / size.y});
}

[[noreturn]] void FailToOpen() {
    // The text is copied first, as quitting SDL clears it. The quitting is done here because a
    // constructor that throws gets no destructor call.
    const std::string reason = Sdl().SDL_GetError();
    Sdl().SDL_Quit();
    throw std::runtime_error("No window with OpenGL ES 3.0 could be opened: " + reason);
}

void DrawWindowFrame() {
    if (&Host::Current() != &HeadlessHost::Get()) {
        Graphics::DrawToWindow(Screen::Viewport());
    }
}

const FrameSystem drawWindow{FramePhase::Render, "drawing the window", &DrawWindowFrame};

}  // namespace

Window::Window(const std::string& title, int width, int height) {
    ConnectToDisplay();
    // The attributes count for windows and contexts made after them, so they come before both.
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        Sdl().SDL_GL_SetAttribute(channel, 8);
    }
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // There is no window yet to ask for its display, so the first one is taken.
    const Vector2 size = FittedToDisplay({static_cast<float>(width), static_cast<float>(height)}, 0);
    window =
        Sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, RoundToInt(size.x),
                               RoundToInt(size.y), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed window leaves the context null too, so one check covers both failures.
    context = window ? Sdl().SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        FailToOpen();
    }
    gl::ForgetState();
    Sdl().SDL_GL_SetSwapInterval(1);
    Sdl().SDL_SetWindowMinimumSize(window, SmallestSide, SmallestSide);
    // GrantWishes uses the CursorShape's number as the index, so the order here must match that
    // enum's.
    cursors = {Sdl().SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW),
               Sdl().SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND),
               Sdl().SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM)};

    // Where the display does not tell its density, the screen keeps the value it has.
    if (float dpi = 0; Sdl().SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        Screen::SetDpi(dpi);
    }
    if (SDL_DisplayMode mode{}; Sdl().SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        Screen::SetDisplaySize(Vector2{static_cast<float>(mode.w), static_cast<float>(mode.h)});
    }
    ReportSize();
    // Comes last, so that a constructor that threw has not left itself behind as the host.
    Host::SetCurrent(this);
}

Window::~Window() {
    // The host is withdrawn before anything it stands on goes, and SDL itself quits after all that
    // was made with it.
    Host::SetCurrent(nullptr);
    Screen::SetDisplaySize(std::nullopt);
    std::ranges::for_each(cursors, Sdl().SDL_FreeCursor);
    Sdl().SDL_GL_DeleteContext(context);
    Sdl().SDL_DestroyWindow(window);
    Sdl().SDL_Quit();
}

void Window::SetSmallestSize(int width, int height) {
    const Vector2 size = FittedToDisplay({static_cast<float>(width), static_cast<float>(height)},
                                         Sdl().SDL_GetWindowDisplayIndex(window));
    // A wish for 400 by 200 on a roomy display becomes 400 by 240, as neither side goes below
    // SmallestSide.
    Sdl().SDL_SetWindowMinimumSize(window, std::max(RoundToInt(size.x), SmallestSide),
                                   std::max(RoundToInt(size.y), SmallestSide));
    // The new minimum may have enlarged the window at once.
    ReportSize();
}

void Window::FillDisplay() {
    Sdl().SDL_MaximizeWindow(window);
    ReportSize();
}

void Window::Run() {
    // Set one usual frame back, so that the first step gets an ordinary duration instead of nearly
    // none.
    double lastFrame = RealTime() - FrameLoop::UsualFrame;
    while (!Lifecycle::IsQuitRequested()) {
        for (SDL_Event event; Sdl().SDL_PollEvent(&event);) {
            Handle(event);
        }
        SoundDevice::SetPaused(Lifecycle::IsPaused());
        if (Lifecycle::IsPaused()) {
            // What was begun on pausing, such as a save, still has to end.
            Workers::RunPosted();
            // With no event to fill, SDL leaves what arrives in its queue, and the loop above
            // handles it on the next turn.
            Sdl().SDL_WaitEventTimeout(nullptr, PausedPollMilliseconds);
            // Keeps the time spent paused out of the first frame after it.
            lastFrame = RealTime();
            continue;
        }

        const double now = RealTime();
        // The exchange stores this frame's start and gives back the last one: starts at 10.000 and
        // 10.016 make a step of 0.016 seconds.
        FrameLoop::Step(now - std::exchange(lastFrame, now), Drawing::Draw);
        Sdl().SDL_GL_SwapWindow(window);
        GrantWishes();
        WatchMemory(now);
        // Sleeps for what is left of the frame: at 30 frames per second, after 12 ms of work,
        // about 21 ms. When the work took longer the duration is negative and the sleep returns at
        // once.
        std::this_thread::sleep_for(std::chrono::duration<double>(now + ShortestFrame() - RealTime()));
    }
}

// The least time from one frame's start to the next, in seconds. The app's own target rate goes
// before vertical sync, and with neither of them there is no limit.
double Window::ShortestFrame() const {
    if (Lifecycle::TargetFrameRate() > 0) {
        return 1.0 / Lifecycle::TargetFrameRate();
    }
    if (!Screen::HasVerticalSync()) {
        return 0;
    }
    // A little under the display's pace, so that it only holds back a driver that does not wait for the display.
    constexpr double Lead = 0.95;
    // Zeroed, so that a failed query reads as an unknown rate and falls back to UsualFrame. At 60
    // Hz the result is about 15.8 ms, against the display's 16.7.
    SDL_DisplayMode mode{};
    Sdl().SDL_GetCurrentDisplayMode(Sdl().SDL_GetWindowDisplayIndex(window), &mode);
    return Lead * (mode.refresh_rate > 0 ? 1.0 / mode.refresh_rate : FrameLoop::UsualFrame);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Lifecycle::RequestQuit();
        case SDL_WINDOWEVENT:
            return Handle(event.window);
        case SDL_KEYDOWN:
            return InputFeed::Press(KeyCodeOf(event.key.keysym));
        case SDL_KEYUP:
            return InputFeed::Release(KeyCodeOf(event.key.keysym));
        case SDL_TEXTINPUT:
            return InputFeed::Type(event.text.text);
        // A locked mouse has no position, only movement. SDL counts y downwards and the engine
        // upwards, hence the minus.
        case SDL_MOUSEMOTION:
            return Sdl().SDL_GetRelativeMouseMode() ? InputFeed::MoveMouseBy({static_cast<float>(event.motion.xrel),
                                                                              static_cast<float>(-event.motion.yrel)})
                                                    : InputFeed::MoveMouse(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            // The window may have changed its shape under a mouse that lay still.
            if (!Sdl().SDL_GetRelativeMouseMode()) {
                InputFeed::MoveMouse(ToScreen(event.button.x, event.button.y));
            }
            return InputFeed::Press(KeyCodeOfMouseButton(event.button.button));
        case SDL_MOUSEBUTTONUP:
            return InputFeed::Release(KeyCodeOfMouseButton(event.button.button));
        case SDL_MOUSEWHEEL:
            return InputFeed::TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
    }
}

void Window::Handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            return ReportSize();
        case SDL_WINDOWEVENT_MINIMIZED:
            return Lifecycle::SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return Lifecycle::SetPaused(false);
        // Focus ends a pause as well, but losing it does not begin one.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Lifecycle::SetPaused(false);
            return Lifecycle::SetFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release of a key still held would go to another window, and the key would seem
            // pressed from then on.
            InputFeed::ReleaseAll();
            return Lifecycle::SetFocus(false);
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
            return InputFeed::SetMouseInWindow(event.event == SDL_WINDOWEVENT_ENTER);
    }
}

void Window::ReportSize() {
    int width = 0;
    int height = 0;
    int widthInUnits = 0;
    Sdl().SDL_GL_GetDrawableSize(window, &width, &height);
    Sdl().SDL_GetWindowSize(window, &widthInUnits, nullptr);
    // A window 1280 units wide with 2560 pixels gives 2. The 1 keeps a width of zero from
    // dividing.
    pixelsPerUnit = static_cast<float>(width) / static_cast<float>(std::max(widthInUnits, 1));
    Screen::SetWindowSize(width, height);
}

// From window units with y down to pixels with y up, counted from the viewport's corner. In a
// window 600 pixels high at a factor of 1, y 0 becomes 599 and y 599 becomes 0, before the corner
// is taken off.
Vector2 Window::ToScreen(int x, int y) const {
    return Vector2{x * pixelsPerUnit, Screen::WindowSize().y - 1 - y * pixelsPerUnit} - Screen::Viewport().Min();
}

// Swaps the window's width and height about its centre. A maximized or full-screen window is left
// alone.
void Window::TurnWindow() {
    if (Sdl().SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) {
        return;
    }
    const int display = Sdl().SDL_GetWindowDisplayIndex(window);
    const Vector2 size = Screen::WindowSize() / pixelsPerUnit;
    // Fitting may shrink a turned window, so swapping twice could lose size: 1280 by 720 in an
    // area 1000 high becomes about 518 by 920. If the window still has the size the last turn gave
    // it, the size from before is restored instead. The 2 units allow for rounding.
    const bool turnsBack = sizeBeforeTurn && Distance(size, sizeAfterTurn) < 2;
    sizeAfterTurn = turnsBack ? *sizeBeforeTurn : FittedToDisplay({size.y, size.x}, display);
    // Only after the line above, which still needs the size from before the last turn.
    sizeBeforeTurn = size;

    SDL_Rect room{};
    SDL_Point corner{};
    Sdl().SDL_GetDisplayUsableBounds(display, &room);
    Sdl().SDL_GetWindowPosition(window, &corner.x, &corner.y);
    // Half the difference keeps the centre in place: from 1280 to 518 wide, the left edge moves
    // 381 to the right. The clamping below then keeps the window inside the usable area.
    const Vector2 shift = (size - sizeAfterTurn) / 2;
    Sdl().SDL_SetWindowSize(window, RoundToInt(sizeAfterTurn.x), RoundToInt(sizeAfterTurn.y));
    Sdl().SDL_SetWindowPosition(window,
                                RoundToInt(Clamp(corner.x + shift.x, room.x, room.x + room.w - sizeAfterTurn.x)),
                                RoundToInt(Clamp(corner.y + shift.y, room.y, room.y + room.h - sizeAfterTurn.y)));
    ReportSize();
}

// Compares all wishes with those of the last call and does nothing when they are equal. A single
// change applies the whole set again, so each step here has to bear repeating.
void Window::GrantWishes() {
    const Wishes wishes{Input::GetCursorLock(), Input::GetCursorShape(),  Input::IsCursorVisible(),
                        Input::IsTyping(),      Screen::IsFullScreen(),   Screen::FullScreenResolution(),
                        Screen::KeepsAwake(),   Screen::HasVerticalSync()};
    if (std::exchange(granted, wishes) == wishes) {
        return;
    }
    Sdl().SDL_SetRelativeMouseMode(static_cast<SDL_bool>(wishes.cursorLock == CursorLock::Locked));
    // Any lock but None keeps the mouse inside the window, while Locked also hides its position
    // behind relative movement.
    Sdl().SDL_SetWindowMouseGrab(window, static_cast<SDL_bool>(wishes.cursorLock != CursorLock::None));
    Sdl().SDL_SetCursor(cursors[static_cast<int>(wishes.cursorShape)]);
    Sdl().SDL_ShowCursor(wishes.isCursorVisible);
    if (const auto resolution = wishes.fullScreenResolution) {
        // A mode of that size, or the nearest that the display has.
        SDL_DisplayMode wanted{};
        wanted.w = RoundToInt(resolution->x);
        wanted.h = RoundToInt(resolution->y);
        SDL_DisplayMode closest{};
        // Where the display has no fitting mode, the window keeps the one it had. The mode is set
        // before the switch to full screen, which uses it.
        if (Sdl().SDL_GetClosestDisplayMode(Sdl().SDL_GetWindowDisplayIndex(window), &wanted, &closest)) {
            Sdl().SDL_SetWindowDisplayMode(window, &closest);
        }
        Sdl().SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen without a resolution of its own keeps the desktop's display mode.
        Sdl().SDL_SetWindowFullscreen(window, wishes.isFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    Sdl().SDL_GL_SetSwapInterval(wishes.hasVerticalSync);
    wishes.keepsAwake ? Sdl().SDL_DisableScreenSaver() : Sdl().SDL_EnableScreenSaver();
    // SDL may have text input on from its start, so its own state is asked.
    if (wishes.isTyping != static_cast<bool>(Sdl().SDL_IsTextInputActive())) {
        wishes.isTyping ? Sdl().SDL_StartTextInput() : Sdl().SDL_StopTextInput();
    }
}

void Window::WatchMemory(double now) {
    if (now - memoryCheckedAt < MemoryCheckSeconds) {
        return;
    }
    memoryCheckedAt = now;
    const MemoryFigures memory = Device::Memory();
    const bool isLow = memory.available < memory.installed * LowMemoryShare;
    // Tells the app only when memory becomes low, not again while it stays so. The exchange has to
    // stand first, as it must run on each check: behind isLow it would never store a recovery, and
    // later shortages would go unreported.
    if (!std::exchange(wasMemoryLow, isLow) && isLow) {
        Lifecycle::LowMemory()();
    }
}

std::string Window::ClipboardText() {
    // SDL allocates the text and its own SDL_free must release it, taken from the loaded library
    // since the program does not link it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(Sdl().SDL_GetClipboardText(), Sdl().SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboardText(const std::string& text) {
    Sdl().SDL_SetClipboardText(text.c_str());
}

// True means that xdg-open was started, not that the link was opened.
bool Window::OpenLink(const std::string& url) {
    return StartProgram({"xdg-open", url});
}

Task<std::optional<std::string>> Window::ChooseFile(FileRequest request) {
    return RunFileChooser(std::move(request));
}

}  // namespace tavrik
