/*
 * Keeps a text and its style, and measures, paints and finds carets and links in it from layouts
 * worked out on demand. A change through SetText, SetStyle or Restyle ends in Invalidate, which
 * drops those layouts; the next query has Derived fetch the shaped text, from a table that the
 * labels of one thread share, and Fitted breaks it into lines for the present rectangle. Origin
 * carries points between the label's space and the layout's. References from Derived, Fitted and
 * Links hold only until the next change.
 */
#include "engine/ui/text/text_label.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/templates/fields.h"
#include "engine/ui/text/text_layout.h"

namespace tavrik {

namespace {

// The whole style is compared, so labels that differ just in alignment do not share an entry.
struct ShapeKey {
    std::string text;
    TextStyle style;

    bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& key) const {
        const TextStyle& style = key.style;
        std::size_t hash = std::hash<std::string>{}(key.text);
        for (const std::size_t part :
             {std::hash<std::string>{}(style.family), std::hash<float>{}(style.size),
              static_cast<std::size_t>(style.weight), std::hash<float>{}(style.lineHeight),
              static_cast<std::size_t>(style.align), static_cast<std::size_t>(style.wraps),
              static_cast<std::size_t>(style.maxLines), static_cast<std::size_t>(style.ellipsis),
              static_cast<std::size_t>(style.plain)}) {
            hash = hash * 31 + part;
        }
        return hash;
    }
};

/// The text shaped in that style, shared by the labels that show it: the rows and cards of a list show the same words
/// over and over ("0/2", "Play"), each in a label of its own, and shaping is the dearest part of measuring one. Kept
/// while some label holds it; the fonts that it points to stay open for good.
std::shared_ptr<const ShapedText> SharedShape(std::string_view text, const TextStyle& style) {
    constexpr std::size_t FewestSwept = 256;
    thread_local std::unordered_map<ShapeKey, std::weak_ptr<const ShapedText>, ShapeKeyHash> shapes;
    thread_local std::size_t sweepAt = FewestSwept;
    std::weak_ptr<const ShapedText>& entry = shapes[{std::string(text), style}];
    if (std::shared_ptr<const ShapedText> shared = entry.lock()) {
        return shared;
    }
    auto shaped = std::make_shared<const ShapedText>(text, style);
    // Stored before the sweep below, which would otherwise take the new entry for an expired one.
    entry = shaped;
    if (shapes.size() >= sweepAt) {
        std::erase_if(shapes, [](const auto& held) { return held.second.expired(); });
        // Waiting for the table to double keeps sweeps rare: if 200 of 256 entries live on, the
        // next sweep comes at 400; if 100 do, at 256 again.
        sweepAt = std::max(FewestSwept, shapes.size() * 2);
    }
    return shaped;
}

}  // namespace

/// What is derived from the text and the style.
struct TextLabel::Layouts {
    Layouts(std::string_view text, const TextStyle& style) : shaped(SharedShape(text, style)) {}

    std::shared_ptr<const ShapedText> shaped;
    std::optional<float> naturalWidth;
    // Points into the shaped text and the label's own style, so it must go whenever either
    // changes. Declared after `shaped`, it is also destroyed before it.
    std::optional<TextLayout> fitted;
    Vector2 fittedBox;
};

/// A style is one field to a clone; templates set its members one by one.
template <>
struct FieldCodec<TextStyle> {
    /// "SIZE [WEIGHT]", as "20 bold".
    static void Read(TextStyle& value, const FieldReader& reader) {
        const std::size_t space = reader.Text().find(' ');
        FieldReader part = reader;
        part.text = reader.Text().substr(0, space);
        value.size = static_cast<float>(part.Number());
        // "20 bold" splits into "20" and "bold"; a lone "20" has no space, and its weight becomes
        // regular.
        part.text = space == std::string::npos ? "regular" : reader.Text().substr(space + 1);
        value.weight = ReadFieldValue<FontWeight>(part);
    }
    static std::string ToText(const TextStyle& value) {
        return FieldValueText(value.size) + ' ' + EnumName(value.weight) + (value.plain ? ", plain" : "");
    }
};

TAVRIK_REGISTER(TextLabel);

