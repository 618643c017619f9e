#pragma once

#include <string>
#include <string_view>

namespace tavrik {

/// Which characters a field takes. A password takes all, and shows none.
enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Email, Password };

/// A text with a caret and a selection. Offsets count bytes, and always lie between characters.
struct TextEditor {
    std::string text;
    int caret = 0;
    int anchor = 0;  ///< The selection's other end.

    int Length() const { return static_cast<int>(text.size()); }
    int SelectionStart() const { return caret < anchor ? caret : anchor; }
    int SelectionEnd() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
    std::string SelectedText() const { return text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

    void MoveCaret(int offset, bool extendsSelection = false);
    void Select(int from, int to);
    /// Where the word before or after that offset starts or ends.
    int WordStart(int offset) const;
    int WordEnd(int offset) const;

    void EraseSelection();
    /// Puts it at the caret, if the content type takes it there.
    bool Insert(char32_t character, ContentType type);
};

}  // namespace tavrik
