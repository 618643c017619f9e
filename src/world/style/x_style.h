#pragma once

#include "assets/model/x_item.h"
#include "world/style/styling.h"

namespace tavrik {

class TavrikSkybox;
class X_Water;
class X_WeatherEffect;

/// How a world looks and sounds unless its creator says otherwise, and all that the creator can choose from. It puts
/// the sky, weather and water of the scene's settings into the scene.
class X_Style : public X_Item {
public:
    static void Describe(Fields<X_Style>& fields);

    tavrik::Styling Styling;
    std::vector<tavrik::Styling> PossibleStylings;
    std::vector<Color> PossibleLightColors;
    std::vector<TavrikAmbient> PossibleAmbients;
    std::vector<std::string> PossibleGroundTextures;
    std::vector<std::string> PossibleSkyboxes;
    std::vector<std::string> PossibleWeatherEffects;
    std::vector<std::string> PossibleBackgroundSounds;
    std::vector<std::string> PossibleWaterSlugs;

    bool isStylized = false;
    Ref<TavrikSkybox> CurrentSkybox;  ///< On its template. Never empty after Stylize.
    Ref<X_Water> CurrentWater;
    Ref<X_WeatherEffect> weatherEffect;

    virtual void Stylize();
    /// Removes the water and the weather.
    void Destylize();

    // A slug that names nothing loaded is logged. The sky then stays, or is the default; the others are left out.
    void SetupSkybox();
    void SetupWeather();
    void RefreshWater();

    void OnSubstateChange(GuiSubstate substate) override;

private:
    void SetupWater(const std::string& waterSlug, Vector3 position);
    void DestroyWater();
    void DestroyWeather();

    Ref<TavrikSkybox> fallbackSkybox;
};

}  // namespace tavrik
