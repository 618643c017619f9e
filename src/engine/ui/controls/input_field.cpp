/*
 * Edits text through a TextEditor, whose offsets count bytes of UTF-8, and mirrors it in a label.
 * Selecting the control begins the editing; Update then hands each keystroke to Handle, which
 * moves the caret or makes an edited copy that Commit stores, shows and announces. LateUpdate
 * scrolls to the caret when isCaretDue is set and draws the caret or the selection. For passwords
 * the label holds dots, so offsets pass through ToShown and FromShown on the way to and from it.
 * EndEditing undoes what BeginEditing set up and raises the closing events.
 */
#include "engine/ui/controls/input_field.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/text.h"
#include "engine/platform/desktop.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {
namespace {

constexpr std::string_view PasswordDot = "•";
constexpr float CaretWidth = 2;
// One full cycle; the caret is lit for the first half of it.
constexpr float CaretBlinkSeconds = 1.06f;
constexpr float FieldWheelStep = 40;

/// Without control characters; line breaks become spaces where there is one line.
std::u32string TypableCharacters(const std::string& input, LineMode mode) {
    std::u32string characters;
    // Trailing line breaks are trimmed outside multi-line mode, so that a pasted "abc" with a line
    // break does not end in a space.
    for (const char32_t character : DecodeUtf8(mode == LineMode::MultiLine ? input : TrimEnd(input, "\r\n"))) {
        if (character == '\n' || character == '\t') {
            characters += character == '\n' && mode == LineMode::MultiLine ? '\n' : ' ';
        } else if (character >= ' ' && character != 0x7F) {
            characters += character;
        }
    }
    return characters;
}

}  // namespace

template <>
struct FieldCodec<TextEditor> {
    // Only the text is stored; reading replaces the whole editor, so the caret and selection start
    // afresh.
    static void Read(TextEditor& editor, const FieldReader& reader) { editor = {reader.Text()}; }
    static std::string ToText(const TextEditor& editor) { return editor.text; }
};

TAVRIK_REGISTER(InputField);

void InputField::Describe(Fields<InputField>& fields) {
    fields.Base<Control>();
    fields.Add("text", &InputField::editor);
    fields.Required("label", &InputField::label);
    fields.Add("placeholder", &InputField::placeholder);
    fields.Add("whenFocused", &InputField::whenFocused);
    fields.Add("contentType", &InputField::contentType);
    fields.Add("lineMode", &InputField::lineMode);
    fields.Add("characterLimit", &InputField::characterLimit);
    fields.Add("lineLimit", &InputField::lineLimit);
    fields.Add("readOnly", &InputField::readOnly);
    fields.Add("selectsAllOnFocus", &InputField::selectsAllOnFocus);
    fields.Add("caretColor", &InputField::caretColor);
    fields.Add("selectionColor", &InputField::selectionColor);
    fields.Add("onValueChanged", &InputField::onValueChanged);
    fields.Add("onSubmit", &InputField::onSubmit);
    fields.Add("onEndEdit", &InputField::onEndEdit);
    fields.Add("onSelect", &InputField::onSelect);
    fields.Add("onDeselect", &InputField::onDeselect);
    fields.Method("Activate", &InputField::Activate);
    fields.Method("SetText", &InputField::SetText);
}

void InputField::OnEnable() {
    Control::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    // A disabled field may get no exit event, so it gives the cursor shape back itself.
    if (std::exchange(isPointedAt, false)) {
        Input::SetCursorShape(CursorShape::Arrow);
    }
    EndEditing();
    Control::OnDisable();
}

void InputField::SetText(std::string text) {
    const std::string before = Text();
    SetTextSilently(std::move(text));
    // Compared with what was stored, so setting the same text raises no event.
    if (Text() != before) {
        onValueChanged(std::string(Text()));
    }
}

void InputField::SetTextSilently(std::string text) {
    if (text != Text()) {
        // A caret at the end stays at the end: "abc" with the caret at 3 replaced by "hello" puts
        // it at 5. Elsewhere it keeps its position in characters, as byte offsets of the old text
        // mean nothing in the new one.
        const int position =
            Text().size() == static_cast<std::size_t>(editor.caret) ? CharacterCount(text) : CaretPosition();
        editor.text = EncodeUtf8(DecodeUtf8(text));
        SetCaretPosition(position);
        ShowText();
    }
}

void InputField::SetContentType(ContentType type) {
    contentType = type;
    ShowText();
}

int InputField::CaretPosition() const {
    // Converts the byte offset to characters: after "é", which takes two bytes, offset 2 is
    // position 1.
    return CharacterCount(Text().substr(0, editor.caret));
}

