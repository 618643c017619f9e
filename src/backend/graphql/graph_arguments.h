#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/io/record.h"

namespace tavrik {

class GraphArguments;

/// One named value. An enumeration is sent as its bare name, an empty optional as null, anything else as in JSON.
struct GraphArgument {
    template <class T>
    GraphArgument(std::string_view name, const T& value) : json(QuoteJson(name) + ':') {
        if constexpr (std::is_enum_v<T>) {
            json += EnumName(value);
        } else {
            json += ToJsonText(value);
        }
    }
    GraphArgument(std::string_view name, const GraphArguments& object);
    GraphArgument(std::string_view name, const std::vector<GraphArguments>& objects);

    std::string json;
};

/// The variables of an operation: `{{"limit", 10}, {"orderBy", {{"column", "createdAt"}, {"order", "DESC"}}}}`.
class GraphArguments {
public:
    GraphArguments() = default;
    GraphArguments(std::initializer_list<GraphArgument> arguments);

    void Add(const GraphArgument& argument);
    bool IsEmpty() const { return members.empty(); }
    /// A JSON object, but for the bare names of enumerations.
    std::string ToText() const { return '{' + members + '}'; }

private:
    std::string members;
};

}  // namespace tavrik
