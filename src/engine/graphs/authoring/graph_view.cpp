/*
 * Shows a node graph as cards on a board that pans and zooms, and turns taps, drags and key
 * presses into edits of that graph. Ports, cards and the board keep little state and forward their
 * pointer events to the view, which edits the graph through Editing(). The graph is the source:
 * after an edit Changed runs Refresh, which matches the cards to the nodes by guid, and then tells
 * the listeners. Link curves are rebuilt in every Update from node positions and card heights.
 * Node positions grow downwards while the board's y grows upwards, so y changes sign wherever one
 * becomes the other. Load has to supply a graph before cards or ports can be used.
 */
#include "engine/graphs/authoring/graph_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/graphs/authoring/graph_sheets.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/input/input.h"
#include "engine/input/two_finger_gesture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/drawing/ui_painter.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(GraphNodeIcons);
TAVRIK_REGISTER(GraphStyleSheet);
TAVRIK_REGISTER(GraphPort);
TAVRIK_REGISTER(GraphNodeCard);
TAVRIK_REGISTER(GraphLinks);
TAVRIK_REGISTER(GraphBoard);
TAVRIK_REGISTER(GraphAuthoringView);

namespace {

/// The ports under a card: none for an action, the named ones, or one.
std::vector<std::string> OutputsOf(const NodeType& type) {
    if (type.kind == NodeKind::Action) {
        return {};
    }
    if (!type.ports.empty()) {
        return type.ports;
    }
    // A type without named ports still has one output, whose name is empty. RefreshLinks and
    // PortPoint use the same empty name to find it.
    return {std::string()};
}

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

// Two parabolas that meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives 0.875, so the
// movement starts and ends slowly.
float EaseInOut(float t) {
    return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
}

}  // namespace

void GraphNodeIcon::Describe(Fields<GraphNodeIcon>& fields) {
    fields.Required("icon", &GraphNodeIcon::icon);
    fields.Required("glyph", &GraphNodeIcon::glyph);
}

void GraphNodeIcons::Describe(Fields<GraphNodeIcons>& fields) {
    fields.Add("entries", &GraphNodeIcons::entries);
    fields.Add("fallback", &GraphNodeIcons::fallback);
}

// Looks up the type's icon name, or its class name when it has none. The first matching entry
// wins, and without a match the fallback glyph is returned.
std::string GraphNodeIcons::GlyphFor(const NodeType& type) const {
    const std::string& key = type.icon.empty() ? type.className : type.icon;
    for (const GraphNodeIcon& entry : entries) {
        if (entry.icon == key) {
            return entry.glyph;
        }
    }
    return fallback;
}

// Ports.

void GraphPort::Describe(Fields<GraphPort>& fields) {
    fields.Add("label", &GraphPort::label);
    fields.Add("dot", &GraphPort::dot);
}

// The view and the ref are filled in by GraphAuthoringView::ShowCard, so until then a port ignores
// its events.
void GraphPort::OnPointerClick(PointerEvent&) {
    if (view) {
        view->TapPort(ref);
    }
}

void GraphPort::OnBeginDrag(PointerEvent& event) {
    if (view) {
        view->BeginDrawing(ref);
        // Sets the loose end at once, since RefreshLinks would otherwise draw the line to where
        // the previous drag ended.
        view->DrawTo(event.position);
    }
}

void GraphPort::OnDrag(PointerEvent& event) {
    if (view) {
        view->DrawTo(event.position);
    }
}

void GraphPort::OnEndDrag(PointerEvent& event) {
    if (view) {
        view->EndDrawing(event.position);
    }
}

// Cards.

void GraphNodeCard::Describe(Fields<GraphNodeCard>& fields) {
    fields.Required("rect", &GraphNodeCard::rect);
    // Fields registered with Add may be missing, and ShowCard and Select test them before use. The
    // Required ones are dereferenced without a test.
    fields.Add("header", &GraphNodeCard::header);
    fields.Add("icon", &GraphNodeCard::icon);
    fields.Required("title", &GraphNodeCard::title);
    fields.Required("story", &GraphNodeCard::story);
    fields.Add("frame", &GraphNodeCard::frame);
    fields.Required("input", &GraphNodeCard::input);
    fields.Required("outputs", &GraphNodeCard::outputs);
    fields.Required("outputTemplate", &GraphNodeCard::outputTemplate);
}

// A click that arrives while the card is still being dragged is ignored, so that dropping a card
// neither opens a sheet nor completes a link.
void GraphNodeCard::OnPointerClick(PointerEvent& event) {
    if (!view || dragging) {
        return;
    }
    // A chip of the story opens its slot's sheet, unless a port waits for this node.
    if (!view->PendingPort()) {
        // StoryOf writes the slot's name into each link. Bracketed text that names no slot is a
        // link too, but fails the SlotIndex test below and counts as a tap on the card.
        if (const std::optional<int> link = story->LinkAt(event.position)) {
            const NodeDef* def = view->Graph()->FindNode(node);
            const NodeType* type = def ? NodeTypes::Find(def->typeId) : nullptr;
            const std::string& name = story->Links()[static_cast<std::size_t>(*link)];
            if (type && type->SlotIndex(name) >= 0 && view->slotSheet) {
                view->Select(node);
                view->slotSheet->Edit(node, type->SlotIndex(name));
                return;
            }
        }
    }
    view->TapNode(node);
}

