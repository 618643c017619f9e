#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrik {

class Object;
template <class... Args>
class Event;

enum class LogLevel { Unset, Verbose, Debug, Warning, Error };

/// The app's log: standard error (the page's console) from a threshold up, and everything in "log.txt" when that is
/// switched on. It is silent until Init, which only the driver, the tests and the page call; the crash log is reached
/// either way. A context is the
/// object that a message is about. Main thread only.
namespace Logging {

inline constexpr const char* FileName = "log.txt";

void Init();
/// Takes up the two preferences.
void UpdateLoggerSettings();

void Log(std::string_view message, LogLevel level = LogLevel::Verbose, const Object* context = nullptr);
void LogError(std::string_view message);
/// Gives each line that reaches the console.
Event<std::string_view>& ConsoleWritten();

// These two also leave the text in the crash log, where it explains the next report.
void LogCrashReport(std::string_view message);
void LogCrashReportError(std::string_view message, const Object* context = nullptr);

// These two also send a report of something that the app survived.
void LogCrashReportException(const std::exception& exception, const Object* context = nullptr);
void LogCrashReportException(std::string_view text);

}  // namespace Logging

/// The log's stored settings. Setting one takes effect at once.
namespace TavrikLoggerPreferenceUtils {
LogLevel LoggingLevel();
void SetLoggingLevel(LogLevel level);
bool WriteLogsToFile();
void SetWriteLogsToFile(bool write);
}  // namespace TavrikLoggerPreferenceUtils

/// Prefixes of log lines.
namespace LoggingCategory {
inline constexpr const char* ChallengesSeasonPass = "ChallengesSeasonPass : ";
inline constexpr const char* Behaviours = "Behaviours : ";
}  // namespace LoggingCategory

/// An object was met in a stage of its life in which it should not be, such as an asset left over from another scene.
class TavrikLifeCycleException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tavrik
