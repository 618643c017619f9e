/*
 * Edits a UTF-8 text by byte offsets. MoveCaret sets caret and anchor for the other methods; it
 * clamps to the text but does not look for character borders, so callers must pass offsets that
 * lie on them. Insert leaves selected text in place and counts it when judging a character, so
 * EraseSelection has to come first where typing should replace the selection.
 */
#include "engine/ui/controls/text_editor.h"

#include <algorithm>

#include "engine/io/text.h"

namespace tavrik {
namespace {

// Bytes from 0x80 up belong to multi-byte characters. Counting them as word bytes keeps a word
// scan from stopping inside a character. The cast matters where char is signed.
bool IsWordByte(char byte) {
    return static_cast<unsigned char>(byte) >= 0x80 || IsLetter(byte) || IsDigit(byte);
}

bool FitsNumber(char32_t character, const TextEditor& editor, bool allowsFraction) {
    // Nothing may go in front of a leading minus.
    if (editor.caret == 0 && editor.text.starts_with('-')) {
        return false;
    }
    if (character == '.' || character == ',') {
        return allowsFraction && editor.text.find_first_of(".,") == std::string::npos;
    }
    return (character >= '0' && character <= '9') || (character == '-' && editor.caret == 0);
}

bool FitsContent(char32_t character, const TextEditor& editor, ContentType type) {
    switch (type) {
        case ContentType::Integer:
        case ContentType::Decimal:
            return FitsNumber(character, editor, type == ContentType::Decimal);
        case ContentType::Alphanumeric:
            return IsLetter(character) || IsDigit(character);
        case ContentType::Email:
            return !IsWhiteSpace(character) && !(character == '@' && Contains(editor.text, "@"));
        default:
            return true;
    }
}

}  // namespace

void TextEditor::MoveCaret(int offset, bool extendsSelection) {
    caret = std::clamp(offset, 0, Length());
    anchor = extendsSelection ? anchor : caret;
}

void TextEditor::Select(int from, int to) {
    MoveCaret(from);
    MoveCaret(to, true);
}

// Skips back over what is not a word, then over the word. In "one  two", offset 7 gives 5, and 5
// gives 0.
int TextEditor::WordStart(int offset) const {
    const auto from = std::make_reverse_iterator(text.begin() + offset);
    const auto inWord = std::find_if(from, text.rend(), &IsWordByte);
    return static_cast<int>(text.rend() - std::find_if_not(inWord, text.rend(), &IsWordByte));
}

int TextEditor::WordEnd(int offset) const {
    const auto inWord = std::find_if(text.begin() + offset, text.end(), &IsWordByte);
    return static_cast<int>(std::find_if_not(inWord, text.end(), &IsWordByte) - text.begin());
}

void TextEditor::EraseSelection() {
    text.erase(SelectionStart(), SelectionEnd() - SelectionStart());
    // Both ends still hold their old offsets here, so SelectionStart is where the gap closed.
    MoveCaret(SelectionStart());
}

bool TextEditor::Insert(char32_t character, ContentType type) {
    if (!FitsContent(character, *this, type)) {
        return false;
    }
    const std::string bytes = EncodeUtf8({&character, 1});
    text.insert(caret, bytes);
    MoveCaret(caret + static_cast<int>(bytes.size()));
    return true;
}

}  // namespace tavrik
