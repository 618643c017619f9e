#include "backend/graphql/graph_arguments.h"

#include "engine/io/text.h"

namespace tavrik {

GraphArgument::GraphArgument(std::string_view name, const GraphArguments& object)
    : json(QuoteJson(name) + ':' + object.ToText()) {}

GraphArgument::GraphArgument(std::string_view name, const std::vector<GraphArguments>& objects) {
    std::vector<std::string> items;
    for (const GraphArguments& object : objects) {
        items.push_back(object.ToText());
    }
    json = QuoteJson(name) + ":[" + Join(items, ",") + ']';
}

GraphArguments::GraphArguments(std::initializer_list<GraphArgument> arguments) {
    for (const GraphArgument& argument : arguments) {
        Add(argument);
    }
}

void GraphArguments::Add(const GraphArgument& argument) {
    members += (IsEmpty() ? "" : ",") + argument.json;
}

}  // namespace tavrik
