#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/tasks/task.h"

namespace tavrik {

/// What a page told the app by going to the return address.
struct BrowserMessage {
    std::string path;  ///< What followed the return address, without a leading '/'.
    std::map<std::string, std::string> arguments;
};

/// Shows a page in the user's browser and hears its answer, as a phone's web view does through a URL scheme.
namespace Browser {

/// Where a page sends the browser to answer: a loopback address with a path that cannot be guessed. It is the same for
/// the whole run. Throws when no port is free.
std::string ReturnAddress();

/// Opens the page and gives its first answer. Gives nothing when the page cannot be opened, when EndVisit is called, or
/// when another visit begins. The app cannot see the browser close, so offer the user a way to cancel.
Task<std::optional<BrowserMessage>> Visit(std::string url);
void EndVisit();

}  // namespace Browser
}  // namespace tavrik