void GraphNodeCard::OnBeginDrag(PointerEvent& event) {
    if (!view) {
        return;
    }
    const NodeDef* def = view->Graph()->FindNode(node);
    dragging = def != nullptr;
    if (dragging) {
        // Keeps the distance between the pressed point and the card's top middle, so the card does
        // not jump to the pointer. A node at (100, 50) stands at (100, -50) on the board; pressed
        // at (110, -70), grab is (10, -20), and dragging to (210, -70) moves the node to (200,
        // 50).
        grab = view->BoardPoint(event.pressPosition) - Vector2{def->at.x, -def->at.y};
        view->Select(node);
    }
}

void GraphNodeCard::OnDrag(PointerEvent& event) {
    if (dragging && view) {
        const Vector2 point = view->BoardPoint(event.position) - grab;
        view->MoveNode(node, {point.x, -point.y});
    }
}

void GraphNodeCard::OnEndDrag(PointerEvent&) {
    // The flag is cleared even when the view is gone. OnDrag moves the node without notifying, so
    // a whole drag is reported to the listeners once, here.
    if (std::exchange(dragging, false) && view) {
        view->Changed();
    }
}

// Links.

void GraphLinks::Describe(Fields<GraphLinks>& fields) {
    fields.Base<Graphic>();
    fields.Add("width", &GraphLinks::width);
}

// Draws each curve as a cubic Bézier split into twenty straight pieces, each a four-cornered
// polygon as wide as the line.
void GraphLinks::Paint(UiPainter& painter) {
    constexpr int Steps = 20;
    const float half = width / 2;
    for (const Curve& curve : curves) {
        // The curve leaves the output downwards and reaches the input from above. The control
        // points lie half the height difference away, but at least 40: ends 200 apart give 100,
        // ends 20 apart give 40, which keeps a visible bend between close or level cards.
        const float bend = std::max(40.f, std::abs(curve.from.y - curve.to.y) / 2);
        const Vector2 a = curve.from, b = curve.from - Vector2{0, bend}, c = curve.to + Vector2{0, bend}, d = curve.to;
        // A Bézier curve stays within the hull of its control points, so a box around all four is
        // enough to decide whether the curve can be skipped.
        const Rect bounds = Rect::FromCorners({std::min({a.x, b.x, c.x, d.x}) - half, std::min({a.y, d.y}) - bend},
                                              {std::max({a.x, b.x, c.x, d.x}) + half, std::max({a.y, d.y}) + bend});
        if (!painter.Shows(bounds)) {
            continue;
        }
        Vector2 previous = a;
        Vector2 previousSide;
        for (int i = 1; i <= Steps; ++i) {
            const float t = static_cast<float>(i) / Steps, u = 1 - t;
            const Vector2 point = a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
            Vector2 along = point - previous;
            const float length = along.Length();
            // A piece without length has no direction, and dividing by it would spoil the corners.
            // The previous point stays, so the next piece starts from there.
            if (length <= 0) {
                continue;
            }
            along = along / length;
            const Vector2 side = Vector2{-along.y, along.x} * half;
            // Each piece begins with the side its predecessor ended with. Neighbours thus share
            // two corners, and no gaps open on the outside of a bend.
            const Vector2 startSide = i == 1 ? side : previousSide;
            const UiVertex corners[] = {{previous + startSide, curve.color},
                                        {point + side, curve.color},
                                        {point - side, curve.color},
                                        {previous - startSide, curve.color}};
            painter.FillPolygon(corners);
            previous = point;
            previousSide = side;
        }
    }
}

// The board.

void GraphBoard::Describe(Fields<GraphBoard>& fields) {
    fields.Required("view", &GraphBoard::view);
}

// A click on the empty board clears the selection, but a port waiting for its partner keeps
// waiting.
void GraphBoard::OnPointerClick(PointerEvent&) {
    if (view) {
        view->Select({});
    }
}

// Nothing to prepare: OnDrag works from the movement in each event and needs no starting point.
void GraphBoard::OnBeginDrag(PointerEvent&) {}

void GraphBoard::OnDrag(PointerEvent& event) {
    // The two fingers of a pinch pan by their middle.
    if (view && (!view->pinch || !view->pinch->IsInProgress())) {
        // During a pinch Update pans by the gesture's own movement, and adding the drag here would
        // move the board twice.
        view->PanBy(event.delta);
    }
}

void GraphBoard::OnScroll(PointerEvent& event) {
    if (view && event.scroll.y != 0) {
        // Each scroll step multiplies the zoom by 1.1, so two steps give 1.21, and the same number
        // of steps back restores the zoom unless a limit was reached in between.
        view->ZoomAt(std::pow(1.1f, event.scroll.y), event.position);
    }
}