void InputField::SetSelection(int from, int to) {
    // Positions count characters while the editor wants bytes; negative ones mean the start.
    const auto offsetOf = [this](int position) {
        return static_cast<int>(FirstCharacters(Text(), std::max(position, 0)).size());
    };
    editor.Select(offsetOf(from), offsetOf(to));
    isCaretDue = true;
}

void InputField::SelectAll() {
    editor.Select(0, editor.Length());
}

void InputField::Activate() {
    if (AcceptsInput()) {
        // Goes through the selection rather than straight to BeginEditing, so that the field
        // previously selected is let go first.
        Select();
    }
}

void InputField::Deactivate() {
    EndEditing();
}

void InputField::OnSelect() {
    Control::OnSelect();
    BeginEditing();
}

void InputField::OnDeselect() {
    Control::OnDeselect();
    EndEditing();
}

void InputField::BeginEditing() {
    if (isFocused || !AcceptsInput()) {
        return;
    }
    // Set before the events below, so that a second call returns at once.
    isFocused = isCaretDue = true;
    focusFrame = Clock::FrameCount();
    // Without selectsAllOnFocus both ends are the text's length, which puts the caret at the end
    // with nothing selected.
    editor.Select(selectsAllOnFocus ? 0 : editor.Length(), editor.Length());
    Input::SetTyping(true);
    ShowText();
    onSelect(std::string(Text()));
}

void InputField::EndEditing(bool submits) {
    // Cleared first, because deselecting below comes back here through OnDeselect, and that nested
    // call must do nothing.
    if (!std::exchange(isFocused, false)) {
        return;
    }
    Input::SetTyping(false);
    if (Pointers::Selected() == sceneObject) {
        Pointers::Select(nullptr);
    }
    // The label may already be gone when the field is disabled as part of a destruction.
    if (label) {
        ShowText();
        // No areas hides the caret and the selection, and the zero offset scrolls back to the
        // start.
        ShowMarks({}, caretColor);
        ScrollText({});
    }

    // A copy, so that each handler gets the text as the editing left it, even if an earlier one
    // sets a new text.
    const std::string text = Text();
    if (submits) {
        onSubmit(text);
    }
    onEndEdit(text);
    // A handler may have begun the editing anew.
    if (!isFocused) {
        onDeselect(text);
    }
}

// A press gives no focus by itself, as it may turn out to scroll the page that the field is on.
void InputField::OnPointerDown(PointerEvent& event) {
    if (!isFocused || !Takes(event)) {
        return;
    }
    const int offset = OffsetAt(event.position);
    if (event.clickCount == 1) {
        editor.MoveCaret(offset, Input::IsShiftHeld());
    } else if (event.clickCount == 2 && contentType != ContentType::Password) {
        editor.Select(editor.WordStart(editor.WordEnd(offset)), editor.WordEnd(offset));
    } else {
        SelectAll();
    }
    isCaretDue = true;
}

void InputField::OnPointerClick(PointerEvent& event) {
    if (!isFocused && Takes(event)) {
        // Measured before the activation, which may restyle or scroll the label and so move the
        // text under the pointer.
        const int offset = OffsetAt(event.position);
        const std::string before = Text();
        Activate();
        // A handler of onSelect may have changed the text, and the offset would then belong to the
        // old one.
        if (!selectsAllOnFocus && Text() == before) {
            editor.MoveCaret(offset);
        }
    }
}

void InputField::OnBeginDrag(PointerEvent& event) {
    const Vector2 way = event.position - event.pressPosition;
    // A mostly sideways drag selects text: a way of (10, 4) does, (4, 10) does not.
    const bool selects = Takes(event) && std::abs(way.x) > std::abs(way.y);
    // An upright drag is offered to the parents first, so a page can scroll; if none takes it, the
    // field does. A focused field needs nothing here, as the press has already set its caret.
    if (!isFocused && (selects || !Pointers::PassDragUp(*this, event))) {
        Activate();
        editor.MoveCaret(OffsetAt(event.pressPosition));
    }
}

void InputField::OnDrag(PointerEvent& event) {
    if (isFocused && Takes(event)) {
        // The second argument keeps the other end of the selection where it was.
        editor.MoveCaret(OffsetAt(event.position), true);
        isCaretDue = true;
    }
}

