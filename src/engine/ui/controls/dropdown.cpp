/*
 * Keeps an index into a list of options, shows that option in the caption, and builds a popup to
 * choose another. Open creates a canvas under the root with a full list cloned from the template
 * and a blocker behind it; FillList makes one toggle for each option, and PlaceList fits the list
 * above or below the control. Choosing, clicking the blocker, resizing the screen, Escape or
 * losing input all lead to Close, which destroys the popup. The popup reference doubles as the
 * open flag.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {
namespace {

/// Between the list and the control, and the screen's edges.
constexpr float DropdownGap = 4;

template <class Part>
Ref<Part> PartNamed(const Component& whole, std::string_view name) {
    // Null both when no descendant has the name and when it lacks the component; ShowOption skips
    // a null part.
    const Ref<Transform> part = whole.transform->FindDescendant(name);
    return part ? part->GetComponent<Part>() : nullptr;
}

void ShowOption(const DropdownOption& option, TextLabel* label, Image* image) {
    if (label) {
        label->SetText(option.text);
    }
    if (image) {
        image->sprite = option.image;
        // Without a colour of its own the option leaves the image's present one.
        if (option.imageColor) {
            image->color = *option.imageColor;
        }
        // An option without a picture hides the whole image object, not just the sprite.
        image->sceneObject->SetActive(static_cast<bool>(option.image));
    }
}

}  // namespace

TAVRIK_REGISTER(Dropdown);

void DropdownOption::Describe(Fields<DropdownOption>& fields) {
    fields.Add("text", &DropdownOption::text);
    fields.Add("image", &DropdownOption::image);
}

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Base<Control>();
    fields.Add("options", &Dropdown::options);
    fields.Add("value", &Dropdown::value);
    fields.Add("captionLabel", &Dropdown::captionLabel);
    fields.Add("captionImage", &Dropdown::captionImage);
    fields.Add("placeholder", &Dropdown::placeholder);
    fields.Required("listTemplate", &Dropdown::listTemplate);
    fields.Add("maxListHeight", &Dropdown::maxListHeight);
    fields.Add("onValueChanged", &Dropdown::onValueChanged);
    fields.Add("onOpened", &Dropdown::onOpened);
    fields.Add("onClosed", &Dropdown::onClosed);
}

void Dropdown::OnEnable() {
    Control::OnEnable();
    ShowValue();
}

void Dropdown::OnDisable() {
    // Closed while the control still has its state, before the base resets it.
    Close();
    Control::OnDisable();
}

void Dropdown::Update() {
    if (IsOpen() && (Input::WasPressed(KeyCode::Escape) || !AcceptsInput())) {
        Close();
    }
}

void Dropdown::SetOptions(std::vector<DropdownOption> newOptions) {
    // The open toggles hold indices into the old options, so they must go before the options
    // change.
    Close();
    options = std::move(newOptions);
    // A list that is emptied to be filled again starts at its first option.
    value = std::min(value, std::max(static_cast<int>(options.size()) - 1, 0));
    ShowValue();
}

void Dropdown::SetOptionTexts(const std::vector<std::string>& texts) {
    std::vector<DropdownOption> textOptions;
    for (const std::string& text : texts) {
        textOptions.push_back({text});
    }
    SetOptions(std::move(textOptions));
}

void Dropdown::AddOption(DropdownOption option) {
    options.push_back(std::move(option));
    // The caption may change although the value does not: with value 0 on an empty list, the first
    // option added becomes the choice.
    ShowValue();
}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueSilently(index);
    // Compared after clamping, so an index beyond the end raises nothing if the last option was
    // already chosen.
    if (value != before) {
        onValueChanged(value);
    }
}

void Dropdown::SetValueSilently(int index) {
    value = std::clamp(index, -1, std::max(static_cast<int>(options.size()) - 1, 0));
    ShowValue();
}

void Dropdown::ShowValue() {
    // Value 0 on an empty list is no choice either, and shows the placeholder with an empty
    // caption.
    const bool hasChoice = value >= 0 && value < static_cast<int>(options.size());
    ShowOption(hasChoice ? options[value] : DropdownOption(), captionLabel, captionImage);
    if (placeholder) {
        placeholder->SetEnabled(!hasChoice);
    }
}

void Dropdown::OnPointerClick(PointerEvent& event) {
    if (Takes(event)) {
        Open();
    }
}

void Dropdown::Open() {
    const Canvas* root = Canvas::RootOf(*this);
    if (IsOpen() || options.empty() || !root || !IsActiveAndEnabled()) {
        return;
    }
    popup = SceneObject::Create("DropdownPopup", root->transform);
    // Inactive while it is built, so that its parts come alive together once the list is filled.
    popup->SetActive(false);
    const Ref<Canvas> layer = popup->AddComponent<Canvas>();
    layer->overridesSorting = true;
    layer->sortOrder = PopupSortOrder;
    layer->GetRect().SetFloating(true);

    // Created before the list and therefore drawn behind it: a click beside the list lands here
    // and closes the popup.
    const Ref<SceneObject> blocker = SceneObject::Create("DropdownBlocker", popup->transform);
    blocker->AddComponent<Graphic>();
    blocker->AddComponent<Button>()->onClick.Add(this, &Dropdown::Close);

    const Ref<UiRect> list = Instantiate(listTemplate, {.parent = popup->transform, .active = true});
    FillList(*list);
    popup->SetActive(true);
    // Placed only after filling and activating, as the height depends on the content.
    PlaceList(*list);
    Screen::Resized().Add(this, &Dropdown::Close);
    onOpened();
}

void Dropdown::FillList(UiRect& list) {
    const Ref<Toggle> item = list.GetComponentInChildren<Toggle>(Include::Inactive);
    // The first toggle serves as the pattern for the clones and is itself hidden.
    item->sceneObject->SetActive(false);
    for (int index = 0; index < static_cast<int>(options.size()); ++index) {
        const Ref<Toggle> toggle = Instantiate(item, {.parent = item->transform->Parent(), .active = true});
        toggle->sceneObject->name = "Option " + std::to_string(index);
        toggle->SetOnSilently(index == value);
        ShowOption(options[index], PartNamed<TextLabel>(*toggle, "Label"), PartNamed<Image>(*toggle, "Image"));
        toggle->onValueChanged.Add(this, [this, index] {
            // Closed first, so that a handler of onValueChanged finds the list gone and may open
            // it again. Clicking the option already chosen closes the list too, without a change
            // event.
            Close();
            SetValue(index);
        });
        toggles.push_back(toggle);
    }
}

void Dropdown::PlaceList(UiRect& list) {
    const Rect screen = list.ParentRect()->LocalRect();
    const auto corners = GetRect().WorldCorners();
    // Opposite corners of the control, brought into the popup's space so that they compare with
    // the screen rectangle.
    const Rect own = Rect::FromCorners(popup->transform->InverseTransformPoint(corners[0]).XY(),
                                       popup->transform->InverseTransformPoint(corners[2]).XY());
    const Ref<ScrollView> view = list.GetComponentInChildren<ScrollView>();
    // Anchored at the parent's pivot, the offsets set below are plain coordinates in the parent's
    // local space.
    list.SetAnchors(list.ParentRect()->Pivot(), list.ParentRect()->Pivot());
    list.SetSize({own.width, maxListHeight});

    // The unused part of the viewport is cut off: at 320 high with a viewport of 300 and content
    // of 120, the list wants 140.
    const float wanted = maxListHeight - std::max(view->Viewport().Height() - view->content->Height(), 0.f);
    // One gap lies between control and list, the other between list and screen edge.
    const float below = own.y - screen.y - 2 * DropdownGap;
    const float above = screen.Max().y - own.Max().y - 2 * DropdownGap;
    // Down is preferred when the list fits there; otherwise the roomier side wins and the list
    // shrinks to it. Wanting 320 with 200 below and 150 above, it opens down at 200.
    const bool opensDown = below >= wanted || below >= above;
    const Vector2 size{list.Width(), std::min(wanted, opensDown ? below : above)};
    const Vector2 corner{Clamp(own.x, screen.x, screen.Max().x - size.x),
                         opensDown ? own.y - DropdownGap - size.y : own.Max().y + DropdownGap};
    list.SetOffsets(corner, corner + size);
    if (value >= 0 && value < static_cast<int>(toggles.size())) {
        view->Reveal(toggles[value]->GetRect());
    }
}

void Dropdown::Close() {
    // The reference is emptied first, so a repeated call does nothing and onClosed is raised once
    // for each opening.
    if (const Ref<SceneObject> closed = std::exchange(popup, nullptr)) {
        closed->SetActive(false);
        Destroy(closed);
        toggles.clear();
        Screen::Resized().RemoveAll(this);
        onClosed();
    }
}

}  // namespace tavrik
