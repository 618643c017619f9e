#pragma once

#include "catalogue/elements/game_element.h"
#include "ui/framework/buttons/tavrik_button.h"

namespace tavrik {

class X_Item;

/// An image that leaves its place in the hierarchy to follow a drag.
class DragHelper : public NewUIImage {
public:
    void Reparent(Transform* parent);
    void ResetParent();

private:
    Ref<Transform> initialParent;
    int initialSiblingIndex = 0;
};

/// Names the scroll view of the entries below it.
class DragItemHolder : public Component {
public:
    static void Describe(Fields<DragItemHolder>& fields);

    Ref<ScrollView> scrollRect;
};

/// One entry of the inventory bar. A drag on it scrolls the bar, until it turns into dragging the entry out.
class InventoryItem : public TavrikButton {
public:
    static void Describe(Fields<InventoryItem>& fields);

    Ref<X_Item> Item;  ///< The asset's template.
    std::string Slug;
    GameElement Element;

    Ref<Image> BackgroundCircle;  ///< Enabled while it is the selected one.
    Ref<Image> EngineOwnIcon;
    Ref<Image> PremiumAssetIcon;
    Ref<Image> tutorialIcon;
    Ref<tavrik::DragHelper> DragHelper;
    Color IconColor = Color::White;
    Color DragHelperIconColor = Color::White;
    bool IsDragEnabled = true;  ///< Dragging it out fades it, and moves its DragHelper.

    Event<InventoryItem*> ClickedOnItem;
    Handler<> onDragUnavailableItem;  ///< For an asset that has yet to be unlocked.

    virtual void Initialize(X_Item& item, ScrollView* parentHolder, const GameElement& element);
    void ResetGraphics();
    bool IsDragValid(const PointerEvent&) const { return true; }

    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    /// Each movement while it is dragged out.
    virtual void Dragging() {}
    /// The end of a drag that did not only scroll.
    virtual void Drop() {}
    /// The end of every drag.
    virtual void EndDrag(PointerEvent&) {}
    /// Whether a drag that has come to that point takes the entry out.
    virtual bool GetPointerPositionCondition(Vector2) { return true; }

    bool IsTap() const { return gesture == Gesture::None && !isBeingDragged; }

private:
    enum class Gesture { None, Scrolling, DraggingOut };

    Task<> LoadIcon();
    void SetupItemDrag();
    void ShowMarkers(bool show);

    Gesture gesture = Gesture::None;
};

}  // namespace tavrik
