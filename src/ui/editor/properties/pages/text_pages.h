#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class InputField;
class X_CustomizableText;

/// The page on which a text block's words are typed. Each letter shows at once, and the whole is one step to undo.
class MenuTextAssetPanel : public Component {
public:
    static void Describe(Fields<MenuTextAssetPanel>& fields);

    /// Shows the selected block's words, unless they are being typed.
    void UpdateMenu();

private:
    void OnWake() override;
    void OnDestroy() override;
    void LateUpdate() override { UpdateMenu(); }  // An undo changes them too.
    void OnSelect();
    void OnValueChanged(const std::string& text);
    void OnEndEdit(const std::string& text);

    Ref<InputField> inputField;
    Ref<X_CustomizableText> edited;  ///< While the field has the keyboard.
    std::string textBeforeEdit;
};

/// The page of a text block's colour. Leaving it counts as an edit.
class MenuTextColor : public Component {
private:
    void OnDisable() override;
};

}  // namespace tavrik