void InputField::OnScroll(PointerEvent& event) {
    // Only text that overflows upright uses the wheel. Otherwise the event goes to the nearest
    // listener from the parent upwards, so the field does not send it to itself.
    if (lineMode != LineMode::Single && label->PreferredHeight() > label->GetRect().Height()) {
        ScrollText(textOffset - Vector2{0, event.scroll.y * FieldWheelStep});
    } else if (const Ref<Transform> parent = transform->Parent()) {
        Pointers::Send(Pointers::Nearest<ScrollListener>(parent->sceneObject), &ScrollListener::OnScroll, event);
    }
}

void InputField::OnPointerEnter(PointerEvent& event) {
    Control::OnPointerEnter(event);
    isPointedAt = event.pointerId < 0 && AcceptsInput();
    if (isPointedAt) {
        Input::SetCursorShape(CursorShape::Text);
    }
}

void InputField::OnPointerExit(PointerEvent& event) {
    Control::OnPointerExit(event);
    if (std::exchange(isPointedAt, false)) {
        Input::SetCursorShape(CursorShape::Arrow);
    }
}

void InputField::Update() {
    // A canvas group above can forbid input without any callback here, so this is checked in each
    // frame.
    if (isFocused && !AcceptsInput()) {
        EndEditing();
    }
    // The key that opened the field is not typed into it.
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Asked again for each stroke, since one of them, such as Return, may end the editing and
        // the rest must then be ignored.
        if (isFocused && focusFrame != Clock::FrameCount()) {
            Handle(stroke);
        }
    }
}

// The order of the cases matters: typed text comes first, and Return is a line break in multi-line
// mode before it can count as submitting, which there needs Control.
void InputField::Handle(const Keystroke& stroke) {
    isCaretDue = true;
    if (!stroke.text.empty()) {
        Append(stroke.text);
    } else if (const auto target = CaretTarget(stroke)) {
        editor.MoveCaret(*target, stroke.shift);
    } else if (stroke.key == KeyCode::Backspace || stroke.key == KeyCode::Delete) {
        Erase(stroke.key == KeyCode::Delete, stroke.control);
    } else if (stroke.key == KeyCode::Return && lineMode == LineMode::MultiLine && !stroke.control) {
        Append("\n");
    } else if (stroke.key == KeyCode::Return || stroke.key == KeyCode::Escape) {
        // Escape ends the editing without onSubmit, but keeps what was typed.
        EndEditing(stroke.key == KeyCode::Return);
    } else if (stroke.control) {
        HandleShortcut(stroke);
    }
}

void InputField::HandleShortcut(const Keystroke& stroke) {
    if (stroke.key == KeyCode::A) {
        SelectAll();
    } else if (stroke.key == KeyCode::V) {
        Append(Clipboard::Text());
    } else if ((stroke.key == KeyCode::C || stroke.key == KeyCode::X) && editor.HasSelection() &&
               contentType != ContentType::Password) {
        Clipboard::SetText(SelectedText());
        if (stroke.key == KeyCode::X) {
            // The selection exists here, so the direction plays no part. In a read-only field
            // Commit refuses the change, and cutting only copies.
            Erase(true, false);
        }
    }
}

// Gives the byte offset that a navigation key leads to, or nothing for other keys. Erase uses it
// as well, so deleting covers the same steps as the arrows.
std::optional<int> InputField::CaretTarget(const Keystroke& stroke) const {
    const bool dropsSelection = editor.HasSelection() && !stroke.shift;
    const bool isOneLine = lineMode == LineMode::Single;
    const Rect caret = label->CaretRect(ToShown(editor.caret));
    // Asks the label which offset lies at a point relative to the caret's centre, which handles
    // wrapped lines without counting them.
    const auto offsetBeside = [&](Vector2 way) { return FromShown(label->CaretOffsetAt(caret.Center() + way)); };
    constexpr float LineEnd = 100'000;

    switch (stroke.key) {
        case KeyCode::LeftArrow:
            // An arrow without Shift first drops a selection: with bytes 2 to 5 selected, left
            // goes to 2 and right to 5.
            return stroke.control   ? editor.WordStart(editor.caret)
                   : dropsSelection ? editor.SelectionStart()
                                    : FromShown(label->PreviousCaretOffset(ToShown(editor.caret)));
        case KeyCode::RightArrow:
            return stroke.control   ? editor.WordEnd(editor.caret)
                   : dropsSelection ? editor.SelectionEnd()
                                    : FromShown(label->NextCaretOffset(ToShown(editor.caret)));
        case KeyCode::UpArrow:
            return isOneLine ? 0 : offsetBeside({0, caret.height});
        case KeyCode::DownArrow:
            return isOneLine ? editor.Length() : offsetBeside({0, -caret.height});
        case KeyCode::Home:
            // Both far ends of the line are tried and the smaller offset taken, so that the line's
            // start is found on whichever side it lies. End takes the larger in the same way.
            return isOneLine || stroke.control ? 0 : std::min(offsetBeside({-LineEnd, 0}), offsetBeside({LineEnd, 0}));
        case KeyCode::End:
            return isOneLine || stroke.control ? editor.Length()
                                               : std::max(offsetBeside({-LineEnd, 0}), offsetBeside({LineEnd, 0}));
        default:
            return std::nullopt;
    }
}

