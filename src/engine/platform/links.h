#pragma once

#include <string>
#include <string_view>

#include "engine/object/event.h"

/// The links that the system hands to the app: the one it was started with, and those that a second start of the app
/// passes to the running one.
namespace tavrik::Links {

/// The most a handed-over link may hold.
inline constexpr size_t MostLinkBytes = 2048;

/// The address the app was started with; empty when none.
const std::string& LaunchAddress();
void SetLaunchAddress(std::string address);

/// A link activated while the app runs, on the main thread.
Event<const std::string&>& Activated();
/// Raises Activated at once: for a link that the app itself opens, the driver and tests, and for those handed over.
/// While nothing listens yet, as early in the app's start, the link is kept for TakeKept instead; a later one replaces
/// it.
void Activate(const std::string& link);
/// The link kept since it came while nothing listened, once; empty when none.
std::string TakeKept();

/// Printable and short enough to be handed over.
bool IsAcceptable(std::string_view link);

/// The name of the socket on which the app that keeps its data in this folder listens.
std::string ListenerName(const std::string& dataFolder);
/// Gives the link to the app that runs on this data folder, for this user. False when none listens or it did not take
/// the link.
bool HandOver(const std::string& dataFolder, const std::string& link);
/// Listens for links that later starts hand over, from this user only, until StopListening. False when another app
/// listens on this folder already.
bool Listen(const std::string& dataFolder);
void StopListening();

}  // namespace tavrik::Links
