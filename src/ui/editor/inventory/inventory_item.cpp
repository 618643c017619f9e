/*
 * Sets up an entry of the bar and interprets the pointer gestures on it. A drag starts as
 * scrolling, which the base button handles, and turns into dragging out on a steep flick or when
 * GetPointerPositionCondition agrees; from then on movements go to Dragging and the end to Drop,
 * both filled in by subclasses. The gesture field links these events, and map movement stays
 * blocked from the accepted start to the end. The icon arrives asynchronously and may come after
 * the entry has changed.
 */
#include "ui/editor/inventory/inventory_item.h"

#include <cmath>

#include "assets/model/x_item.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/elements/game_element_cache.h"
#include "controls/controls.h"
#include "core/diagnostics/logging.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/platform/screen.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

constexpr float DraggedOutAlpha = 0.3f;

// Judges a single movement, not the whole drag. On a screen of 1000 by 2000 it must go up by more
// than 1500 and sideways by less than 100.
bool IsFlickUpwards(Vector2 delta) {
    constexpr Vector2 ShareOfScreen{0.1f, 0.75f};
    return delta.y > Screen::Size().y * ShareOfScreen.y && std::abs(delta.x) < Screen::Size().x * ShareOfScreen.x;
}

void ShowMarker(Image* marker, bool show) {
    if (marker) {
        marker->sceneObject->SetActive(show);
    }
}

}  // namespace

TAVRIK_REGISTER(DragHelper);
TAVRIK_REGISTER(DragItemHolder);
TAVRIK_REGISTER(InventoryItem);

void DragHelper::Reparent(Transform* parent) {
    // Parent and index are noted first, since the move changes both.
    initialParent = transform->Parent();
    initialSiblingIndex = transform->SiblingIndex();
    transform->SetParent(parent);
    transform->SetAsLastSibling();
}

// Clearing the stored parent makes a repeated call, or one without a Reparent before it, do
// nothing. The index is set last because it counts within the restored parent.
void DragHelper::ResetParent() {
    if (initialParent) {
        transform->SetParent(std::exchange(initialParent, nullptr));
        transform->SetSiblingIndex(initialSiblingIndex);
    }
}

void DragItemHolder::Describe(Fields<DragItemHolder>& fields) {
    fields.Add("scrollRect", &DragItemHolder::scrollRect);
}

void InventoryItem::Describe(Fields<InventoryItem>& fields) {
    fields.Base<TavrikButton>();
    fields.Required("BackgroundCircle", &InventoryItem::BackgroundCircle);
    fields.Add("EngineOwnIcon", &InventoryItem::EngineOwnIcon);
    fields.Required("PremiumAssetIcon", &InventoryItem::PremiumAssetIcon);
    fields.Required("tutorialIcon", &InventoryItem::tutorialIcon);
    fields.Add("DragHelper", &InventoryItem::DragHelper);
    fields.Add("IconColor", &InventoryItem::IconColor);
    fields.Add("DragHelperIconColor", &InventoryItem::DragHelperIconColor);
    fields.Add("IsDragEnabled", &InventoryItem::IsDragEnabled);
}

void InventoryItem::Initialize(X_Item& item, ScrollView* parentHolder, const GameElement& element) {
    Initialization();
    sceneObject->name = item.slug;
    sceneObject->SetActive(true);
    Item = &item;
    Slug = item.slug;
    // Has to be set before ShowMarkers and LoadIcon, which both read it.
    Element = element;
    dependentScrollRects = {parentHolder};
    if (DragHelper) {
        DragHelper->Hide();
    }
    ShowMarkers(true);
    LoadIcon();
}

void InventoryItem::ResetGraphics() {
    sceneObject->SetActive(false);
    ShowMarkers(false);
}