// The view.

void GraphAuthoringView::Describe(Fields<GraphAuthoringView>& fields) {
    fields.Required("rect", &GraphAuthoringView::rect);
    fields.Required("toolbar", &GraphAuthoringView::toolbar);
    fields.Required("closeButton", &GraphAuthoringView::closeButton);
    fields.Required("titleLabel", &GraphAuthoringView::titleLabel);
    fields.Required("addButton", &GraphAuthoringView::addButton);
    fields.Required("blackboardButton", &GraphAuthoringView::blackboardButton);
    fields.Required("frameButton", &GraphAuthoringView::frameButton);
    fields.Required("deleteButton", &GraphAuthoringView::deleteButton);
    // The fullscreen button and the pinch are optional and are tested before use; the other
    // references are used directly from OnWake onwards.
    fields.Add("fullscreenButton", &GraphAuthoringView::fullscreenButton);
    fields.Required("viewport", &GraphAuthoringView::viewport);
    fields.Required("board", &GraphAuthoringView::board);
    fields.Required("links", &GraphAuthoringView::links);
    fields.Required("cardTemplate", &GraphAuthoringView::cardTemplate);
    fields.Required("addSheet", &GraphAuthoringView::addSheet);
    fields.Required("blackboardSheet", &GraphAuthoringView::blackboardSheet);
    fields.Required("slotSheet", &GraphAuthoringView::slotSheet);
    fields.Add("pinch", &GraphAuthoringView::pinch);
}

void GraphStyleSheet::Describe(Fields<GraphStyleSheet>& fields) {
    fields.Add("conditionsColor", &GraphStyleSheet::conditionsColor);
    fields.Add("actionColor", &GraphStyleSheet::actionColor);
    fields.Add("logicColor", &GraphStyleSheet::logicColor);
    fields.Add("linkColor", &GraphStyleSheet::linkColor);
    fields.Add("pendingColor", &GraphStyleSheet::pendingColor);
    fields.Add("windowInset", &GraphStyleSheet::windowInset);
}

// The new inset applies at once, without a transition. Refresh recolours the card headers, while
// link colours follow with the next Update.
void GraphAuthoringView::SetStyleSheet(const GraphStyleSheet& sheet) {
    style = sheet;
    ApplyStyle(false);
    Refresh();
}

void GraphAuthoringView::OnWake() {
    icons = ResourceSet::App().Load<GraphNodeIcons>("ui/graph/node_icons");
    // Only one of the three sheets is meant to be open, so each opener closes the other two first.
    addButton->onClick.Add(this, [this] {
        blackboardSheet->Close();
        slotSheet->Close();
        addSheet->Open();
    });
    blackboardButton->onClick.Add(this, [this] {
        addSheet->Close();
        slotSheet->Close();
        blackboardSheet->Open();
    });
    frameButton->onClick.Add(this, &GraphAuthoringView::FrameAll);
    deleteButton->onClick.Add(this, &GraphAuthoringView::DeleteSelected);
    if (fullscreenButton) {
        fullscreenButton->onClick.Add(this, [this] {
            // The style class itself is the fullscreen state. Adding or removing it runs
            // ApplyStyle, which starts the transition.
            if (HasStyleClass("IsFullscreen")) {
                RemoveStyleClass("IsFullscreen");
            } else {
                AddStyleClass("IsFullscreen");
            }
        });
    }
    for (GraphSheet* sheet : {static_cast<GraphSheet*>(addSheet.Get()), static_cast<GraphSheet*>(blackboardSheet.Get()),
                              static_cast<GraphSheet*>(slotSheet.Get())}) {
        sheet->view = this;
    }
    frame = GetComponent<Image>();
    // The radius is remembered because PlaceFrame overwrites it on the image and always scales
    // from this original value.
    frameRadius = frame ? frame->radius : 0;
    inset = insetFrom = insetTo = style.windowInset;
    ApplyStyle(false);
}

// Replaces the graph and all state tied to the old one: cards, selection, waiting port, drawn line
// and open sheets. It calls Refresh rather than Changed, so loading is not reported as an edit. A
// null graph leaves the board without cards.
void GraphAuthoringView::Load(std::shared_ptr<AuthoringGraph> newGraph, std::string title) {
    for (auto& [guid, card] : cards) {
        Destroy(card->sceneObject);
    }
    cards.clear();
    graph = std::move(newGraph);
    selected = {};
    pending.reset();
    drawing.reset();
    addSheet->Close();
    blackboardSheet->Close();
    slotSheet->Close();
    titleLabel->SetPlainText(std::move(title));
    zoom = 1;
    board->transform->SetLocalScale({1, 1, 1});
    board->SetAnchoredPosition({});
    Refresh();
    // FrameAll reads the card heights, which are only known once the new cards have been laid out.
    UiRect::LayOutNow();
    FrameAll();
}

// Adding a class that is already set does nothing, so a repeated call does not restart a running
// transition.
void GraphAuthoringView::AddStyleClass(const std::string& name) {
    if (styleClasses.insert(name).second) {
        ApplyStyle(true);
    }
}