void InputField::Erase(bool forwards, bool wholeWord) {
    // Worked on a copy, so that a read-only field keeps its selection too when Commit refuses.
    TextEditor edited = editor;
    if (!edited.HasSelection()) {
        const Keystroke step{.key = forwards ? KeyCode::RightArrow : KeyCode::LeftArrow, .control = wholeWord};
        // With nothing selected, the step to the target is selected first and then erased. Both
        // arrow keys have a target, so the optional is never empty here.
        edited.MoveCaret(*CaretTarget(step), true);
    }
    edited.EraseSelection();
    Commit(std::move(edited));
}

// Returns the editor as it would be after typing, without changing the field, so that Append can
// try out lengths.
TextEditor InputField::Typed(std::u32string_view characters) const {
    TextEditor edited = editor;
    edited.EraseSelection();
    // Counted after the selection is gone, so replaced characters make room: with a limit of 5,
    // "hello" with "ell" selected takes three more.
    int count = CharacterCount(edited.text);
    const int countBefore = count;
    for (const char32_t character : characters) {
        // A refused character is skipped and the following ones still get their turn.
        if ((characterLimit <= 0 || count < characterLimit) && edited.Insert(character, contentType)) {
            ++count;
        }
    }
    // What is refused altogether does not cost the selection.
    return count > countBefore ? edited : editor;
}

void InputField::Append(const std::string& input) {
    std::u32string characters = TypableCharacters(input, lineMode);
    if (ExceedsLineLimit(Typed(characters).text)) {
        std::size_t fitting = 0;
        // Halves the range to find the longest beginning that fits. Of 8 characters with room for
        // 5, it tries 4 (fits), 6 (too many) and 5 (fits), then stops. It relies on longer input
        // not taking fewer lines.
        for (std::size_t tooMany = characters.size(); fitting + 1 < tooMany;) {
            const std::size_t middle = (fitting + tooMany) / 2;
            (ExceedsLineLimit(Typed(characters.substr(0, middle)).text) ? tooMany : fitting) = middle;
        }
        // With 0 left, Typed gets nothing to insert and returns the editor unchanged, selection
        // included.
        characters.resize(fitting);
    }
    Commit(Typed(characters));
}

bool InputField::ExceedsLineLimit(const std::string& text) {
    if (lineLimit <= 0) {
        return false;
    }
    // The label itself does the measuring, so the text is put in for a moment and ShowText
    // restores the real one.
    label->SetPlainText(text);
    const int lines = label->LineCount();
    ShowText();
    return lines > lineLimit;
}

void InputField::Commit(TextEditor edited) {
    // Typing, pasting and erasing end here, so this one check guards them; SetText does not pass
    // through it and still works on a read-only field.
    if (readOnly) {
        return;
    }
    const bool hasChanged = edited.text != Text();
    editor = std::move(edited);
    ShowText();
    // Raised last, when text and label agree. A change of selection alone is stored without an
    // event.
    if (hasChanged) {
        onValueChanged(std::string(Text()));
    }
}

int InputField::ToShown(int offset) const {
    if (contentType != ContentType::Password) {
        return offset;
    }
    // Each character becomes one dot of three bytes: in "é1", offset 3 is two characters and so 6
    // in the label.
    return CharacterCount(Text().substr(0, offset)) * static_cast<int>(PasswordDot.size());
}

int InputField::FromShown(int offset) const {
    if (contentType != ContentType::Password) {
        return offset;
    }
    // The way back: 6 in the label is two dots, and the first two characters of "é1" take 3 bytes.
    return static_cast<int>(FirstCharacters(Text(), offset / static_cast<int>(PasswordDot.size())).size());
}

int InputField::OffsetAt(Vector2 screenPoint) const {
    const auto point = label->GetRect().ScreenToLocal(screenPoint);
    // A point that cannot be brought into the label leaves the caret where it is.
    return point ? FromShown(label->CaretOffsetAt(*point)) : editor.caret;
}

