#include "ui/editor/properties/context_menu.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "editor/selection/select_and_drag.h"
#include "engine/math/scalar.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "game/play/game_manager.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gizmos/touch_gizmos.h"
#include "ui/editor/gui_editor.h"
#include "ui/game/gui.h"
#include "ui/game/pause/landscape_tipp.h"

namespace tavrik {

namespace {

constexpr float SelectionGlideSeconds = 0.25f;

}  // namespace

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
    framesBeforeClearing = 2;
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
    if (framesBeforeClearing > 0 && --framesBeforeClearing == 0) {
        KeepSelectionInSight(sheet, isUpright);
    }
}

void PropertySheet::OnDisable() {
    const auto [from, to] = glide.value_or(std::pair<Vector3, Vector3>{});
    const Ref<EditorCamera> rig = Cameras::EditorCamera;
    if (std::exchange(glide, std::nullopt) && rig && Gui::IsBuildMode()) {
        // Anywhere on its way there, it is still where the sheet sent it.
        const Vector3 at = rig->transform->Position(), way = to - from;
        const float share = Clamp(Dot(at - from, way) / std::max(Dot(way, way), 1e-6f), 0, 1);
        if (Distance(at, from + way * share) < 0.01f) {
            rig->SmoothGoTo(from, rig->transform->Rotation(), SelectionGlideSeconds);
        }
    }
}

void PropertySheet::KeepSelectionInSight(UiRect& sheet, bool isUpright) {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
    const auto handles = buttons && buttons->touchGizmos ? buttons->touchGizmos->ScreenExtent() : std::nullopt;
    if (!asset || !handles || !Cameras::EditorCamera || Cameras::ActiveCamera != Cameras::EditorCamera->Camera) {
        return;
    }
    // In pixels, upwards: the room that the sheet leaves, above the buttons along the bottom.
    const float scale = Gui::CanvasScaleFactor();
    const Rect covered = sheet.ScreenRect();
    const Vector2 low{0, keptClearBelow * scale};
    const Vector2 high = isUpright ? Vector2{Screen::Size().x, covered.Min().y - sheet.Margin().bottom * scale}
                                   : Vector2{covered.Min().x - sheet.Margin().left * scale, Screen::Size().y};
    Vector2 shift;
    for (const int axis : {0, 1}) {
        const float start = handles->Min()[axis], end = handles->Max()[axis];
        if (start < low[axis] || end > high[axis]) {
            // In the middle of the room; or, where it is too small, against the sheet.
            const float size = end - start;
            const float wanted = size < high[axis] - low[axis] ? (low[axis] + high[axis]) / 2 : high[axis] - size / 2;
            shift[axis] = wanted - (start + end) / 2;
        }
    }
    if (shift == Vector2::Zero) {
        return;
    }
    const Camera& camera = *Cameras::ActiveCamera;
    const Vector3 point = asset->Anatomy->bodyCenter->Position();
    const Ray ray = camera.ScreenRay(camera.WorldToScreen(point).XY() + shift);
    if (std::abs(ray.direction.y) < 1e-4f) {
        return;
    }
    // The camera slides level, by as much as the asset must seem to move.
    const float distance = (point.y - ray.origin.y) / ray.direction.y;
    if (distance <= 0) {
        return;
    }
    const Transform& rig = *Cameras::EditorCamera->transform;
    glide = {rig.Position(), rig.Position() + (point - ray.PointAt(distance))};
    Cameras::EditorCamera->SmoothGoTo(glide->second, rig.Rotation(), SelectionGlideSeconds);
}

void PropertySheet::Back() {
    GetComponentInParent<ContextMenu>()->ResetMenu();
}

}  // namespace tavrik
