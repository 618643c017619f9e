/*
 * Turns marked-up UTF-8 into characters that each point at a look, and does the reverse jobs of
 * escaping text and taking the bare words out. Parse walks the source once and offers each
 * bracketed stretch to MarkupReader, which either consumes it or leaves its "<" to be read as
 * text. The reader holds the open tags and appends a look when they change, so the last look is
 * the one for the next character.
 */
#include "engine/ui/text/rich_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>

#include "engine/io/text.h"

namespace tavrik {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t ObjectCharacter = 0xFFFC;
// The closing bracket must be among this many bytes after the opening one, which bounds the search
// that a stray "<" can cause.
constexpr std::size_t LongestTag = 2048;
constexpr float LargestTaggedSize = 200;

class MarkupReader {
public:
    // The first look must exist before a character is added, since Add refers to the last one by
    // index.
    MarkupReader(RichText& result, float size) : result(result), baseSize(size) { Restyle(); }

    void Add(char32_t code, int offset) {
        result.characters.push_back({code, offset, static_cast<int>(result.looks.size()) - 1});
    }

    /// What stood between the brackets. False when it is no tag.
    bool Apply(std::string_view tag, int offset) {
        if (tag.starts_with('/')) {
            return Close(tag.substr(1));
        }
        const std::size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        std::string_view value = equals == tag.npos ? "" : tag.substr(equals + 1);
        // The length test keeps a single quote mark from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"')) {
            value = value.substr(1, value.size() - 2);
        }
        if (tag == "br" || tag == "lt") {
            Add(tag == "br" ? '\n' : '<', offset);
            return true;
        }
        if (name == "icon" && !value.empty()) {
            // The icon gets a look of its own for its one character. The second Restyle builds a
            // look from the open tags alone, so the icon does not carry over to the text behind
            // it.
            Restyle();
            result.looks.back().icon = value;
            Add(ObjectCharacter, offset);
            Restyle();
            return true;
        }
        return Open(name, value);
    }

private:
    // The name is a view into the source, which outlives the reader inside Parse.
    struct OpenTag {
        std::string_view name;
        Color color;
        float size = 0;
        int link = 0;
    };

    static bool IsSwitch(std::string_view name) { return name == "b" || name == "i" || name == "u" || name == "s"; }

    bool Open(std::string_view name, std::string_view value) {
        OpenTag tag{name};
        // A color whose value cannot be read falls through to the last branch and is refused, so
        // the tag stays visible as text.
        if (const auto color = Color::FromHex(value); name == "color" && color) {
            tag.color = *color;
        } else if (name == "size") {
            FromChars(value.data(), value.data() + value.size(), tag.size);
            // With a base size of 20, "80%" gives 16, and "500" is cut to 200. A percentage counts
            // from the base size, not from an enclosing size tag.
            tag.size = std::min(value.ends_with('%') ? baseSize * tag.size / 100 : tag.size, LargestTaggedSize);
            // Written as a negation so that NaN is refused along with zero and negative sizes.
            if (!(tag.size > 0)) {
                return false;
            }
        } else if (name == "link") {
            tag.link = static_cast<int>(result.links.size());
            result.links.emplace_back(value);
        } else if (!IsSwitch(name) || !value.empty()) {
            return false;
        }
        open.push_back(tag);
        Restyle();
        return true;
    }

    // Closes the innermost tag of that name even when others were opened after it: in "<b><i></b>"
    // the italics stay on. A known name with nothing open is still consumed, while an unknown one
    // remains text.
    bool Close(std::string_view name) {
        const auto innermost = std::ranges::find(open.rbegin(), open.rend(), name, &OpenTag::name);
        if (innermost != open.rend()) {
            // The base of a reverse iterator points one past its element, hence the step back.
            open.erase(innermost.base() - 1);
            Restyle();
        }
        return IsSwitch(name) || name == "color" || name == "size" || name == "link";
    }

    void Restyle() {
        RichText::Look& look = result.looks.emplace_back();
        look.size = baseSize;
        // Goes from the outermost tag to the innermost, so switches add up while the last color,
        // size and link win.
        for (const OpenTag& tag : open) {
            look.bold |= tag.name == "b";
            look.italic |= tag.name == "i";
            look.underlined |= tag.name == "u";
            look.struck |= tag.name == "s";
            look.color = tag.name == "color" ? tag.color : look.color;
            look.size = tag.name == "size" ? tag.size : look.size;
            look.link = tag.name == "link" ? tag.link : look.link;
        }
    }

    RichText& result;
    float baseSize;
    std::vector<OpenTag> open;
};

}  // namespace

std::string EscapeRichText(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        escaped += character == '<' ? "<lt>" : std::string_view(&character, 1);
    }
    return escaped;
}

RichText RichText::Parse(std::string_view source, float size, bool plain) {
    RichText result;
    MarkupReader reader(result, size);
    const int length = static_cast<int>(source.size());
    for (int offset = 0; offset < length;) {
        if (!plain && source[offset] == '<') {
            const std::string_view rest = source.substr(offset + 1, LongestTag);
            // Stops at another "<" too, so in "1 < 2 <b>" the first bracket becomes text and the
            // tag behind it is still found.
            const std::size_t end = rest.find_first_of("<>");
            if (end != rest.npos && rest[end] == '>' && reader.Apply(rest.substr(0, end), offset)) {
                // Skips the name and both brackets: for "<br>" the end is 2 and the offset moves
                // on by 4.
                offset += static_cast<int>(end) + 2;
                continue;
            }
        }
        const int start = offset;
        UChar32 code = 0;
        // Moves the offset on by at least one byte even for malformed input, where the code comes
        // back negative. The start was saved above for that reason.
        U8_NEXT(source.data(), offset, length, code);
        reader.Add(code < 0 ? ReplacementCharacter : code, start);
    }
    return result;
}

std::string RichText::Words() const {
    std::string words;
    for (const Character& character : characters) {
        char bytes[U8_MAX_LENGTH];
        int length = 0;
        U8_APPEND_UNSAFE(bytes, length, character.code);
        // An icon's placeholder is encoded as well but adds no bytes.
        words.append(bytes, looks[character.look].icon.empty() ? length : 0);
    }
    return words;
}

}  // namespace tavrik
