/*
 * Implements the studio's reusable controls: a greying button, a pick-one icon group, a grid of
 * on-off buttons, a slider tied to a number field, and a text field that blocks editor shortcuts.
 * In the icon group a click goes from the icon to its group, which alone keeps the chosen index
 * and then tells both icons how to look. The slider and its field write to each other silently, so
 * that neither echoes the other's change. Positions in the icon list double as the icons' indices,
 * so icons have to be added at the end or cleared all together.
 */
#include "ui/studio/studio_kit.h"

#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "engine/animation/animator.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "ui/editor/properties/widgets/stats_item.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikDesktopButton);
TAVRIK_REGISTER(TavrikStudioIconSelect);
TAVRIK_REGISTER(TavrikStudioIconSelectGroup);
TAVRIK_REGISTER(TavrikStudioGridViewButton);
TAVRIK_REGISTER(TavrikStudioGridView);
TAVRIK_REGISTER(TavrikStudioSlider);
TAVRIK_REGISTER(TavrikStudioToggle);
TAVRIK_REGISTER(TavrikStudioInputField);

void TavrikDesktopButton::Describe(Fields<TavrikDesktopButton>& fields) {
    fields.Base<Button>();
}

void TavrikDesktopButton::OnWake() {
    Button::OnWake();
    associatedLabel = sceneObject->GetComponentInChildren<TextLabel>(Include::Inactive);
    if (associatedLabel) {
        // The colour has to be stored before SetInteractable below, which may overwrite it with
        // the disabled grey. Read later, that grey would be taken for the normal colour.
        startingColor = associatedLabel->color;
    }
    // Applies the current state again, because the label was not known until now: a button that
    // starts disabled gets its grey label here.
    SetInteractable(IsInteractable());
}

void TavrikDesktopButton::SetInteractable(bool isInteractable, std::optional<Color> textDisabledColor) {
    Button::SetInteractable(isInteractable);
    if (associatedLabel) {
        // A disabled colour passed in holds for this call alone. The next call without one falls
        // back to the default grey.
        associatedLabel->color = isInteractable ? startingColor : textDisabledColor.value_or(textDisabledColorDefault);
    }
}

void TavrikStudioIconSelect::Describe(Fields<TavrikStudioIconSelect>& fields) {
    fields.Add("button", &TavrikStudioIconSelect::button);
    fields.Add("iconImage", &TavrikStudioIconSelect::iconImage);
    fields.Add("selectGroup", &TavrikStudioIconSelect::selectGroup);
    fields.Add("childIndex", &TavrikStudioIconSelect::childIndex);
    fields.Add("selectedMark", &TavrikStudioIconSelect::selectedMark);
}

void TavrikStudioIconSelect::OnWake() {
    const Ref<Animator> animator = sceneObject->GetComponent<Animator>();
    // This check only reports. The icon goes on working without an animator, since choosing it
    // relies on the button and the mark.
    if (!animator || !animator->Controller()) {
        Logging::LogCrashReportError(
            "Animator is missing a controller, is this intended? Animations may be broken for button: " +
                sceneObject->name,
            sceneObject);
    }
}

void TavrikStudioIconSelect::Init(TavrikStudioIconSelectGroup* group, int index) {
    selectGroup = Ref<TavrikStudioIconSelectGroup>(group);
    childIndex = index;
    if (button) {
        button->onClick.Add(this, &TavrikStudioIconSelect::UpdateGroup);
    }
}

void TavrikStudioIconSelect::Init(TavrikStudioIconSelectGroup* group, int index, std::function<void()> onSelected,
                                  const Sprite& sprite) {
    // This adds the group's click listener first. If onSelected is empty, RegisterCallback returns
    // early and that listener stays, so the icon can still be chosen.
    Init(group, index);
    RegisterCallback(std::move(onSelected));
    SetIconSprite(sprite);
}

void TavrikStudioIconSelect::RegisterCallback(std::function<void()> onSelected) {
    if (!onSelected || !button) {
        return;
    }
    // Clearing keeps an earlier callback from firing as well, but it also removes the group's
    // listener. That is why UpdateGroup is added again below; without it a click would run the
    // callback and leave the choice unchanged.
    button->onClick.Clear();
    button->onClick.Add(this, [onSelected = std::move(onSelected)] { onSelected(); });
    button->onClick.Add(this, &TavrikStudioIconSelect::UpdateGroup);
}

void TavrikStudioIconSelect::SetIconSprite(const Sprite& sprite) {
    // An empty sprite keeps the picture the icon already has, which for a new icon is the
    // template's.
    if (iconImage && sprite) {
        iconImage->sprite = sprite;
    }
}

