#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/model/asset_roles.h"
#include "engine/scene/component.h"

namespace tavrik {

class MenuStyles_AmbientColorButton;
class MenuStyles_BGSoundButton;
class MenuStyles_LightColorButton;
class MenuStyles_SkyboxButton;
class MenuStyles_StylingButton;
class MenuStyles_TextureButton;
class MenuStyles_WaterButton;
class MenuStyles_WeatherButton;
class SelectionButtonGroup;
class TavrikStudioDropdownBackgroundSound;
class TavrikStudioDropdownWeather;
class X_Style;

/// A tab of the world-style menu. When it first shows it makes a button for each choice that the game's style offers,
/// and from then on it keeps those of the scene's values marked. No button takes a press until all are there.
class MenuStylesTab : public Component, public IInit {
public:
    static constexpr int MaxTextureLoadPerFrame = 5;

    void Init() override;

protected:
    /// Makes one button, and gives its object.
    using ButtonMaker = std::function<Ref<SceneObject>()>;

    virtual std::vector<ButtonMaker> ButtonMakers(const X_Style& style) = 0;
    virtual bool BuildsAtOnce() const { return false; }
    virtual void OnBuilt() {}
    /// Those of every SelectionButtonGroup below.
    virtual void HighlightCurrentSetupButton();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnUndone();
    Task<> InstantiateButtonsRoutine();
    void CleanUpUi();

    std::vector<Ref<SceneObject>> cleanUpGroup;
    TaskHandle instantiateButtonsRoutine;
};

class MenuStyles_Styling : public MenuStylesTab {
public:
    static void Describe(Fields<MenuStyles_Styling>& fields);

private:
    std::vector<ButtonMaker> ButtonMakers(const X_Style& style) override;
    bool BuildsAtOnce() const override { return true; }
    void OnBuilt() override;

    Ref<SelectionButtonGroup> stylingsPanel;
    Ref<MenuStyles_StylingButton> stylingButtonTemplate;
};

class MenuStyles_Lighting : public MenuStylesTab {
public:
    static void Describe(Fields<MenuStyles_Lighting>& fields);

private:
    std::vector<ButtonMaker> ButtonMakers(const X_Style& style) override;

    Ref<SelectionButtonGroup> lightColorButtonsPanel;
    Ref<SelectionButtonGroup> ambientButtonsPanel;
    Ref<MenuStyles_LightColorButton> lightColorButtonTemplate;
    Ref<MenuStyles_AmbientColorButton> ambientButtonTemplate;
};

/// The sky, the weather and the background sound. The layout starts each row of toggles with the one for none.
class MenuStyles_Weather : public MenuStylesTab {
public:
    static void Describe(Fields<MenuStyles_Weather>& fields);

    /// "x_weather_snow" gives "Snow".
    static std::string FormatWeatherName(const std::string& slug);

private:
    std::vector<ButtonMaker> ButtonMakers(const X_Style& style) override;
    void HighlightCurrentSetupButton() override;

    Ref<SelectionButtonGroup> skyboxButtonsPanel;
    Ref<Transform> weatherButtonsPanel;
    Ref<Transform> bgSoundButtonsPanel;
    Ref<MenuStyles_SkyboxButton> skyboxButtonTemplate;
    Ref<MenuStyles_WeatherButton> weatherButtonTemplate;
    Ref<MenuStyles_BGSoundButton> bgSoundButtonTemplate;
    /// Studio's, in place of the two rows of chips.
    Ref<TavrikStudioDropdownWeather> weatherDropdown;
    Ref<TavrikStudioDropdownBackgroundSound> bgSoundDropdown;
};

class MenuStyles_Water : public MenuStylesTab {
public:
    static void Describe(Fields<MenuStyles_Water>& fields);

private:
    std::vector<ButtonMaker> ButtonMakers(const X_Style& style) override;
    bool BuildsAtOnce() const override { return true; }

    Ref<SelectionButtonGroup> waterButtonsPanel;
    Ref<MenuStyles_WaterButton> waterButtonTemplate;
};

/// The ground's top textures, and the same in reverse for its sides.
class MenuStyles_Ground : public MenuStylesTab {
public:
    static void Describe(Fields<MenuStyles_Ground>& fields);

private:
    std::vector<ButtonMaker> ButtonMakers(const X_Style& style) override;

    Ref<SelectionButtonGroup> texture1ButtonsPanel;
    Ref<SelectionButtonGroup> texture2ButtonsPanel;
    Ref<MenuStyles_TextureButton> textureButtonPrefab;
};

}  // namespace tavrik