void TextLabel::Describe(Fields<TextLabel>& fields) {
    fields.Base<Graphic>();
    // Sets both texts, so the label has words to show before Translate runs and a source for it to
    // start from.
    fields.Shorthand<std::string>("text",
                                  [](TextLabel& self, std::string text) { self.templateText = self.text = text; });
    fields.Add("shownText", &TextLabel::text);
    fields.Add("templateText", &TextLabel::templateText);
    fields.Add("font", &TextLabel::style);
    fields.Add("minFontSize", &TextLabel::minFontSize);
    fields.Add("verticalAlign", &TextLabel::verticalAlign);
    fields.Add("outlineColor", &TextLabel::outlineColor);
    fields.Shorthand<std::string>("family", [](TextLabel& self, std::string name) { self.style.family = name; });
    fields.Shorthand<float>("fontSize", [](TextLabel& self, float size) { self.style.size = size; });
    fields.Shorthand<FontWeight>("weight", [](TextLabel& self, FontWeight weight) { self.style.weight = weight; });
    fields.Shorthand<float>("lineHeight", [](TextLabel& self, float times) { self.style.lineHeight = times; });
    fields.Shorthand<TextAlign>("align", [](TextLabel& self, TextAlign align) { self.style.align = align; });
    fields.Shorthand<int>("lines", [](TextLabel& self, int count) { self.style.maxLines = count; });
    fields.Shorthand<bool>("wraps", [](TextLabel& self, bool wraps) { self.style.wraps = wraps; });
    fields.Shorthand<bool>("ellipsis", [](TextLabel& self, bool ellipsis) { self.style.ellipsis = ellipsis; });
    fields.Shorthand<bool>("plain", [](TextLabel& self, bool plain) { self.style.plain = plain; });
    fields.Method("SetText", &TextLabel::SetText);
}

TextLabel::TextLabel() {
    hitTarget = false;
}

TextLabel::~TextLabel() = default;

void TextLabel::OnEnable() {
    Translate();
    // Translate marks the layout only if the words changed; enabling must do so in any case.
    GetRect().MarkLayoutDirty();
}

void TextLabel::OnDisable() {
    // True when the label alone was switched off and its object stays active.
    if (sceneObject->IsActiveInHierarchy()) {
        GetRect().MarkLayoutDirty();
    }
}

void TextLabel::Invalidate() {
    // Dropped even before the label has a scene object, when there is no rectangle to mark yet.
    layouts.reset();
    if (sceneObject) {
        GetRect().MarkLayoutDirty();
    }
}

void TextLabel::Translate() {
    // Starts from the template's words, not from those shown, so it can run again after a change
    // of language.
    if (translate && !templateText.empty() && !style.plain) {
        Restate(translate(templateText));
    }
}

void TextLabel::SetText(std::string newText) {
    // Without this, the next Translate would put the template's words back over the new ones.
    templateText.clear();
    Restate(std::move(newText));
}

void TextLabel::Restate(std::string newText) {
    // Setting the same words again costs neither shaping nor a new layout pass.
    if (newText != text) {
        text = std::move(newText);
        Invalidate();
    }
}

void TextLabel::SetPlainText(std::string newText) {
    // Both calls may invalidate, but shaping waits for Derived, so the text is shaped just once,
    // as plain.
    Restyle(&TextStyle::plain, true);
    SetText(std::move(newText));
}

std::string TextLabel::ShownText() const {
    return RichText::Parse(text, style.size, style.plain).Words();
}

void TextLabel::SetStyle(const TextStyle& newStyle) {
    if (newStyle != style) {
        style = newStyle;
        Invalidate();
    }
}

TextLabel::Layouts& TextLabel::Derived() {
    if (!layouts) {
        layouts = std::make_unique<Layouts>(text, style);
    }
    return *layouts;
}

const TextLayout& TextLabel::Fitted() {
    constexpr float ShrinkStep = 0.5f;
    const Vector2 box = GetRect().Size();
    Layouts& derived = Derived();
    if (!derived.fitted || derived.fittedBox != box) {
        derived.fittedBox = box;
        derived.fitted.emplace(*derived.shaped, style, box);
        // Shrinks by scaling the letters already shaped. With size 16 and a minimum of 15.2 it
        // tries 16, 15.5 and 15.2, stopping at the first that fits; the last is kept even if it
        // does not.
        for (float size = style.size; minFontSize > 0 && size > minFontSize && !derived.fitted->Fits();) {
            size = std::max(size - ShrinkStep, minFontSize);
            derived.fitted.emplace(*derived.shaped, style, box, size / style.size);
        }
    }
    return *derived.fitted;
}