void GraphAuthoringView::RemoveStyleClass(const std::string& name) {
    if (styleClasses.erase(name) > 0) {
        ApplyStyle(true);
    }
}

void GraphAuthoringView::SetTransition(float seconds, std::string timing) {
    // A negative duration counts as zero, which makes style changes immediate. Any timing other
    // than "ease-in-out" runs linearly.
    transitionSeconds = std::max(0.f, seconds);
    easesInOut = timing == "ease-in-out";
}

void GraphAuthoringView::HideToolbarElement(std::string_view name) {
    // Looks at the toolbar's direct children only, and hides every one that has this name.
    for (Transform* child : toolbar->transform->Children()) {
        if (child->sceneObject->name == name) {
            child->sceneObject->SetActive(false);
        }
    }
}

void GraphAuthoringView::ApplyStyle(bool animate) {
    // Starts from the current inset rather than the old target, so a change in the middle of a
    // transition continues from where the frame is.
    insetFrom = inset;
    insetTo = HasStyleClass("IsFullscreen") ? 0 : style.windowInset;
    // A time equal to the duration means finished. Update then leaves the inset alone, and the
    // block below places the frame immediately.
    transitionTime = animate && transitionSeconds > 0 ? 0 : transitionSeconds;
    if (!animate || transitionSeconds <= 0) {
        inset = insetTo;
        PlaceFrame();
    }
}

void GraphAuthoringView::PlaceFrame() {
    rect->SetOffsets({inset, inset}, {-inset, -inset});
    // At the screen's edges rounded corners would let what lies behind show through them.
    if (frame) {
        // The radius shrinks with the inset: at half the window inset it is half the original. A
        // window inset of zero gives square corners and avoids a division by zero.
        frame->radius = style.windowInset > 0 ? frameRadius * std::clamp(inset / style.windowInset, 0.f, 1.f) : 0;
    }
}

void GraphAuthoringView::Update() {
    if (transitionTime < transitionSeconds) {
        // Capping the time makes the last step use exactly 1, so the inset ends on its target. The
        // condition above also keeps the duration from being zero in the division.
        transitionTime = std::min(transitionSeconds, transitionTime + Clock::UnscaledDeltaTime());
        const float t = transitionTime / transitionSeconds;
        inset = insetFrom + (insetTo - insetFrom) * (easesInOut ? EaseInOut(t) : t);
        PlaceFrame();
    }
    // The wheel's pair of fingers zooms through OnScroll instead.
    if (pinch && pinch->IsInProgress() && Input::TouchCount() >= 2 && !Input::Touches()[0].isGesture) {
        const std::vector<Touch>& touches = Input::Touches();
        const Vector2 middle = (touches[0].position + touches[1].position) / 2;
        // A pinch whose middle lies outside the viewport belongs to something else on the screen
        // and must not move the board.
        if (viewport->ContainsScreenPoint(middle)) {
            PanBy(pinch->DeltaPosition());
            if (pinch->DeltaScale() != 1) {
                ZoomAt(pinch->DeltaScale(), middle);
            }
        }
    }
    // While text is being typed, the Delete key belongs to the text field and must not remove the
    // node.
    if (focused && !Input::IsTyping() && Input::WasPressed(KeyCode::Delete)) {
        DeleteSelected();
    }
    // Rebuilding each frame lets the curves follow moved cards, changed heights and the line being
    // drawn without any notification.
    RefreshLinks();
}

Vector2 GraphAuthoringView::Pan() const {
    return board->AnchoredPosition();
}

// Converts to the board's own units, with pan and zoom undone. A point that cannot be converted
// gives the board's origin.
Vector2 GraphAuthoringView::BoardPoint(Vector2 screenPoint) const {
    return board->ScreenToLocal(screenPoint).value_or(Vector2{});
}

void GraphAuthoringView::PanBy(Vector2 screenDelta) {
    const Rect screen = viewport->ScreenRect();
    // Converts screen pixels to the viewport's units: with a viewport 400 wide covering 800
    // pixels, a drag of 30 pixels moves the board by 15. The zoom plays no part, because the
    // board's position lies outside its own scale.
    const float pixelsPerPoint = viewport->Width() > 0 ? screen.width / viewport->Width() : 1;
    board->SetAnchoredPosition(board->AnchoredPosition() + screenDelta / pixelsPerPoint);
}

void GraphAuthoringView::ZoomAt(float factor, Vector2 screenPoint) {
    const float next = std::clamp(zoom * factor, MinZoom, MaxZoom);
    // At a limit the clamped value equals the current zoom, and the board must not shift while its
    // size stays the same.
    if (next == zoom) {
        return;
    }
    // The point under the pointer stays there: the board's origin moves towards it as much as it grows.
    const Vector2 pointer = viewport->ScreenToLocal(screenPoint).value_or(Vector2{});
    const Rect local = viewport->LocalRect();
    const Vector2 middle = local.Center();
    const Vector2 origin = middle + board->AnchoredPosition();
    // With the viewport's middle and the board's origin at 0, the pointer at 100 and the zoom
    // going from 1 to 0.5, the origin moves to 50. The board point 100 then shows at 50 + 100 *
    // 0.5, which is 100 again.
    const Vector2 moved = pointer - (pointer - origin) * (next / zoom);
    zoom = next;
    board->transform->SetLocalScale({zoom, zoom, 1});
    board->SetAnchoredPosition(moved - middle);
}

