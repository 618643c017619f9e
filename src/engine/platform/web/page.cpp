/*
 * Runs the app in a browser page, as its host. The constructor creates the WebGL context,
 * registers the browser's callbacks and reports the sizes; Run then has the browser call Frame
 * again and again. Callbacks turn page events into calls to the input feed, the lifecycle and the
 * screen, and they find the object through `thePage`, so there can be one page at a time. Each
 * frame that is not paused steps the frame loop and then passes changed wishes for the pointer and
 * full screen on to the browser.
 */
#include "engine/platform/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/audio/sound_device.h"
#include "engine/input/input_feed.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/state.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

// A CSS selector, used both by Emscripten's functions and by the page's own querySelector.
constexpr const char* Canvas = "#canvas";
// Multiplied by the device pixel ratio this gives the screen's dpi: a ratio of 2 makes 192.
constexpr float CssPixelsPerInch = 96;

// The callbacks are registered without user data, so this is their way to the object.
Page* thePage = nullptr;

struct NamedKey {
    std::string_view code;
    KeyCode key;
};

// The codes that the patterns in KeyCodeOf do not cover. Digit0 is among them because the pattern
// for digits counts on from Digit1.
constexpr NamedKey NamedKeys[] = {{"Space", KeyCode::Space},
                                  {"Enter", KeyCode::Return},
                                  {"NumpadEnter", KeyCode::Return},
                                  {"Escape", KeyCode::Escape},
                                  {"Tab", KeyCode::Tab},
                                  {"Backspace", KeyCode::Backspace},
                                  {"Delete", KeyCode::Delete},
                                  {"Insert", KeyCode::Insert},
                                  {"Home", KeyCode::Home},
                                  {"End", KeyCode::End},
                                  {"PageUp", KeyCode::PageUp},
                                  {"PageDown", KeyCode::PageDown},
                                  {"ArrowUp", KeyCode::UpArrow},
                                  {"ArrowDown", KeyCode::DownArrow},
                                  {"ArrowLeft", KeyCode::LeftArrow},
                                  {"ArrowRight", KeyCode::RightArrow},
                                  {"Minus", KeyCode::Minus},
                                  {"Equal", KeyCode::Equals},
                                  {"Comma", KeyCode::Comma},
                                  {"Period", KeyCode::Period},
                                  {"Slash", KeyCode::Slash},
                                  {"Backquote", KeyCode::Backquote},
                                  {"ShiftLeft", KeyCode::LeftShift},
                                  {"ShiftRight", KeyCode::RightShift},
                                  {"ControlLeft", KeyCode::LeftControl},
                                  {"ControlRight", KeyCode::RightControl},
                                  {"AltLeft", KeyCode::LeftAlt},
                                  {"AltRight", KeyCode::RightAlt},
                                  {"MetaLeft", KeyCode::LeftCommand},
                                  {"MetaRight", KeyCode::RightCommand},
                                  {"Digit0", KeyCode::Digit0}};

// Relies on the letters, the digits from 1 to 9 and the function keys each having consecutive
// values in KeyCode.
KeyCode KeyAfter(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

/// The key by its place on the keyboard, as the page names it: "KeyW", "Digit1", "F5", "ArrowUp".
KeyCode KeyCodeOf(std::string_view code) {
    // "KeyW" is 22 steps after A.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return KeyAfter(KeyCode::A, code[3] - 'A');
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '1' && code[5] <= '9') {
        return KeyAfter(KeyCode::Digit1, code[5] - '1');
    }
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        // A text that is no number gives 0, which the range refuses. "F5" becomes four steps after
        // F1, while "F13" falls through to None.
        const int number = std::atoi(std::string(code.substr(1)).c_str());
        if (number >= 1 && number <= 12) {
            return KeyAfter(KeyCode::F1, number - 1);
        }
    }
    for (const NamedKey& named : NamedKeys) {
        if (named.code == code) {
            return named.key;
        }
    }
    return KeyCode::None;
}

KeyCode KeyCodeOfMouseButton(unsigned short button) {
    switch (button) {
        case 0:
            return KeyCode::MouseLeft;
        case 1:
            return KeyCode::MouseMiddle;
        case 2:
            return KeyCode::MouseRight;
        default:
            return KeyCode::None;
    }
}

