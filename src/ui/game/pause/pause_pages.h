#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class TextLabel;

/// The pause menu's page while building.
class PauseEditor : public Component {
    void OnEnable() override;
};

/// The pause menu's page while playing. Opening it saves the player's progress.
class PausePlay : public Component {
public:
    static void Describe(Fields<PausePlay>& fields);

    /// In a shared game it also counts the votes.
    void UpdateRestartText();

private:
    void OnEnable() override;
    void OnWake() override;

    Ref<SceneObject> saveButton;
    Ref<TextLabel> restartText;
};

/// Asks before everything is removed from the draft.
class WipeAssets : public Component {
public:
    static void Describe(Fields<WipeAssets>& fields);

    void PressedWipeAssets();

private:
    // Text keys.
    std::string title;
    std::string text;
    std::string buttonText;
    std::string secondaryButtonText;
};

}  // namespace tavrik
