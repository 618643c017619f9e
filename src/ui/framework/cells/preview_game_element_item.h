#pragma once

#include <string>

#include "ui/framework/selection/selectable_button.h"

namespace tavrik {

class RichTranslationText;
class SelectionButtonGroup;

/// One element in the preview of an asset pack, whose panel fills it. `whenSelected` is its border.
class PreviewGameElementItem : public SelectableButton {
public:
    static void Describe(Fields<PreviewGameElementItem>& fields);

    Ref<SelectionButtonGroup> parentGroup;
    Ref<Image> icon;
    Ref<RichTranslationText> elementName;
    Ref<Image> proImage;
    Ref<Image> assetPackImage;
    std::string slug;

    void RegisterClickEvent();
    void OnClick();

private:
    bool isEventRegistered = false;
};

}  // namespace tavrik
