/*
 * Wraps a parsed GraphQL answer so that its parts can be passed around cheaply: they all share one
 * immutable document. Looking up something absent gives an empty answer, and only `Parse` and
 * `Require` insist on content.
 */
#include "backend/graphql/graph_answer.h"

#include "engine/io/json.h"

namespace tavrik {

GraphAnswer GraphAnswer::Parse(std::string_view text) {
    GraphAnswer answer;
    answer.value = std::make_shared<const Json>(ParseJson(text, "answer"));
    if (!answer.value->is_object()) {
        throw JsonError("answer", "expected an object");
    }
    return answer;
}

GraphAnswer GraphAnswer::At(std::string_view path) const {
    return value ? Part(JsonAt(*value, path)) : GraphAnswer();
}

bool GraphAnswer::IsEmpty() const {
    // A bare number or text counts as empty too, as do {} and [].
    return !value || !value->is_structured() || value->empty();
}

std::vector<GraphAnswer> GraphAnswer::Items() const {
    std::vector<GraphAnswer> items;
    if (value && value->is_array()) {
        for (const Json& item : *value) {
            items.push_back(Part(item));
        }
    }
    return items;
}

std::string GraphAnswer::ToText() const {
    return value ? JsonText(*value) : "";
}

const Json& GraphAnswer::Require(std::string_view path) const {
    const GraphAnswer part = At(path);
    if (!part) {
        // The backend's own errors, if it sent some, explain the gap better than "missing".
        throw JsonError(path.empty() ? "answer" : path, Has("errors") ? Errors() : "missing");
    }
    return *part.value;
}

GraphAnswer GraphAnswer::Part(const Json& json) const {
    GraphAnswer part;
    if (!json.is_null()) {
        // Points at the part but shares ownership of the whole document, so a part stays valid
        // after the answer it came from is gone.
        part.value = {value, &json};
    }
    return part;
}

}  // namespace tavrik
