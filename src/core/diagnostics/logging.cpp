/*
 * Sends a message two ways: to the console when its level reaches the stored threshold, and to the
 * log file when that is switched on, without regard to the threshold. Both settings live in
 * Preferences and are copied into one Logger, which the setters refresh through
 * UpdateLoggerSettings. Init must come first, since Log drops everything before it; the crash log
 * calls go on to CrashLog either way.
 */
#include "core/diagnostics/logging.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

#include <cstdio>
#include <optional>

#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/object/event.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "hosted/crash_log.h"

namespace tavrik {
namespace {

constexpr const char* LoggingLevelKey = "LoggingLevel";
constexpr const char* WriteLogsToFileKey = "WriteLogsToFile";

struct Logger {
    bool isInitialized = false;
    LogLevel threshold = LogLevel::Unset;
    bool writeToFile = false;
    std::string logFilePath;
    std::optional<FailureListener> engineFailures;
    Event<std::string_view> consoleWritten;
};

void WriteToConsole(std::string_view message, LogLevel level, const Object* context = nullptr) {
    // An Error "x" about an object named "Door" reads "Error: x (Door)"; below Warning the prefix
    // is left out.
    const std::string prefix = level >= LogLevel::Warning ? EnumName(level) + ": " : "";
    const std::string place = context ? " (" + context->DebugName() + ')' : "";
    const std::string line = Format("{0}{1}{2}", prefix, message, place);
#ifdef __EMSCRIPTEN__
    // The page's console marks the app's warnings and errors, which keep their prefix, as its own warnings: its errors
    // are the page's, what the browser could not load or run.
    (level >= LogLevel::Warning ? emscripten_console_warn : emscripten_console_log)(line.c_str());
#else
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
    Logging::ConsoleWritten()(line);
}

void WriteToLogFile(std::string_view message) {
    if (const Logger& logger = Immortal<Logger>(); logger.writeToFile) {
        const std::string time = DateTime::Now().ToText("MM/dd/yyyy HH:mm:ss", TimeZone::Local);
        AppendToFile(logger.logFilePath, Format("[{0}] {1}\n", time, message));
    }
}

}  // namespace

void Logging::Init() {
    Logger& logger = Immortal<Logger>();
    // Sets the flag and yields its old value, so a second Init ends here.
    if (std::exchange(logger.isInitialized, true)) {
        return;
    }
    logger.logFilePath = JoinPath(DataFolder(), FileName);
    // This listener writes to the file alone, and the path it needs is set just above.
    logger.engineFailures.emplace(
        [](const Failure& failure) { WriteToLogFile(failure.place + ": " + failure.message); });
    if (TavrikLoggerPreferenceUtils::LoggingLevel() == LogLevel::Unset) {
        TavrikLoggerPreferenceUtils::SetLoggingLevel(LogLevel::Debug);
    }
    UpdateLoggerSettings();
    // Bypasses the threshold, so the line shows even at level Error, and it stays out of the file.
    WriteToConsole(Format("[TavrikLogger] Initialized with log level {0}", logger.threshold), LogLevel::Debug);
}

void Logging::UpdateLoggerSettings() {
    Logger& logger = Immortal<Logger>();
    logger.threshold = TavrikLoggerPreferenceUtils::LoggingLevel();
    logger.writeToFile = TavrikLoggerPreferenceUtils::WriteLogsToFile();
}

void Logging::Log(std::string_view message, LogLevel level, const Object* context) {
    const Logger& logger = Immortal<Logger>();
    if (!logger.isInitialized) {
        return;
    }
    // Only the console is filtered: at threshold Debug, a Verbose message skips this block but
    // still reaches WriteToLogFile.
    if (level >= logger.threshold) {
        // Unset is the lowest level, so it passes only a threshold that is itself no higher. The
        // message is then replaced by this error and kept out of the file too.
        if (level == LogLevel::Unset) {
            WriteToConsole(Format("[TavrikLogger] a log for loglevel {0} is not supported.", level), LogLevel::Error);
            return;
        }
        WriteToConsole(message, level, context);
    }
    WriteToLogFile(message);
}

void Logging::LogError(std::string_view message) {
    Log(message, LogLevel::Error);
}

Event<std::string_view>& Logging::ConsoleWritten() {
    return Immortal<Logger>().consoleWritten;
}

void Logging::LogCrashReport(std::string_view message) {
    // Logged at the default Verbose, so a threshold of Debug hides it from the console, while the
    // crash log gets the text without the prefix.
    Log(Format("[CrashReport Log] {0}", message));
    CrashLog::Log(message);
}

void Logging::LogCrashReportError(std::string_view message, const Object* context) {
    Log(message, LogLevel::Error, context);
    CrashLog::Log(message);
}

void Logging::LogCrashReportException(const std::exception& exception, const Object* context) {
    Log(exception.what(), LogLevel::Error, context);
    CrashLog::Report(exception.what());
}

void Logging::LogCrashReportException(std::string_view text) {
    LogCrashReportException(std::runtime_error(std::string(text)));
}

LogLevel TavrikLoggerPreferenceUtils::LoggingLevel() {
    // The enum's number is what is stored, 3 for Warning, so reordering LogLevel would change the
    // meaning of saved settings.
    return static_cast<LogLevel>(Preferences::GetInt(LoggingLevelKey));
}

void TavrikLoggerPreferenceUtils::SetLoggingLevel(LogLevel level) {
    // Store first: the update reads the value back from Preferences.
    Preferences::SetInt(LoggingLevelKey, static_cast<int>(level));
    Logging::UpdateLoggerSettings();
}

bool TavrikLoggerPreferenceUtils::WriteLogsToFile() {
    return Preferences::GetInt(WriteLogsToFileKey) != 0;
}

void TavrikLoggerPreferenceUtils::SetWriteLogsToFile(bool write) {
    Preferences::SetInt(WriteLogsToFileKey, write);
    Logging::UpdateLoggerSettings();
}

}  // namespace tavrik
