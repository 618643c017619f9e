#pragma once

#include "engine/platform/host.h"

// The desktop's helper programs. They are found on the PATH and get their arguments as they stand, with no shell.
namespace tavrik {

/// Starts it and does not wait. False when there is no such program.
bool StartProgram(std::vector<std::string> arguments);
/// Through zenity or kdialog, while the app runs on. Throws when neither is installed.
Task<std::optional<std::string>> RunFileChooser(FileRequest request);

}  // namespace tavrik