// Fits all cards into the viewport and centres them. Heights come from the laid-out cards, so the
// layout has to be current; an empty graph leaves the view as it is.
void GraphAuthoringView::FrameAll() {
    if (!graph || graph->nodes.empty()) {
        return;
    }
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const NodeDef& node : graph->nodes) {
        const Ref<GraphNodeCard> card = CardOf(node.guid);
        const float height = card ? card->rect->Height() : 120;
        // A node's position is the top middle of its card, so the card reaches half its width to
        // both sides and its full height downwards.
        low = {std::min(low.x, node.at.x - CardWidth / 2), std::min(low.y, -node.at.y - height)};
        high = {std::max(high.x, node.at.x + CardWidth / 2), std::max(high.y, -node.at.y)};
    }
    // Leaves a margin of 32 on each side.
    const Vector2 room = viewport->Size() - Vector2{64, 64};
    const Vector2 size = high - low;
    // The tighter direction decides: room of 800 by 600 for cards spanning 1600 by 600 asks for
    // 0.5, subject to the lower limit. Small graphs are never enlarged beyond 1, and the lower
    // bound on the size prevents a division by zero.
    zoom = std::clamp(std::min(room.x / std::max(size.x, 1.f), room.y / std::max(size.y, 1.f)), MinZoom, 1.f);
    board->transform->SetLocalScale({zoom, zoom, 1});
    // The position is applied after scaling, so the middle of the cards is multiplied by the zoom
    // before it is negated to land in the viewport's centre.
    board->SetAnchoredPosition(-(low + high) / 2 * zoom);
}

// Pans just far enough that the sheet does not cover the card. A sheet narrower than nine tenths
// of the viewport is treated as standing beside the cards, a wider one as lying along the bottom.
void GraphAuthoringView::BringIntoView(const Guid& node, const GraphSheet& sheet) {
    const Ref<GraphNodeCard> card = CardOf(node);
    if (!card) {
        return;
    }
    UiRect::LayOutNow();
    const Rect cardRect = card->rect->ScreenRect();
    const Rect sheetRect = sheet.rect->ScreenRect();
    const Rect shown = viewport->ScreenRect();
    const float gap = 24 * (viewport->Width() > 0 ? shown.width / viewport->Width() : 1);
    if (sheetRect.width < shown.width * 0.9f) {
        // Sideways the sheet stands on the right.
        const float over = cardRect.Max().x + gap - sheetRect.x;
        if (over > 0) {
            PanBy({-over, 0});
        }
    } else {
        const float over = sheetRect.Max().y + gap - cardRect.y;
        if (over > 0) {
            PanBy({0, over});
        }
    }
}

// An empty guid clears the selection. The graph is read only for a non-empty one, and the root
// cannot be deleted through the button.
void GraphAuthoringView::Select(const Guid& node) {
    selected = node;
    for (const auto& [guid, card] : cards) {
        if (card->frame) {
            card->frame->sceneObject->SetActive(guid == selected);
        }
    }
    deleteButton->SetInteractable(!selected.IsEmpty() && selected != graph->root);
}

void GraphAuthoringView::DeleteSelected() {
    if (!graph || selected.IsEmpty()) {
        return;
    }
    if (Editing().Delete(selected)) {
        // The sheet is compared with the selection, so this has to come before the selection is
        // cleared.
        if (slotSheet->IsOpen() && slotSheet->Node() == selected) {
            slotSheet->Close();
        }
        Select({});
        Changed();
    }
}

NodeDef* GraphAuthoringView::AddAtMiddle(std::string_view typeId) {
    // In the middle of what shows, or below it where a card is already there.
    const Vector2 middle = BoardPoint(viewport->ScreenRect().Center());
    // The position is a card's top edge, so it starts 60 above the middle to have the card roughly
    // centred.
    Vector2 at{middle.x, -middle.y - 60};
    for (int tries = 0; tries < 50; ++tries) {
        const bool taken = std::ranges::any_of(graph->nodes, [&](const NodeDef& other) {
            return std::abs(other.at.x - at.x) < CardWidth && std::abs(other.at.y - at.y) < 130;
        });
        if (!taken) {
            break;
        }
        // With a card at 100 and a wanted height of 40, the distances are 60, then 90 at 190, both
        // too close; 340 is free. After fifty tries the position is taken even if cards overlap.
        at.y += 150;
    }
    NodeDef* node = Editing().Add(typeId, at);
    if (node) {
        // Changed runs listeners that may alter the node list and leave the pointer dangling, so
        // the guid is copied and the node looked up again for the caller.
        const Guid id = node->guid;
        Changed();
        Select(id);
        KeepInSight(id);
        return graph->FindNode(id);
    }
    return nullptr;
}

