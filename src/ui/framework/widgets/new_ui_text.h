#pragma once

#include <string>

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class TextLabel;

/// A widget around the label at or below its object.
class NewUIText : public NewUICanvasGroup {
public:
    static void Describe(Fields<NewUIText>& fields);

    bool uppercase = false;

    /// The widget becomes as wide as the text.
    void SetText(const std::string& message);
    TextLabel& Label() const;

protected:
    void OnWake() override;
};

class Tooltip : public NewUIText {};

}  // namespace tavrik
