/*
 * Switches between pages by closing all known tabs and then opening the chosen one. Tabs collects
 * the tabs below it on the first frame, hooks each button's click to SwitchTab and opens the first
 * tab a few frames later. Each tab raises its events, shows or hides its page and locks its own
 * button. The settings tab stands apart: its methods are offered to templates, which decide when
 * they run.
 */
#include "ui/framework/selection/tabs.h"

#include "core/timing/routines.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(Tab);
TAVRIK_REGISTER(Tabs);
TAVRIK_REGISTER(SettingsTab);

void Tab::Describe(Fields<Tab>& fields) {
    fields.Required("button", &Tab::button);
    fields.Add("canvas", &Tab::canvas);
    fields.Add("targetSceneObject", &Tab::targetSceneObject);
    fields.Add("label", &Tab::label);
    fields.Add("onActivate", &Tab::onActivate);
    fields.Add("onDeactivate", &Tab::onDeactivate);
    fields.Method("SetTextColor", &Tab::SetTextColor);
}

// The event runs before the page changes, so its handlers still find the page in its former state.
// A bound canvas takes precedence, and targetSceneObject is then left untouched.
void Tab::SetShown(bool shown) {
    (shown ? onActivate : onDeactivate)();
    if (canvas) {
        canvas->SetEnabled(shown);
        canvas->sceneObject->SetActive(shown);
    } else if (targetSceneObject) {
        targetSceneObject->SetActive(shown);
    }
    // The open tab's button cannot be pressed again until another tab takes over.
    button->SetInteractable(!shown);
}

void Tab::SetTextColor(const std::string& hexColor) {
    if (label) {
        // A string that does not parse as a colour gives white.
        label->color = Color::FromHex(hexColor).value_or(Color::White);
    }
}

void Tabs::OnFirstFrame() {
    tabs = GetComponentsInChildren<Tab>();
    for (const Ref<Tab>& tab : tabs) {
        tab->button->onClick.Add(this, [this, tab] { SwitchTab(tab.Get()); });
    }
    StartRoutine(OpenFirstTab());
}

Task<> Tabs::OpenFirstTab() {
    co_await Routines::WaitFrames(3);
    if (!tabs.empty()) {
        SwitchTab(0);
    }
}

void Tabs::SwitchTab(Tab* tab) {
    if (!tab) {
        return;
    }
    // The chosen tab is closed too, so with three tabs a switch raises onDeactivate three times
    // and onActivate once. Opening last also keeps a page visible that two tabs share.
    for (const Ref<Tab>& other : tabs) {
        other->Deactivate();
    }
    tab->Activate();
}

void SettingsTab::Describe(Fields<SettingsTab>& fields) {
    fields.Add("enable", &SettingsTab::enable);
    fields.Add("disable", &SettingsTab::disable);
    fields.Required("label", &SettingsTab::label);
    fields.Required("border", &SettingsTab::border);
    fields.Add("activeColor", &SettingsTab::activeColor);
    fields.Add("inactiveColor", &SettingsTab::inactiveColor);
    fields.Method("OnPress", &SettingsTab::OnPress);
    fields.Method("OnSetActive", &SettingsTab::OnSetActive);
    fields.Method("OnSetInactive", &SettingsTab::OnSetInactive);
}

void SettingsTab::OnPress() {
    for (const Ref<SceneObject>& object : enable) {
        object->SetActive(true);
    }
    // Runs second, so an object in both lists ends up hidden.
    for (const Ref<SceneObject>& object : disable) {
        object->SetActive(false);
    }
}

void SettingsTab::ShowActive(bool active) {
    border->SetActive(active);
    label->color = active ? activeColor : inactiveColor;
}

}  // namespace tavrik