void GraphAuthoringView::KeepInSight(const Guid& node) {
    const Ref<GraphNodeCard> card = CardOf(node);
    if (!card) {
        return;
    }
    UiRect::LayOutNow();
    const Rect cardRect = card->rect->ScreenRect();
    const Rect shown = viewport->ScreenRect();
    const float gap = 16 * (viewport->Width() > 0 ? shown.width / viewport->Width() : 1);
    // Screen points run up: the lower edge comes in first, and of a card taller than what shows the top wins.
    const auto shift = [gap](float low, float high, float shownLow, float shownHigh) {
        // With 0 to 600 showing and a gap of 16, a card from 580 to 700 moves by -116 and ends at
        // 584. One from -50 to 650 is first raised by 66, then set to -66, so its top is what
        // shows.
        float by = 0;
        if (low < shownLow + gap) {
            by = shownLow + gap - low;
        }
        if (high + by > shownHigh - gap) {
            by = shownHigh - gap - high;
        }
        return by;
    };
    const float x = shift(cardRect.x, cardRect.Max().x, shown.x, shown.Max().x);
    const float y = shift(cardRect.y, cardRect.Max().y, shown.y, shown.Max().y);
    PanBy({x, y});
}

// Places only this card and does not notify, which keeps dragging cheap. The caller has to call
// Changed when the move is finished, as OnEndDrag does.
void GraphAuthoringView::MoveNode(const Guid& node, Vector2 at) {
    Editing().Move(node, at);
    if (const NodeDef* def = graph->FindNode(node); def && CardOf(node)) {
        PlaceCard(*CardOf(node), *def);
    }
}

// The first tap makes a port wait, and a second on the opposite side links the two in whichever
// order they were tapped. Tapping the same port again cancels.
void GraphAuthoringView::TapPort(const GraphPortRef& port) {
    if (!pending) {
        pending = port;
        return;
    }
    const GraphPortRef first = *std::exchange(pending, std::nullopt);
    if (first == port || first.isInput == port.isInput) {
        // Another port of the same side starts anew.
        if (!(first == port)) {
            pending = port;
        }
        return;
    }
    const GraphPortRef& output = first.isInput ? port : first;
    const GraphPortRef& input = first.isInput ? first : port;
    TryLink(output, input.node);
}

void GraphAuthoringView::TapNode(const Guid& node) {
    if (!pending) {
        Select(node);
        return;
    }
    // The waiting port is used up whatever follows, so a tap on its own node simply cancels the
    // link.
    const GraphPortRef port = *std::exchange(pending, std::nullopt);
    if (port.node == node) {
        return;
    }
    if (!port.isInput) {
        TryLink(port, node);
        return;
    }
    // From a child's input to a parent: the parent's first free port, or its only one.
    const NodeDef* parent = graph->FindNode(node);
    const NodeType* type = parent ? NodeTypes::Find(parent->typeId) : nullptr;
    if (!type) {
        return;
    }
    std::string portName;
    // Children and ports share their index, so the first empty child marks the first free port.
    // With children set, empty, empty, the second port is chosen. If none is free the first port
    // is used, and a type without named ports keeps the empty name.
    for (std::size_t i = 0; i < type->ports.size(); ++i) {
        if (i < parent->children.size() && parent->children[i].IsEmpty()) {
            portName = type->ports[i];
            break;
        }
    }
    if (portName.empty() && !type->ports.empty()) {
        portName = type->ports.front();
    }
    TryLink({node, portName}, port.node);
}

bool GraphAuthoringView::TryLink(const GraphPortRef& output, const Guid& child) {
    // Link returns the reason for a refusal, so a value here means failure and an empty optional
    // means success.
    if (const std::optional<std::string> why = Editing().Link(output.node, child, output.port)) {
        Refuse(*why);
        return false;
    }
    Changed();
    return true;
}

void GraphAuthoringView::Unlink(const Guid& parent, const Guid& child) {
    Editing().Unlink(parent, child);
    Changed();
}

void GraphAuthoringView::Refuse(const std::string& why) {
    // Stored before the listeners run, so they can already read it from the view.
    lastRefusal = why;
    onRefused(why);
}

void GraphAuthoringView::BeginDrawing(const GraphPortRef& from) {
    // A drag replaces a port waiting from an earlier tap, so the two ways of linking cannot mix.
    pending.reset();
    drawing = from;
}

void GraphAuthoringView::DrawTo(Vector2 screenPoint) {
    drawnTo = BoardPoint(screenPoint);
}

void GraphAuthoringView::EndDrawing(Vector2 screenPoint) {
    const std::optional<GraphPortRef> from = std::exchange(drawing, std::nullopt);
    const Ref<GraphNodeCard> card = CardAt(screenPoint);
    if (!from || !card || card->node == from->node) {
        return;  // The line snaps back.
    }
    // Dropping the line acts like tapping the port and then the card. Only the card under the
    // pointer counts, so a line drawn from an input to a parent takes the port TapNode picks.
    pending = from;
    TapNode(card->node);
}

