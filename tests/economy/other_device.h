#pragma once

#include <string>

#include "tools/drive/driver.h"
#include "tools/drive/other_app.h"

namespace tavrik {

/// Ada's second device: the same user in another app of her own, on this app's server.
namespace OtherDevice {

/// The commands that sign Ada in by e-mail from the menu, and wait until the note about it has gone.
extern const std::string SignInCommands;

/// Makes Ada's account on the server, signs this app in as her, and gives her id once her economy record is known.
std::string SignInAsAda(Driver& app);

/// Waits until the other app has written the marker, as its `list` does; fails the test after 90 s.
bool Reached(const OtherApp& other, const std::string& marker);

}  // namespace OtherDevice

}  // namespace tavrik
