/*
 * Forwards messages from template events to the shared log, passing the component itself as
 * context, so that a console line ends with the name of the object it came from.
 */
#include "core/diagnostics/debugger.h"

#include "core/diagnostics/logging.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Debugger);

void Debugger::Describe(Fields<Debugger>& fields) {
    fields.Method("Log", &Debugger::Log);
    fields.Method("LogWarning", &Debugger::LogWarning);
    fields.Method("LogError", &Debugger::LogError);
}

void Debugger::Log(const std::string& message) {
    Logging::Log(message, LogLevel::Debug, this);
}

void Debugger::LogWarning(const std::string& message) {
    Logging::Log(message, LogLevel::Warning, this);
}

void Debugger::LogError(const std::string& message) {
    Logging::Log(message, LogLevel::Error, this);
}

}  // namespace tavrik