Ref<GraphNodeCard> GraphAuthoringView::CardAt(Vector2 screenPoint) const {
    for (const auto& [guid, card] : cards) {
        if (card->rect->ContainsScreenPoint(screenPoint)) {
            return card;
        }
    }
    return nullptr;
}

Ref<GraphNodeCard> GraphAuthoringView::CardOf(const Guid& node) const {
    const auto found = cards.find(node);
    return found == cards.end() ? nullptr : found->second;
}

Color GraphAuthoringView::CategoryColor(const NodeType& type) const {
    if (type.category == "Conditions") {
        return style.conditionsColor;
    }
    if (type.category == "Action") {
        return style.actionColor;
    }
    // Every other category, including an unknown one, gets the logic colour.
    return style.logicColor;
}

// Turns the type's story into rich text, with each bracketed name becoming a clickable chip that
// shows the slot's current value. For "Wait [seconds]" and a constant shown as 2, the text reads
// "Wait 2", with the 2 linked to the slot.
std::string GraphAuthoringView::StoryOf(const NodeDef& node) const {
    const NodeType* type = NodeTypes::Find(node.typeId);
    if (!type) {
        return {};
    }
    const std::string& story = type->story.empty() ? type->description : type->story;
    std::string shown;
    std::size_t at = 0;
    while (at < story.size()) {
        const std::size_t open = story.find('[', at);
        const std::size_t close = open == std::string::npos ? open : story.find(']', open);
        // Without a further complete pair of brackets, the rest is plain text, including an
        // opening bracket that is never closed.
        if (close == std::string::npos) {
            shown += EscapeRichText(story.substr(at));
            break;
        }
        shown += EscapeRichText(story.substr(at, open - at));
        std::string name = story.substr(open + 1, close - open - 1);
        int slot = -1;
        for (std::size_t i = 0; i < type->slots.size(); ++i) {
            if (LowerCase(type->slots[i].name) == LowerCase(name)) {
                slot = static_cast<int>(i);
                // Names match regardless of case, but the link carries the slot's own spelling, by
                // which GraphNodeCard::OnPointerClick looks it up.
                name = type->slots[i].name;
            }
        }
        std::string chip = name;
        if (slot >= 0 && static_cast<std::size_t>(slot) < node.slots.size()) {
            const SlotValue& value = node.slots[static_cast<std::size_t>(slot)];
            const SlotSpec& spec = type->slots[static_cast<std::size_t>(slot)];
            // A bound variable takes precedence over the constant and shows its name. If the
            // variable no longer exists, the slot's name stands in.
            if (!value.variable.IsEmpty()) {
                const auto variable = std::ranges::find(graph->variables, value.variable, &Variable::guid);
                chip = variable != graph->variables.end() ? variable->name : name;
            } else if (spec.type.IsObject()) {
                chip = name;
            } else {
                const std::vector<std::string> parts = ValueParts(value.constant, spec.type);
                chip.clear();
                for (const std::string& part : parts) {
                    chip += (chip.empty() ? "" : ", ") + part;
                }
                // Several parts are grouped, so 1, 2 and 3 show as (1, 2, 3).
                if (parts.size() > 1) {
                    chip = "(" + chip + ")";
                }
                // An empty value would leave nothing to click, so the slot's name is shown.
                if (chip.empty()) {
                    chip = name;
                }
            }
        }
        // Names and constants may contain angle brackets, so the chip is escaped to keep them from
        // being read as markup.
        shown += "<link=\"" + name + "\"><b><color=#A69CFF>" + EscapeRichText(chip) + "</color></b></link>";
        at = close + 1;
    }
    return shown;
}

// Fills a new card or updates an existing one; Refresh calls it for every node. A node of unknown
// type keeps its former texts and shows no outputs.
void GraphAuthoringView::ShowCard(GraphNodeCard& card, const NodeDef& node) {
    const NodeType* type = NodeTypes::Find(node.typeId);
    card.node = node.guid;
    card.view = this;
    card.sceneObject->name = "Node " + (type ? type->displayName : node.typeId);
    if (type) {
        const Color colour = CategoryColor(*type);
        if (card.header) {
            card.header->color = colour;
        }
        if (card.icon) {
            card.icon->sprite = Sprite::Icon(icons ? icons->GlyphFor(*type) : "extension");
        }
        card.title->SetText(EscapeRichText(type->displayName));
        card.story->SetText(StoryOf(node));
    }
    card.input->ref = {node.guid, {}, true};
    card.input->view = this;
    // The root has no parent, so it shows no input to link to.
    card.input->sceneObject->SetActive(node.guid != graph->root);
    const std::vector<std::string> outputs = type ? OutputsOf(*type) : std::vector<std::string>{};
    // Port objects are only ever added. Surplus ones are hidden below and used again when the type
    // has more outputs.
    while (card.ports.size() < outputs.size()) {
        card.ports.push_back(Instantiate(card.outputTemplate, card.outputs->transform));
    }
    for (std::size_t i = 0; i < card.ports.size(); ++i) {
        GraphPort& port = *card.ports[i];
        port.sceneObject->SetActive(i < outputs.size());
        if (i < outputs.size()) {
            port.ref = {node.guid, outputs[i], false};
            port.view = this;
            port.sceneObject->name = outputs[i].empty() ? "Output" : "Port " + outputs[i];
            if (port.label) {
                port.label->sceneObject->SetActive(!outputs[i].empty());
                port.label->SetText(EscapeRichText(outputs[i]));
            }
        }
    }
    card.outputs->sceneObject->SetActive(!outputs.empty());
    if (card.frame) {
        card.frame->sceneObject->SetActive(node.guid == selected);
    }
}