Vector2 TextLabel::Origin() {
    const Rect rect = GetRect().LocalRect();
    // With y up, a 20 high text in a rectangle from 0 to 40 has 20 to spare; Middle puts its top
    // at 30. A text that is too tall has negative spare and, in the middle, sticks out equally at
    // both ends.
    const float spare = rect.height - Fitted().Size().y;
    const float drop = verticalAlign == VerticalAlign::Top ? 0 : (verticalAlign == VerticalAlign::Middle ? 0.5f : 1);
    return {rect.x, rect.Max().y - spare * drop};
}

float TextLabel::PreferredWidth() {
    Layouts& derived = Derived();
    if (!derived.naturalWidth) {
        // Does not depend on the rectangle, so it is kept until the text or style changes, unlike
        // the height below.
        derived.naturalWidth = TextLayout(*derived.shaped, style, {Infinity, Infinity}).Size().x;
    }
    return *derived.naturalWidth;
}

float TextLabel::PreferredHeight() {
    const float width = GetRect().Width();
    return TextLayout(*Derived().shaped, style, {width, Infinity}).Size().y;
}

SizeHint TextLabel::Measure(Axis axis) {
    if (axis == AxisX) {
        // A label that can wrap or be cut gives 0 as its first width; any other gives its full
        // width twice.
        return {style.wraps || style.ellipsis ? 0 : PreferredWidth(), PreferredWidth()};
    }
    // Follows from the rectangle's present width, so the width has to be settled first.
    const float height = PreferredHeight();
    return {height, height};
}

int TextLabel::LineCount() {
    return Fitted().LineCount();
}

bool TextLabel::IsTruncated() {
    return Fitted().IsTruncated();
}

const std::vector<std::string>& TextLabel::Links() {
    return Derived().shaped->markup.links;
}

std::optional<int> TextLabel::LinkAt(Vector2 screenPoint) {
    const auto point = GetRect().ScreenToLocal(screenPoint);
    return point ? Fitted().LinkAt(*point - Origin()) : std::nullopt;
}

Rect TextLabel::CaretRect(int offset) {
    const Rect caret = Fitted().CaretRect(offset);
    return Rect::FromCorners(caret.Min() + Origin(), caret.Max() + Origin());
}

int TextLabel::CaretOffsetAt(Vector2 point) {
    return Fitted().CaretOffsetAt(point - Origin());
}

int TextLabel::NextCaretOffset(int offset) {
    const auto& letters = Derived().shaped->letters;
    // Relies on letters sorted by offset. With letters at 0, 1 and 3 in a text of 4 bytes, the
    // stop after 1 is 3, and after 3 it is 4, the end.
    const auto next = std::ranges::upper_bound(letters, offset, {}, &ShapedText::Letter::offset);
    return next != letters.end() ? next->offset : static_cast<int>(text.size());
}

int TextLabel::PreviousCaretOffset(int offset) {
    const auto& letters = Derived().shaped->letters;
    // With the same letters, 3 leads back to 1, and so does 2, inside a letter; 0 stays at 0.
    const auto next = std::ranges::lower_bound(letters, offset, {}, &ShapedText::Letter::offset);
    return next != letters.begin() ? std::prev(next)->offset : 0;
}

std::vector<Rect> TextLabel::SelectionRects(int from, int to) {
    // The ends may come in either order, as when a selection is dragged backwards.
    std::vector<Rect> rects = Fitted().SelectionRects(std::min(from, to), std::max(from, to));
    for (Rect& rect : rects) {
        rect = Rect::FromCorners(rect.Min() + Origin(), rect.Max() + Origin());
    }
    return rects;
}

bool TextLabel::IsHitAt(Vector2 point) {
    // Takes a point in the label's space, while LinkAt takes one on the screen. Asking for links
    // first spares labels without them a layout here.
    return Graphic::IsHitAt(point) || (!Links().empty() && Fitted().LinkAt(point - Origin()));
}

void TextLabel::Paint(UiPainter& painter) {
    Fitted().Paint(painter, Origin(), color, outlineColor);
}

float TextLabel::Overhang() {
    const Vector2 excess = Fitted().Size() - GetRect().Size();
    // A 120 by 20 text of size 16 in a 100 by 30 rectangle gives 20 + 8 = 28; one that fits still
    // gives 8.
    return std::max({excess.x, excess.y, 0.f}) + style.size / 2;
}

}  // namespace tavrik
