#pragma once

#include "savegames/records/save_game.h"

namespace tavrik {

template <class T>
class Fields;

/// One whole look for a world: a style's defaults, or one of its presets. An empty slug means none.
struct Styling {
    static void Describe(Fields<Styling>& fields);

    std::string Name;                         ///< A text's key.
    Color MainColor;                          ///< Stands for it in menus.
    std::vector<std::string> GroundTextures;  ///< The top's slug, then the sides'.
    Color LightColor = Color::White;
    float LightIntensity = 1;
    TavrikAmbient Ambient;
    std::string Skybox;
    std::string WeatherEffect;
    bool HasWater = false;  ///< The creator may set the water's height.
    std::string Water;
    float WaterHeight = 0;  ///< At 0 there is no water.
    std::string BackgroundSound;
    bool IsAbyss = false;  ///< The ground is hidden.
    float Gravity = 1;     ///< A factor.
};

}  // namespace tavrik
