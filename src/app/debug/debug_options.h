#pragma once

#include "app/debug/debug_option.h"

namespace tavrik {

/// Everything that a tester can see and do in the debug panel, in the order shown.
std::vector<DebugCategory> DebugOptions();

namespace DebugUtil {
/// Ends the process at once, as a crash would.
[[noreturn]] void CrashApplication();
}  // namespace DebugUtil

}  // namespace tavrik