void TavrikStudioIconSelect::UpdateGroup() {
    if (selectGroup) {
        selectGroup->SelectChildIcon(childIndex);
    }
}

void TavrikStudioIconSelect::ShowSelected() {
    if (button) {
        // Disabling the button means a click cannot unchoose the chosen icon; another has to be
        // chosen, or the group told to unselect all.
        button->SetInteractable(false);
    }
    if (selectedMark) {
        selectedMark->SetActive(true);
    }
}

void TavrikStudioIconSelect::ShowUnselected() {
    if (button) {
        button->SetInteractable(true);
    }
    if (selectedMark) {
        selectedMark->SetActive(false);
    }
}

void TavrikStudioIconSelectGroup::Describe(Fields<TavrikStudioIconSelectGroup>& fields) {
    fields.Add("iconTemplate", &TavrikStudioIconSelectGroup::iconTemplate);
    fields.Add("iconList", &TavrikStudioIconSelectGroup::iconList);
    fields.Add("currentIcon", &TavrikStudioIconSelectGroup::currentIcon);
    fields.Add("onSelectionChanged", &TavrikStudioIconSelectGroup::onSelectionChanged);
}

void TavrikStudioIconSelectGroup::InitIcons() {
    // An empty list returns without setting isInit, so a later call can still set up icons. Once
    // it has run, further calls do nothing, which keeps the click listeners from being added
    // twice.
    if (iconList.empty() || isInit) {
        return;
    }
    for (int index = 0; index < static_cast<int>(iconList.size()); ++index) {
        if (iconList[index]) {
            iconList[index]->Init(this, index);
        }
    }
    // With currentIcon at -1, icon 0 is drawn as chosen while currentIcon stays -1 and no event is
    // raised. SelectChildIcon(0) from code therefore still counts as a change.
    const int shown = currentIcon < 0 ? 0 : currentIcon;
    if (shown < static_cast<int>(iconList.size()) && iconList[shown]) {
        iconList[shown]->ShowSelected();
    }
    isInit = true;
}

Ref<TavrikStudioIconSelect> TavrikStudioIconSelectGroup::AddChildIcon(const Sprite& iconSprite,
                                                                      std::function<void()> onSelected) {
    if (!iconTemplate) {
        return {};
    }
    const Ref<TavrikStudioIconSelect> icon = Instantiate(iconTemplate, sceneObject->transform);
    icon->sceneObject->SetActive(true);
    // The index is the list's size before the push below, so it equals the icon's position: with
    // three icons present, the new one gets 3. Pushing first would make every click select the
    // wrong neighbour.
    icon->Init(this, static_cast<int>(iconList.size()), std::move(onSelected), iconSprite);
    iconList.push_back(icon);
    return icon;
}

Ref<TavrikStudioIconSelect> TavrikStudioIconSelectGroup::AddChildIcon(std::function<void()> onSelected) {
    return AddChildIcon(Sprite{}, std::move(onSelected));
}

void TavrikStudioIconSelectGroup::SelectChildIcon(int index) {
    // Refusing the current index also means that listeners hear of real changes only, not of
    // repeats.
    if (index < 0 || index >= static_cast<int>(iconList.size()) || index == currentIcon) {
        return;
    }
    if (currentIcon >= 0) {
        iconList[currentIcon]->ShowUnselected();
    } else {
        // The first icon was only shown chosen, to have one that looks it: free it, or it could never be chosen.
        for (const Ref<TavrikStudioIconSelect>& icon : iconList) {
            if (icon) {
                icon->ShowUnselected();
            }
        }
    }
    currentIcon = index;
    iconList[index]->ShowSelected();
    // Raised last, so a listener that reads currentIcon or looks at the icons finds the new choice
    // in place.
    onSelectionChanged(index);
}

void TavrikStudioIconSelectGroup::UnselectAll() {
    for (const Ref<TavrikStudioIconSelect>& icon : iconList) {
        if (icon) {
            icon->ShowUnselected();
        }
    }
    // Back to -1, so the icon that was chosen before can be chosen again. No event is raised, so a
    // caller that mirrors the choice has to reset its own copy.
    currentIcon = -1;
}

void TavrikStudioIconSelectGroup::ClearAllChildIcons() {
    for (const Ref<TavrikStudioIconSelect>& icon : iconList) {
        if (icon) {
            Destroy(icon->sceneObject);
        }
    }
    // The next icon added starts again at index 0. isInit is left as it was, and icons from
    // AddChildIcon do not need it, since they are set up as they are added.
    iconList.clear();
    currentIcon = -1;
}

