#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "tools/web/headless_browser.h"

namespace tavrik {

/// The web player's page in a headless browser, read through the listings that the page carries (docs/web.md).
/// Targets are named as the driver's are: a text that shows, or a control's name.
class PlayerPage {
public:
    /// The folder of the built page, beside the desktop build's; empty when the page is not built.
    static std::string BuiltFolder();

    explicit PlayerPage(HeadlessBrowser::Options options = {}) : browser(options) {}

    /// Opens /play/?game=SLUG of the server.
    void Open(const std::string& serverUrl, const std::string& slug);
    /// Whether the target shows by then, in real time.
    bool Until(const std::string& target, double seconds);
    /// Taps where a finger reaches it; throws when nothing reaches it within a few seconds.
    void Tap(const std::string& target);
    void HoldKey(const std::string& code, double seconds);
    /// The driver's listing of what shows.
    std::string List();
    /// Where the player's character stands; nothing outside a game.
    std::optional<Vector3> Player();
    /// Where every other character stands, such as those of the room's other players.
    std::vector<Vector3> Others();

    HeadlessBrowser browser;
};

}  // namespace tavrik
