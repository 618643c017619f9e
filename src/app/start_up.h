#pragma once

#include "core/config/launch_options.h"

namespace tavrik {

/// Readies the process and loads the first scene; from then on the app runs as frames are stepped, with or without a
/// window. Throws, with a message for the user, when it cannot start.
void StartApplication(const LaunchOptions& options);

}  // namespace tavrik