void TavrikStudioGridViewButton::Describe(Fields<TavrikStudioGridViewButton>& fields) {
    fields.Add("animator", &TavrikStudioGridViewButton::animator);
    fields.Add("iconImage", &TavrikStudioGridViewButton::iconImage);
    fields.Add("isClickable", &TavrikStudioGridViewButton::isClickable);
    fields.Add("isButtonSelected", &TavrikStudioGridViewButton::isButtonSelected);
    fields.Add("onButtonSelected", &TavrikStudioGridViewButton::onButtonSelected);
    fields.Add("onButtonDeselected", &TavrikStudioGridViewButton::onButtonDeselected);
}

void TavrikStudioGridViewButton::SetIcon(const Sprite& sprite) {
    if (iconImage && sprite) {
        iconImage->sprite = sprite;
    }
}

void TavrikStudioGridViewButton::Select() {
    isButtonSelected = true;
    // The flag is set before the event, so listeners see the new state. The event is raised even
    // if the button was already selected, and the look becomes the hovered one until the pointer
    // leaves or the button is enabled again.
    onButtonSelected();
    UpdateGraphics(true);
}

void TavrikStudioGridViewButton::Deselect() {
    isButtonSelected = false;
    onButtonDeselected();
    UpdateGraphics(true);
}

void TavrikStudioGridViewButton::UpdateGraphics(bool isHovered) {
    if (!animator) {
        return;
    }
    if (isButtonSelected) {
        animator->SetTrigger(isHovered ? "SelectedHover" : "Selected");
    } else {
        animator->SetTrigger(isHovered ? "UnselectedHover" : "Unselected");
    }
}

void TavrikStudioGridViewButton::OnPointerClick(PointerEvent&) {
    // This stops clicks only. Hovering still animates, and Select and Deselect still work from
    // code.
    if (!isClickable) {
        return;
    }
    isButtonSelected = !isButtonSelected;
    if (isButtonSelected) {
        onButtonSelected();
    } else {
        onButtonDeselected();
    }
    UpdateGraphics(true);
}

void TavrikStudioGridViewButton::OnPointerEnter(PointerEvent&) {
    UpdateGraphics(true);
}

void TavrikStudioGridViewButton::OnPointerExit(PointerEvent&) {
    UpdateGraphics(false);
}

void TavrikStudioGridView::Describe(Fields<TavrikStudioGridView>& fields) {
    fields.Add("buttonTemplate", &TavrikStudioGridView::buttonTemplate);
    fields.Add("gridLayoutGroup", &TavrikStudioGridView::gridLayoutGroup);
}

std::vector<Ref<TavrikStudioGridViewButton>> TavrikStudioGridView::BuildGrid(int gridWidth, int gridHeight) {
    for (const Ref<TavrikStudioGridViewButton>& button : buttonList) {
        if (button) {
            Destroy(button->sceneObject);
        }
    }
    buttonList.clear();
    // Tested after the old buttons are gone, so a zero or negative size is a way to empty the
    // grid.
    if (!gridLayoutGroup || gridWidth <= 0 || gridHeight <= 0) {
        return {};
    }
    const Vector2 room = gridLayoutGroup->sceneObject->GetComponent<UiRect>()->Size();
    const Vector2 gaps = gridLayoutGroup->Spacing();
    // A row of n cells has n - 1 gaps. For a room of 320 by 200 with gaps of 10 and a grid of 4 by
    // 2, the width gives (320 - 30) / 4 = 72.5 and the height (200 - 10) / 2 = 95. The smaller,
    // 72.5, becomes the side, so the squares fit both ways and some height is left over.
    const float cellWidth = (room.x - gaps.x * static_cast<float>(gridWidth - 1)) / static_cast<float>(gridWidth);
    const float cellHeight = (room.y - gaps.y * static_cast<float>(gridHeight - 1)) / static_cast<float>(gridHeight);
    const float side = std::min(cellWidth, cellHeight);
    gridLayoutGroup->SetCellSize({side, side});
    for (int index = 0; index < gridWidth * gridHeight; ++index) {
        AddButton();
    }
    return buttonList;
}

Ref<TavrikStudioGridViewButton> TavrikStudioGridView::AddButton() {
    if (!buttonTemplate || !gridLayoutGroup) {
        return {};
    }
    // The button goes under the layout's object, not this one, so that the layout places it. The
    // cell size is not worked out again, so a button added after BuildGrid takes the size already
    // set.
    const Ref<TavrikStudioGridViewButton> button = Instantiate(buttonTemplate, gridLayoutGroup->sceneObject->transform);
    button->sceneObject->SetActive(true);
    buttonList.push_back(button);
    return button;
}

