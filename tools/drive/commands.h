#pragma once

#include <iosfwd>

#include "tools/drive/driver.h"

namespace tavrik {

/// Runs one command of each line, up to the end or until the app quits. A line that starts with '#' is a comment.
/// Throws a DriverError that names the line of the first command to fail.
void RunCommands(Driver& driver, std::istream& lines, std::ostream& output);
std::string CommandHelp();

}  // namespace tavrik
