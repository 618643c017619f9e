#include "ui/editor/properties/context_menu.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "game/play/game_manager.h"
#include "ui/editor/gui_editor.h"
#include "ui/game/gui.h"
#include "ui/game/pause/landscape_tipp.h"

namespace tavrik {

TAVRIK_REGISTER(ContextMenuMain);
TAVRIK_REGISTER(ContextMenuPageButton);
TAVRIK_REGISTER(PropertySheet);

void ContextMenu::Describe(Fields<ContextMenu>& fields) {
    fields.Required("menuMain", &ContextMenu::menuMain);
    fields.Method("Show", &ContextMenu::Show);
    fields.Method("Hide", &ContextMenu::Hide);
    fields.Method("ResetMenu", &ContextMenu::ResetMenu);
    fields.Method("CloseMenu", &ContextMenu::CloseMenu);
}

void ContextMenu::OnWake() {
    if (TavrikProduct::IsStudio()) {
        sceneObject->SetActive(false);
    }
}

bool ContextMenu::IsOpen() const {
    return sceneObject->IsActiveInHierarchy();
}

void ContextMenu::Show() {
    if (ConditionHandler::ContextMenu.IsAllowed() && !TavrikProduct::IsStudio()) {
        sceneObject->SetActive(true);
        if (Gui::GuiEditor) {
            Gui::GuiEditor->HideInventory();
        }
        if (Gui::landscapeTipp) {
            Gui::landscapeTipp->EnablePanel(false);
        }
    }
}

void ContextMenu::Hide() {
    sceneObject->SetActive(false);
    if (Gui::GuiEditor && Gui::IsEditorMode() && !GameManager::IsRunning() && !Gui::IsContextMenuOpen()) {
        Gui::GuiEditor->ShowTopButtons();
    }
}

void ContextMenu::UpdateMenu() {
    if (const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset) {
        SetButtonsActive(*asset);
        if (!asset->CharacterAsset) {
            ResetMenu();
        }
    }
}

void ContextMenu::ResetMenu() {
    OpenPage(*menuMain->sceneObject);
}

void ContextMenu::OpenPage(SceneObject& page) {
    // A page that comes or goes may update the menu, which must not turn to another meanwhile.
    if (std::exchange(isTurningPage, true)) {
        return;
    }
    for (Transform* child : transform->Children()) {
        if (child->sceneObject != &page) {
            child->sceneObject->SetActive(false);
        }
    }
    page.SetActive(true);
    isTurningPage = false;
}

void ContextMenu::CloseMenu() {
    SelectAndDrag::SelectAsset(nullptr);
}

void ContextMenuMain::Describe(Fields<ContextMenuMain>& fields) {
    fields.Required("closeButton", &ContextMenuMain::closeButton);
}

void ContextMenuMain::OnEnable() {
    transform->Parent()->GetComponent<ContextMenu>()->UpdateMenu();
}

void ContextMenuPageButton::Describe(Fields<ContextMenuPageButton>& fields) {
    fields.Required("page", &ContextMenuPageButton::page);
}

void ContextMenuPageButton::OnWake() {
    GetComponent<Button>()->onClick.Add(this, [this] { GetComponentInParent<ContextMenu>()->OpenPage(*page); });
}

void PropertySheet::Describe(Fields<PropertySheet>& fields) {
    fields.Required("body", &PropertySheet::body);
    fields.Add("uprightHeight", &PropertySheet::uprightHeight);
    fields.Add("sidewaysWidth", &PropertySheet::sidewaysWidth);
    fields.Add("keptClearBelow", &PropertySheet::keptClearBelow);
    fields.Method("Back", &PropertySheet::Back);
}

void PropertySheet::OnEnable() {
    body->StopMovement();
    body->SetOffset(AxisY, 0);
}

void PropertySheet::LateUpdate() {
    UiRect& sheet = *GetComponent<UiRect>();
    UiRect& bodyRect = body->GetRect();
    const Vector2 room = sheet.ParentRect()->Size();
    const Insets margin = sheet.Margin();
    const bool isUpright = room.y > room.x;
    sheet.SetWidth(isUpright ? room.x - margin.left - margin.right : sidewaysWidth);

    const float frame = sheet.Height() - bodyRect.Height();
    const float limit = isUpright ? uprightHeight : room.y - margin.top - keptClearBelow - frame;
    bodyRect.SetHeight(std::min(body->content->Height(), limit));
}

void PropertySheet::Back() {
    GetComponentInParent<ContextMenu>()->ResetMenu();
}

}  // namespace tavrik
