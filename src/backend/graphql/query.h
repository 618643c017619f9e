#pragma once

#include <string>
#include <vector>

namespace tavrik {

class GraphArguments;

/// One prepared GraphQL operation.
struct Query {
    enum class Type { Query, Mutation, Subscription };

    struct Field {
        std::string name;
        int depth = 0;  ///< 0 directly under the root field.

        bool operator==(const Field&) const = default;
    };

    std::string name;
    Type type = Type::Query;
    std::string queryString;    ///< The root field; as a rule the same as the name.
    std::string args;           ///< What stands between the parentheses after it.
    std::vector<Field> fields;  ///< The selection, in document order.

    void SetArgs(const GraphArguments& arguments);
    /// The whole request document.
    std::string CompleteQuery() const;
    /// The anonymous form on one line.
    std::string CompactQuery() const;

    bool operator==(const Query&) const = default;
};

}  // namespace tavrik
