/*
 * Passes a click on the item to its selection group, with the item itself as the argument. Its
 * button's clicks arrive only after RegisterClickEvent has been called.
 */
#include "ui/framework/cells/preview_game_element_item.h"

#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/framework/selection/selection_button_group.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

TAVRIK_REGISTER(PreviewGameElementItem);

void PreviewGameElementItem::Describe(Fields<PreviewGameElementItem>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("parentGroup", &PreviewGameElementItem::parentGroup);
    fields.Add("icon", &PreviewGameElementItem::icon);
    fields.Add("elementName", &PreviewGameElementItem::elementName);
    fields.Add("proImage", &PreviewGameElementItem::proImage);
    fields.Add("assetPackImage", &PreviewGameElementItem::assetPackImage);
}

void PreviewGameElementItem::RegisterClickEvent() {
    // Sets the flag and tests its old value in one step, so a second call adds no second handler.
    if (!std::exchange(isEventRegistered, true)) {
        GetButton().onClick.Add(this, &PreviewGameElementItem::OnClick);
    }
}

void PreviewGameElementItem::OnClick() {
    // The group must be set before a click arrives.
    parentGroup->SelectButton(this);
}

}  // namespace tavrik
