#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Keeps a weather's particles around the player.
class X_WeatherEffect : public Component {
public:
    static void Describe(Fields<X_WeatherEffect>& fields);

    std::string Name;  ///< A text's key.

private:
    void Update() override;
};

}  // namespace tavrik
