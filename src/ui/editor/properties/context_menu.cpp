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
/// How long a menu waits for the handles of an asset that is still gliding to where it was dropped.
constexpr int MostFramesWaitedForHandles = 90;

std::optional<Rect> SelectedHandles() {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    const bool isViewed = Cameras::EditorCamera && Cameras::ActiveCamera == Cameras::EditorCamera->Camera;
    if (!SelectAndDrag::SelectedAsset || !buttons || !buttons->touchGizmos || !isViewed) {
        return std::nullopt;
    }
    return buttons->touchGizmos->ScreenExtent();
}

/// Slides the editor camera's rig level so that the selected asset's handles lie between the two corners (screen
/// pixels, upwards), in the middle of that room or, where it is too small, against its top or right. Gives where the
/// rig stood and where it was sent, or nothing when they lie there already.
std::optional<std::pair<Vector3, Vector3>> SlideHandlesInto(const Rect& handles, Vector2 low, Vector2 high) {
    Vector2 shift;
    for (const int axis : {0, 1}) {
        const float start = handles.Min()[axis], end = handles.Max()[axis];
        if (start < low[axis] || end > high[axis]) {
            const float size = end - start;
            const float wanted = size < high[axis] - low[axis] ? (low[axis] + high[axis]) / 2 : high[axis] - size / 2;
            shift[axis] = wanted - (start + end) / 2;
        }
    }
    if (shift == Vector2::Zero) {
        return std::nullopt;
    }
    const Camera& camera = *Cameras::ActiveCamera;
    const Vector3 point = SelectAndDrag::SelectedAsset->Anatomy->bodyCenter->Position();
    const Ray ray = camera.ScreenRay(camera.WorldToScreen(point).XY() + shift);
    if (std::abs(ray.direction.y) < 1e-4f) {
        return std::nullopt;
    }
    // The camera slides level, by as much as the asset must seem to move.
    const float distance = (point.y - ray.origin.y) / ray.direction.y;
    if (distance <= 0) {
        return std::nullopt;
    }
    const Transform& rig = *Cameras::EditorCamera->transform;
    const std::pair glide{rig.Position(), rig.Position() + (point - ray.PointAt(distance))};
    Cameras::EditorCamera->SmoothGoTo(glide.second, rig.Rotation(), SelectionGlideSeconds);
    return glide;
}

/// Back to where the rig stood before it was sent on, unless the creator has moved it meanwhile.
void GlideBack(const std::optional<std::pair<Vector3, Vector3>>& glide) {
    const Ref<EditorCamera> rig = Cameras::EditorCamera;
    if (!glide || !rig || !Gui::IsBuildMode()) {
        return;
    }
    // Anywhere on its way there, it is still where it was sent.
    const auto [from, to] = *glide;
    const Vector3 at = rig->transform->Position(), way = to - from;
    const float share = Clamp(Dot(at - from, way) / std::max(Dot(way, way), 1e-6f), 0, 1);
    if (Distance(at, from + way * share) < 0.01f) {
        rig->SmoothGoTo(from, rig->transform->Rotation(), SelectionGlideSeconds);
    }
}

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
    if (TavrikProduct::IsStudio() && !isShownInStudio) {
        sceneObject->SetActive(false);
    }
}

bool ContextMenu::IsOpen() const {
    return sceneObject->IsActiveInHierarchy();
}

void ContextMenu::Show() {
    if (!TavrikProduct::IsStudio()) {
        ShowInAnyEdition();
    }
}

void ContextMenu::ShowInAnyEdition() {
    if (ConditionHandler::ContextMenu.IsAllowed()) {
        isShownInStudio = TavrikProduct::IsStudio();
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
        menuMain->KeepSelectionInSight();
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

void ContextMenuMain::KeepSelectionInSight() {
    // Once the menu and the handles have been laid out.
    framesBeforeClearing = 2;
    framesWaitedForHandles = 0;
}

void ContextMenuMain::OnEnable() {
    transform->Parent()->GetComponent<ContextMenu>()->UpdateMenu();
}

void ContextMenuMain::OnDisable() {
    framesBeforeClearing = 0;
    GlideBack(std::exchange(glide, std::nullopt));
}

void ContextMenuMain::LateUpdate() {
    if (framesBeforeClearing == 0 || --framesBeforeClearing > 0 || !Gui::IsBuildMode() || !Cameras::EditorCamera) {
        return;
    }
    // A sheet that has just closed may still be taking the camera back.
    const auto handles = Cameras::EditorCamera->IsGliding() ? std::nullopt : SelectedHandles();
    if (!handles) {
        if (SelectAndDrag::SelectedAsset && ++framesWaitedForHandles < MostFramesWaitedForHandles) {
            framesBeforeClearing = 1;
        }
        return;
    }
    // The least way that shows them all below it and within the screen's sides.
    UiRect& menu = *GetComponent<UiRect>();
    const Vector2 size = handles->Max() - handles->Min();
    const float left = Clamp(handles->Min().x, 0, std::max(Screen::Size().x - size.x, 0.f));
    const float below = menu.ScreenRect().Min().y - menu.Margin().bottom * Gui::CanvasScaleFactor();
    const float bottom = handles->Overlaps(menu.ScreenRect()) ? below - size.y : handles->Min().y;
    if (const auto slide = SlideHandlesInto(*handles, {left, bottom}, Vector2{left, bottom} + size)) {
        // A second slide for another selection goes back to where the first began.
        glide = {glide ? glide->first : slide->first, slide->second};
    }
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
    GlideBack(std::exchange(glide, std::nullopt));
}

void PropertySheet::KeepSelectionInSight(UiRect& sheet, bool isUpright) {
    const auto handles = SelectedHandles();
    if (!handles) {
        return;
    }
    // In pixels, upwards: the room that the sheet leaves, above the buttons along the bottom.
    const float scale = Gui::CanvasScaleFactor();
    const Rect covered = sheet.ScreenRect();
    const Vector2 low{0, keptClearBelow * scale};
    const Vector2 high = isUpright ? Vector2{Screen::Size().x, covered.Min().y - sheet.Margin().bottom * scale}
                                   : Vector2{covered.Min().x - sheet.Margin().left * scale, Screen::Size().y};
    if (const auto slide = SlideHandlesInto(*handles, low, high)) {
        glide = slide;
    }
}

void PropertySheet::Back() {
    GetComponentInParent<ContextMenu>()->ResetMenu();
}

}  // namespace tavrik
