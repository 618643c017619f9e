#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/notifications.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// What the file chooser is asked for.
struct FileRequest {
    std::string title;
    std::vector<std::string> patterns;  ///< As "*.png"; none shows every file.
};

/// What surrounds the app: a window on a desktop, or nothing. Application code goes through Screen, Clipboard, OpenLink
/// and the like, and not through this.
class Host {
public:
    /// The window while one is open, else the headless host.
    static Host& Current();
    /// Null goes back to the headless host.
    static void SetCurrent(Host* host);

    virtual ~Host() = default;

    /// Asks for a window of the other shape. The host reports what it gets to Screen::SetWindowSize.
    virtual void TurnWindow() = 0;
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual bool OpenLink(const std::string& url) = 0;
    virtual Task<std::optional<std::string>> ChooseFile(FileRequest request) = 0;
    /// A window keeps the app's name; a page shows what it is about.
    virtual void SetTitle(const std::string& title) { (void)title; }
};

/// The host of the driver and of tests: it touches nothing outside the process, and keeps what the app asked of it.
class HeadlessHost final : public Host {
public:
    static HeadlessHost& Get();

    void TurnWindow() override;
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    bool OpenLink(const std::string& url) override;
    Task<std::optional<std::string>> ChooseFile(FileRequest request) override;
    void SetTitle(const std::string& shown) override { title = shown; }

    bool canTurnWindow = true;  ///< Without it, this is a window manager that refuses.
    std::string clipboard;
    std::string title;
    std::vector<std::string> openedLinks;
    std::vector<LocalNotifications::Notification> deliveredNotifications;
    std::vector<FileRequest> fileRequests;
    std::optional<std::string> fileToChoose;  ///< Answers the next request; without one the chooser is cancelled.
};

}  // namespace tavrik