void GraphAuthoringView::PlaceCard(GraphNodeCard& card, const NodeDef& node) {
    card.rect->SetAnchoredPosition({node.at.x, -node.at.y});
}

// Removes cards whose node is gone, creates missing ones and updates the rest, so existing cards
// keep their objects between edits.
void GraphAuthoringView::Refresh() {
    if (!graph) {
        return;
    }
    for (auto it = cards.begin(); it != cards.end();) {
        if (!graph->FindNode(it->first)) {
            Destroy(it->second->sceneObject);
            it = cards.erase(it);
        } else {
            ++it;
        }
    }
    for (const NodeDef& node : graph->nodes) {
        // Indexing the map inserts an empty reference for a new node, which is filled at once.
        Ref<GraphNodeCard>& card = cards[node.guid];
        if (!card) {
            card = Instantiate(cardTemplate, board->transform);
            card->rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // The pivot at the top middle makes a card grow downwards from its node's position.
            // FrameAll and PortPoint rely on this.
            card->rect->SetPivot({0.5f, 1});
            card->rect->SetWidth(CardWidth);
        }
        ShowCard(*card, node);
        PlaceCard(*card, node);
    }
    // The first sibling is drawn first, which keeps the curves behind the cards.
    links->transform->SetAsFirstSibling();
    if (!selected.IsEmpty() && !graph->FindNode(selected)) {
        selected = {};
    }
    // Updates the frames and the delete button even when the selection is the same, since cards
    // may be new.
    Select(selected);
}

// Gives the point in board units where a curve meets the port: the top middle for an input, the
// bottom edge for an output.
Vector2 GraphAuthoringView::PortPoint(const GraphPortRef& port) const {
    const NodeDef* node = graph->FindNode(port.node);
    const Ref<GraphNodeCard> card = CardOf(port.node);
    if (!node || !card) {
        return {};
    }
    const Vector2 top{node->at.x, -node->at.y};
    if (port.isInput) {
        return top;
    }
    const NodeType* type = NodeTypes::Find(node->typeId);
    const std::vector<std::string> outputs = type ? OutputsOf(*type) : std::vector<std::string>{};
    const auto found = std::ranges::find(outputs, port.port);
    const float index = found == outputs.end() ? 0 : static_cast<float>(found - outputs.begin());
    const float count = std::max<float>(1, static_cast<float>(outputs.size()));
    // Outputs share the width equally and sit in the middle of their share: two lie at a quarter
    // and three quarters of the card. A name that is not found counts as the first output.
    return {top.x - CardWidth / 2 + CardWidth * (index + 0.5f) / count, top.y - card->rect->Height()};
}

void GraphAuthoringView::RefreshLinks() {
    links->curves.clear();
    if (!graph) {
        return;
    }
    for (const NodeDef& node : graph->nodes) {
        const NodeType* type = NodeTypes::Find(node.typeId);
        if (!type) {
            continue;
        }
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (node.children[i].IsEmpty() || !CardOf(node.children[i])) {
                continue;
            }
            const std::string port = type->ports.empty() ? std::string() : type->ports[i];
            links->curves.push_back(
                {PortPoint({node.guid, port}), PortPoint({node.children[i], {}, true}), style.linkColor});
        }
    }
    if (drawing) {
        // A curve always runs from an output to an input, because GraphLinks bends it down from
        // its start and up from its end. A line drawn from an input therefore starts at the
        // pointer.
        links->curves.push_back(drawing->isInput ? GraphLinks::Curve{drawnTo, PortPoint(*drawing), style.pendingColor}
                                                 : GraphLinks::Curve{PortPoint(*drawing), drawnTo, style.pendingColor});
    }
    for (const auto& [guid, card] : cards) {
        const auto marks = [&](GraphPort& port) {
            if (port.dot) {
                // Only a port waiting after a tap is highlighted; a dragged line shows its state
                // by its own colour.
                port.dot->color = pending && *pending == port.ref ? style.pendingColor : style.linkColor;
            }
        };
        marks(*card->input);
        for (const Ref<GraphPort>& port : card->ports) {
            marks(*port);
        }
    }
}

void GraphAuthoringView::Changed() {
    // The cards are brought up to date first, so listeners find the view matching the graph.
    Refresh();
    onChanged();
}

}  // namespace tavrik
