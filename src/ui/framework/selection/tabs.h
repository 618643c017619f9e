#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class Canvas;
class TextLabel;

/// A button, and the page that it stands for.
class Tab : public Component {
public:
    static void Describe(Fields<Tab>& fields);

    Ref<Button> button;
    Event<> onActivate;
    Event<> onDeactivate;

    void Activate() { SetShown(true); }
    void Deactivate() { SetShown(false); }
    void SetTextColor(const std::string& hexColor);

private:
    void SetShown(bool shown);

    Ref<Canvas> canvas;
    Ref<SceneObject> targetSceneObject;  ///< The page, when there is no canvas.
    Ref<TextLabel> label;
};

/// Shows one of the tabs below it at a time, beginning with the first.
class Tabs : public Component {
public:
    void SwitchTab(Tab* tab);
    void SwitchTab(int index) { SwitchTab(tabs.at(index).Get()); }

private:
    void OnFirstFrame() override;
    Task<> OpenFirstTab();

    std::vector<Ref<Tab>> tabs;
};

/// A tab of the settings, wired entirely by its template.
class SettingsTab : public Component {
public:
    static void Describe(Fields<SettingsTab>& fields);

    void OnPress();
    void OnSetActive() { ShowActive(true); }
    void OnSetInactive() { ShowActive(false); }

private:
    void ShowActive(bool active);

    std::vector<Ref<SceneObject>> enable;
    std::vector<Ref<SceneObject>> disable;
    Ref<TextLabel> label;
    Ref<SceneObject> border;
    Color activeColor;
    Color inactiveColor;
};

}  // namespace tavrik
