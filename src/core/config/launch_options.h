#pragma once

#include <string>

#include "core/config/edition.h"

namespace tavrik {

/// What the command line decides for the whole run.
struct LaunchOptions {
    /// Those of this run. StartApplication sets them; so may a test that needs another edition.
    static LaunchOptions& Current();
    /// The app is the web player of one game: the one named, or, in a page, whichever its address names, or none.
    static bool IsGamePlayer() { return !Current().gameSlug.empty() || !Current().pageAddress.empty(); }

    Edition edition = Edition::Phone;
    std::string dataFolder;        ///< Empty for the user's own.
    std::string serverUrl;         ///< Empty for the one that the app's configuration names.
    std::string gameSlug;          ///< The game that the web player opens.
    std::string pageAddress;       ///< In a browser, the page's own address, with its parameters.
    bool expandWindow = false;     ///< The argument "expand-window".
    bool roomsOverSocket = false;  ///< Rooms over WebSocket, as a page has them, rather than UDP.
};

}  // namespace tavrik
