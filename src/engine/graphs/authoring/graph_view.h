#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/graphs/authoring/graph_editing.h"
#include "engine/scene/component.h"
#include "engine/templates/resources.h"
#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/graphics/graphic.h"

namespace tavrik {

class Button;
class GraphAddSheet;
class GraphAuthoringView;
class GraphBlackboardSheet;
class GraphSheet;
class GraphSlotSheet;
class Image;
class TextLabel;
class TwoFingerGesture;
class UiRect;

/// Where a link leaves a node: its one output, or one of its named ports.
struct GraphPortRef {
    Guid node;
    std::string port;
    bool isInput = false;

    bool operator==(const GraphPortRef&) const = default;
};

/// The glyph of the app's icon font for each node icon, and for the flow nodes by class; in ui/graph/node_icons.xml.
struct GraphNodeIcon {
    static void Describe(Fields<GraphNodeIcon>& fields);

    std::string icon;  ///< A node type's icon path, or its class name where it has none.
    std::string glyph;
};

class GraphNodeIcons : public ConfigAsset {
public:
    static void Describe(Fields<GraphNodeIcons>& fields);

    std::vector<GraphNodeIcon> entries;
    std::string fallback = "extension";

    std::string GlyphFor(const NodeType& type) const;
};

/// The look of a graph view that its app gives it: the categories' colours, the links' and the window's inset.
class GraphStyleSheet : public ConfigAsset {
public:
    static void Describe(Fields<GraphStyleSheet>& fields);