// Returning true keeps the browser from acting on the key itself.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const KeyCode key = KeyCodeOf(event->code);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // The browser repeats the event while a key is held. Only the first one is a press, but
        // each repeat types its character again.
        if (!event->repeat) {
            InputFeed::Press(key);
        }
        // A printable character, as the keyboard's layout gives it, is typed.
        const std::string_view letter = event->key;
        // For other keys the text is a name, such as "Enter", which is longer than one byte and
        // begins with an ASCII letter. A character beyond ASCII takes several bytes in UTF-8, the
        // first with its high bit set, so "é" passes.
        const bool isCharacter = !letter.empty() && (letter.size() == 1 ? letter[0] >= ' ' : letter[0] & 0x80);
        if (Input::IsTyping() && isCharacter && !event->ctrlKey && !event->metaKey) {
            InputFeed::Type(std::string(letter));
        }
    } else {
        InputFeed::Release(key);
    }
    // The page's own keys (scrolling, Tab to the address bar) stay with the game, but the browser's shortcuts do not.
    return key != KeyCode::None && !event->ctrlKey && !event->metaKey;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    EmscriptenPointerlockChangeEvent lock{};
    // A locked pointer has no position that moves, so its movement is passed on instead. The sign
    // of y is turned because the page counts downwards and the screen upwards.
    const bool isLocked = emscripten_get_pointerlock_status(&lock) == EMSCRIPTEN_RESULT_SUCCESS && lock.isActive;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            isLocked
                ? InputFeed::MoveMouseBy({static_cast<float>(event->movementX), static_cast<float>(-event->movementY)})
                : InputFeed::MoveMouse(thePage->ToScreen(event->targetX, event->targetY));
            return true;
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (!isLocked) {
                // Moved first, so that the press lands where the click was even if no movement
                // came before it.
                InputFeed::MoveMouse(thePage->ToScreen(event->targetX, event->targetY));
            }
            InputFeed::Press(KeyCodeOfMouseButton(event->button));
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            InputFeed::Release(KeyCodeOfMouseButton(event->button));
            return true;
        case EMSCRIPTEN_EVENT_MOUSEENTER:
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            InputFeed::SetMouseInWindow(type == EMSCRIPTEN_EVENT_MOUSEENTER);
            return true;
        default:
            return false;
    }
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
    // A notch is some 100 pixels in the browser's pixel mode, and one line in its line mode.
    const double scale = event->deltaMode == DOM_DELTA_PIXEL  ? 1.0 / 100
                         : event->deltaMode == DOM_DELTA_LINE ? 1.0 / 3
                                                              : 1;
    // 100 pixels or three lines make one step. The page's deltaY grows downwards, so turning the
    // wheel up gives a positive value here.
    InputFeed::TurnWheel({static_cast<float>(event->deltaX * scale), static_cast<float>(-event->deltaY * scale)});
    return true;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (const EmscriptenTouchPoint& touch : std::span(event->touches, event->numTouches)) {
        // The event also lists fingers that did not change. Without this test, lifting one finger
        // would lift those still resting on the screen.
        if (!touch.isChanged) {
            continue;
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            InputFeed::PutFinger(static_cast<int>(touch.identifier), thePage->ToScreen(touch.targetX, touch.targetY));
        } else {
            // Reached for an ended touch and for a cancelled one, so that no finger stays down
            // after the browser takes a touch over.
            InputFeed::LiftFinger(static_cast<int>(touch.identifier));
        }
    }
    return true;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    // A hidden tab is paused, as a minimised window is.
    Lifecycle::SetPaused(event->hidden);
    return false;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    if (type == EMSCRIPTEN_EVENT_BLUR) {
        // The release of a key held now would go to another window, and the key would seem held
        // for good.
        InputFeed::ReleaseAll();
    }
    Lifecycle::SetFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return false;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    thePage->ReportSize();
    return false;
}

void RunFrame(void* page) {
    static_cast<Page*>(page)->Frame();
}

