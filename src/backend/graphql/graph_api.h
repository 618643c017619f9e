#pragma once

#include <memory>

#include "backend/graphql/query.h"
#include "engine/net/http.h"

namespace tavrik {

class ResourceSet;

/// The catalogue of prepared operations. Its file is GraphQL: fragments first, then operations of one root field each,
/// written without arguments.
class GraphApi {
public:
    static constexpr const char* ResourceName = "config/operations.graphql";

    static std::shared_ptr<GraphApi> Load(ResourceSet& resources, const std::string& name);
    /// Turns a JSON object into the text between an operation's parentheses.
    static std::string JsonToArgument(std::string json);
    /// Sends it to the backend with the user's token.
    static Task<HttpResponse> Post(const Query& query);

    /// Null when there is none.
    const Query* GetQueryByName(std::string_view name, Query::Type type) const;

    std::vector<Query> operations;
};

}  // namespace tavrik