// Each marker needs both the flag and its own condition, so false turns all three off. The
// tutorial marker also stays off when there is no tutorial service.
void InventoryItem::ShowMarkers(bool show) {
    ShowMarker(EngineOwnIcon, show && Element.isEngineOwned);
    ShowMarker(PremiumAssetIcon, show && Element.isPremium);
    const auto tutorials = ContextualTutorialsService::Instance();
    ShowMarker(tutorialIcon, show && tutorials && !tutorials->IsTutorialCompleted(Element.Tutorial()));
}

Task<> InventoryItem::LoadIcon() {
    const std::string slug = Element.slug;
    const auto icon = co_await RemoteTextureUtil::LoadGameElementIcon(slug, ImageSizes::Small);
    // The entry may have been given another element during the wait. If the icon of a arrives when
    // the entry already stands for b, it is dropped.
    if (slug != Element.slug) {
        co_return;
    }
    // A missing icon is only logged; the empty result is still assigned below, so no earlier
    // picture remains.
    if (!icon && Item) {
        Logging::LogCrashReport(Item->assetName + " is missing an icon. Please report this as a bug.");
    }
    image->sprite = icon;
    image->color = IconColor;
    if (DragHelper && DragHelper->image) {
        DragHelper->image->sprite = icon;
        DragHelper->image->color = DragHelperIconColor;
    }
}

void InventoryItem::OnPointerUp(PointerEvent& event) {
    TavrikButton::OnPointerUp(event);
    if (IsTap() && !event.isDragging) {
        ClickedOnItem(this);
    }
}

void InventoryItem::OnBeginDrag(PointerEvent& event) {
    if (!Controls::IsOnlyLeftMouseButtonPressed()) {
        return;
    }
    // Returning here leaves the gesture at None, so OnDrag and OnEndDrag ignore the rest of this
    // drag, and the map is never blocked for it.
    if (GameElementCache::IsGameElementLocked(Element)) {
        onDragUnavailableItem();
        return;
    }
    gesture = Gesture::Scrolling;
    TavrikButton::OnBeginDrag(event);
    Inventory::Instance()->assetInventoryLayoutGroup->MoveMapAllowed(false);
}

// SetupItemDrag may decline, so the gesture is read again after it: the same movement then either
// scrolls on or already counts as the first one of dragging out.
void InventoryItem::OnDrag(PointerEvent& event) {
    if (gesture == Gesture::Scrolling && (IsFlickUpwards(event.delta) || GetPointerPositionCondition(event.position))) {
        SetupItemDrag();
    }
    if (gesture == Gesture::Scrolling) {
        TavrikButton::OnDrag(event);
    } else if (gesture == Gesture::DraggingOut) {
        Dragging();
        if (IsDragEnabled && DragHelper) {
            DragHelper->transform->SetPosition({event.position.x, event.position.y, 0});
        }
    }
}

void InventoryItem::SetupItemDrag() {
    // With another button down the drag stays a scroll, and the next movement may try again.
    if (!Controls::IsOnlyLeftMouseButtonPressed()) {
        return;
    }
    gesture = Gesture::DraggingOut;
    if (IsDragEnabled) {
        if (DragHelper) {
            DragHelper->Reparent(Gui::GuiEditor->transform);
            DragHelper->transform->SetPosition(transform->Position());
        }
        FadeOut(DraggedOutAlpha);
    }
}

void InventoryItem::OnEndDrag(PointerEvent& event) {
    // The gesture is reset before the hooks run, while the copy remembers which kind of drag
    // ended. None means that the start was refused, so there is no block to lift.
    const Gesture ended = std::exchange(gesture, Gesture::None);
    if (ended == Gesture::None) {
        return;
    }
    TavrikButton::OnEndDrag(event);
    Inventory::Instance()->assetInventoryLayoutGroup->MoveMapAllowed(true);
    EndDrag(event);
    // Scrolling ends above; only a drag that left the list is dropped and has its fade undone.
    // ResetParent is harmless when IsDragEnabled was off and the helper never moved.
    if (ended == Gesture::DraggingOut) {
        Drop();
        if (DragHelper) {
            DragHelper->ResetParent();
        }
        FadeInAndShow();
    }
}

}  // namespace tavrik
