#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Lets a template log from an event: `onClick="Debugger.Log(tapped)"`.
class Debugger : public Component {
public:
    static void Describe(Fields<Debugger>& fields);

    void Log(const std::string& message);
    void LogWarning(const std::string& message);
    void LogError(const std::string& message);
};

}  // namespace tavrik
