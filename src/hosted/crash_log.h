#pragma once

#include <string>
#include <string_view>

/// What went wrong and what led up to it, in a local file and at the hosted crash service. It also hears the engine's
/// failure reports. Until it is started it only remembers the last lines. Main thread only.
namespace tavrik::CrashLog {

inline constexpr const char* FileName = "crash.log";

void Start(std::string folder, std::string rootUrl);
void SetUserId(std::string userId);

/// A line that goes with the next reports.
void Log(std::string_view message);
/// Something that the app survived. The same message is reported once in a run.
void Report(std::string_view message);

}  // namespace tavrik::CrashLog
