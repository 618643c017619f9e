#pragma once

#include <span>
#include <vector>

#include "behaviours/ai/ai_behavior_type.h"
#include "core/types/faction.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/instantiate.h"
#include "ui/framework/selection/toggle_item.h"

namespace tavrik {

class ControlsInterface;
class Image;
class TextLabel;

/// One choice among several on a page. Its layout is `ChoiceTile`.
class ChoiceButton : public TavrikToggle {
public:
    static void Describe(Fields<ChoiceButton>& fields);

    Ref<Image> image;
    Ref<TextLabel> label;

    void SetChosen(bool isChosen);

private:
    Ref<SceneObject> whenChosen;
};

// A click on each of these tells the page above it.

class ControlsButton : public ChoiceButton {
public:
    Ref<ControlsInterface> controls;

private:
    void OnWake() override;
};

class SkinsButton : public ChoiceButton {
public:
    int skin = 0;  ///< Its place among the asset's skins.

private:
    void OnWake() override;
};

class BehaviourButton : public ChoiceButton {
public:
    static void Describe(Fields<BehaviourButton>& fields);

    AiBehaviorType behaviour = AiBehaviorType::Default;

private:
    void OnWake() override;
};

class FactionButton : public ChoiceButton {
public:
    tavrik::Faction Faction = tavrik::Faction::Neutral;

private:
    void OnWake() override;
};

/// The clones of one button. They are hidden and used again, never destroyed.
template <class Choice>
class ChoicePool {
public:
    void PoolAll() {
        for (Choice* button : buttons) {
            button->sceneObject->SetActive(false);
        }
        used = 0;
    }

    /// The next in the row, showing. A new one goes beside the template.
    Choice& Take(const Ref<Choice>& original) {
        return Take([&original] { return Instantiate(original, original->transform->Parent()); });
    }

    /// The next in the row, showing; `make` gives a new one when none is left.
    template <class Make>
    Choice& Take(Make make) {
        if (used == buttons.size()) {
            buttons.push_back(make());
        }
        Choice& button = *buttons[used++];
        button.sceneObject->SetActive(true);
        return button;
    }

    /// The buttons showing, in their order.
    std::span<const Ref<Choice>> InUse() const { return {buttons.data(), used}; }

private:
    std::vector<Ref<Choice>> buttons;
    std::size_t used = 0;
};

}  // namespace tavrik
