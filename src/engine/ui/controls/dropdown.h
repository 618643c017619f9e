#pragma once

#include <optional>

#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

class Image;
class TextLabel;
class Toggle;

struct DropdownOption {
    static void Describe(Fields<DropdownOption>& fields);

    std::string text;
    Sprite image;
    std::optional<Color> imageColor;  ///< The image's tint, where the layout's would not do (a picture in its colours).
};

/// A control that shows one choice, and opens a list of all of them over everything else.
class Dropdown : public Control, public PointerClickListener {
public:
    static void Describe(Fields<Dropdown>& fields);

    /// The open list's canvas: above every panel.
    static constexpr int PopupSortOrder = 40'000;

    Event<int> onValueChanged;
    Event<> onOpened;
    Event<> onClosed;

    Ref<TextLabel> captionLabel;
    Ref<Image> captionImage;
    Ref<Graphic> placeholder;  ///< Shown while nothing is chosen.
    /// An inactive object, cloned for each opening. It holds a scroll view with one toggle in its content, which is
    /// cloned for each option; that toggle's descendants "Label" and "Image" show the option.
    Ref<UiRect> listTemplate;
    float maxListHeight = 320;

    const std::vector<DropdownOption>& Options() const { return options; }
    /// These raise no event. A value beyond the new options moves to the last.
    void SetOptions(std::vector<DropdownOption> newOptions);
    void SetOptionTexts(const std::vector<std::string>& texts);
    void AddOption(DropdownOption option);
    void ClearOptions() { SetOptions({}); }

    /// An index into the options, or -1 for none.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueSilently(int index);

    bool IsOpen() const { return static_cast<bool>(popup); }
    void Open();
    void Close();
    /// One for each option while it is open.
    const std::vector<Ref<Toggle>>& OptionToggles() const { return toggles; }

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowValue();
    void FillList(UiRect& list);
    void PlaceList(UiRect& list);

    std::vector<DropdownOption> options;
    int value = 0;
    Ref<SceneObject> popup;
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace tavrik