void DrawPageFrame() {
    // The frame system also runs under the headless host, which has no window to draw to.
    if (&Host::Current() != &HeadlessHost::Get()) {
        Graphics::DrawToWindow(Screen::Viewport());
    }
}

const FrameSystem drawPage{FramePhase::Render, "drawing the page", &DrawPageFrame};

}  // namespace

Page::Page() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = true;
    // An opaque canvas: the page behind it does not show through, whatever alpha is drawn.
    attributes.alpha = false;
    attributes.antialias = false;
    context = emscripten_webgl_create_context(Canvas, &attributes);
    // Emscripten reports failure as a handle of zero or less. This throws before `thePage` and the
    // current host are set, so neither points to a page that was never finished.
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        throw std::runtime_error("This browser cannot draw Tavrik: it has no WebGL 2.");
    }
    gl::ForgetState();
    // Set before the callbacks are registered, since they use it without a check.
    thePage = this;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, true, &OnKey);
    emscripten_set_keyup_callback(window, nullptr, true, &OnKey);
    emscripten_set_mousemove_callback(Canvas, nullptr, true, &OnMouse);
    emscripten_set_mousedown_callback(Canvas, nullptr, true, &OnMouse);
    // Listened for on the window, unlike the press, so that a button let go outside the canvas is
    // still released.
    emscripten_set_mouseup_callback(window, nullptr, true, &OnMouse);
    emscripten_set_mouseenter_callback(Canvas, nullptr, true, &OnMouse);
    emscripten_set_mouseleave_callback(Canvas, nullptr, true, &OnMouse);
    emscripten_set_wheel_callback(Canvas, nullptr, true, &OnWheel);
    emscripten_set_touchstart_callback(Canvas, nullptr, true, &OnTouch);
    emscripten_set_touchmove_callback(Canvas, nullptr, true, &OnTouch);
    emscripten_set_touchend_callback(Canvas, nullptr, true, &OnTouch);
    emscripten_set_touchcancel_callback(Canvas, nullptr, true, &OnTouch);
    emscripten_set_visibilitychange_callback(nullptr, true, &OnVisibility);
    emscripten_set_focus_callback(window, nullptr, true, &OnFocus);
    emscripten_set_blur_callback(window, nullptr, true, &OnFocus);
    emscripten_set_resize_callback(window, nullptr, true, &OnResize);

    const double ratio = emscripten_get_device_pixel_ratio();
    Screen::SetDpi(static_cast<float>(CssPixelsPerInch * ratio));
    // The browser gives the display's size in CSS pixels; the ratio makes them device pixels, so
    // 1920 at a ratio of 1.5 becomes 2880.
    const int displayWidth = EM_ASM_INT({ return screen.width; });
    const int displayHeight = EM_ASM_INT({ return screen.height; });
    Screen::SetDisplaySize(
        Vector2{static_cast<float>(displayWidth * ratio), static_cast<float>(displayHeight * ratio)});
    // Sets `pixelsPerUnit` and the window's size, which ToScreen and the first frame need.
    ReportSize();
    Host::SetCurrent(this);
}

Page::~Page() {
    Host::SetCurrent(nullptr);
    thePage = nullptr;
    emscripten_webgl_destroy_context(context);
}

void Page::Run() {
    // The clock gives milliseconds, and the frame loop counts in seconds. Starting one usual frame
    // back gives the first step an ordinary length.
    lastFrame = emscripten_get_now() / 1000 - FrameLoop::UsualFrame;
    // The 0 leaves the pace to the browser's animation frames. The false makes this call return at
    // once, so the page object has to outlive Run.
    emscripten_set_main_loop_arg(&RunFrame, this, 0, false);
}

void Page::Frame() {
    const double now = emscripten_get_now() / 1000;
    SoundDevice::SetPaused(Lifecycle::IsPaused());
    if (Lifecycle::IsPaused()) {
        // What was begun on pausing, such as a save, still has to end.
        Workers::RunPosted();
        // Moves the clock along, so that the first step after a pause does not count the whole
        // pause as elapsed time.
        lastFrame = now;
        return;
    }
    // The exchange yields the previous time while storing the new one: 12.016 after 12.000 makes a
    // step of 0.016 seconds.
    FrameLoop::Step(now - std::exchange(lastFrame, now), Drawing::Draw);
    // Comes after the step, so that what the app asked for in this frame goes out at once.
    GrantWishes();
}

