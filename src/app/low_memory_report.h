#pragma once

#include <string>

namespace tavrik {

/// One line for the crash log on what the app was doing, and with how much memory.
std::string LowMemoryReport();

}  // namespace tavrik
