#pragma once

#include <optional>

#include "engine/input/input.h"
#include "engine/platform/host.h"

namespace tavrik {

/// The app's page in a browser: its canvas, with the WebGL 2 context, and the page's input. It is the host for as long
/// as it exists, which is the page's whole life.
class Page final : public Host {
public:
    /// Throws, with a message for the user, when the browser gives no WebGL 2 context.
    Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page() override;

    /// Hands the frames to the browser, which calls for one before each repaint, and returns: the page lives on.
    void Run();

    void TurnWindow() override {}
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override;
    bool OpenLink(const std::string& url) override;
    Task<std::optional<std::string>> ChooseFile(FileRequest request) override;
    void SetTitle(const std::string& title) override;

    /// Sets the canvas's pixels from its size on the page and the display's density.
    void ReportSize();
    Vector2 ToScreen(double x, double y) const;
    void Frame();

private:
    struct Wishes {
        CursorLock cursorLock = CursorLock::None;
        CursorShape cursorShape = CursorShape::Arrow;
        bool isFullScreen = false;

        bool operator==(const Wishes&) const = default;
    };

    void GrantWishes();

    int context = 0;
    float pixelsPerUnit = 1;
    double lastFrame = 0;
    std::string clipboard;  ///< A page may write the system's clipboard, but not read it unasked.
    std::optional<Wishes> granted;
};

}  // namespace tavrik
