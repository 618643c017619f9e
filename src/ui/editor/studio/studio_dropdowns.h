#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class Dropdown;

/// A dropdown of Studio's over a list of options: a user's choice is one undo step, a choice by code none.
class BaseDesktopDropdown : public Component {
public:
    static void Describe(Fields<BaseDesktopDropdown>& fields);

    using UndoAction = std::function<void(const std::string& value)>;

    /// Called once by the owner, with the options in their order.
    void Init(const std::vector<std::string>& newOptions, UndoAction undo);
    int CurrentOptionIndex() const;
    /// These show the option without telling anyone. A value that is no option shows "None" at the first place.
    void SetDropdownText(int index);
    void SetDropdownText(const std::string& value);
    virtual void Select(int index, bool registerUndo) = 0;
    void Select(const std::string& value, bool registerUndo) { Select(IndexOf(value), registerUndo); }
    const std::vector<std::string>& Options() const { return options; }

protected:
    /// The option's index, or 0, the first, empty one, for a value that is none of them.
    int IndexOf(const std::string& value) const;
    virtual std::string LocalizedOption(const std::string& option) const;
    void LocalizedOptions();

    Ref<Dropdown> dropdown;
    std::vector<std::string> options;
    UndoAction undoAction;
};

/// The scene's weather; the first option is none.
class TavrikStudioDropdownWeather : public BaseDesktopDropdown {
public:
    static void Describe(Fields<TavrikStudioDropdownWeather>& fields);

    void Select(int index, bool registerUndo) override;

private:
    std::string LocalizedOption(const std::string& option) const override;
};

/// The scene's background sound; the first option is none.
class TavrikStudioDropdownBackgroundSound : public BaseDesktopDropdown {
public:
    static void Describe(Fields<TavrikStudioDropdownBackgroundSound>& fields);

    void Select(int index, bool registerUndo) override;
};

/// The clip of the selected sound area; the first option is none. Its choices are undone by the area that was chosen
/// for, which the dropdown follows only while that area is still the selected one.
class TavrikStudioDropdownSoundBubble : public BaseDesktopDropdown {
public:
    static void Describe(Fields<TavrikStudioDropdownSoundBubble>& fields);

    int PreviousIndex = 0;  ///< What an undo goes back to.

    using BaseDesktopDropdown::Select;
    void Select(int index, bool registerUndo) override;
};

/// Studio's sound section: the dropdown of the selected sound area's clip, which plays while the section shows.
class TavrikStudioMenuSoundBubble : public Component {
public:
    static void Describe(Fields<TavrikStudioMenuSoundBubble>& fields);

    void SetInitialValue();

private:
    void OnWake() override;
    void OnEnable() override { SetInitialValue(); }
    void OnDisable() override;
    void Show(const std::string& clipName);

    Ref<TavrikStudioDropdownSoundBubble> soundBubbleSoundDropdown;
};

}  // namespace tavrik