void InputField::ShowText() {
    TextStyle style = label->Style();
    // The field overrides these parts of the label's style, because caret offsets need the whole
    // text laid out, without an ellipsis or a line limit.
    style.wraps = lineMode != LineMode::Single;
    style.ellipsis = false;
    style.maxLines = 0;
    label->SetStyle(style);

    std::string dots;
    for (int count = contentType == ContentType::Password ? CharacterCount(Text()) : 0; count > 0; --count) {
        dots += PasswordDot;
    }
    label->SetPlainText(contentType == ContentType::Password ? dots : Text());
    if (placeholder) {
        // Depends on the text alone, so the placeholder stays visible in a focused field until
        // something is typed.
        placeholder->SetEnabled(Text().empty());
    }
    if (whenFocused) {
        whenFocused->SetActive(isFocused);
    }
}

void InputField::LateUpdate() {
    if (!isFocused) {
        return;
    }
    // Handled here, after the frame's input, so several moves in one frame cause one scroll.
    if (std::exchange(isCaretDue, false)) {
        // Restarts the blinking, so the caret is lit right after each move.
        caretMovedAt = Clock::UnscaledNow();
        ScrollToCaret();
    }
    if (editor.HasSelection()) {
        return ShowMarks(label->SelectionRects(ToShown(editor.SelectionStart()), ToShown(editor.SelectionEnd())),
                         selectionColor);
    }
    Rect caret = label->CaretRect(ToShown(editor.caret));
    caret.width = CaretWidth;
    // At 0.7 seconds after a move the caret is dark; at 1.2 the remainder is 0.14 and it is lit
    // again.
    const bool isLit = std::fmod(Clock::UnscaledNow() - caretMovedAt, CaretBlinkSeconds) < CaretBlinkSeconds / 2;
    ShowMarks({caret}, isLit && !readOnly ? caretColor : Color::Clear);
}

void InputField::ShowMarks(const std::vector<Rect>& areas, Color color) {
    // Marks destroyed from outside leave empty references, which must go before the rest are
    // counted and used.
    std::erase(marks, nullptr);
    while (marks.size() < areas.size()) {
        // Children of the label, so they shift along with the text when it scrolls.
        marks.push_back(SceneObject::Create("Caret", label->transform)->AddComponent<Image>());
        // Otherwise a mark would catch the clicks meant for the field.
        marks.back()->hitTarget = false;
    }
    for (std::size_t index = 0; index < marks.size(); ++index) {
        // Surplus marks are switched off and kept for the next longer selection.
        marks[index]->SetEnabled(index < areas.size());
        if (index < areas.size()) {
            const Vector2 origin = label->GetRect().Pivot();
            marks[index]->color = color;
            // Anchored at the pivot, the label's local rectangles can serve directly as offsets.
            marks[index]->GetRect().SetAnchors(origin, origin);
            marks[index]->GetRect().SetOffsets(areas[index].Min(), areas[index].Max());
        }
    }
}

void InputField::ScrollToCaret() {
    const Rect view = label->GetRect().LocalRect();
    const Rect caret = label->CaretRect(ToShown(editor.caret));
    // Moves the present offset only as far as the caret needs: in a view from 0 to 200 with the
    // caret at 250, an offset of 0 becomes -52, which leaves room for the caret's width.
    ScrollText({Clamp(textOffset.x, view.x - caret.x, view.Max().x - caret.x - CaretWidth),
                Clamp(textOffset.y, view.y - caret.y, view.Max().y - caret.Max().y)});
}

void InputField::ScrollText(Vector2 offset) {
    // The text shifts only as far as it overhangs the label.
    const Rect view = label->GetRect().LocalRect();
    const int length = ToShown(editor.Length());
    std::vector<Rect> lines = label->SelectionRects(0, length);
    // The end caret is included for a last line that is empty and has no selection rectangle.
    lines.push_back(label->CaretRect(length));
    Vector2 least;
    Vector2 most;
    for (const Rect& line : lines) {
        // A line from 0 to 300 in a view 200 wide allows a shift down to -102. Both limits start
        // from zero, so text that fits does not move.
        least = {std::min(least.x, view.Max().x - line.Max().x - CaretWidth),
                 std::min(least.y, view.Max().y - line.Max().y)};
        most = {std::max(most.x, view.x - line.x), std::max(most.y, view.y - line.y)};
    }
    const bool isOneLine = lineMode == LineMode::Single;
    textOffset =
        isOneLine ? Vector2{Clamp(offset.x, least.x, most.x), 0} : Vector2{0, Clamp(offset.y, least.y, most.y)};
    label->GetRect().SetAnchoredPosition(textOffset);
}

}  // namespace tavrik
