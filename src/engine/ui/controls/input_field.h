#pragma once

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/text_editor.h"

namespace tavrik {

class Image;
class TextLabel;
struct Keystroke;

/// In a wrapping field Return submits, as in a single line; in a multi-line one it starts a new line.
enum class LineMode { Single, Wrapping, MultiLine };

/// A control to type into. What it holds is always shown as plain text.
class InputField : public Control,
                   public PointerClickListener,
                   public BeginDragListener,
                   public DragListener,
                   public ScrollListener {
public:
    static void Describe(Fields<InputField>& fields);

    // Each gives the text.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;    ///< Return was pressed. The editing ends next.
    Event<const std::string&> onEndEdit;   ///< However it ended: also by Escape, a press elsewhere, or being hidden.
    Event<const std::string&> onSelect;    ///< The editing began.
    Event<const std::string&> onDeselect;  ///< After each onEndEdit.

    Ref<TextLabel> label;      ///< The field places it inside its parent, which should have a mask.
    Ref<Graphic> placeholder;  ///< Shown while the text is empty.
    Ref<SceneObject> whenFocused;
    LineMode lineMode = LineMode::Single;
    int characterLimit = 0;  ///< These two hold for the user, and not for SetText. 0 is no limit.
    int lineLimit = 0;
    bool readOnly = false;
    bool selectsAllOnFocus = false;
    Color caretColor = Color::White;
    Color selectionColor{0.4f, 0.4f, 1, 0.5f};

    const std::string& Text() const { return editor.text; }
    void SetText(std::string text);
    void SetTextSilently(std::string text);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType type);

    bool IsFocused() const { return isFocused; }
    /// Selects it and begins the editing.
    void Activate();
    void Deactivate();

    /// These count characters.
    int CaretPosition() const;
    void SetCaretPosition(int position) { SetSelection(position, position); }
    void SetSelection(int from, int to);
    void SelectAll();
    std::string SelectedText() const { return editor.SelectedText(); }

    /// Everything typed or pasted comes through here. It takes the selection's place, as far as the limits allow.
    virtual void Append(const std::string& input);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BeginEditing();
    void EndEditing(bool submits = false);
    void Handle(const Keystroke& stroke);
    void HandleShortcut(const Keystroke& stroke);
    /// Where that key takes the caret, if it is one that moves it.
    std::optional<int> CaretTarget(const Keystroke& stroke) const;
    void Erase(bool forwards, bool wholeWord);
    void Commit(TextEditor edited);
    bool ExceedsLineLimit(const std::string& text);
    /// The editor with those characters typed into it.
    TextEditor Typed(std::u32string_view characters) const;

    /// Between offsets in the text and in the label, which differ for a password.
    int ToShown(int offset) const;
    int FromShown(int offset) const;
    int OffsetAt(Vector2 screenPoint) const;
    void ShowText();
    void ShowMarks(const std::vector<Rect>& areas, Color color);
    void ScrollToCaret();
    void ScrollText(Vector2 offset);

    TextEditor editor;
    ContentType contentType = ContentType::Standard;
    std::vector<Ref<Image>> marks;  ///< The caret, or the selection's lines.
    Vector2 textOffset;
    double caretMovedAt = 0;
    std::int64_t focusFrame = 0;
    bool isFocused = false;
    bool isCaretDue = false;
    bool isPointedAt = false;
};

}  // namespace tavrik
