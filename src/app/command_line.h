#pragma once

#include <vector>

#include "core/config/launch_options.h"

namespace tavrik {

/// The options that the app and its driver share.
struct CommandLine {
    static constexpr const char* Options =
        "  --edition phone|studio|web   which of the three apps to be (studio; the driver's is phone)\n"
        "  --data DIR                   where to keep drafts, settings and caches\n"
        "  --server URL                 a backend, in place of the built-in one\n"
        "  --game SLUG                  the game that the web player opens\n"
        "  --rooms udp|socket           how to reach the room service (udp; a page's is socket)\n"
        "  --size WxH                   the window's size in pixels\n"
        "  expand-window                fill the display\n"
        "  --show FILE                  an object template or glTF model, in place of the app\n"
        "  LINK                         a tavrik:// or web link to open, or to hand to the app that runs already\n";

    /// Studio's window can be made no smaller.
    static constexpr int StudioSmallestWidth = 1024;
    static constexpr int StudioSmallestHeight = 600;

    /// Without the program's name. Throws, with a message for the user, at anything that it does not understand. A
    /// desktop is Studio's device; the driver and the tests keep to the phone unless told.
    static CommandLine Parse(const std::vector<std::string>& arguments, Edition usual = Edition::Studio);

    /// Starts the app, or shows the file.
    void Start() const;

    LaunchOptions launch;
    int width = 0;
    int height = 0;
    std::string fileToShow;
    std::string link;  ///< The launch link: an argument, not an option's value, that holds "://".
    bool wantsHelp = false;
};

}  // namespace tavrik
