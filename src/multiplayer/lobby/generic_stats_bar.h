#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;

/// A named value, and a bar that glides to its share of a maximum.
class GenericStatsBar : public Component {
public:
    static void Describe(Fields<GenericStatsBar>& fields);

    /// Without a value the bar is hidden.
    void SetBarValue(const std::string& barName, std::optional<float> value, float maximum, bool isInfinity);

private:
    Ref<TextLabel> nameText;
    Ref<TextLabel> valueText;
    Ref<Image> fill;
    TaskHandle glide;
};

}  // namespace tavrik