void TavrikStudioSlider::Describe(Fields<TavrikStudioSlider>& fields) {
    fields.Add("statsItem", &TavrikStudioSlider::statsItem);
    fields.Add("slider", &TavrikStudioSlider::slider);
    fields.Add("inputField", &TavrikStudioSlider::inputField);
    fields.Add("roundToInt", &TavrikStudioSlider::roundToInt);
}

void TavrikStudioSlider::OnWake() {
    if (!slider || !inputField) {
        return;
    }
    // Set before the slider and the property are initialised, so that the values they bring in
    // meet the right rounding mode.
    slider->wholeNumbers = roundToInt;
    if (auto* init = dynamic_cast<IInit*>(slider.Get())) {
        init->Init();
    }
    if (statsItem) {
        statsItem->Setup();
    }
    // Listening starts after the setup above, so values set there are not taken for the user's.
    // OnFirstFrame then fills the field from the slider.
    inputField->onValueChanged.Add(this, &TavrikStudioSlider::OnInputChanged);
    slider->onValueChanged.Add(this, &TavrikStudioSlider::OnSliderChanged);
}

void TavrikStudioSlider::OnFirstFrame() {
    if (slider && inputField) {
        inputField->SetTextSilently(Format("{0}", slider->Value()));
    }
}

std::string TavrikStudioSlider::Shown(float value) const {
    // 2.34 is shown as "2" when rounding and as "2.3" otherwise.
    return roundToInt ? Format("{0:0}", value) : Format("{0:0.0}", value);
}

void TavrikStudioSlider::OnSliderChanged(float value) {
    inputField->SetTextSilently(Shown(value));
}

void TavrikStudioSlider::OnInputChanged(const std::string& text) {
    // Text that is not a number leaves the last good one pending: a field typed as 7 and then
    // emptied returns to 7. With a range of 0 to 10, typing 25 keeps 10. Nothing reaches the
    // slider yet, so half-typed numbers do not move it.
    if (const std::optional<float> typed = ParseFloat(Trim(text))) {
        lastInputValue = Clamp(*typed, slider->MinValue(), slider->MaxValue());
        updateOnLoseFocus = true;
    }
}

void TavrikStudioSlider::Update() {
    // Checked every frame: a typed number waits here until the field loses focus, and is then
    // applied once.
    if (!inputField || inputField->IsFocused() || !updateOnLoseFocus) {
        return;
    }
    updateOnLoseFocus = false;
    inputField->SetTextSilently(Shown(lastInputValue));
    // Set silently, so OnSliderChanged does not run for a value that came from the field. The
    // slider's other listeners are not told either, which is why the property is told directly
    // below.
    slider->SetValueSilently(lastInputValue);
    if (statsItem) {
        statsItem->SetStat();
    }
}

void TavrikStudioSlider::OnDestroy() {
    if (inputField) {
        inputField->onValueChanged.RemoveAll(this);
    }
    if (slider) {
        slider->onValueChanged.RemoveAll(this);
    }
}

void TavrikStudioToggle::Describe(Fields<TavrikStudioToggle>& fields) {
    fields.Add("statsItem", &TavrikStudioToggle::statsItem);
}

void TavrikStudioToggle::OnFirstFrame() {
    if (statsItem) {
        statsItem->Setup();
    }
}

void TavrikStudioInputField::Describe(Fields<TavrikStudioInputField>& fields) {
    fields.Add("inputField", &TavrikStudioInputField::inputField);
}

void TavrikStudioInputField::OnEnable() {
    if (inputField) {
        inputField->onSelect.Add(this, &TavrikStudioInputField::OnSelect);
        inputField->onDeselect.Add(this, &TavrikStudioInputField::OnDeselect);
    }
}

void TavrikStudioInputField::OnDisable() {
    if (inputField) {
        // Paired with OnEnable: without the removal, each time the object was switched off and on
        // would add the listeners again.
        inputField->onSelect.RemoveAll(this);
        inputField->onDeselect.RemoveAll(this);
    }
    // With its listeners gone, a field disabled while it has the keyboard would not pass on its
    // deselect, and the editor's keys would stay blocked. So the blocks are lifted here as well.
    AllowConditions();
}

void TavrikStudioInputField::OnSelect(const std::string&) {
    // The block is made under this component's id, and AllowConditions has to use the same id to
    // lift it.
    ConditionHandler::Controls.Block(InstanceId());
    ConditionHandler::AssetDeletion.Block(InstanceId());
}

void TavrikStudioInputField::OnDeselect(const std::string&) {
    AllowConditions();
}

void TavrikStudioInputField::AllowConditions() {
    // Also reached when nothing was blocked, as when a field that was never selected is disabled.
    ConditionHandler::Controls.Allow(InstanceId());
    ConditionHandler::AssetDeletion.Allow(InstanceId());
}

}  // namespace tavrik
