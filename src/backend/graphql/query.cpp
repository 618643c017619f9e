#include "backend/graphql/query.h"

#include "backend/graphql/graph_api.h"
#include "backend/graphql/graph_arguments.h"
#include "engine/io/text.h"

namespace tavrik {
namespace {

std::string IndentedLine(int level) {
    return '\n' + std::string(4 * level, ' ');
}

std::string SingleSpace(int) {
    return " ";
}

/// From the document's first brace on. The arguments go in untouched, so the white space within texts is kept.
std::string DocumentBody(const Query& query, std::string (*separator)(int level)) {
    std::string text = '{' + separator(1) + query.queryString + (query.args.empty() ? "" : '(' + query.args + ')');
    int level = 1;
    const auto closeDownTo = [&](int wanted) {
        while (level > wanted) {
            text += separator(--level) + '}';
        }
    };
    for (const Query::Field& field : query.fields) {
        closeDownTo(field.depth + 2);
        text += field.depth + 2 > level ? "{" : "";
        level = field.depth + 2;
        text += separator(level) + field.name;
    }
    closeDownTo(0);
    return text;
}

}  // namespace

void Query::SetArgs(const GraphArguments& arguments) {
    args = arguments.IsEmpty() ? "" : GraphApi::JsonToArgument(arguments.ToText());
}

std::string Query::CompleteQuery() const {
    return ToLower(EnumName(type)) + ' ' + name + DocumentBody(*this, IndentedLine);
}

std::string Query::CompactQuery() const {
    return DocumentBody(*this, SingleSpace);
}

}  // namespace tavrik