// The canvas has a size in the layout and another for its pixels. Setting the second to the first
// times the ratio, such as 800 to 1200 at 1.5, keeps the browser from scaling the picture. At
// least one pixel is kept each way for a collapsed canvas.
void Page::ReportSize() {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size(Canvas, &width, &height);
    pixelsPerUnit = static_cast<float>(emscripten_get_device_pixel_ratio());
    const int pixelsWide = std::max(1, static_cast<int>(width * pixelsPerUnit));
    const int pixelsHigh = std::max(1, static_cast<int>(height * pixelsPerUnit));
    emscripten_set_canvas_element_size(Canvas, pixelsWide, pixelsHigh);
    Screen::SetWindowSize(pixelsWide, pixelsHigh);
}

// From CSS pixels below the canvas's top left corner to device pixels above the viewport's lower
// left one. With a window 1200 pixels high and a ratio of 2, a y of 100 becomes 1200 - 1 - 200 =
// 999, less the viewport's own offset.
Vector2 Page::ToScreen(double x, double y) const {
    return Vector2{static_cast<float>(x * pixelsPerUnit),
                   static_cast<float>(Screen::WindowSize().y - 1 - y * pixelsPerUnit)} -
           Screen::Viewport().Min();
}

void Page::GrantWishes() {
    const Wishes wishes{Input::GetCursorLock(), Input::GetCursorShape(), Screen::IsFullScreen()};
    // `granted` holds what was last asked for, not what the browser allowed, so a refused wish is
    // not repeated every frame. When one of the three changes, all are sent again.
    if (std::exchange(granted, wishes) == wishes) {
        return;
    }
    // The browser grants the pointer and the full screen only in answer to a press, so both wait for the next one.
    if (wishes.cursorLock == CursorLock::Locked) {
        emscripten_request_pointerlock(Canvas, true);
    } else {
        emscripten_exit_pointerlock();
    }
    // Indexed by the cursor's shape, so the order must match the enumerators of its type.
    static constexpr const char* Shapes[] = {"default", "pointer", "text"};
    EM_ASM(
        { document.querySelector(UTF8ToString($0)).style.cursor = UTF8ToString($1); }, Canvas,
        Shapes[static_cast<int>(wishes.cursorShape)]);
    if (wishes.isFullScreen) {
        EmscriptenFullscreenStrategy strategy{};
        // The canvas fills the display, and its pixels follow the device's, as they do in
        // ReportSize.
        strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
        strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
        emscripten_request_fullscreen_strategy(Canvas, true, &strategy);
    } else {
        emscripten_exit_fullscreen();
    }
}

void Page::SetClipboardText(const std::string& text) {
    // The page keeps its own copy, which stays even where the browser has no clipboard to offer or
    // refuses the write.
    clipboard = text;
    // clang-format off: the script is passed on as it is written.
    EM_ASM({ navigator.clipboard && navigator.clipboard.writeText(UTF8ToString($0)).catch(() => {}); }, text.c_str());
    // clang-format on
}

bool Page::OpenLink(const std::string& url) {
    // Other schemes, such as "file:" or "javascript:", are turned down before they reach the
    // browser. False also comes back when the browser blocks the new window, for window.open then
    // gives null.
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        return false;
    }
    // The opened page gets no hold on this one.
    return EM_ASM_INT(
               {
                   const opened = window.open(UTF8ToString($0), "_blank");
                   if (opened) {
                       opened.opener = null;
                   }
                   return opened ? 1 : 0;
               },
               url.c_str()) != 0;
}

void Page::SetTitle(const std::string& title) {
    EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
}

// Gives nothing without asking the user, so callers have to cope with no file.
Task<std::optional<std::string>> Page::ChooseFile(FileRequest) {
    // The page does not reach the user's files.
    co_return std::nullopt;
}

}  // namespace tavrik
