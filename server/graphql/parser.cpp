/*
 * Turns a document's text into an `Operation` by recursive descent, in one forward pass and
 * without a separate list of tokens. The reading methods share one `position`: `Peek` moves it
 * past white space, `Accept` and `Expect` take a single character, and names and literals are cut
 * out from where it stands. The first thing that does not fit throws a `Refusal` through `Fail`,
 * so a caller never gets half an operation. Whether the fields exist is left to the schema.
 */
#include "server/graphql/parser.h"

#include <fmt/format.h>

#include <algorithm>

#include "server/http/message.h"

namespace tavrik::server {
namespace {

constexpr size_t MaxDocumentBytes = 64 << 10;
// Bounds the recursion. Selections and argument values are counted apart: a field at depth 10 may
// still take a value nested 10 deep.
constexpr int MaxDocumentDepth = 10;

bool IsAsciiDigit(char character) {
    return character >= '0' && character <= '9';
}

// Plain ranges, since `std::isalpha` follows the locale and is undefined for a negative `char`,
// which a byte of UTF-8 may be.
bool StartsName(char character) {
    return character == '_' || (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

class DocumentParser {
public:
    explicit DocumentParser(std::string_view text) : text(text) {}

    Operation ReadOperation() {
        Operation operation;
        if (Peek() != '{') {
            const std::string keyword = ReadName();
            if (keyword != "query" && keyword != "mutation") {
                Fail("expected \"query\", \"mutation\" or \"{\"");
            }
            operation.isMutation = keyword == "mutation";
            // The operation's name is optional and dropped. Variables are not read: the "(" of
            // `query Q($id: ID)` fails where `ReadSelections` expects "{".
            if (StartsName(Peek())) {
                ReadName();
            }
        }
        operation.selections = ReadSelections(1);
        // Skips trailing white space and comments, so that whatever is left belongs to no
        // operation, such as a second one.
        Peek();
        if (position < text.size()) {
            Fail("expected the end of the document");
        }
        return operation;
    }

private:
    std::vector<Selection> ReadSelections(int depth) {
        CheckDepth(depth);
        Expect('{');
        std::vector<Selection> selections;
        // Reads one selection before looking for the end, so `{}` is refused with "expected a
        // name".
        do {
            selections.push_back(ReadSelection(depth));
        } while (!Accept('}'));
        return selections;
    }

    Selection ReadSelection(int depth) {
        Selection selection;
        selection.key = ReadName();
        // `me: user` gives the key "me" and the name "user"; a plain `user` gives "user" for both.
        selection.name = Accept(':') ? ReadName() : selection.key;
        if (Accept('(')) {
            selection.arguments = ReadMembers(')', 1);
        }
        if (Peek() == '{') {
            selection.children = ReadSelections(depth + 1);
        }
        return selection;
    }

    Json ReadMembers(char closing, int depth) {
        Json members = Json::object();
        while (!Accept(closing)) {
            const std::string name = ReadName();
            if (members.contains(name)) {
                Fail(fmt::format("\"{}\" is given twice", name));
            }
            Expect(':');
            members[name] = ReadValue(depth);
        }
        return members;
    }

    Json ReadValue(int depth) {
        CheckDepth(depth);
        if (Accept('{')) {
            return ReadMembers('}', depth + 1);
        }
        if (Accept('[')) {
            Json list = Json::array();
            while (!Accept(']')) {
                list.push_back(ReadValue(depth + 1));
            }
            return list;
        }
        if (Peek() == '"') {
            return ReadLiteral(EndOfString(), "a malformed text");
        }
        if (Peek() == '-' || IsAsciiDigit(Peek())) {
            // Takes the longest run of characters that a number may hold and lets the JSON parser
            // judge it: `1-2` is taken whole and refused.
            return ReadLiteral(text.find_first_not_of("0123456789+-.eE", position), "a malformed number");
        }
        const std::string name = ReadName();
        return name == "true" || name == "false" || name == "null" ? Json::parse(name) : Json(name);
    }

    // GraphQL spells texts and numbers as JSON does.
    Json ReadLiteral(size_t end, const char* problem) {
        // The end may lie beyond the text: `npos` for a number that ends the document, or 4 for
        // the three characters `"ab`, whose missing quote then fails to parse.
        end = std::min(end, text.size());
        Json value = Json::parse(text.substr(position, end - position), nullptr, false);
        if (value.is_discarded()) {
            Fail(problem);
        }
        // Moved only after the check, so that a refusal names the literal's start.
        position = end;
        return value;
    }

    size_t EndOfString() const {
        size_t end = position + 1;
        while (end < text.size() && text[end] != '"') {
            // An escape takes two characters, so the quote in `\"` does not end the text.
            end += text[end] == '\\' ? 2 : 1;
        }
        return end + 1;
    }

    std::string ReadName() {
        if (!StartsName(Peek())) {
            Fail("expected a name");
        }
        const size_t start = position;
        // `Peek` here would skip the space in `a b` and join two names.
        while (StartsName(Current()) || IsAsciiDigit(Current())) {
            ++position;
        }
        return std::string(text.substr(start, position - start));
    }

    char Current() const { return position < text.size() ? text[position] : '\0'; }

    /// The next character that counts. Commas and comments are white space.
    char Peek() {
        while (true) {
            position = std::min(text.find_first_not_of(" \t\r\n,", position), text.size());
            if (Current() != '#') {
                return Current();
            }
            // A comment that ends the document gives `npos`, which the next turn brings back to
            // the text's size, where `Current` gives '\0'.
            position = text.find('\n', position);
        }
    }

    bool Accept(char expected) {
        if (Peek() != expected) {
            return false;
        }
        ++position;
        return true;
    }

    void Expect(char expected) {
        if (!Accept(expected)) {
            Fail(fmt::format("expected \"{}\"", expected));
        }
    }

    void CheckDepth(int depth) const {
        if (depth > MaxDocumentDepth) {
            Fail("nested too deeply");
        }
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        const std::string_view before = text.substr(0, position);
        const size_t lineStart = before.rfind('\n') + 1;
        throw Refusal(Status::BadRequest, fmt::format("Syntax error at line {}, column {}: {}.",
                                                      std::count(before.begin(), before.end(), '\n') + 1,
                                                      position - lineStart + 1, problem));
    }

    std::string_view text;
    size_t position = 0;
};

}  // namespace

Operation ParseDocument(std::string_view document) {
    if (document.size() > MaxDocumentBytes) {
        throw Refusal(Status::TooLarge, "The document is larger than 64 KB.");
    }
    return DocumentParser(document).ReadOperation();
}

}  // namespace tavrik::server
