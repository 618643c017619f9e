#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class TextLabel;
class Toggle;

/// A named choice of the world-style menu, of which its row has one on. Without a value it stands for none.
class MenuStylesToggle : public Component {
public:
    static void Describe(Fields<MenuStylesToggle>& fields);

    /// Switches on the row's toggle of the scene's value, or else its first. The scene stays as it is.
    static void HighlightCurrent(Transform& row);

protected:
    virtual std::string ValueOfScene() const = 0;
    virtual void Apply() = 0;

    Ref<TextLabel> text;
    std::string value;

private:
    void OnWake() override;
    void SelectButton(bool isOn);
};

class MenuStyles_WeatherButton : public MenuStylesToggle {
public:
    void SetWeather(const std::string& slug);

private:
    std::string ValueOfScene() const override;
    void Apply() override;
};

class MenuStyles_BGSoundButton : public MenuStylesToggle {
public:
    void SetSound(const std::string& sound);

private:
    std::string ValueOfScene() const override;
    void Apply() override;
};

/// A switch that is on while the ground shows.
class MenuStyles_IsAbyssToggle : public Component {
public:
    static void Describe(Fields<MenuStyles_IsAbyssToggle>& fields);

private:
    void OnWake() override;
    void OnEnable() override { ShowScene(); }
    void ShowScene();
    void Toggle(bool showsGround);

    Ref<tavrik::Toggle> toggle;  ///< Unless it is bound, the first below.
};

}  // namespace tavrik
