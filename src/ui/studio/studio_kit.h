#pragma once

#include <functional>
#include <vector>

#include "core/components/init_role.h"
#include "engine/math/color.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

class Animator;
class GridLayout;
class Image;
class InputField;
class Slider;
class StatsItem;
class TextLabel;
class TavrikStudioIconSelectGroup;

/// Studio's button, whose label greys while it cannot be pressed.
class TavrikDesktopButton : public Button {
public:
    static void Describe(Fields<TavrikDesktopButton>& fields);

    static constexpr Color textDisabledColorDefault = Color::From(Color32{140, 140, 140, 255});

    Ref<TextLabel> associatedLabel;
    Color startingColor = Color::White;

    void SetInteractable(bool isInteractable) { SetInteractable(isInteractable, std::nullopt); }
    void SetInteractable(bool isInteractable, std::optional<Color> textDisabledColor);

protected:
    void OnWake() override;
};

/// One icon of a group of which one is chosen: the chosen one cannot be pressed.
class TavrikStudioIconSelect : public Component {
public:
    static void Describe(Fields<TavrikStudioIconSelect>& fields);

    Ref<Button> button;
    Ref<Image> iconImage;
    Ref<TavrikStudioIconSelectGroup> selectGroup;
    int childIndex = 0;
    Ref<SceneObject> selectedMark;  ///< Shown while it is the chosen one, if the layout gives one.

    void Init(TavrikStudioIconSelectGroup* group, int index);
    void Init(TavrikStudioIconSelectGroup* group, int index, std::function<void()> onSelected, const Sprite& sprite);
    void RegisterCallback(std::function<void()> onSelected);
    void SetIconSprite(const Sprite& sprite);
    void UpdateGroup();
    void ShowSelected();
    void ShowUnselected();

protected:
    void OnWake() override;
};

/// A row of icons of which one at most is chosen.
class TavrikStudioIconSelectGroup : public Component {
public:
    static void Describe(Fields<TavrikStudioIconSelectGroup>& fields);

    Ref<TavrikStudioIconSelect> iconTemplate;
    std::vector<Ref<TavrikStudioIconSelect>> iconList;
    int currentIcon = -1;  ///< None.
    Event<int> onSelectionChanged;
    bool isInit = false;

    void InitIcons();
    Ref<TavrikStudioIconSelect> AddChildIcon(const Sprite& iconSprite, std::function<void()> onSelected);
    Ref<TavrikStudioIconSelect> AddChildIcon(std::function<void()> onSelected);
    /// Nothing for the chosen icon or one that does not exist.
    void SelectChildIcon(int index);
    /// None is chosen, and every icon can be pressed.
    void UnselectAll();
    void ClearAllChildIcons();

protected:
    void OnWake() override { InitIcons(); }
};

/// A button of a grid that is chosen and unchosen by clicks, shown by four animator triggers.
class TavrikStudioGridViewButton : public Component,
                                   public PointerClickListener,
                                   public PointerEnterListener,
                                   public PointerExitListener {
public:
    static void Describe(Fields<TavrikStudioGridViewButton>& fields);

    Ref<Animator> animator;
    Ref<Image> iconImage;
    bool isClickable = true;
    bool isButtonSelected = false;
    Event<> onButtonSelected;
    Event<> onButtonDeselected;

    void SetIcon(const Sprite& sprite);
    void Select();
    void Deselect();
    void UpdateGraphics(bool isHovered);

    void OnPointerClick(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

protected:
    void OnEnable() override { UpdateGraphics(false); }
};

/// A grid of square buttons that fills its layout.
class TavrikStudioGridView : public Component {
public:
    static void Describe(Fields<TavrikStudioGridView>& fields);

    Ref<TavrikStudioGridViewButton> buttonTemplate;
    Ref<GridLayout> gridLayoutGroup;
    std::vector<Ref<TavrikStudioGridViewButton>> buttonList;

    /// Replaces the buttons.
    std::vector<Ref<TavrikStudioGridViewButton>> BuildGrid(int gridWidth, int gridHeight);
    Ref<TavrikStudioGridViewButton> AddButton();
};

/// A slider mirrored by a number field. A typed number takes effect when the field loses the keyboard.
class TavrikStudioSlider : public Component {
public:
    static void Describe(Fields<TavrikStudioSlider>& fields);

    Ref<StatsItem> statsItem;
    Ref<Slider> slider;
    Ref<InputField> inputField;
    bool roundToInt = true;
    float lastInputValue = 0;
    bool updateOnLoseFocus = false;

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSliderChanged(float value);
    void OnInputChanged(const std::string& text);
    std::string Shown(float value) const;
};

/// Studio's switch, set up from its property at the start.
class TavrikStudioToggle : public Component {
public:
    static void Describe(Fields<TavrikStudioToggle>& fields);

    Ref<StatsItem> statsItem;

protected:
    void OnFirstFrame() override;
};

/// While its field has the keyboard, the editor's keys and deleting assets stay blocked.
class TavrikStudioInputField : public Component {
public:
    static void Describe(Fields<TavrikStudioInputField>& fields);

    Ref<InputField> inputField;

    void AllowConditions();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelect(const std::string& text);
    void OnDeselect(const std::string& text);
};

}  // namespace tavrik
