#pragma once

#include <optional>

#include <array>

#include "engine/input/input.h"
#include "engine/platform/host.h"

struct SDL_Cursor;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace tavrik {

/// The app's window, with its OpenGL context. It is the host for as long as it exists.
class Window final : public Host {
public:
    /// Smaller than asked where the display is. Throws, with a message for the user, when it cannot be opened.
    Window(const std::string& title, int width, int height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override;

    /// The user cannot make it smaller than this, nor than the display allows.
    void SetSmallestSize(int width, int height);
    /// Fills the display, as maximising does.
    void FillDisplay();

    /// Steps and shows frames until the user closes it or the app asks to quit.
    void Run();

    void TurnWindow() override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    bool OpenLink(const std::string& url) override;
    Task<std::optional<std::string>> ChooseFile(FileRequest request) override;

private:
    /// What the app wants of the window.
    struct Wishes {
        CursorLock cursorLock = CursorLock::None;
        CursorShape cursorShape = CursorShape::Arrow;
        bool isCursorVisible = true;
        bool isTyping = false;
        bool isFullScreen = false;
        std::optional<Vector2> fullScreenResolution;
        bool keepsAwake = false;
        bool hasVerticalSync = true;

        bool operator==(const Wishes&) const = default;
    };

    void Handle(const SDL_Event& event);
    void Handle(const SDL_WindowEvent& event);
    void ReportSize();
    Vector2 ToScreen(int x, int y) const;
    void GrantWishes();
    double ShortestFrame() const;
    void WatchMemory(double now);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::array<SDL_Cursor*, 3> cursors{};
    float pixelsPerUnit = 1;
    std::optional<Wishes> granted;
    std::optional<Vector2> sizeBeforeTurn;  ///< Turning back restores it, however the turned window had to shrink.
    Vector2 sizeAfterTurn;
    double memoryCheckedAt = 0;
    bool wasMemoryLow = false;
};

}  // namespace tavrik
