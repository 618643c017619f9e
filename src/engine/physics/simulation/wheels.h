#pragma once

namespace tavrik {

/// Works every enabled wheel on a body that is awake, before the bodies are moved.
void WorkWheels(float seconds);

}  // namespace tavrik
