#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_style.h"

namespace tavrik {

class TextLayout;

enum class VerticalAlign { Top, Middle, Bottom };

/// Shaped text in a rectangle, with the tags of RichText unless it is plain. The pointer only hits its links, unless it
/// is made a hit target.
class TextLabel : public Graphic, public SizedContent {
public:
    static void Describe(Fields<TextLabel>& fields);

    /// Turns what a template wrote into what the user reads. Plain labels and texts from code do not go through it.
    static inline std::string (*translate)(const std::string& text) = nullptr;

    TextLabel();
    ~TextLabel() override;

    VerticalAlign verticalAlign = VerticalAlign::Middle;
    Color outlineColor = Color::Clear;  ///< Keeps it readable over the world.

    const std::string& Text() const { return text; }
    void SetText(std::string newText);
    /// Also makes the label plain, as anything that a user wrote must be.
    void SetPlainText(std::string newText);
    /// As its template wrote it; empty once code has set another.
    const std::string& TemplateText() const { return templateText; }
    /// Shows the template's text in the present language, as enabling the label does.
    void Translate();
    /// The text without its tags.
    std::string ShownText() const;

    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& newStyle);
    void SetFontSize(float size) { Restyle(&TextStyle::size, size); }
    void SetWeight(FontWeight weight) { Restyle(&TextStyle::weight, weight); }
    void SetAlign(TextAlign align) { Restyle(&TextStyle::align, align); }
    void SetMaxLines(int count) { Restyle(&TextStyle::maxLines, count); }

    /// Without wrapping.
    float PreferredWidth();
    /// At its present width.
    float PreferredHeight();
    int LineCount();
    /// Whether some of the text gave way to an ellipsis.
    bool IsTruncated();

    /// The ids of its links, in order.
    const std::vector<std::string>& Links();
    /// An index into those.
    std::optional<int> LinkAt(Vector2 screenPoint);

    // For input fields. An offset counts bytes of the text; points and rectangles are in the label's own space.

    /// Of no width, and as tall as the line.
    Rect CaretRect(int offset);
    int CaretOffsetAt(Vector2 point);
    /// The caret's stops on either side in reading order. A letter with its accents is one step.
    int NextCaretOffset(int offset);
    int PreviousCaretOffset(int offset);
    std::vector<Rect> SelectionRects(int from, int to);

    SizeHint Measure(Axis axis) override;
    bool IsHitAt(Vector2 point) override;
    void Paint(UiPainter& painter) override;
    float Overhang() override;

private:
    struct Layouts;

    void OnEnable() override;
    void OnDisable() override;

    template <class Value>
    void Restyle(Value TextStyle::* member, Value value) {
        if (std::exchange(style.*member, value) != value) {
            Invalidate();
        }
    }

    void Restate(std::string newText);
    void Invalidate();
    Layouts& Derived();
    /// As it stands in the rectangle.
    const TextLayout& Fitted();
    /// Where the layout's top left corner is.
    Vector2 Origin();

    std::string text;
    std::string templateText;
    TextStyle style;
    float minFontSize = 0;  ///< Above 0, the text shrinks as far as this before it is cut.
    std::unique_ptr<Layouts> layouts;
};

}  // namespace tavrik