    Color conditionsColor, actionColor, logicColor, linkColor, pendingColor;
    float windowInset = 48;
};

/// A port's dot on a card. A drag from it to a node, or a tap on it and then on the node, links them.
class GraphPort : public Component,
                  public PointerClickListener,
                  public BeginDragListener,
                  public DragListener,
                  public EndDragListener {
public:
    static void Describe(Fields<GraphPort>& fields);

    Ref<TextLabel> label;
    Ref<Image> dot;
    GraphPortRef ref;
    Ref<GraphAuthoringView> view;

    void OnPointerClick(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
};

/// A node as a card: its icon and name in its category's colour, then its story, each slot a chip.
class GraphNodeCard : public Component,
                      public PointerClickListener,
                      public BeginDragListener,
                      public DragListener,
                      public EndDragListener {
public:
    static void Describe(Fields<GraphNodeCard>& fields);

    Ref<UiRect> rect;
    Ref<Image> header;
    Ref<Image> icon;
    Ref<TextLabel> title;
    Ref<TextLabel> story;
    Ref<Image> frame;  ///< Shown around a selected card.
    Ref<GraphPort> input;
    Ref<UiRect> outputs;
    Ref<GraphPort> outputTemplate;
    std::vector<Ref<GraphPort>> ports;
    Guid node;
    Ref<GraphAuthoringView> view;

    void OnPointerClick(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    Vector2 grab;
    bool dragging = false;
};

/// Draws the links of the view as curves from each output port down to the child's input port, and the link being
/// drawn by the pointer.
class GraphLinks : public Graphic {
public:
    static void Describe(Fields<GraphLinks>& fields);

    struct Curve {
        Vector2 from, to;
        Color color;
    };
    std::vector<Curve> curves;
    float width = 3;

    void Paint(UiPainter& painter) override;
    float Overhang() override { return 100000; }
};

/// The empty space under the cards: a drag on it pans, the wheel and a pinch zoom, a tap clears the selection.
class GraphBoard : public Component,
                   public PointerClickListener,
                   public BeginDragListener,
                   public DragListener,
                   public ScrollListener {
public:
    static void Describe(Fields<GraphBoard>& fields);

    Ref<GraphAuthoringView> view;

    void OnPointerClick(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;
};

/// The engine's editor of one authoring graph: a toolbar (Close, the name, Add, Blackboard, Frame all, Delete and a
/// full-screen switch), a board of cards that pans and zooms, and its sheets. Its template is ui/graph/graph_view.
class GraphAuthoringView : public Component {
public:
    static void Describe(Fields<GraphAuthoringView>& fields);

    static constexpr float MinZoom = 0.5f;
    static constexpr float MaxZoom = 2;
    static constexpr float CardWidth = 240;

    Ref<UiRect> rect;
    Ref<SceneObject> toolbar;
    Ref<Button> closeButton;
    Ref<TextLabel> titleLabel;
    Ref<Button> addButton;
    Ref<Button> blackboardButton;
    Ref<Button> frameButton;
    Ref<Button> deleteButton;
    Ref<Button> fullscreenButton;
    Ref<UiRect> viewport;
    Ref<UiRect> board;
    Ref<GraphLinks> links;
    Ref<GraphNodeCard> cardTemplate;
    Ref<GraphAddSheet> addSheet;
    Ref<GraphBlackboardSheet> blackboardSheet;
    Ref<GraphSlotSheet> slotSheet;
    Ref<TwoFingerGesture> pinch;
    /// Of the style class "IsFullscreen": the view fills the screen; without it, it keeps the sheet's inset.
    GraphStyleSheet style;

    /// Raised after each change that the graph keeps.
    Event<> onChanged;
    /// A refused edit, with the words to show.
    Event<const std::string&> onRefused;

    // What the app asks of it.
    void Load(std::shared_ptr<AuthoringGraph> graph, std::string title);
    void SetStyleSheet(const GraphStyleSheet& sheet);
    void AddStyleClass(const std::string& name);
    void RemoveStyleClass(const std::string& name);
    bool HasStyleClass(const std::string& name) const { return styleClasses.contains(name); }
    /// How long a change of style takes, and by which curve ("ease-in-out" or "linear").
    void SetTransition(float seconds, std::string timing);
    /// Hides a toolbar element by its name.
    void HideToolbarElement(std::string_view name);
    /// Its keys (Delete) work while nothing else types.
    void Focus() { focused = true; }
    void Blur() { focused = false; }

    // The editing.
    AuthoringGraph* Graph() const { return graph.get(); }
    GraphEditing Editing() { return GraphEditing(*graph); }
    const Guid& Selected() const { return selected; }
    void Select(const Guid& node);
    float Zoom() const { return zoom; }
    Vector2 Pan() const;
    void ZoomAt(float factor, Vector2 screenPoint);
    void PanBy(Vector2 screenDelta);
    void FrameAll();
    /// Pans the board so that the node's card is clear of the sheet.
    void BringIntoView(const Guid& node, const GraphSheet& sheet);
    void DeleteSelected();
    /// A node of the type in the middle of what shows, or below the cards there, with the board panned to show it
    /// whole; selected.
    NodeDef* AddAtMiddle(std::string_view typeId);
    /// Pans the board so that the node's card shows whole, its top first when it is taller than what shows.
    void KeepInSight(const Guid& node);
    void MoveNode(const Guid& node, Vector2 at);
    /// A tap on a port: the first one chosen waits for the node at the other end.
    void TapPort(const GraphPortRef& port);
    /// A tap on a card while a port waits links it; otherwise selects it.
    void TapNode(const Guid& node);
    std::optional<GraphPortRef> PendingPort() const { return pending; }
    /// Links the output port to the child, or shows why not; gives whether it linked.
    bool TryLink(const GraphPortRef& output, const Guid& child);
    void Unlink(const Guid& parent, const Guid& child);

    // A link drawn by the pointer.
    void BeginDrawing(const GraphPortRef& from);
    void DrawTo(Vector2 screenPoint);
    void EndDrawing(Vector2 screenPoint);

    /// The point of the board under a screen point.
    Vector2 BoardPoint(Vector2 screenPoint) const;
    Ref<GraphNodeCard> CardAt(Vector2 screenPoint) const;
    Ref<GraphNodeCard> CardOf(const Guid& node) const;
    Color CategoryColor(const NodeType& type) const;
    /// The story with each bracketed slot as a link: its variable's name or its constant.
    std::string StoryOf(const NodeDef& node) const;
    /// Redraws the cards and links from the graph.
    void Refresh();
    void RefreshLinks();
    /// After an edit: redrawn, and onChanged.
    void Changed();
    /// A refusal, shown as a toast.
    void Refuse(const std::string& why);
    std::string LastRefusal() const { return lastRefusal; }

private:
    void OnWake() override;
    void Update() override;
    void ApplyStyle(bool animate);
    void PlaceFrame();
    Vector2 PortPoint(const GraphPortRef& port) const;
    void ShowCard(GraphNodeCard& card, const NodeDef& node);
    void PlaceCard(GraphNodeCard& card, const NodeDef& node);

    std::shared_ptr<AuthoringGraph> graph;
    std::map<Guid, Ref<GraphNodeCard>> cards;
    std::vector<Ref<GraphNodeCard>> spareCards;
    std::set<std::string> styleClasses;
    float transitionSeconds = 0.25f;
    bool easesInOut = true;
    float inset = 0;  ///< As the style's transition has got.
    float insetFrom = 0, insetTo = 0, transitionTime = 0;
    Ref<Image> frame;       ///< The board's ground, on the view's own object.
    float frameRadius = 0;  ///< Its corners' while the view keeps its whole inset.
    Guid selected;
    std::optional<GraphPortRef> pending;
    std::optional<GraphPortRef> drawing;
    Vector2 drawnTo;
    float zoom = 1;
    bool focused = false;
    std::string lastRefusal;
    std::shared_ptr<GraphNodeIcons> icons;
};

}  // namespace tavrik
